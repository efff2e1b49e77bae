/*
 * Presents AlertRule rows to a view column by column. The rule that covers every missed call shows
 * a translated "Missed call" for its phone, and headerData leaves other orientations and roles to
 * the base model.
 */
#include "windows/alertlistmodel.h"

// LatestDateColumn is the last enumerator, so this gives three columns.
AlertListModel::AlertListModel(QObject *parent)
    : EditableListModel(LatestDateColumn + 1, parent)
{ }

QVariant AlertListModel::data(const QModelIndex &index, int role) const
{
    if (role != Qt::DisplayRole || !checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    const AlertRule &rule = row(index.row());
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
        return EditableListModel::headerData(section, orientation, role);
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
