#pragma once

#include "analysis/analysisresults.h"
#include "support/testdatadir.h"
#include "windows/analyzerprogram.h"
#include "windows/tf_login.h"
#include "windows/tf_mainform.h"

#include <QMessageBox>
#include <QTemporaryDir>

#include <memory>

// The registry values and the user's remembered language live in a folder
// of the test, never in the real settings.
class TestSettingsDir
{
public:
    TestSettingsDir();
    QString iniFile(bool machine) const;

private:
    QTemporaryDir m_dir;
};

// What a message box showed.
struct ShownMessage
{
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
};

// The analyzer started on a data directory of the test, the way the
// program starts it, its windows driven through their object names.
class RunningAnalyzer
{
public:
    // Starts the program and waits until the login window is shown.
    RunningAnalyzer(const TestDataDir &dir);
    // The same on a data directory whose store may be a PostgreSQL database.
    explicit RunningAnalyzer(const DataLocation &location);
    ~RunningAnalyzer();

    TF_MainForm &mainForm() const;
    TF_Login &loginWindow() const;
    // A control of the main window or of a window it opens, by object name.
    template<typename T> T *child(const QString &name) const
    {
        return childOf<T>(mainForm(), name);
    }
    // A control of the login window: the users window has fields of the same names.
    template<typename T> T *loginChild(const QString &name) const
    {
        return childOf<T>(loginWindow(), name);
    }

    // How a login attempt is started.
    enum class LoginBy { Button, EnterInPassword };
    // Types the name and password and presses B_Login, or Enter in E_Psw.
    void typeLogin(const QString &username, const QString &password,
                   LoginBy by = LoginBy::Button) const;
    // Logs in and waits until the login window has closed.
    void logIn(const QString &username, const QString &password) const;
    // Presses "Calculate Report" and waits until the results are shown.
    void calculateReport() const;

    // The message box open over a window: waits for it, closes it.
    static ShownMessage takeMessage(QWidget *over);

private:
    template<typename T> static T *childOf(const QWidget &window, const QString &name)
    {
        T *found = window.findChild<T *>(name);
        if (!found)
            qFatal("No %s named %s", T::staticMetaObject.className(), qPrintable(name));
        return found;
    }

    AnalyzerProgram m_program;
};

// The analysis of the filter as a run without window computes it, with the
// parameters of the data directory.
AnalysisResults expectedResults(const TestDataDir &dir, const ReportFilter &filter);

// A limited account "CLERK" with password "clerk" and the phones 101 and 102.
void addLimitedAccount(const TestDataDir &dir);

// Stores rows of Calls: Call_ID, Call_Date, Call_Time, Call_Rings,
// Call_Direction, Call_Caller, Call_Dialed, Call_Pick_Up, Call_Duration.
void storeCalls(const TestDataDir &dir, const QList<QStringList> &calls);

// Calls of March 2026: a few per direction, missed calls among them.
void storeMarchCalls(const TestDataDir &dir);
