#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

std::unique_ptr<QObject> newTestParams();
std::unique_ptr<QObject> newTestServiceLink();
std::unique_ptr<QObject> newTestUsers();

// The settings library's test cases, one class per window or unit, run as
// one executable on the offscreen platform. A first argument naming a class
// (TestUsers) runs only that class, with the Qt Test arguments that follow.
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

    const QByteArray only = argc > 1 ? QByteArray(argv[1]) : QByteArray();
    int failures = 0;
    bool ran = false;
    for (auto *make : {newTestParams, newTestServiceLink, newTestUsers}) {
        const std::unique_ptr<QObject> test = make();
        if (only.startsWith("Test")) {
            if (only != test->metaObject()->className())
                continue;
            argv[1] = argv[0];
            failures += QTest::qExec(test.get(), argc - 1, argv + 1);
        } else {
            failures += QTest::qExec(test.get(), argc, argv);
        }
        ran = true;
    }
    if (!ran)
        qWarning("No test class %s", only.constData());
    return failures == 0 && ran ? 0 : 1;
}
