#pragma once

#include "collector/alertmessages.h"
#include "collector/collectorlistener.h"
#include "collector/collectorstate.h"
#include "collector/commandlistener.h"
#include "collector/linequeue.h"
#include "collector/lineworker.h"
#include "collector/readerpool.h"
#include "mail/smtpclient.h"
#include "shared/datalocation.h"

#include <QObject>
#include <QThread>
#include <QTimer>

#include <chrono>
#include <memory>
#include <optional>

// The collector service: the listener on the collector port, the reader
// threads that read its connections and the line worker that stores the
// lines.
class TPbxtally : public QObject
{
    Q_OBJECT
public:
    // How long a stop waits for the lines already read to enter the queue.
    static constexpr std::chrono::milliseconds stopDrainTime {10000};

    explicit TPbxtally(const DataLocation &location, QObject *parent = nullptr);
    ~TPbxtally() override;

    // Opens the databases and reads the parameters record. Throws Failure.
    void open();

    // Listens on the collector port chosen by the port rule, or on the fixed
    // port. Throws Failure.
    void ServiceStart();
    // The port given on the command line (--port): it wins over the
    // parameters, at the start and when they change, so that several
    // collectors of one parameters row run on one host.
    void setFixedPort(quint16 port) { m_fixedPort = port; }
    // Closes the port and every connection and stores what was read from
    // them, waiting for the database up to the drain time; lines it could
    // not store by then are kept in Pbxtally.rejected. A stop requested while
    // one is under way (it lets events through while it waits) does nothing.
    void ServiceStop();
    bool hasStopped() const { return m_state == State::Stopped; }
    // Reported only: the collector port goes on storing lines while paused.
    void ServicePause();
    void ServiceContinue();

    quint16 port() const { return IdTCPServer1.port(); }
    // Connections being read, or handing on their last lines.
    int connections() const { return m_readers.connections(); }
    // Tests shorten the wait of a stop for a database that stays locked.
    void setStopDrainTime(std::chrono::milliseconds time) { m_stopDrainTime = time; }

private:
    enum class State { Created, Running, Stopping, Stopped };

    // The start once the state file is held.
    void startServing();
    void listen(quint16 port);
    void listenForCommands();
    void acceptConnection(qintptr socketDescriptor, const ConnectionPeer &peer);
    void acceptFailed(const QString &reason);
    // Logs the first time that accepting had to pause since it went well.
    void saturated(const QString &text);
    void connectionEnded();
    // The connections this process can hold beside its other descriptors.
    static int connectionLimit();
    void RebindCollectorPort(quint16 port);

    void checkNoCalls();
    void stopWorker();
    void stopMailClient();

    void keepUnhandedLines();

    const QString m_dataDir;
    // On PostgreSQL, the commands sent through the database.
    const StoreLocation m_store;
    const QString m_site;
    // Held from the start to the stop: tells pbxtallyctl status that this runs.
    CollectorStateFile m_stateFile;
    std::unique_ptr<CommandListener> m_commands;
    State m_state = State::Created;
    std::chrono::milliseconds m_stopDrainTime = stopDrainTime;
    std::optional<quint16> m_fixedPort;
    // Lines that readers could not hand to the line worker before the stop.
    std::vector<QueuedInput> m_unhanded;
    LineQueue m_queue;
    QThread m_workerThread;
    LineWorker m_worker;
    CollectorListener IdTCPServer1;
    // Accepting had to pause, as the connections held every descriptor this
    // process may spare or accept() failed, and has not gone well since.
    bool m_saturated = false;
    QTimer m_acceptRetry;
    // Asks the line worker whether call records stopped coming.
    QTimer m_noCallCheck;
    // Calls the queue's room listener; the worker is stopped before it goes.
    ReaderPool m_readers;
    QThread m_mailThread;
    // Lives on m_mailThread; deleted here once that thread has ended.
    std::unique_ptr<SmtpClient> SmtpCli1;
};
