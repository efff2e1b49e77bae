#include "shared/database.h"

#include "shared/failure.h"
#include "shared/storelocation.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSqlError>
#include <QUrl>

#include <atomic>
#include <optional>

namespace {

QString errorText(const QSqlError &error)
{
    const QString text = error.databaseText().isEmpty() ? error.text() : error.databaseText();
    return text.trimmed();
}

// Why the database cannot be read, if it cannot: the engine opens a file
// lazily, so the first read tells.
std::optional<QString> readProblem(const QSqlDatabase &db)
{
    QSqlQuery probe(db);
    if (probe.exec(QStringLiteral("select count(*) from sqlite_master")))
        return std::nullopt;
    return errorText(probe.lastError());
}

QString uniqueConnectionName()
{
    static std::atomic<quint64> serial = 0;
    return QStringLiteral("pbxtally-%1").arg(++serial);
}

// Qt's driver takes the usual parts as properties and quotes them itself;
// the rest (sslmode, service, ...) goes into its options, which it splits at
// semicolons.
void configureServer(QSqlDatabase &db, const StoreLocation &server)
{
    db.setHostName(server.value("host"));
    db.setDatabaseName(server.value("dbname"));
    db.setUserName(server.value("user"));
    db.setPassword(server.value("password"));
    const QString port = server.value("port");
    if (!port.isEmpty())
        db.setPort(port.toInt());
    QStringList options;
    for (const QString &keyword : server.keywords()) {
        static const QStringList own {QStringLiteral("host"), QStringLiteral("dbname"),
                                      QStringLiteral("user"), QStringLiteral("password"),
                                      QStringLiteral("port")};
        if (own.contains(keyword))
            continue;
        const QString value = server.value(keyword.toLatin1().constData());
        if (value.contains(u';') || value.contains(u' ') || value.contains(u'\''))
            throw Failure(
                QCoreApplication::translate("Database",
                                            "The database option %1 of %2 holds a character "
                                            "that cannot be passed on (space, quote or semicolon).")
                    .arg(keyword, server.displayName()));
        options.append(keyword + u'=' + value);
    }
    db.setConnectOptions(options.join(u';'));
}

} // namespace

QSqlDatabase openDatabaseFile(const QString &connectionName, const QString &filePath,
                              DatabaseAccess access)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName);
    const QFileInfo file(filePath);
    const auto fail = [&](const QString &reason) {
        db.close();
        return Failure(QCoreApplication::translate("Database", "Cannot open the database %1: %2")
                           .arg(filePath, reason));
    };
    if (access != DatabaseAccess::NewFile && file.isFile() && file.size() == 0)
        throw fail(QCoreApplication::translate("Database", "the file is empty, not a database"));
    // mode=rw opens the file read-write and fails when it does not exist;
    // mode=ro only reads it.
    const QString uri = QUrl::fromLocalFile(file.absoluteFilePath()).toString(QUrl::FullyEncoded)
        + (access == DatabaseAccess::ReadOnly ? QStringLiteral("?mode=ro")
                                              : QStringLiteral("?mode=rw"));
    db.setDatabaseName(uri);
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=10000"));
    if (!db.open())
        throw fail(errorText(db.lastError()));
    if (access == DatabaseAccess::ReadOnly) {
        const std::optional<QString> problem = readProblem(db);
        if (!problem)
            return db;
        // A reader of a WAL database needs its -shm file and creates one when
        // there is none. Where nothing can be written and there is no
        // write-ahead log, the database file holds everything and cannot
        // change: it is read as immutable. A log that cannot be read without
        // its -shm file is refused rather than ignored.
        const QFileInfo log(file.absoluteFilePath() + QStringLiteral("-wal"));
        if (QFileInfo(file.absolutePath()).isWritable() || (log.exists() && log.size() > 0))
            throw fail(*problem);
        db.close();
        db.setDatabaseName(uri + QStringLiteral("&immutable=1"));
        if (!db.open() || readProblem(db))
            throw fail(*problem);
        return db;
    }
    QSqlQuery pragma(db);
    if (!pragma.exec(QStringLiteral("PRAGMA journal_mode=WAL")))
        throw fail(errorText(pragma.lastError()));
    return db;
}

