/*
 * Turns UserAccount records into the rows of the users grid and serves them to views by column.
 * setAccounts maps each account through rowOf and hands the rows to the base model's setRows. data
 * reads a row back per cell, showing the admin flag as a translated True or False and a password
 * only as the fixed mask, so no hash reaches the view.
 */
#include "settings/userlistmodel.h"

#include "shared/users.h"

#include <algorithm>
#include <iterator>

QString UserListModel::passwordMask()
{
    // Bullets: nobody types them, so a mask left as it is can never be
    // taken for a password typed anew.
    return QString(8, QChar(0x2022));
}

UserListModel::Row UserListModel::rowOf(const UserAccount &account)
{
    // Only whether a password exists is kept, through hasPassword, so the row never carries the
    // stored hash.
    return {account.id, account.username, account.admin, account.phones, account.hasPassword()};
}

// IdColumn is the last enumerator, so IdColumn + 1 is the column count, five.
UserListModel::UserListModel(QObject *parent)
    : EditableListModel(IdColumn + 1, parent)
{ }

void UserListModel::setAccounts(const QList<UserAccount> &accounts)
{
    QList<Row> rows;
    rows.reserve(accounts.size());
    std::transform(accounts.begin(), accounts.end(), std::back_inserter(rows), rowOf);
    setRows(std::move(rows));
}

QVariant UserListModel::data(const QModelIndex &index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid())
        return {};
    const Row &row = this->row(index.row());
    // The empty row shows blank text in every column, rather than False in the admin column.
    if (row.isEmpty())
        return QString();
    switch (index.column()) {
    case UsernameColumn:
        return row.username;
    case AdminColumn:
        return row.admin ? tr("True") : tr("False");
    case PhonesColumn:
        return row.phones;
    case PasswordColumn:
        return row.hasPassword ? passwordMask() : QString();
    case IdColumn:
        return QString::number(row.id);
    }
    return {};
}

QVariant UserListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return EditableListModel::headerData(section, orientation, role);
    switch (section) {
    case UsernameColumn:
        return tr("Username");
    case AdminColumn:
        return tr("Admin");
    case PhonesColumn:
        return tr("Phones");
    case PasswordColumn:
        return tr("Password");
    case IdColumn:
        return tr("ID");
    }
    return {};
}
