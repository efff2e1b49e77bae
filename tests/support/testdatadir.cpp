#include "support/testdatadir.h"

#include "shared/database.h"
#include "shared/installation.h"
#include "shared/passwordhash.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <sys/socket.h>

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
    // The probe stays bound, without listening, for the rest of the run: no
    // other program's bind or outgoing connection takes the port meanwhile,
    // a connection to it is refused, and a server of the test may still
    // listen on it, as Qt's and asyncio's servers bind with SO_REUSEADDR.
    const int probe = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const int reuse = 1;
    ::setsockopt(probe, SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof(reuse));
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    socklen_t size = sizeof(address);
    if (probe < 0 || ::bind(probe, reinterpret_cast<sockaddr *>(&address), size) != 0
        || ::getsockname(probe, reinterpret_cast<sockaddr *>(&address), &size) != 0)
        qFatal("Cannot find a free TCP port: %s", std::strerror(errno));
    return ntohs(address.sin_port);
}
