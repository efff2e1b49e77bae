/*
 * Manages user accounts through a grid and an editor. Each non-spontaneous show reloads the
 * accounts from the logs database. Selecting a row fills the editor fields. New and Edit switch
 * the dialog from browse mode to edit mode. Save writes through UserStore and only then updates
 * the grid row. Delete removes every account with the selected name after a confirmation.
 * m_userIsNew chooses between insert and update and is reset whenever browse mode returns.
 */
#include "settings/tf_users.h"

#include "components/enterkey.h"
#include "components/focushighlight.h"
#include "components/messageboxes.h"
#include "components/resultgridview.h"
#include "settings/fieldvalidators.h"
#include "settings/userlistmodel.h"
#include "shared/datamod.h"
#include "shared/failure.h"
#include "shared/users.h"

#include "ui_tf_users.h"

#include <QButtonGroup>
#include <QHeaderView>
#include <QShowEvent>

#include <optional>

TF_Users::TF_Users(TF_DataMod &dataMod, QWidget *parent)
    : QDialog(parent)
    , m_dataMod(dataMod)
    , m_ui(new Ui::TF_Users)
    , m_users(new UserListModel(this))
    , m_accountKind(new QButtonGroup(this))
    , m_focusHighlight(new FocusHighlight(this))
{
    m_ui->setupUi(this);

    ResultGridView &grid = *m_ui->HG_Users;
    grid.setModel(m_users);
    grid.setSelectionBehavior(QAbstractItemView::SelectRows);
    grid.setSelectionMode(QAbstractItemView::SingleSelection);
    // The password and id stay in the model but are hidden. Rows are addressed through the
    // username column.
    grid.setColumnHidden(UserListModel::PasswordColumn, true);
    grid.setColumnHidden(UserListModel::IdColumn, true);
    grid.horizontalHeader()->setStretchLastSection(true);
    // Reapplies the grid's own size so that the header is bold from the start.
    setGridFontSize(grid.gridFontSize());

    m_ui->E_Username->setValidator(new UpperCaseValidator(m_ui->E_Username));
    // The group makes the two radio buttons exclusive; clearAccountKind lifts that only while
    // unchecking both.
    m_accountKind->addButton(m_ui->RB_Admin);
    m_accountKind->addButton(m_ui->RB_Limited);
    for (QWidget *field : {m_ui->E_Username, m_ui->E_Password, m_ui->E_Phones})
        m_focusHighlight->watch(field);

    connect(m_ui->B_Close, &QToolButton::clicked, this, &TF_Users::reject);
    connect(m_ui->B_New_User, &QToolButton::clicked, this, &TF_Users::B_New_UserClick);
    connect(m_ui->B_Edit_User, &QToolButton::clicked, this, &TF_Users::B_Edit_UserClick);
    connect(m_ui->B_Del_User, &QToolButton::clicked, this, &TF_Users::B_Del_UserClick);
    connect(m_ui->B_Save_User, &QToolButton::clicked, this, &TF_Users::B_Save_UserClick);
    connect(m_ui->B_Cancel_User, &QToolButton::clicked, this, &TF_Users::B_Cancel_UserClick);
    // Enter in the phones field saves only while the editor is active, just as the Save button
    // does.
    new EnterKeyAction(m_ui->E_Phones, [this] {
        if (m_ui->B_Save_User->isEnabled())
            B_Save_UserClick();
    });
    // Both mouse clicks and keyboard moves of the current row refill the editor.
    connect(&grid, &QAbstractItemView::clicked, this, &TF_Users::HG_UsersClick);
    connect(grid.selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &TF_Users::HG_UsersClick);
}

TF_Users::~TF_Users()
{
    delete m_ui;
}

void TF_Users::setGridFontSize(int pointSize)
{
    ResultGridView &grid = *m_ui->HG_Users;
    grid.setGridFontSize(pointSize);
    // The heading row is bold, as in every grid of the analyzer.
    QFont captions = grid.horizontalHeader()->font();
    captions.setBold(true);
    grid.horizontalHeader()->setFont(captions);
}

void TF_Users::showEvent(QShowEvent *event)
{
    // Only program-requested shows reload the accounts, so restoring the window keeps an edit in
    // progress.
    if (!event->spontaneous())
        FormActivate();
    QDialog::showEvent(event);
}

