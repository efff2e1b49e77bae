/*
 * Reads and writes the analyzer's accounts in the Users table and checks logins against it. On
 * PostgreSQL, each write opens a transaction and calls ServerRoles before commit, so an account
 * row and its login role are saved together. On other engines the write is a single statement with
 * no role step. A login picks the first row by ID whose stored password matches, and may replace
 * that password with a fresh hash.
 */
#include "shared/users.h"

#include "shared/database.h"
#include "shared/failure.h"
#include "shared/passwordhash.h"
#include "shared/serverroles.h"

#include <QCoreApplication>
#include <QLoggingCategory>

namespace {

Q_LOGGING_CATEGORY(lcUsers, "pbxtally.shared.users")

const QString selectAccounts
    = QStringLiteral("select ID, Username, coalesce(Password, ''), Admin, coalesce(Phones, '') "
                     "from Users ");

// The column order must follow selectAccounts: ID, name, password, admin flag, phones. The
// coalesce there makes a null password or phone list an empty string.
QList<UserAccount> readAccounts(QSqlQuery &query)
{
    QList<UserAccount> accounts;
    while (query.next())
        accounts.append({query.value(0).toLongLong(), query.value(1).toString(),
                         query.value(2).toString(), query.value(3).toBool(),
                         query.value(4).toString()});
    return accounts;
}

bool onServer(const QSqlDatabase &db)
{
    return engineOf(db) == DatabaseEngine::PostgreSQL;
}

QString hashOf(const QString &password)
{
    // An empty password is stored as no hash at all, which leaves the account unable to log in.
    return password.isEmpty() ? QString() : PasswordHash::make(password);
}

} // namespace

UserStore::UserStore(QSqlDatabase callLog)
    : m_db(std::move(callLog))
{ }

QList<UserAccount> UserStore::list() const
{
    QSqlQuery query = execStatement(m_db, selectAccounts + QStringLiteral("order by Username, ID"));
    return readAccounts(query);
}

qint64 UserStore::insert(const UserAccount &account, const QString &password) const
{
    // On PostgreSQL a limited account is saved together with its login role.
    std::optional<TransactionGuard> transaction;
    // Only the server gets a transaction; on other engines the insert stands alone.
    if (onServer(m_db))
        transaction.emplace(m_db);
    const qint64 id
        = execStatement(m_db,
                        QStringLiteral("insert into Users (Username, Password, Admin, Phones) "
                                       "values (?, ?, ?, ?)"),
                        {account.username, hashOf(password), account.admin, account.phones})
              .lastInsertId()
              .toLongLong();
    if (transaction) {
        // The check runs after the insert because it counts the rows of that name, the new one
        // included. A throw here or in syncUserRole skips commit().
        ServerRoles::refuseSharedName(m_db, account.username);
        ServerRoles::syncUserRole(m_db, account, password);
        transaction->commit();
    }
    return id;
}

void UserStore::update(const UserAccount &account, const std::optional<QString> &newPassword) const
{
    std::optional<TransactionGuard> transaction;
    std::optional<QString> formerName;
    if (onServer(m_db)) {
        transaction.emplace(m_db);
        // The former name is read inside the same transaction as the update, so a rename can be
        // recognised afterwards.
        QSqlQuery before = execStatement(
            m_db, QStringLiteral("select Username from Users where ID = ?"), {account.id});
        if (before.next())
            formerName = before.value(0).toString();
    }
    // Without a new password, the second statement leaves the Password column untouched.
    const QSqlQuery updated = newPassword
        ? execStatement(
            m_db,
            QStringLiteral("update Users set Username = ?, Password = ?, Admin = ?, "
                           "Phones = ? where ID = ?"),
            {account.username, hashOf(*newPassword), account.admin, account.phones, account.id})
        : execStatement(
            m_db,
            QStringLiteral("update Users set Username = ?, Admin = ?, Phones = ? where ID = ?"),
            {account.username, account.admin, account.phones, account.id});
    // Another window, or another analyzer on the same call log, may have
    // removed the account since this one listed it: saving it then changes
    // nothing and must not say it did.
    if (updated.numRowsAffected() == 0)
        throw Failure(QCoreApplication::translate(
                          "UserStore",
                          "The user \"%1\" no longer exists: it was removed meanwhile. Close the "
                          "window and open it again to see the users as they are.")
                          .arg(account.username));
    // On other engines the account has no role to follow it.
    if (!transaction)
        return;
    ServerRoles::refuseSharedName(m_db, account.username);
    // A renamed account's role goes with it (a password set before survives
    // the rename); one made an administrator loses it.
    if (formerName
        && ServerRoles::loginRoleOf(*formerName) != ServerRoles::loginRoleOf(account.username)) {
        if (account.admin)
            ServerRoles::dropUserRole(m_db, *formerName);
        else
            ServerRoles::renameUserRole(m_db, *formerName, account.username);
    }
    // This runs after any rename, so it finds the role under the new name. It creates or alters
    // the role for a limited account, and drops a leftover one for an administrator.
    ServerRoles::syncUserRole(m_db, account, newPassword);
    transaction->commit();
}

void UserStore::removeByName(const QString &username) const
{
    std::optional<TransactionGuard> transaction;
    if (onServer(m_db))
        transaction.emplace(m_db);
    // Every row of that name goes, and then its one login role.
    execStatement(m_db, QStringLiteral("delete from Users where Username = ?"), {username});
    if (transaction) {
        ServerRoles::dropUserRole(m_db, username);
        transaction->commit();
    }
}

std::optional<UserAccount> UserStore::login(const QString &username, const QString &password) const
{
    // Either value empty gives no account without querying.
    if (username.isEmpty() || password.isEmpty())
        return std::nullopt;
    QSqlQuery query = execStatement(
        m_db, selectAccounts + QStringLiteral("where Username = ? order by ID"), {username});
    // Rows of the same name are tried in ID order, and the first that matches is returned.
    for (UserAccount &account : readAccounts(query)) {
        if (!passwordMatches(account.passwordHash, password))
            continue;
        if (PasswordHash::needsRehash(account.passwordHash))
            storeNewHash(account, password);
        return account;
    }
    return std::nullopt;
}

bool UserStore::passwordMatches(const QString &stored, const QString &typed)
{
    if (PasswordHash::isHash(stored))
        return PasswordHash::matches(stored, typed);
    // A password as typed, which the login compares as the hash does: both
    // upper-cased.
    return !stored.isEmpty() && stored.toUpper() == typed.toUpper();
}

void UserStore::storeNewHash(UserAccount &account, const QString &password) const
{
    const QString hash = PasswordHash::make(password);
    // The login stands whether or not the better hash could be written: a
    // read-only call log, or a row gone meanwhile, keeps the old one for the
    // next login.
    try {
        execStatement(m_db,
                      QStringLiteral("update Users set Password = ? where ID = ? and Password = ?"),
                      {hash, account.id, account.passwordHash});
        // The returned account carries the new hash even when no row was rewritten.
        account.passwordHash = hash;
    } catch (const Failure &failure) {
        qCWarning(lcUsers, "The password of %s stays in its old form: %s",
                  qUtf8Printable(account.username), qUtf8Printable(failure.text()));
    }
}
