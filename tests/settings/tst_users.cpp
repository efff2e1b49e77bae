#include "components/resultgridview.h"
#include "settings/tf_users.h"
#include "settings/userlistmodel.h"
#include "settingsfixture.h"
#include "shared/database.h"
#include "shared/users.h"

#include <QAbstractItemModelTester>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QtTest>

#include <memory>

namespace {

// The users window of an analyzer whose Users table holds the given
// accounts (name, password, admin, phones), shown as the main window shows it.
struct UsersWindow
{
    struct Account
    {
        QString name;
        QString password;
        bool admin;
        QString phones;
    };

    explicit UsersWindow(const QList<Account> &accounts)
        : data([&](TestDataDir &dir) {
            execStatement(dir.callLog(), "delete from Users");
            const UserStore store(dir.callLog());
            for (const Account &account : accounts)
                store.insert({0, account.name, {}, account.admin, account.phones},
                             account.password);
        })
        , window(data.dataMod)
        , modelTester(control<ResultGridView>(window, "HG_Users").model(),
                      QAbstractItemModelTester::FailureReportingMode::QtTest)
    {
        window.setGridFontSize(11);
        window.open();
    }

    QLineEdit &edit(const char *name) { return control<QLineEdit>(window, name); }
    QRadioButton &radio(const char *name) { return control<QRadioButton>(window, name); }
    QAbstractButton &button(const char *name) { return control<QAbstractButton>(window, name); }
    ResultGridView &grid() { return control<ResultGridView>(window, "HG_Users"); }
    QString editorTitle() { return control<QLabel>(window, "L_Add_Edit_User").text(); }

    // The texts of the grid, hidden columns included.
    QList<QStringList> gridRows()
    {
        const QAbstractItemModel &model = *grid().model();
        QList<QStringList> rows;
        for (int row = 0; row < model.rowCount(); ++row) {
            QStringList texts;
            for (int column = 0; column < model.columnCount(); ++column)
                texts.append(model.index(row, column).data().toString());
            rows.append(texts);
        }
        return rows;
    }

    void selectRow(int row)
    {
        const QModelIndex cell = grid().model()->index(row, 0);
        grid().setCurrentIndex(cell);
        emit grid().clicked(cell);
    }

    // Types into the editor as a user does.
    void type(const char *field, const QString &text)
    {
        edit(field).clear();
        QTest::keyClicks(&edit(field), text);
    }

    bool inBrowseMode()
    {
        return button("B_New_User").isEnabled() && grid().isEnabled()
            && !button("B_Save_User").isEnabled() && !edit("E_Username").isEnabled();
    }

    // Rows of Users by ID: name, password hash, admin, phones.
    QList<QStringList> storedUsers()
    {
        return data.dir.rows("select Username, Password, Admin, Phones from Users order by ID");
    }

    bool canLogIn(const QString &name, const QString &password)
    {
        return UserStore(data.dir.callLog()).login(name, password).has_value();
    }

    AnalyzerData data;
    TF_Users window;
    QAbstractItemModelTester modelTester;
};

const QString mask = UserListModel::passwordMask();

} // namespace

// The users window: browse and edit modes, and what New, Modify, Delete and
// Save write.
class TestUsers : public QObject
{
    Q_OBJECT

private slots:
    void showsTheAccountsWithoutTheirHashes();
    void newUserFillsTheEmptyRowThenAddsRows();
    void modifyKeepsOrReplacesThePassword_data();
    void modifyKeepsOrReplacesThePassword();
    void modifyOnTheEmptyRowAddsALimitedAccount();
    void limitedAccountWithoutPhonesIsRefused_data();
    void limitedAccountWithoutPhonesIsRefused();
    void cancelWritesNothing();
    void deleteAsksFirst_data();
    void deleteAsksFirst();
    void quotesAndCommasAreStoredAsTyped();
    void refusedStatementShowsTheDatabaseMessage();
    void languageChangeKeepsTheEditorsTitle();
};