void TF_Users::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        m_ui->retranslateUi(this);
        // retranslateUi resets the editor label to the form's text, so the chosen title is set
        // again.
        retranslateEditorTitle();
        m_users->retranslate();
    }
    QDialog::changeEvent(event);
}

void TF_Users::FormActivate()
{
    // The mode stays as the window was closed: an edit left open goes on.
    QList<UserAccount> accounts;
    try {
        // On failure, accounts stays empty and the grid is cleared after the error is shown.
        accounts = UserStore(m_dataMod.Conn_Logs()).list();
    } catch (const Failure &failure) {
        showErrorMessage(this, windowTitle(), failure.text());
    }
    m_users->setAccounts(accounts);
    selectRow(0);
    HG_UsersClick();
}

void TF_Users::SetUserBrowseMode(bool browse)
{
    // Browse mode enables the grid and its buttons and disables the editor. Edit mode does the
    // reverse, so only one side is usable at a time.
    for (QWidget *control : std::initializer_list<QWidget *> {m_ui->B_New_User, m_ui->B_Edit_User,
                                                              m_ui->B_Del_User, m_ui->HG_Users})
        control->setEnabled(browse);
    for (QWidget *control : std::initializer_list<QWidget *> {
             m_ui->B_Save_User, m_ui->B_Cancel_User, m_ui->E_Username, m_ui->E_Password,
             m_ui->RB_Admin, m_ui->RB_Limited, m_ui->E_Phones})
        control->setEnabled(!browse);
}

int TF_Users::selectedRow() const
{
    const int row = m_ui->HG_Users->currentIndex().row();
    // With no current index, callers read row 0.
    return row >= 0 ? row : 0;
}

void TF_Users::selectRow(int row)
{
    m_ui->HG_Users->setCurrentIndex(m_users->index(row, UserListModel::UsernameColumn));
}

void TF_Users::clearAccountKind()
{
    // An exclusive group does not let its checked button be unchecked, so exclusivity is off while
    // both buttons are cleared.
    m_accountKind->setExclusive(false);
    m_ui->RB_Admin->setChecked(false);
    m_ui->RB_Limited->setChecked(false);
    m_accountKind->setExclusive(true);
}

void TF_Users::HG_UsersClick()
{
    const UserListModel::Row &row = m_users->row(selectedRow());
    // An empty row clears every field and both radio buttons.
    if (row.isEmpty()) {
        m_ui->E_Username->clear();
        m_ui->E_Password->clear();
        m_ui->E_Phones->clear();
        clearAccountKind();
        return;
    }
    m_ui->E_Username->setText(row.username);
    // The stored password is not shown. An account that has one shows the mask, which
    // B_Save_UserClick recognizes so that it keeps the password.
    m_ui->E_Password->setText(row.hasPassword ? UserListModel::passwordMask() : QString());
    m_ui->E_Phones->setText(row.phones);
    (row.admin ? m_ui->RB_Admin : m_ui->RB_Limited)->setChecked(true);
}

void TF_Users::B_New_UserClick()
{
    setEditorTitle(EditorTitle::NewUser);
    m_userIsNew = true;
    SetUserBrowseMode(false);
    m_ui->E_Username->setFocus();
    m_ui->E_Username->clear();
    m_ui->E_Password->clear();
    m_ui->E_Phones->clear();
    // New accounts default to limited, which needs a phone number before saving.
    m_ui->RB_Limited->setChecked(true);
}

void TF_Users::B_Edit_UserClick()
{
    // Editing an empty row counts as adding, so the save inserts instead of updating.
    m_userIsNew = m_users->row(selectedRow()).isEmpty();
    setEditorTitle(m_userIsNew ? EditorTitle::AddUser : EditorTitle::EditUser);
    SetUserBrowseMode(false);
}

void TF_Users::B_Del_UserClick()
{
    if (m_users->row(selectedRow()).isEmpty())
        return;
    // Browse mode: the field shows the selected row's name, and every account
    // of that name goes.
    const QString username = m_ui->E_Username->text();
    // The name is captured by value for the callback that runs the deletion.
    askYesNo(this, tr("Deleting User"), tr("Are you sure you want to delete the selected user ?"),
             [this, username] { deleteUser(username); });
}

