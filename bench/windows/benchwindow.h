#pragma once

#include "shared/failure.h"

#include <QDate>
#include <QElapsedTimer>
#include <QString>
#include <QTemporaryDir>
#include <QWidget>

#include <functional>

class TF_MainForm;

// What the benchmarks that drive the analyzer's real windows share.
namespace BenchWindow {

double millisecondsSince(const QElapsedTimer &timer);
QString milliseconds(double value);

// Runs the event loop until the condition holds, looking every 10 ms.
// Throws Failure after ten minutes.
void waitUntil(const std::function<bool()> &condition, const char *what);

// A control of a window by its object name. Throws Failure without it.
template<typename T> T *control(const QWidget &window, const char *name)
{
    T *found = window.findChild<T *>(QLatin1String(name));
    if (!found)
        throw Failure(QStringLiteral("No control %1").arg(QLatin1String(name)));
    return found;
}

// The window's placement and language kept in a folder of the run, never
// in the settings of the machine or the user.
class RunSettings
{
public:
    RunSettings();

private:
    QTemporaryDir m_dir;
};

// The login window once it is shown over the main window.
QWidget *waitForLogin(const TF_MainForm &window);
// Logs the administrator of the benchmark's data directory in.
void logIn(QWidget *login);
void setPeriod(const TF_MainForm &window, QDate from, QDate to);

} // namespace BenchWindow