void TestUsers::showsTheAccountsWithoutTheirHashes()
{
    UsersWindow users({{"ZOE", "secret", false, "201,202"}, {"ADA", "", true, ""}});
    QCOMPARE(users.gridRows().size(), 2);
    const QStringList ada = users.gridRows().at(0);
    const QStringList zoe = users.gridRows().at(1);
    QCOMPARE(ada.mid(0, 4), QStringList({"ADA", "True", "", ""}));
    QCOMPARE(zoe.mid(0, 4), QStringList({"ZOE", "False", "201,202", mask}));
    QVERIFY(users.grid().isColumnHidden(UserListModel::PasswordColumn));
    QVERIFY(users.grid().isColumnHidden(UserListModel::IdColumn));
    QCOMPARE(users.grid().gridFontSize(), 11);
    const QString zoeHash = users.storedUsers().at(0).at(1);
    for (const QStringList &row : users.gridRows())
        QVERIFY(!row.contains(zoeHash));

    // The first row is shown in the editor, in browse mode.
    QVERIFY(users.inBrowseMode());
    QCOMPARE(users.edit("E_Username").text(), "ADA");
    QVERIFY(users.radio("RB_Admin").isChecked());
    users.selectRow(1);
    QCOMPARE(users.edit("E_Username").text(), "ZOE");
    QCOMPARE(users.edit("E_Password").text(), mask);
    QCOMPARE(users.edit("E_Phones").text(), "201,202");
    QVERIFY(users.radio("RB_Limited").isChecked());
}

void TestUsers::newUserFillsTheEmptyRowThenAddsRows()
{
    UsersWindow users({});
    QCOMPARE(users.gridRows(), QList<QStringList>({{"", "", "", "", ""}}));

    users.button("B_New_User").click();
    QCOMPARE(users.editorTitle(), "New user");
    QVERIFY(!users.inBrowseMode());
    QVERIFY(users.radio("RB_Limited").isChecked());
    users.type("E_Username", "bob");
    QCOMPARE(users.edit("E_Username").text(), "BOB");
    users.type("E_Password", "Pass1");
    users.radio("RB_Admin").setChecked(true);
    users.button("B_Save_User").click();

    QVERIFY(users.inBrowseMode());
    QCOMPARE(users.gridRows().size(), 1);
    const QStringList stored = users.storedUsers().at(0);
    QCOMPARE(stored.at(0), "BOB");
    QVERIFY(stored.at(1) != "Pass1");
    QCOMPARE(users.gridRows().at(0).mid(0, 4), QStringList({"BOB", "True", "", mask}));
    QCOMPARE(users.gridRows().at(0).at(4), users.data.dir.rows("select ID from Users")[0][0]);
    QVERIFY(users.canLogIn("bob", "pass1"));

    // Enter in the phone field saves.
    users.button("B_New_User").click();
    users.type("E_Username", "amy");
    users.type("E_Phones", "201");
    QTest::keyClick(&users.edit("E_Phones"), Qt::Key_Return);
    QVERIFY(users.inBrowseMode());
    QCOMPARE(users.gridRows().size(), 2);
    QCOMPARE(users.gridRows().at(1).mid(0, 4), QStringList({"AMY", "False", "201", ""}));
    QCOMPARE(users.edit("E_Username").text(), "AMY");
}

void TestUsers::modifyKeepsOrReplacesThePassword_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("validPassword");
    QTest::newRow("mask kept") << QString() << "old";
    QTest::newRow("new password") << "new"
                                  << "new";
}

void TestUsers::modifyKeepsOrReplacesThePassword()
{
    QFETCH(QString, typed);
    QFETCH(QString, validPassword);
    UsersWindow users({{"ANN", "old", false, "201"}});
    const QString oldHash = users.storedUsers().at(0).at(1);

    users.button("B_Edit_User").click();
    QCOMPARE(users.editorTitle(), "Edit user");
    QCOMPARE(users.edit("E_Password").text(), mask);
    if (!typed.isEmpty())
        users.type("E_Password", typed);
    users.type("E_Phones", "201,203");
    users.radio("RB_Admin").setChecked(true);
    users.button("B_Save_User").click();

    QVERIFY(users.inBrowseMode());
    const QStringList stored = users.storedUsers().at(0);
    QCOMPARE(stored.at(0), "ANN");
    QCOMPARE(stored.at(1) == oldHash, typed.isEmpty());
    QCOMPARE(stored.at(2), "1");
    QCOMPARE(stored.at(3), "201,203");
    QVERIFY(users.canLogIn("ann", validPassword));
    QCOMPARE(users.gridRows().at(0).mid(0, 4), QStringList({"ANN", "True", "201,203", mask}));

    // Saving again with the mask shown keeps what was just stored.
    users.button("B_Edit_User").click();
    users.button("B_Save_User").click();
    QCOMPARE(users.storedUsers().at(0).at(1), stored.at(1));
}

