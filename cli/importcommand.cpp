#include "cli/commands.h"

#include "shared/failure.h"
#include "shared/logimport.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>
#include <QTextStream>

#include <unistd.h>

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("pbxtallyctl", text);
}

QString fileCountText(const char *pattern, qsizetype files)
{
    return tr(pattern).arg(files).arg(files > 1 ? QStringLiteral("s") : QString());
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
        tr("Replays call record log files to the collector port, line by line."));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("FILE"), tr("Log files to import."),
                                 QStringLiteral("FILE..."));
    const QCommandLineOption host(QStringLiteral("host"),
                                  tr("Host of the collector (localhost when omitted)."),
                                  QStringLiteral("H"), QStringLiteral("localhost"));
    const QCommandLineOption port(QStringLiteral("port"), tr("Collector port (9000 when omitted)."),
                                  QStringLiteral("P"), QStringLiteral("9000"));
    parser.addOptions({host, port});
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

    ProgressBar bar(err);
    try {
        LogImport import(parser.value(host), quint16(portNumber));
        import.connectToCollector();
        out << fileCountText("Importing %1 file%2 ...", files.size()) << Qt::endl;
        for (const QString &file : files) {
            const QString name = QFileInfo(file).fileName();
            const qint64 lines = import.sendFile(
                file, [&](qint64 done, qint64 total) { bar.show(name, done, total); });
            bar.clear();
            out << tr("%1 lines imported from %2.").arg(lines).arg(name) << Qt::endl;
        }
        import.finish();
        out << fileCountText("Importation of %1 file%2 finished.", files.size()) << Qt::endl;
        return 0;
    } catch (const Failure &failure) {
        bar.clear();
        err << tr("pbxtallyctl import: %1").arg(failure.text()) << Qt::endl;
        return 1;
    }
}
