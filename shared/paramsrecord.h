#pragma once

#include <QSqlRecord>
#include <QString>
#include <QVariantHash>

// The copy of the single row of Params that a program works from. Values are
// read through their text form; yes/no columns as truth values.
class ParamsRecord
{
public:
    explicit ParamsRecord(QString connectionName);

    // Reads the row afresh from the parameters database. Throws Failure.
    void refresh();

    bool isLoaded() const { return !m_row.isEmpty(); }
    QString text(const QString &column) const;
    bool flag(const QString &column) const;

    // Writes the given columns to the row (adding the row to an empty table)
    // and refreshes the copy. Throws Failure.
    void post(const QVariantHash &values);

private:
    QString m_connectionName;
    QSqlRecord m_row;
};
