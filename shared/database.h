#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>

class StoreLocation;

// How a database file is opened. None of them creates a missing file.
enum class DatabaseAccess {
    // An existing database, read and written, in WAL mode with a busy
    // timeout, so that the collector and any number of analyzers share it.
    ReadWrite,
    // An existing database that is only read: nothing is written, so a copy
    // on a read-only disk or in a directory the user cannot write serves.
    ReadOnly,
    // The empty file of a new installation, which is being filled.
    NewFile,
};

// Opens a database file under the given connection name. An empty file is
// not a database (the engine would take it for an empty one and, written,
// turn it into one) unless it is a NewFile. Throws Failure with the reason.
QSqlDatabase openDatabaseFile(const QString &connectionName, const QString &filePath,
                              DatabaseAccess access = DatabaseAccess::ReadWrite);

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
    explicit DatabaseConnection(const QString &filePath,
                                DatabaseAccess access = DatabaseAccess::ReadWrite);
    // A connection to a PostgreSQL database. NewFile is a database being
    // filled; ReadOnly makes every transaction read only. Throws Failure
    // naming the server (never its password) and the cause.
    DatabaseConnection(const StoreLocation &server, DatabaseAccess access);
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

// The engine behind a connection: SQLite files by default, or one
// PostgreSQL database shared by many machines.
enum class DatabaseEngine { SQLite, PostgreSQL };
DatabaseEngine engineOf(const QSqlDatabase &db);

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