void TF_Users::deleteUser(const QString &username)
{
    try {
        // The grid is left untouched when the database refuses the deletion.
        UserStore(m_dataMod.Conn_Logs()).removeByName(username);
    } catch (const Failure &failure) {
        showErrorMessage(this, tr("Deleting User"), failure.text());
        return;
    }
    // Names compare as the database compares them, regardless of case.
    const int selected = selectedRow();
    // The loop walks backwards so that removing a row does not shift the rows still to be checked.
    // For example, with matches at rows 2 and 3, row 3 goes first and row 2 keeps its index.
    for (int row = m_users->rowCount() - 1; row >= 0; --row) {
        if (m_users->row(row).username.compare(username, Qt::CaseInsensitive) == 0)
            m_users->removeListRow(row);
    }
    // The selection keeps its position, or moves to the last row when it fell past the end. For
    // example, row 4 selected with 4 rows left selects row 3.
    selectRow(std::min(selected, m_users->rowCount() - 1));
    HG_UsersClick();
}

void TF_Users::B_Save_UserClick()
{
    // A limited account must have phones; an admin account may have none.
    if (m_ui->RB_Limited->isChecked() && m_ui->E_Phones->text().isEmpty()) {
        showErrorMessage(this, tr("Saving user"), tr("You must speficy a phone number !"));
        m_ui->E_Phones->setFocus();
        return;
    }
    UserAccount account;
    account.username = m_ui->E_Username->text();
    account.admin = m_ui->RB_Admin->isChecked();
    account.phones = m_ui->E_Phones->text();
    const QString password = m_ui->E_Password->text();

    // The grid changes only once the database has taken the statement.
    int target = selectedRow();
    // An unchanged mask on an account that has a password keeps the stored password (nullopt). Any
    // other text, empty included, is written as the new password.
    const bool maskKept = !m_userIsNew && m_users->row(target).hasPassword
        && password == UserListModel::passwordMask();
    try {
        const UserStore store(m_dataMod.Conn_Logs());
        if (m_userIsNew) {
            // insert returns the new id, which goes into the grid row.
            account.id = store.insert(account, password);
        } else {
            account.id = m_users->row(target).id;
            store.update(account, maskKept ? std::nullopt : std::optional<QString>(password));
        }
    } catch (const Failure &failure) {
        showErrorMessage(this, tr("Saving user"), failure.text());
        return;
    }
    if (m_userIsNew) {
        // A new account fills the last row, after an empty row is appended if that last row is
        // taken. For example, with rows A and B, it becomes the third row.
        if (!m_users->row(m_users->rowCount() - 1).isEmpty())
            m_users->appendEmptyRow();
        target = m_users->rowCount() - 1;
    }
    UserListModel::Row row = UserListModel::rowOf(account);
    // The row has a password when the mask was kept or when any non-empty password was typed.
    row.hasPassword = maskKept || !password.isEmpty();
    m_users->setRow(target, row);
    // Columns are refitted to the new text.
    m_ui->HG_Users->resizeColumnsToContents();
    SetUserBrowseMode(true);
    m_userIsNew = false;
    selectRow(target);
    HG_UsersClick();
}

void TF_Users::B_Cancel_UserClick()
{
    // Refilling from the selected row discards the typed values before the editor is locked.
    HG_UsersClick();
    SetUserBrowseMode(true);
    m_userIsNew = false;
}

void TF_Users::setEditorTitle(EditorTitle title)
{
    m_editorTitle = title;
    retranslateEditorTitle();
}

void TF_Users::retranslateEditorTitle()
{
    // Design leaves the label as retranslateUi set it. The other titles set their own text, which
    // is set again on each language change.
    switch (m_editorTitle) {
    case EditorTitle::Design:
        break; // the form's own text, which retranslateUi sets
    case EditorTitle::NewUser:
        m_ui->L_Add_Edit_User->setText(tr("New user"));
        break;
    case EditorTitle::EditUser:
        m_ui->L_Add_Edit_User->setText(tr("Edit user"));
        break;
    case EditorTitle::AddUser:
        m_ui->L_Add_Edit_User->setText(tr("Add user"));
        break;
    }
}
