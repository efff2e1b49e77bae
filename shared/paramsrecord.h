#pragma once

#include <QSqlRecord>
#include <QString>

// The copy of the single row of Params that a program works from. Values are
// read through their text form; yes/no columns as truth values.
class ParamsRecord
{
public:
    explicit ParamsRecord(QString connectionName);

    // Reads the row afresh from the parameters database. Throws Failure.
    void refresh();

    QString text(const QString &column) const;
    bool flag(const QString &column) const;

private:
    QString m_connectionName;
    QSqlRecord m_row;
};
