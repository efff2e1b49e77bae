#include "cli/commands.h"

#include <QCoreApplication>
#include <QTextStream>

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
        "  report --data-dir DIR --from DATE --to DATE --format json|csv ...\n"
        "                  compute the dashboard of a period\n"
        "\n"
        "Run pbxtallyctl COMMAND --help for the options of a command.\n");
    return 2;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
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
    if (command == QLatin1String("--help") || command == QLatin1String("-h")
        || command == QLatin1String("help")) {
        QTextStream out(stdout);
        usage(out);
        return 0;
    }
    err << Pbxtallyctl::tr("Unknown command \"%1\".\n").arg(command);
    return usage(err);
}
