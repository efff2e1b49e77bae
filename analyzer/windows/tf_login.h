#pragma once

#include <QDialog>

class TF_DataMod;

namespace Ui {
class TF_Login;
}

// The login window: matches a user name and password against the Users
// table and holds the account for the rest of the run.
class TF_Login : public QDialog
{
    Q_OBJECT

public:
    explicit TF_Login(TF_DataMod &dataMod, QWidget *parent = nullptr);
    ~TF_Login() override;

    // Clears the account and both fields and shows the window, modal to its
    // parent, without waiting: finished() tells when it has closed, and
    // LoggedIn() then whether a login succeeded.
    void RunLogin();

    bool LoggedIn() const { return m_loggedIn; }
    bool IsAdmin() const { return m_isAdmin; }
    QString UserPhones() const { return m_userPhones; }

protected:
    void changeEvent(QEvent *event) override;

private:
    void B_LoginClick();
    void showLoginError(const QString &text);
    // Says which call log the login opens: its file, or the server's
    // address without the password.
    void showCallLog();

    Ui::TF_Login *m_ui;
    TF_DataMod &m_dataMod;
    bool m_loggedIn = false;
    bool m_isAdmin = false;
    QString m_userPhones;
};
