/*
 * Imports log files straight into a PostgreSQL call log. Every file is first checked for refusal.
 * The installation's parameters are then read once for the prefix and international code. Each
 * file is read line by line, composed into a record and stored through a ServerCallStore stamped
 * with the site. Writes are grouped into transactions of batchLines lines, so a Failure thrown
 * midway leaves the earlier batches stored.
 */
#include "cli/databaseimport.h"

#include "collector/linehandler.h"
#include "collector/servercallstore.h"
#include "collectorclient/logimport.h"
#include "shared/callrecord.h"
#include "shared/datamod.h"
#include "shared/failure.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

namespace {

// Lines written in one transaction: large enough for COPY to pay, small
// enough that a failure late in a long file keeps most of it stored.
constexpr qint64 batchLines = 20000;

} // namespace

DatabaseImport::DatabaseImport(StoreLocation server, QString site, QStringList files)
    : m_server(std::move(server))
    , m_site(std::move(site))
    , m_files(std::move(files))
{ }

void DatabaseImport::run()
{
    // All files are checked before any is read, so a refused file stops the run with nothing
    // stored.
    for (const QString &file : std::as_const(m_files))
        if (const std::optional<QString> refusal = LogImport::refusal(file))
            throw Failure(*refusal);

    // The parameters, and the check that the database is an installation.
    DataLocation location(ProgramRole::Collector, QString());
    location.setStore(m_server);
    TF_DataMod data(location);
    data.openForReading();
    const QByteArray prefix = data.T_Params().Prefix.toLatin1();
    const QByteArray intlCode = data.T_Params().IntlCode.toLatin1();

    ServerCallStore store(m_server);
    store.setSite(m_site);
    ComposedCallRecord record;
    for (const QString &path : std::as_const(m_files)) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            throw Failure(QCoreApplication::translate("DatabaseImport", "Cannot read %1: %2")
                              .arg(path, file.errorString()));
        const QString name = QFileInfo(path).fileName();
        LogLineReader reader(file);
        QByteArray received;
        qint64 lineNumber = 0;
        qint64 inBatch = 0;
        store.begin();
        while (reader.readLine(received)) {
            // Counts every line read, skipped ones included, so a rejection names the line's place
            // in its file from 1.
            ++lineNumber;
            const QByteArrayView line = CollectorLine::withoutLeadingField(received);
            if (!line.contains(','))
                continue;
            try {
                const CallRecordFields fields(line);
                if (composeCallRecord(fields, prefix, intlCode, record))
                    store.store(record);
            } catch (const RejectedLine &rejected) {
                ++m_rejectedLines;
                if (m_rejected)
                    m_rejected(name, lineNumber, rejected.text());
            }
            // Only lines with a comma reach here, whether stored, rejected or not composed, so
            // those are what fill a batch.
            if (++inBatch == batchLines) {
                store.commit();
                store.begin();
                inBatch = 0;
            }
        }
        // Commits the last partial batch; an empty file still opens and commits one transaction.
        store.commit();
        if (m_imported)
            m_imported(name, lineNumber);
    }
}
