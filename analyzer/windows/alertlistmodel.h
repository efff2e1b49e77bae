#pragma once

#include "components/editablelistmodel.h"
#include "shared/alertrules.h"

#include <QList>

// The alert rules of the "Alerts" page as a grid: "Phone Number" (the rule
// that covers every missed call shows "Missed call" in the interface
// language), "E-Mail" and "Last date". A rule with no phone is the grid's
// empty row, shown when there is no rule.
class AlertListModel : public EditableListModel<AlertRule>
{
    Q_OBJECT

public:
    enum Column { PhoneColumn, MailColumn, LatestDateColumn };

    explicit AlertListModel(QObject *parent = nullptr);

    // The rules in this order, or the empty row when there are none.
    void setRules(const QList<AlertRule> &rules) { setRows(rules); }
    bool isEmptyRow(int row) const { return this->row(row).phone.isEmpty(); }
    // The language changed: captions and the missed-call rule are shown anew.
    void retranslate() { retranslateColumn(PhoneColumn); }

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
};
