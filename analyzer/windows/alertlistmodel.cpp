#include "windows/alertlistmodel.h"

namespace {

constexpr int columns = 3;

} // namespace

AlertListModel::AlertListModel(QObject *parent)
    : QAbstractTableModel(parent)
    , m_rules(1)
{ }

void AlertListModel::setRules(const QList<AlertRule> &rules)
{
    beginResetModel();
    m_rules = rules;
    if (m_rules.isEmpty())
        m_rules.append(AlertRule());
    endResetModel();
}

void AlertListModel::setRule(int row, const AlertRule &rule)
{
    m_rules[row] = rule;
    emit dataChanged(index(row, 0), index(row, columns - 1));
}

void AlertListModel::appendEmptyRow()
{
    beginInsertRows({}, rowCount(), rowCount());
    m_rules.append(AlertRule());
    endInsertRows();
}

void AlertListModel::removeRuleRow(int row)
{
    if (m_rules.size() == 1) {
        setRule(row, AlertRule());
        return;
    }
    beginRemoveRows({}, row, row);
    m_rules.removeAt(row);
    endRemoveRows();
}

void AlertListModel::retranslate()
{
    emit headerDataChanged(Qt::Horizontal, 0, columns - 1);
    emit dataChanged(index(0, PhoneColumn), index(rowCount() - 1, PhoneColumn));
}

int AlertListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rules.size());
}

int AlertListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : columns;
}

QVariant AlertListModel::data(const QModelIndex &index, int role) const
{
    if (role != Qt::DisplayRole || !checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    const AlertRule &rule = m_rules.at(index.row());
    switch (index.column()) {
    case PhoneColumn:
        return rule.isMissedCallRule() ? tr("Missed call") : rule.phone;
    case MailColumn:
        return rule.mail;
    case LatestDateColumn:
        return rule.latestDate;
    }
    return {};
}

QVariant AlertListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case PhoneColumn:
        return tr("Phone Number");
    case MailColumn:
        return tr("E-Mail");
    case LatestDateColumn:
        return tr("Last date");
    }
    return {};
}
