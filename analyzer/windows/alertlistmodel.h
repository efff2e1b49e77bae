#pragma once

#include "shared/alertrules.h"

#include <QAbstractTableModel>
#include <QList>

// The alert rules of the "Alerts" page as a grid: "Phone Number" (the rule
// that covers every missed call shows "Missed call" in the interface
// language), "E-Mail" and "Last date". A rule with no phone is the grid's
// empty row, shown when there is no rule.
class AlertListModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column { PhoneColumn, MailColumn, LatestDateColumn };

    explicit AlertListModel(QObject *parent = nullptr);

    // The rules in this order, or the empty row when there are none.
    void setRules(const QList<AlertRule> &rules);
    const AlertRule &rule(int row) const { return m_rules.at(row); }
    bool isEmptyRow(int row) const { return m_rules.at(row).phone.isEmpty(); }
    void setRule(int row, const AlertRule &rule);
    // Adds an empty row at the end.
    void appendEmptyRow();
    // Removes a row; the last one left becomes the empty row instead.
    void removeRuleRow(int row);
    // The language changed: captions and the missed-call rule are shown anew.
    void retranslate();

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    QList<AlertRule> m_rules;
};
