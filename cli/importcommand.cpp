#include "cli/commands.h"

#include "collectorclient/logimport.h"
#include "shared/collectorprotocol.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>
#include <QTextStream>

#include <unistd.h>

namespace {

QString importingText(int files)
{
    return files == 1 ? Pbxtallyctl::tr("Importing 1 file ...")
                      : Pbxtallyctl::tr("Importing %n files ...", nullptr, files);
}

QString finishedText(int files)
{
    return files == 1 ? Pbxtallyctl::tr("Importation of 1 file finished.")
                      : Pbxtallyctl::tr("Importation of %n files finished.", nullptr, files);
}

// A one-line bar redrawn in place, only when standard error is a terminal.
class ProgressBar
{
public:
    explicit ProgressBar(QTextStream &stream)
        : m_stream(stream)
        , m_shown(::isatty(2))
    { }

    void show(const QString &name, qint64 done, qint64 total)
    {
        if (!m_shown)
            return;
        const int width = 30;
        const int percent = total > 0 ? int(done * 100 / total) : 100;
        const int filled = percent * width / 100;
        m_stream << '\r' << '[' << QString(filled, u'#') << QString(width - filled, u' ') << "] "
                 << qSetFieldWidth(3) << percent << qSetFieldWidth(0) << "% " << name << Qt::flush;
    }

    void clear()
    {
        if (m_shown)
            m_stream << "\r\x1b[K" << Qt::flush;
    }

private:
    QTextStream &m_stream;
    bool m_shown;
};

} // namespace

int runImport(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        Pbxtallyctl::tr("Replays call record log files to the collector port, line by line."));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("FILE"), Pbxtallyctl::tr("Log files to import."),
                                 QStringLiteral("FILE..."));
    const QCommandLineOption host(
        QStringLiteral("host"), Pbxtallyctl::tr("Host of the collector (localhost when omitted)."),
        QStringLiteral("H"), QStringLiteral("localhost"));
    const QString defaultPort = QString::number(defaultCollectorPort);
    const QCommandLineOption port(
        QStringLiteral("port"),
        Pbxtallyctl::tr("Collector port (%1 when omitted).").arg(defaultPort), QStringLiteral("P"),
        defaultPort);
    const QCommandLineOption dryRun(
        QStringLiteral("dry-run"),
        Pbxtallyctl::tr("Send nothing: compare the files with the call log and tell how many "
                        "calls are new, updated or identical and which lines would be rejected."));
    const QCommandLineOption dataDir(
        QStringLiteral("data-dir"),
        Pbxtallyctl::tr("With --dry-run: the collector's data directory."), QStringLiteral("DIR"));
    const QCommandLineOption json(QStringLiteral("json"),
                                  Pbxtallyctl::tr("With --dry-run: write the counts as JSON."));
    const QCommandLineOption site(
        QStringLiteral("site"),
        Pbxtallyctl::tr("With --dry-run: the site the collector stamps on the calls (its "
                        "--site), none when omitted."),
        QStringLiteral("NAME"));
    parser.addOptions({host, port, dryRun, dataDir, json, site});
    parser.process(QStringList(QStringLiteral("pbxtallyctl import")) + arguments);

    QTextStream out(stdout);
    QTextStream err(stderr);
    const QStringList files = parser.positionalArguments();
    bool portOk = false;
    const uint portNumber = parser.value(port).toUInt(&portOk);
    if (files.isEmpty() || !portOk || portNumber == 0 || portNumber > 65535) {
        err << parser.helpText();
        return 2;
    }

    if (!parser.isSet(dryRun)
        && (parser.isSet(dataDir) || parser.isSet(json) || parser.isSet(site))) {
        err << Pbxtallyctl::tr("--data-dir, --json and --site go with --dry-run.") << Qt::endl;
        return 2;
    }
    if (parser.isSet(dryRun))
        return runImportPreview(files, parser.value(dataDir), parser.value(site),
                                parser.isSet(json));

    ProgressBar bar(err);
    LogImport import(parser.value(host), quint16(portNumber), files);
    QObject::connect(&import, &LogImport::connected,
                     [&](int count) { out << importingText(count) << Qt::endl; });
    QObject::connect(&import, &LogImport::fileProgress, [&](int file, qint64 done, qint64 size) {
        bar.show(QFileInfo(files[file]).fileName(), done, size);
    });
    QObject::connect(&import, &LogImport::lineCut, [&](int, const QString &name, qint64 line) {
        bar.clear();
        err << Pbxtallyctl::tr(
                   "pbxtallyctl import: line %1 of %2 is longer than %3 bytes: its first "
                   "%3 bytes were sent, the rest was skipped.")
                   .arg(line)
                   .arg(name)
                   .arg(LogLineReader::maxLineLength)
            << Qt::endl;
    });
    QObject::connect(
        &import, &LogImport::fileImported, [&](int, const QString &name, qint64 lines) {
            bar.clear();
            out << Pbxtallyctl::tr("%1 lines imported from %2.").arg(lines).arg(name) << Qt::endl;
        });
    int status = 0;
    QObject::connect(&import, &LogImport::completed,
                     [&] { out << finishedText(int(files.size())) << Qt::endl; });
    QObject::connect(&import, &LogImport::failed, [&](const QString &error) {
        bar.clear();
        err << Pbxtallyctl::tr("pbxtallyctl import: %1").arg(error) << Qt::endl;
        status = 1;
    });
    import.run();
    return status;
}
