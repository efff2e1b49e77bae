#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QString>

// An alert rule of the Alerts table: watch every missed incoming call (the
// phone text "Missed call"), or one phone number, optionally only when the
// call was not answered.
struct AlertRule
{
    static constexpr QLatin1StringView missedCallPhone {"Missed call"};

    qint64 id = 0; // 0 for a rule not stored yet
    QString phone;
    QString mail;
    bool onlyMissed = false;
    // When the rule last fired, as the collector wrote it; empty when never
    // since the rule was last saved.
    QString latestDate;

    bool isMissedCallRule() const { return phone == missedCallPhone; }
};

// The rules of the call log's Alerts table. Every value is bound, so a
// quote or a comma is stored as typed. Throws Failure with the database's
// message.
class AlertRuleStore
{
public:
    explicit AlertRuleStore(QSqlDatabase callLog);

    // In table order.
    QList<AlertRule> list() const;
    // Writes the rule with an empty Latest_Date: an update of its row, or a
    // new row when it has none (never stored, or deleted meanwhile). Returns
    // the rule's ID.
    qint64 save(const AlertRule &rule) const;
    void remove(qint64 id) const;
    // Sets Latest_Date; false when the rule's row is gone.
    bool markFired(qint64 id, const QString &dateTime) const;

private:
    QSqlDatabase m_db;
};
