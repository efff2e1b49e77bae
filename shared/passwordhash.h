#pragma once

#include <QString>

// Passwords are stored as salted PBKDF2 hashes. A login matches regardless of
// letter case, so the hash is taken of the upper-cased password.
namespace PasswordHash {

QString make(const QString &password);
bool matches(const QString &stored, const QString &typed);
// A readable random password for a first administrator.
QString generatePassword();

} // namespace PasswordHash
