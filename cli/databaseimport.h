#pragma once

#include "shared/storelocation.h"

#include <QString>
#include <QStringList>

#include <functional>

// Stores the call record lines of old log files straight into a PostgreSQL
// call log, without a collector in between: the lines are composed as the
// collector composes them (its leading-field rule, the outside-line prefix
// of the parameters) and written through the same COPY and merge, so a file
// imported twice adds nothing. Lines without a comma (control commands
// among them) are skipped as the collector skips them.
class DatabaseImport
{
public:
    // A line that could not be stored: its file, its number from 1, why.
    using Rejection = std::function<void(const QString &file, qint64 line, const QString &why)>;
    using Imported = std::function<void(const QString &file, qint64 lines)>;

    DatabaseImport(StoreLocation server, QString site, QStringList files);

    void onRejected(Rejection rejection) { m_rejected = std::move(rejection); }
    void onImported(Imported imported) { m_imported = std::move(imported); }

    // Throws Failure naming the server or the file and the cause; what the
    // batches before the failure stored stays stored.
    void run();

    qint64 rejectedLines() const { return m_rejectedLines; }

private:
    StoreLocation m_server;
    QString m_site;
    QStringList m_files;
    Rejection m_rejected;
    Imported m_imported;
    qint64 m_rejectedLines = 0;
};
