/*
 * Runs an import dry run. It opens the collector's data for reading and picks the stored calls
 * from PostgreSQL or the SQLite call log. It compares the given call record files with those calls
 * through ImportPreview, then prints the result as indented JSON or as text: what an import would
 * add, change, leave alone or reject.
 */
#include "cli/commands.h"

#include "collectorclient/importpreview.h"
#include "collectorclient/storedcalls.h"
#include "shared/datamod.h"
#include "shared/failure.h"

#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>

#include <memory>

namespace {

void writeText(const ImportPreviewResult &result, QTextStream &out)
{
    out << Pbxtallyctl::tr("%1 lines read; nothing was sent or written.").arg(result.lines) << '\n'
        << Pbxtallyctl::tr("New calls: %1").arg(result.newCalls) << '\n'
        << Pbxtallyctl::tr("Calls updated: %1").arg(result.updatedCalls) << '\n'
        << Pbxtallyctl::tr("Calls identical: %1").arg(result.identicalCalls) << '\n'
        << Pbxtallyctl::tr("Lines rejected: %1").arg(result.rejectedLines()) << '\n';
    for (const ImportRejections &rejections : result.rejections) {
        QStringList lines;
        // Each listed line names its file through the entry of result.files it points to,
        // shortened to the bare file name.
        for (const ImportLine &line : rejections.first)
            lines.append(Pbxtallyctl::tr("%1 line %2")
                             .arg(QFileInfo(result.files.value(line.file)).fileName())
                             .arg(line.line));
        // The ellipsis shows that rejections.first lists fewer lines than the reason rejected.
        if (rejections.lines > rejections.first.size())
            lines.append(QStringLiteral("..."));
        out << "  " << lineRejectionText(rejections.reason) << ": " << rejections.lines << " ("
            << lines.join(QStringLiteral(", ")) << ")\n";
    }
    out << Pbxtallyctl::tr("Lines that hold no call: %1").arg(result.ignoredLines) << '\n';
}

} // namespace

int runImportPreview(const QStringList &files, const QString &dataDir, const QString &database,
                     const QString &site, bool json)
{
    QTextStream out(stdout);
    QTextStream err(stderr);
    try {
        // The collector's files (its call log is the one beside its
        // parameters), or its PostgreSQL database.
        DataLocation location = DataLocation::ofRunningProgram(ProgramRole::Collector, dataDir);
        const StoreLocation server = StoreLocation::ofRunningProgram(database);
        location.setStore(server);
        TF_DataMod data(location);
        data.openForReading();
        const Params &params = data.T_Params();
        // A server location reads the stored calls of the given site from PostgreSQL; otherwise
        // they come from the SQLite call log that the data module names.
        const std::unique_ptr<StoredCalls> stored = server.isServer()
            ? std::unique_ptr<StoredCalls>(std::make_unique<ServerStoredCalls>(server, site))
            : std::make_unique<SqliteStoredCalls>(data.callLogFile(), site);
        // The parameters' prefix and international code reach the preview as Latin-1 bytes.
        const ImportPreview preview(files, params.Prefix.toLatin1(), params.IntlCode.toLatin1());
        const ImportPreviewResult result = *preview.run(*stored);
        if (json)
            out << QJsonDocument(result.toJson()).toJson(QJsonDocument::Indented);
        else
            writeText(result, out);
        // Exit 0 after printing. A Failure thrown anywhere above, from opening the data to the
        // preview, is printed on standard error with exit 1.
        return 0;
    } catch (const Failure &failure) {
        err << Pbxtallyctl::tr("pbxtallyctl import: %1").arg(failure.text()) << Qt::endl;
        return 1;
    }
}