void TestUsers::modifyOnTheEmptyRowAddsALimitedAccount()
{
    UsersWindow users({});
    users.button("B_Edit_User").click();
    QCOMPARE(users.editorTitle(), "Add user");
    QVERIFY(!users.radio("RB_Admin").isChecked());
    QVERIFY(!users.radio("RB_Limited").isChecked());
    QVERIFY(users.edit("E_Username").text().isEmpty());
    users.type("E_Username", "kim");
    // Neither kind chosen: no phone check, and not an administrator.
    users.button("B_Save_User").click();
    QVERIFY(!openMessageBox(users.window));
    QCOMPARE(users.storedUsers(), QList<QStringList>({{"KIM", "", "0", ""}}));
    QCOMPARE(users.gridRows().size(), 1);
}

void TestUsers::limitedAccountWithoutPhonesIsRefused_data()
{
    QTest::addColumn<bool>("enterKey");
    QTest::newRow("Save user") << false;
    // The field takes the key: the dialog does not press the message's OK
    // with it as well.
    QTest::newRow("Enter in the phones") << true;
}

void TestUsers::limitedAccountWithoutPhonesIsRefused()
{
    QFETCH(bool, enterKey);
    UsersWindow users({{"ANN", "old", true, ""}});
    users.button("B_New_User").click();
    users.type("E_Username", "joe");
    users.type("E_Password", "pw");
    if (enterKey)
        QTest::keyClick(&users.edit("E_Phones"), Qt::Key_Return);
    else
        users.button("B_Save_User").click();

    QCoreApplication::processEvents();
    QMessageBox *box = openMessageBox(users.window);
    QVERIFY(box);
    QCOMPARE(box->text(), "You must speficy a phone number !");
    QCOMPARE(box->windowTitle(), "Saving user");
    QCOMPARE(box->icon(), QMessageBox::Critical);
    box->accept();
    QVERIFY(!users.inBrowseMode());
    QCOMPARE(users.storedUsers().size(), 1);
    QCOMPARE(users.gridRows().size(), 1);

    // The same account may be saved as an administrator without phones.
    users.radio("RB_Admin").setChecked(true);
    users.button("B_Save_User").click();
    QVERIFY(users.inBrowseMode());
    QCOMPARE(users.storedUsers().size(), 2);
}

void TestUsers::cancelWritesNothing()
{
    UsersWindow users({{"ANN", "old", false, "201"}});
    const QList<QStringList> before = users.storedUsers();
    users.button("B_Edit_User").click();
    users.type("E_Username", "other");
    users.type("E_Phones", "999");
    users.button("B_Cancel_User").click();
    QVERIFY(users.inBrowseMode());
    QCOMPARE(users.storedUsers(), before);
    QCOMPARE(users.edit("E_Username").text(), "ANN");
    QCOMPARE(users.edit("E_Phones").text(), "201");

    // A window closed during an edit opens again in edit mode, reloaded.
    users.button("B_Edit_User").click();
    users.button("B_Close").click();
    QVERIFY(!users.window.isVisible());
    users.window.open();
    QVERIFY(!users.inBrowseMode());
    QCOMPARE(users.edit("E_Username").text(), "ANN");
}

void TestUsers::deleteAsksFirst_data()
{
    QTest::addColumn<QList<UsersWindow::Account>>("accounts");
    QTest::addColumn<bool>("yes");
    QTest::addColumn<QList<QStringList>>("left");

    const QList<UsersWindow::Account> two = {{"ANN", "a", true, ""}, {"BEN", "b", false, "1"}};
    QTest::newRow("yes") << two << true << QList<QStringList>({{"BEN"}});
    QTest::newRow("no") << two << false << QList<QStringList>({{"ANN"}, {"BEN"}});
    QTest::newRow("only user: the empty row stays")
        << QList<UsersWindow::Account>({{"ANN", "a", true, ""}}) << true << QList<QStringList>();
}

