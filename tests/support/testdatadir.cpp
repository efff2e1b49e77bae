#include "support/testdatadir.h"

#include "shared/database.h"
#include "shared/installation.h"
#include "shared/passwordhash.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <QTcpServer>

TestDataDir::TestDataDir()
{
    // The production cost spends about a second on every hash, and a test
    // makes accounts by the dozen.
    PasswordHash::setIterationsForTesting(1000);
    createDataDirectory(m_dir.path(), {QStringLiteral("secret"), QStringLiteral("France")});
    m_params = DatabaseConnection(file(QStringLiteral("Pbxtally.dat")));
    m_callLog = DatabaseConnection(file(QStringLiteral("Pbxtally.mdb")));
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
