#pragma once

#include "collector/alertmatching.h"
#include "collector/alertmessages.h"
#include "collector/callstore.h"
#include "collector/collectorstate.h"
#include "collector/linequeue.h"
#include "collector/nocallwatch.h"
#include "collector/rejectlog.h"
#include "collector/walcheckpointer.h"
#include "mail/smtpclient.h"
#include "shared/collectorprotocol.h"
#include "shared/datamod.h"

#include <QByteArrayView>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

// Everything the collector does with one line, run on the line worker's
// thread, which owns the database connections. Work that must only happen
// once the batch holding the line is committed (keeping a rejected line,
// moving the port) is deferred until then, so that a batch written again
// after a storage failure does not do it twice.
class LineHandler
{
public:
    // Opens the databases (throws Failure).
    explicit LineHandler(const DataLocation &location);
    ~LineHandler();

    // Called on the worker thread after the batch has committed, with the
    // port that a "SERVICE PORT" command asked for.
    void setRebindRequest(std::function<void(quint16)> request);
    // Gets the messages of each committed batch, in order, and the mail
    // settings each time they are loaded.
    void setMailClient(SmtpClient *client);
    // Counts the rejected lines for pbxtally status, and keeps the no-call
    // alert's state across a restart.
    void setStateFile(CollectorStateFile *stateFile);
    // The length of a minute of the no-call alert; tests shorten it.
    void setNoCallMinuteLength(std::chrono::milliseconds length);

    // The collector port by the port rule of the parameters record.
    // Throws Failure.
    quint16 collectorPort() const { return m_dataMod.T_Params().collectorPort(); }

    // One line of a connection (its ending removed), as received: a control
    // command or a call record line.
    void IdTCPServer1Execute(QByteArrayView received, const QueuedInput &from);
    // A command that came through the database from the given role: handled
    // as the same command from this machine, in a batch of its own.
    void handleNotifiedCommand(ControlCommand command, const QString &sender);
    // A line the reader refused already.
    void reject(const QueuedInput &refused);

    // Both take the line's fields, split once for both.
    void StoreCallRecord(const CallRecordFields &fields);
    void CheckAlerts(QByteArrayView line, const CallRecordFields &fields);
    void LoadAlertRules();
    void LoadMailSettings();
    void SendAlertMail(QByteArrayView line, const AlertRule &rule);
    void SendTestMail();
    void RebindCollectorPort();

    // What the service start loads, in order, before the first line.
    void loadServiceSettings();
    // Mails Mail_To when no call record has arrived for the minutes of the
    // no-call alert.
    void checkNoCalls();

    // Lines are handled in batches, each one transaction.
    void beginBatch();
    void commitBatch();
    void abandonBatch();

    RejectLog &rejectLog() { return m_rejectLog; }

private:
    void refreshParams();
    void reconnectIfLost();
    void copyLineSettings();
    void copyMailSettings();
    void defer(std::function<void()> action);
    void sendMail(std::function<MailMessage()> compose);
    void countRejectedLines();
    void copyNoCallSettings();
    void noCallRecordsStored();
    void keepNoCallState();

    TF_DataMod m_dataMod;
    std::unique_ptr<WalCheckpointerThread> m_checkpointer;
    std::unique_ptr<CallWriter> m_store;
    RejectLog m_rejectLog;
    std::function<void(quint16)> m_rebindRequest;
    SmtpClient *m_mailClient = nullptr;
    CollectorStateFile *m_stateFile = nullptr;
    QList<OutgoingMail> m_mails;
    std::vector<std::function<void()>> m_deferred;

    // The mail settings, copied by LoadMailSettings.
    QString MailServer;
    QString MailPort;
    QString MailFrom;
    QString MailTo;

    // Prefix and IntlCode of the parameters record, as the lines spell them.
    QByteArray m_prefix;
    QByteArray m_intlCode;
    // Serves every line, so that its buffers are allocated once.
    ComposedCallRecord m_record;

    NoCallWatch m_noCallWatch;
    // The batch stored a call record: the no-call alert hears of it once
    // the batch has committed.
    bool m_batchStoredRecords = false;

    QList<AlertRule> m_alertRules;
    // Rules that fired in the current batch: their Latest_Date is written
    // once, with the time of the commit, however often they fired.
    QList<qint64> m_firedRules;
};