void TestUsers::deleteAsksFirst()
{
    QFETCH(QList<UsersWindow::Account>, accounts);
    QFETCH(bool, yes);
    QFETCH(QList<QStringList>, left);

    UsersWindow users(accounts);
    users.button("B_Del_User").click();
    QMessageBox *box = openMessageBox(users.window);
    QVERIFY(box);
    QCOMPARE(box->text(), "Are you sure you want to delete the selected user ?");
    QCOMPARE(box->windowTitle(), "Deleting User");
    QCOMPARE(box->icon(), QMessageBox::Question);
    box->button(yes ? QMessageBox::Yes : QMessageBox::No)->click();

    QCOMPARE(users.data.dir.rows("select Username from Users order by Username"), left);
    QList<QStringList> shown;
    for (const QStringList &row : users.gridRows())
        shown.append(row.mid(0, 1));
    QCOMPARE(shown, left.isEmpty() ? QList<QStringList>({{""}}) : left);
    QCOMPARE(users.edit("E_Username").text(), left.isEmpty() ? QString() : left[0][0]);

    // Nothing happens on the empty row.
    if (left.isEmpty()) {
        users.button("B_Del_User").click();
        QVERIFY(!openMessageBox(users.window));
    }
}

void TestUsers::quotesAndCommasAreStoredAsTyped()
{
    UsersWindow users({});
    users.button("B_New_User").click();
    users.type("E_Username", "o'neil, jr");
    users.type("E_Password", "it's\"x");
    users.type("E_Phones", "201,'202', 2*");
    users.button("B_Save_User").click();
    QCOMPARE(users.storedUsers().at(0).at(0), "O'NEIL, JR");
    QCOMPARE(users.storedUsers().at(0).at(3), "201,'202', 2*");
    QVERIFY(users.canLogIn("O'Neil, Jr", "it's\"x"));
    QVERIFY(!users.canLogIn("O'Neil, Jr", "' or '1'='1"));
}

void TestUsers::refusedStatementShowsTheDatabaseMessage()
{
    UsersWindow users({{"ANN", "a", true, ""}});
    execStatement(users.data.dir.callLog(),
                  "create trigger refuse before update on Users "
                  "begin select raise(abort, 'Users are read-only today'); end");
    const QList<QStringList> grid = users.gridRows();
    users.button("B_Edit_User").click();
    users.type("E_Username", "eve");
    users.button("B_Save_User").click();

    QMessageBox *box = openMessageBox(users.window);
    QVERIFY(box);
    QVERIFY2(box->text().contains("Users are read-only today"), qPrintable(box->text()));
    QCOMPARE(box->windowTitle(), "Saving user");
    box->accept();
    QCOMPARE(users.gridRows(), grid);
    QVERIFY(!users.inBrowseMode());
    QCOMPARE(users.edit("E_Username").text(), "EVE");
}

void TestUsers::languageChangeKeepsTheEditorsTitle()
{
    UsersWindow users({{"ANN", "a", true, ""}});
    users.button("B_New_User").click();
    TextTranslator translator({{"TF_Users/Manage users", "Benutzer verwalten"},
                               {"TF_Users/New user", "Neuer Benutzer"},
                               {"UserListModel/True", "Ja"},
                               {"UserListModel/Username", "Benutzername"}});
    QCoreApplication::installTranslator(&translator);
    QCoreApplication::processEvents();
    QCOMPARE(users.window.windowTitle(), "Benutzer verwalten");
    QCOMPARE(users.editorTitle(), "Neuer Benutzer");
    QCOMPARE(users.gridRows().at(0).at(UserListModel::AdminColumn), "Ja");
    QCOMPARE(users.grid().model()->headerData(0, Qt::Horizontal), "Benutzername");

    QCoreApplication::removeTranslator(&translator);
    QCoreApplication::processEvents();
    QCOMPARE(users.editorTitle(), "New user");
    QCOMPARE(users.gridRows().at(0).at(UserListModel::AdminColumn), "True");
}

std::unique_ptr<QObject> newTestUsers()
{
    return std::make_unique<TestUsers>();
}

#include "tst_users.moc"
