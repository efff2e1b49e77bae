/*
 * Makes and checks password hashes stored as text of four '$'-separated parts: scheme, rounds,
 * Base64 salt and Base64 key. make() draws a 16-byte salt and derives a key with the current round
 * count. matches() parses the stored text and derives again from the typed password with the
 * stored salt and rounds. needsRehash() compares the stored rounds with the current count, which
 * tests may lower.
 */
#include "shared/passwordhash.h"

#include <QMessageAuthenticationCode>
#include <QRandomGenerator>
#include <QStringList>

#include <atomic>
#include <optional>

namespace {

// Read by make() and needsRehash(); setIterationsForTesting() replaces it.
std::atomic_int newHashIterations = PasswordHash::productionIterations;
constexpr int keyLength = 32;
const QLatin1String scheme("pbkdf2-sha256");

// PBKDF2 with HMAC-SHA-256 (RFC 8018), which fits the key in one block.
// QtCore has the HMAC; its PBKDF2 lives in QtNetwork, which the data layer
// does not link.
QByteArray derive(const QString &password, const QByteArray &salt, int rounds)
{
    QMessageAuthenticationCode hmac(QCryptographicHash::Sha256, password.toUpper().toUtf8());
    hmac.addData(salt);
    hmac.addData("\0\0\0\1", 4);
    QByteArray block = hmac.result();
    QByteArray key = block;
    // Each further round hashes the previous block and XORs it into the key, so with rounds of 1
    // the key is the first block alone.
    for (int round = 1; round < rounds; ++round) {
        hmac.reset();
        hmac.addData(block);
        block = hmac.result();
        for (qsizetype i = 0; i < key.size(); ++i)
            key[i] = char(key[i] ^ block[i]);
    }
    static_assert(keyLength == 32, "one block of SHA-256");
    return key;
}

struct StoredHash
{
    int rounds = 0;
    QByteArray salt;
    QByteArray key;
};

std::optional<StoredHash> parse(const QString &stored)
{
    const QStringList parts = stored.split(QLatin1Char('$'));
    // Anything else is no hash; for example a password kept as typed, such as "secret", splits
    // into one part.
    if (parts.size() != 4 || parts[0] != scheme)
        return std::nullopt;
    bool ok = false;
    const int rounds = parts[1].toInt(&ok);
    if (!ok || rounds <= 0)
        return std::nullopt;
    return StoredHash {rounds, QByteArray::fromBase64(parts[2].toLatin1()),
                       QByteArray::fromBase64(parts[3].toLatin1())};
}

} // namespace

namespace PasswordHash {

QString make(const QString &password)
{
    QByteArray salt(16, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(salt.data()),
                                          salt.size() / int(sizeof(quint32)));
    const int rounds = newHashIterations;
    return QStringList {scheme, QString::number(rounds), QString::fromLatin1(salt.toBase64()),
                        QString::fromLatin1(derive(password, salt, rounds).toBase64())}
        .join(QLatin1Char('$'));
}

bool matches(const QString &stored, const QString &typed)
{
    const std::optional<StoredHash> hash = parse(stored);
    if (!hash)
        return false;
    const QByteArray &expected = hash->key;
    const QByteArray actual = derive(typed, hash->salt, hash->rounds);
    // Compare in constant time.
    if (actual.size() != expected.size())
        return false;
    // Every byte is compared, so the time does not depend on where the first difference lies.
    int difference = 0;
    for (qsizetype i = 0; i < actual.size(); ++i)
        difference |= actual[i] ^ expected[i];
    return difference == 0;
}

bool isHash(const QString &stored)
{
    return parse(stored).has_value();
}

bool needsRehash(const QString &stored)
{
    const std::optional<StoredHash> hash = parse(stored);
    // Text that is no hash also counts, so a password kept as typed is hashed the next time it
    // matches.
    return !hash || hash->rounds < newHashIterations;
}

QString generatePassword()
{
    static const QLatin1String alphabet("abcdefghjkmnpqrstuvwxyz23456789");
    QString password;
    // Twelve characters drawn from 31, which leave out i, l, o, 0 and 1.
    for (int i = 0; i < 12; ++i)
        password += alphabet[QRandomGenerator::system()->bounded(int(alphabet.size()))];
    return password;
}

void setIterationsForTesting(int rounds)
{
    newHashIterations = rounds;
}

} // namespace PasswordHash
