#include "windows/tf_login.h"

#include "components/enterkey.h"
#include "components/messageboxes.h"
#include "shared/datamod.h"
#include "shared/failure.h"
#include "shared/users.h"

#include "ui_tf_login.h"

#include <QEvent>
#include <QLayout>

namespace {

// The messages of the window, items of CB_Consts so that they follow the
// interface language like every caption.
enum Message { IncorrectLogin = 0, CheckAndRetry = 1, EnterBoth = 2 };

} // namespace

TF_Login::TF_Login(TF_DataMod &dataMod, QWidget *parent)
    : QDialog(parent)
    , m_ui(new Ui::TF_Login)
    , m_dataMod(dataMod)
{
    // E_Psw shows "*" for each character (its style sheet), as the users
    // window's password does, whatever the style would draw.
    m_ui->setupUi(this);
    connect(m_ui->B_Login, &QPushButton::clicked, this, &TF_Login::B_LoginClick);
    // Enter in the password field logs in; Enter in the user name does nothing.
    new EnterKeyAction(m_ui->E_Psw, [this] { B_LoginClick(); });
}

TF_Login::~TF_Login()
{
    delete m_ui;
}

void TF_Login::RunLogin()
{
    m_loggedIn = false;
    m_isAdmin = false;
    m_userPhones.clear();
    m_ui->E_Username->clear();
    m_ui->E_Psw->clear();
    m_ui->E_Username->setFocus();
    showCallLog();
    open();
}

void TF_Login::showCallLog()
{
    // A long path or address loses its middle on the line; the hint holds
    // it whole.
    const QString text = tr("Call log: %1").arg(m_dataMod.callLogName());
    layout()->activate();
    m_ui->L_Call_Log->setToolTip(text);
    m_ui->L_Call_Log->setText(m_ui->L_Call_Log->fontMetrics().elidedText(
        text, Qt::ElideMiddle, m_ui->L_Call_Log->contentsRect().width()));
}

void TF_Login::B_LoginClick()
{
    const QString username = m_ui->E_Username->text();
    const QString password = m_ui->E_Psw->text();
    if (username.isEmpty() || password.isEmpty()) {
        showLoginError(m_ui->CB_Consts->itemText(EnterBoth));
        return;
    }
    std::optional<UserAccount> account;
    try {
        account = UserStore(m_dataMod.Conn_Logs()).login(username, password);
    } catch (const Failure &failure) {
        showLoginError(failure.text());
        return;
    }
    if (!account) {
        showLoginError(m_ui->CB_Consts->itemText(IncorrectLogin) + QLatin1Char('\n')
                       + m_ui->CB_Consts->itemText(CheckAndRetry));
        return;
    }
    m_isAdmin = account->admin;
    m_userPhones = account->phones;
    m_loggedIn = true;
    accept();
}

void TF_Login::showLoginError(const QString &text)
{
    showErrorMessage(this, windowTitle(), text);
}

void TF_Login::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        m_ui->retranslateUi(this);
        showCallLog();
    }
    QDialog::changeEvent(event);
}
