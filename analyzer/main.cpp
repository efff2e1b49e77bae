// The analyzer: logs a user in and shows the dashboard of the calls that
// the collector stored.
//     Pbxtally [--data-dir DIR] [--database URL]
#include "shared/datalocation.h"
#include "shared/failure.h"
#include "windows/analyzerprogram.h"

#include <QApplication>
#include <QMessageBox>
#include <QTextStream>

#include <optional>

#include <sys/stat.h>

namespace {

// The value of "--name VALUE" or "--name=VALUE"; nothing when not given.
std::optional<QString> optionValue(const QStringList &arguments, QLatin1StringView option)
{
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        if (arguments[i] == option && i + 1 < arguments.size())
            return arguments[i + 1];
        if (arguments[i].startsWith(option + u'='))
            return arguments[i].sliced(option.size() + 1);
    }
    return std::nullopt;
}

} // namespace

int main(int argc, char *argv[])
{
    ::umask(007); // what it writes holds call data: for the owner and the group
    QApplication app(argc, argv);
    const QStringList arguments = QApplication::arguments();
    // The interface language comes first, so that the usage speaks it too.
    AnalyzerProgram program(DataLocation::ofRunningProgram(
        ProgramRole::Analyzer,
        optionValue(arguments, QLatin1StringView("--data-dir")).value_or(QString())));
    if (arguments.contains(QLatin1String("--help")) || arguments.contains(QLatin1String("-h"))) {
        QTextStream(stdout) << AnalyzerProgram::usage();
        return 0;
    }

    try {
        program.chooseStore(optionValue(arguments, QLatin1StringView("--database")));
        program.start();
    } catch (const Failure &failure) {
        // No window is open yet: the message is all there is to wait for.
        // It names a file, a folder or a server, shown as it stands.
        QMessageBox box(QMessageBox::Critical, AnalyzerProgram::startTitle(), failure.text());
        box.setTextFormat(Qt::PlainText);
        box.exec();
        return 1;
    }
    return QApplication::exec();
}
