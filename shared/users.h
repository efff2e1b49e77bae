#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <optional>

// An account of the analyzer, as the Users table holds it. The password is
// only ever held as its salted hash.
struct UserAccount
{
    qint64 id = 0; // 0 for an account not stored yet
    QString username;
    QString passwordHash; // empty: no password, the account cannot log in; a
                          // row made by hand may hold the password as typed
    bool admin = false;
    QString phones; // the phone patterns a limited account may see

    bool hasPassword() const { return !passwordHash.isEmpty(); }
};

// The accounts of the call log's Users table. Every value is bound, so a
// quote or a comma is stored as typed. Throws Failure with the database's
// message.
class UserStore
{
public:
    explicit UserStore(QSqlDatabase callLog);

    // Ordered by user name.
    QList<UserAccount> list() const;
    // Stores a new account with the hash of password; returns its ID.
    qint64 insert(const UserAccount &account, const QString &password) const;
    // Rewrites the account's name, kind and phones. Without a new password
    // the stored hash stays as it is: a window that shows a mask in place of
    // an existing password passes nothing while the mask is unchanged.
    void update(const UserAccount &account, const std::optional<QString> &newPassword) const;
    // Every account of that name (names compare without regard to case).
    void removeByName(const QString &username) const;

    // The account whose name and password match, both regardless of letter
    // case; nothing for an empty password or no match. A row that holds its
    // password as typed (made by hand or by an earlier program) matches by
    // that text, and a hash made with fewer rounds than a new one gets; either
    // is replaced by a new hash at this login.
    std::optional<UserAccount> login(const QString &username, const QString &password) const;

private:
    static bool passwordMatches(const QString &stored, const QString &typed);
    void storeNewHash(UserAccount &account, const QString &password) const;

    QSqlDatabase m_db;
};
