#include "settings/userlistmodel.h"

#include "shared/users.h"

namespace {

constexpr int columns = 5;

} // namespace

QString UserListModel::passwordMask()
{
    // Bullets: nobody types them, so a mask left as it is can never be
    // taken for a password typed anew.
    return QString(8, QChar(0x2022));
}

UserListModel::Row UserListModel::rowOf(const UserAccount &account)
{
    return {account.id, account.username, account.admin, account.phones, account.hasPassword()};
}

UserListModel::UserListModel(QObject *parent)
    : QAbstractTableModel(parent)
    , m_rows(1)
{ }

void UserListModel::setAccounts(const QList<UserAccount> &accounts)
{
    beginResetModel();
    m_rows.clear();
    for (const UserAccount &account : accounts)
        m_rows.append(rowOf(account));
    if (m_rows.isEmpty())
        m_rows.append(Row());
    endResetModel();
}

void UserListModel::setRow(int row, const Row &content)
{
    m_rows[row] = content;
    emit dataChanged(index(row, 0), index(row, columns - 1));
}

void UserListModel::appendEmptyRow()
{
    beginInsertRows({}, rowCount(), rowCount());
    m_rows.append(Row());
    endInsertRows();
}

void UserListModel::removeUserRow(int row)
{
    if (m_rows.size() == 1) {
        setRow(row, Row());
        return;
    }
    beginRemoveRows({}, row, row);
    m_rows.removeAt(row);
    endRemoveRows();
}

void UserListModel::retranslate()
{
    emit headerDataChanged(Qt::Horizontal, 0, columns - 1);
    emit dataChanged(index(0, AdminColumn), index(rowCount() - 1, AdminColumn));
}

int UserListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int UserListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : columns;
}

QVariant UserListModel::data(const QModelIndex &index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid())
        return {};
    const Row &row = m_rows.at(index.row());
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
        return QAbstractTableModel::headerData(section, orientation, role);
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
