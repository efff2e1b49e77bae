/*
 * Helpers for benchmarks that drive the analyzer's real windows: timing conversions, a polling
 * wait on the event loop with a ten-minute limit, a per-run settings folder, and the login and
 * period steps on a TF_MainForm. Controls are found by object name through control, which throws
 * Failure when one is missing. A benchmark calls waitForLogin before logIn. RunSettings must exist
 * before any QSettings is created, because setPath only affects settings opened afterwards.
 */
#include "windows/benchwindow.h"

#include "windows/tf_mainform.h"

#include <QDateEdit>
#include <QEventLoop>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTimer>

namespace BenchWindow {

namespace {

// The administrator's password of the benchmark's data directory, as
// bench/common/benchlib.py gives it to `pbxtallyctl init`.
const char *const adminPassword = "bench-admin";

} // namespace

double millisecondsSince(const QElapsedTimer &timer)
{
    // Nanoseconds to milliseconds, e.g. 1234567 ns gives 1.234567.
    return double(timer.nsecsElapsed()) / 1e6;
}

QString milliseconds(double value)
{
    // One decimal place, e.g. 1.234567 gives "1.2 ms".
    return QStringLiteral("%1 ms").arg(value, 0, 'f', 1);
}

void waitUntil(const std::function<bool()> &condition, const char *what)
{
    QEventLoop loop;
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, &loop, [&] {
        if (condition())
            loop.quit();
    });
    look.start(10);
    // Exit code 1 marks the timeout, while the polling quit returns 0, so only the timeout throws.
    QTimer::singleShot(600000, &loop, [&] { loop.exit(1); });
    // Checking first returns at once when the condition already holds, without waiting for a 10 ms
    // tick.
    if (!condition() && loop.exec() != 0)
        throw Failure(QStringLiteral("Timed out waiting for %1").arg(QLatin1String(what)));
}

RunSettings::RunSettings()
{
    QSettings::setPath(QSettings::IniFormat, QSettings::SystemScope,
                       m_dir.filePath(QStringLiteral("machine")));
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope,
                       m_dir.filePath(QStringLiteral("user")));
}

QWidget *waitForLogin(const TF_MainForm &window)
{
    auto *login = control<QWidget>(window, "TF_Login");
    waitUntil([login] { return login->isVisible(); }, "the login window");
    return login;
}

void logIn(QWidget *login)
{
    control<QLineEdit>(*login, "E_Username")->setText(QStringLiteral("ADMIN"));
    control<QLineEdit>(*login, "E_Psw")->setText(QLatin1String(adminPassword));
    control<QPushButton>(*login, "B_Login")->click();
    waitUntil([login] { return !login->isVisible(); }, "the login");
}

void setPeriod(const TF_MainForm &window, QDate from, QDate to)
{
    control<QDateEdit>(window, "E_Date_To")->setDate(to);
    control<QDateEdit>(window, "E_Date_From")->setDate(from);
}

} // namespace BenchWindow
