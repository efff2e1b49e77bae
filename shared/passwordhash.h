#pragma once

#include <QString>

// Passwords are stored as salted PBKDF2 hashes. A login matches regardless of
// letter case, so the hash is taken of the upper-cased password.
namespace PasswordHash {

// The PBKDF2-HMAC-SHA256 rounds of a new hash: current guidance for this
// function, about a second of one core here.
constexpr int productionIterations = 600000;

QString make(const QString &password);
bool matches(const QString &stored, const QString &typed);
// Whether a stored text is a hash of this scheme at all; a Users row made by
// hand or by an earlier program holds the password as typed.
bool isHash(const QString &stored);
// Whether a matching hash should be made again: it took fewer rounds than a
// new one would.
bool needsRehash(const QString &stored);
// A readable random password for a first administrator.
QString generatePassword();

// For tests only: new hashes take this many rounds, so that a suite that
// makes hundreds of accounts does not spend a second on each.
void setIterationsForTesting(int rounds);

} // namespace PasswordHash
