#include "support/testdatadir.h"

#include "shared/database.h"
#include "shared/installation.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <QTcpServer>

TestDataDir::TestDataDir()
    : m_connectionPrefix(QStringLiteral("test-%1-").arg(quintptr(this), 0, 16))
{
    createDataDirectory(m_dir.path(), {QStringLiteral("secret"), QStringLiteral("France")});
    openDatabaseFile(m_connectionPrefix + QStringLiteral("params"),
                     file(QStringLiteral("Pbxtally.dat")));
    openDatabaseFile(m_connectionPrefix + QStringLiteral("logs"),
                     file(QStringLiteral("Pbxtally.mdb")));
}

TestDataDir::~TestDataDir()
{
    for (const QString &role : {QStringLiteral("params"), QStringLiteral("logs")}) {
        QSqlDatabase::database(m_connectionPrefix + role, false).close();
        QSqlDatabase::removeDatabase(m_connectionPrefix + role);
    }
}

QSqlDatabase TestDataDir::params() const
{
    return QSqlDatabase::database(m_connectionPrefix + QStringLiteral("params"), false);
}

QSqlDatabase TestDataDir::callLog() const
{
    return QSqlDatabase::database(m_connectionPrefix + QStringLiteral("logs"), false);
}

void TestDataDir::setParams(const QVariantHash &values)
{
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        execStatement(params(), QStringLiteral("update Params set %1 = ?").arg(it.key()),
                      {it.value()});
}

QList<QStringList> TestDataDir::rows(const QString &statement) const
{
    QSqlQuery query = execStatement(callLog(), statement);
    QList<QStringList> result;
    while (query.next()) {
        QStringList row;
        for (int column = 0; column < query.record().count(); ++column)
            row.append(query.value(column).toString());
        result.append(row);
    }
    return result;
}

int TestDataDir::count(const QString &table) const
{
    QSqlQuery query = execStatement(callLog(), QStringLiteral("select count(*) from ") + table);
    return query.next() ? query.value(0).toInt() : -1;
}

quint16 freeTcpPort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::AnyIPv4, 0);
    return probe.serverPort();
}
