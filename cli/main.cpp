#include "cli/commands.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

#include <memory>
#include <sys/stat.h>

namespace {

int usage(QTextStream &out)
{
    out << Pbxtallyctl::tr(
        "Usage: pbxtallyctl COMMAND [OPTIONS]\n"
        "\n"
        "Commands:\n"
        "  init DIR [--admin-password PW] [--country NAME]\n"
        "                  create the two databases of a new installation in DIR\n"
        "  import [--host H] [--port P] FILE...\n"
        "                  replay call record log files to the collector\n"
        "  import --database URL [--site NAME] FILE...\n"
        "                  store them straight into a PostgreSQL database\n"
        "  import --dry-run [--data-dir DIR | --database URL] [--site NAME] [--json] FILE...\n"
        "                  tell what an import would change, writing nothing\n"
        "  report --data-dir DIR --from DATE --to DATE --format json|csv|pdf|html|rtf ...\n"
        "  report --database URL --from DATE --to DATE --format json|csv|pdf|html|rtf ...\n"
        "                  compute the dashboard of a period, or print its report\n"
        "  report ... --period WORD --mail-to ADDRESSES\n"
        "                  mail the report of yesterday, last-week, last-month or this-month\n"
        "  report --config FILE [--data-dir DIR]\n"
        "                  the scheduled report that a configuration file describes\n"
        "  migrate --from DIR --to URL [--site NAME]\n"
        "                  copy an installation's files into a PostgreSQL database\n"
        "  status [--data-dir DIR] [--database URL] [--json]\n"
        "                  tell whether the collector runs and how its calls and mail stand\n"
        "\n"
        "Run pbxtallyctl COMMAND --help for the options of a command.\n");
    return 2;
}

// The application the command needs: a printed report draws its charts with
// widgets. The tool never shows a window, so it draws offscreen unless told
// otherwise, and a report file comes out the same under cron, a systemd timer
// or on a desktop.
std::unique_ptr<QCoreApplication> application(int &argc, char *argv[])
{
    QStringList arguments;
    for (int index = 1; index < argc; ++index)
        arguments.append(QString::fromLocal8Bit(argv[index]));
    if (arguments.value(0) != QLatin1String("report") || !reportDrawsPictures(arguments))
        return std::make_unique<QCoreApplication>(argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Outside a login session (cron, a timer) Qt warns on standard error that
    // it has no runtime directory, and cron mails whatever a job prints: the
    // tool gets a private one (mode 0700) for its run.
    static QTemporaryDir runtimeDir;
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR") && runtimeDir.isValid())
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtimeDir.path()));
    return std::make_unique<QApplication>(argc, argv);
}

} // namespace

int main(int argc, char *argv[])
{
    ::umask(007); // what it writes holds call data: for the owner and the group
    const std::unique_ptr<QCoreApplication> app = application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("pbxtallyctl"));
    QStringList arguments = QCoreApplication::arguments().mid(1);
    QTextStream err(stderr);
    if (arguments.isEmpty())
        return usage(err);
    const QString command = arguments.takeFirst();
    if (command == QLatin1String("init"))
        return runInit(arguments);
    if (command == QLatin1String("import"))
        return runImport(arguments);
    if (command == QLatin1String("report"))
        return runReport(arguments);
    if (command == QLatin1String("migrate"))
        return runMigrate(arguments);
    if (command == QLatin1String("status"))
        return runStatus(arguments);
    if (command == QLatin1String("--help") || command == QLatin1String("-h")
        || command == QLatin1String("help")) {
        QTextStream out(stdout);
        usage(out);
        return 0;
    }
    err << Pbxtallyctl::tr("Unknown command \"%1\".\n").arg(command);
    return usage(err);
}