DatabaseConnection::DatabaseConnection(const StoreLocation &server, DatabaseAccess access)
{
    const QString name = uniqueConnectionName();
    try {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
        const auto fail = [&](const QString &reason) {
            db.close();
            return Failure(server.withoutPassword(
                QCoreApplication::translate("Database", "Cannot open the database %1: %2")
                    .arg(server.displayName(), reason)));
        };
        if (!db.isValid())
            throw fail(QCoreApplication::translate(
                "Database", "Qt's PostgreSQL driver is not installed (libqt6sql6-psql)"));
        configureServer(db, server);
        if (!db.open())
            throw fail(errorText(db.lastError()));
        if (access == DatabaseAccess::ReadOnly) {
            QSqlQuery readOnly(db);
            if (!readOnly.exec(QStringLiteral("set default_transaction_read_only = on")))
                throw fail(errorText(readOnly.lastError()));
        }
    } catch (const Failure &) {
        QSqlDatabase::removeDatabase(name);
        throw;
    }
    m_name = name;
}

DatabaseConnection::DatabaseConnection(const QString &filePath, DatabaseAccess access)
{
    const QString name = uniqueConnectionName();
    try {
        openDatabaseFile(name, filePath, access);
    } catch (const Failure &) {
        QSqlDatabase::removeDatabase(name); // a failed open leaves no connection behind
        throw;
    }
    m_name = name;
}

DatabaseConnection::~DatabaseConnection()
{
    close();
}

DatabaseConnection::DatabaseConnection(DatabaseConnection &&other) noexcept
    : m_name(std::exchange(other.m_name, QString()))
{ }

DatabaseConnection &DatabaseConnection::operator=(DatabaseConnection &&other) noexcept
{
    if (this != &other) {
        close();
        m_name = std::exchange(other.m_name, QString());
    }
    return *this;
}

QSqlDatabase DatabaseConnection::database() const
{
    return QSqlDatabase::database(m_name, false);
}

void DatabaseConnection::close()
{
    if (m_name.isEmpty())
        return;
    {
        QSqlDatabase db = QSqlDatabase::database(m_name, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(m_name);
    m_name.clear();
}

DatabaseEngine engineOf(const QSqlDatabase &db)
{
    return db.driverName() == QLatin1StringView("QPSQL") ? DatabaseEngine::PostgreSQL
                                                         : DatabaseEngine::SQLite;
}

QSqlQuery execStatement(const QSqlDatabase &db, const QString &statement,
                        const QVariantList &values)
{
    QSqlQuery query(db);
    query.setForwardOnly(true);
    // PostgreSQL prepares only queries and changes of rows, not the making
    // of tables, roles or extensions: a statement without values runs as is.
    if (values.isEmpty() && engineOf(db) == DatabaseEngine::PostgreSQL) {
        if (!query.exec(statement))
            throw Failure(errorText(query.lastError()));
        return query;
    }
    if (!query.prepare(statement))
        throw Failure(errorText(query.lastError()));
    for (const QVariant &value : values)
        query.addBindValue(value);
    if (!query.exec())
        throw Failure(errorText(query.lastError()));
    return query;
}

TransactionGuard::TransactionGuard(QSqlDatabase db)
    : m_db(std::move(db))
{
    if (!m_db.transaction())
        throw Failure(errorText(m_db.lastError()));
    m_open = true;
}

TransactionGuard::~TransactionGuard()
{
    if (m_open)
        m_db.rollback();
}

void TransactionGuard::commit()
{
    if (!m_db.commit())
        throw Failure(errorText(m_db.lastError()));
    m_open = false;
}
