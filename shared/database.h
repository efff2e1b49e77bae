#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>

// Opens an existing SQLite database file read-write under the given
// connection name, without ever creating it, in WAL mode with a busy timeout
// so that the collector and any number of analyzers share it. Throws Failure
// with the database's message.
QSqlDatabase openDatabaseFile(const QString &connectionName, const QString &filePath);

// Runs a statement with its bound values; throws Failure with the database's
// message when it is refused. Returns the active query for selects.
QSqlQuery execStatement(const QSqlDatabase &db, const QString &statement,
                        const QVariantList &values = {});

// Rolls a transaction back unless it was committed.
class TransactionGuard
{
public:
    explicit TransactionGuard(QSqlDatabase db);
    ~TransactionGuard();
    TransactionGuard(const TransactionGuard &) = delete;
    TransactionGuard &operator=(const TransactionGuard &) = delete;

    void commit();

private:
    QSqlDatabase m_db;
    bool m_open = false;
};
