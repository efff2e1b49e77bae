#pragma once

#include <QDate>
#include <QDateTime>
#include <QJsonObject>
#include <QString>

#include <functional>
#include <mutex>

// What the collector tells about itself in Pbxtally.state: which process runs
// since when on which store, the lines it rejected today, and the state of
// the no-call alert, which a restart carries over.
struct CollectorState
{
    qint64 pid = 0;
    QDateTime started;
    // Set by a clean stop; a state without it whose file nobody holds was
    // left by a collector that crashed or was killed.
    QDateTime stopped;
    // The SQLite call log's file, or the server's connection text without
    // its password.
    QString store;
    bool serverStore = false;
    QString site;
    QDate rejectedDay;
    qint64 rejectedLines = 0;
    // When the collector last stored a call record, as far as it wrote it.
    QDateTime lastRecord;
    // When it mailed that no call record had arrived; invalid while they do.
    QDateTime noCallAlerted;

    // Lines rejected on the given day.
    qint64 rejectedOn(QDate day) const { return day == rejectedDay ? rejectedLines : 0; }

    QJsonObject toJson() const;
    static CollectorState fromJson(const QJsonObject &object);
};

// Pbxtally.state in the data directory. The running collector holds it under
// an exclusive advisory lock (flock) for its whole life, so that the lock,
// not the file's words, tells whether it runs: a collector that crashed or
// was killed leaves a file that nobody holds. Each change is written under
// a temporary name, locked before it is renamed into place, so the file is
// always whole and always held. Thread-safe.
class CollectorStateFile
{
public:
    // How a reader finds the file.
    struct Reading
    {
        bool exists = false;
        bool held = false;
        // Empty when the file could be read.
        QString error;
        CollectorState state;
    };

    explicit CollectorStateFile(QString path);
    ~CollectorStateFile();
    CollectorStateFile(const CollectorStateFile &) = delete;
    CollectorStateFile &operator=(const CollectorStateFile &) = delete;

    // Takes the file for this process: what an earlier run left that a
    // restart carries over is kept. Throws Failure when another collector
    // holds it, or it cannot be written.
    void hold(const QString &store, bool serverStore, const QString &site);
    // Writes the stop time and lets the file go.
    void release();

    CollectorState state() const;
    // Changes the state, and writes it while the file is held.
    void change(const std::function<void(CollectorState &)> &edit);
    // Counts lines kept in Pbxtally.rejected today.
    void addRejected(qint64 lines);

    // Reads the file without writing or locking anything a collector needs.
    static Reading read(const QString &path);

private:
    void write();

    const QString m_path;
    mutable std::mutex m_mutex;
    CollectorState m_state;
    // The descriptor whose lock holds the file; -1 when not held.
    int m_handle = -1;
};
