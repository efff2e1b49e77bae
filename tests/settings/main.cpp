#include "support/testrunner.h"

#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>

std::unique_ptr<QObject> newTestParams();
std::unique_ptr<QObject> newTestUsers();

// The settings library's test cases, one class per window or unit, run as
// one executable on the offscreen platform.
int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // The registry helpers write below a directory of the run, never into
    // the settings of the machine or the user.
    const QTemporaryDir registry;
    QSettings::setPath(QSettings::IniFormat, QSettings::SystemScope,
                       registry.filePath(QStringLiteral("machine")));
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope,
                       registry.filePath(QStringLiteral("user")));
    return runTestClasses(argc, argv, {newTestParams, newTestUsers});
}
