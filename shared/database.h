#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>

// Opens an existing SQLite database file read-write under the given
// connection name, without ever creating it, in WAL mode with a busy timeout
// so that the collector and any number of analyzers share it. Throws Failure
// with the database's message.
QSqlDatabase openDatabaseFile(const QString &connectionName, const QString &filePath);

// A Qt SQL connection of its own to one database file, owned by the thread
// that opened it and removed from Qt's list of connections when the wrapper
// ends. Every connection of the programs is one of these, so no code makes up
// connection names by hand.
class DatabaseConnection
{
public:
    DatabaseConnection() = default;
    // Opens the file as openDatabaseFile does, under a name made unique in
    // the process. Throws Failure with the database's message.
    explicit DatabaseConnection(const QString &filePath);
    ~DatabaseConnection();
    DatabaseConnection(DatabaseConnection &&other) noexcept;
    DatabaseConnection &operator=(DatabaseConnection &&other) noexcept;
    DatabaseConnection(const DatabaseConnection &) = delete;
    DatabaseConnection &operator=(const DatabaseConnection &) = delete;

    bool isOpen() const { return !m_name.isEmpty(); }
    QSqlDatabase database() const;
    // Closes and forgets the connection; the wrapper is empty afterwards.
    void close();

private:
    QString m_name;
};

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
