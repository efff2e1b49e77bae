#pragma once

#include "components/editablelistmodel.h"

#include <QList>
#include <QString>

struct UserAccount;

// What the users grid keeps of an account.
struct UserListRow
{
    qint64 id = 0;
    QString username;
    bool admin = false;
    QString phones;
    bool hasPassword = false;

    bool isEmpty() const { return username.isEmpty(); }
};

// The accounts of the users window as a grid: "Username", "Admin" ("True" or
// "False"), "Phones", and two columns the window hides, the password and the
// ID. The password column never holds a hash: a fixed mask stands for an
// existing password. A row with an empty user name is the grid's empty row,
// shown when there is no account.
class UserListModel : public EditableListModel<UserListRow>
{
    Q_OBJECT

public:
    enum Column { UsernameColumn, AdminColumn, PhonesColumn, PasswordColumn, IdColumn };

    using Row = UserListRow;

    // What the grid and the password field show for an existing password.
    static QString passwordMask();
    static Row rowOf(const UserAccount &account);

    explicit UserListModel(QObject *parent = nullptr);

    // The accounts in this order, or the empty row when there are none.
    void setAccounts(const QList<UserAccount> &accounts);
    // The language changed: captions and "True"/"False" are shown anew.
    void retranslate() { retranslateColumn(AdminColumn); }

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
};
