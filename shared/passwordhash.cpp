#include "shared/passwordhash.h"

#include <QMessageAuthenticationCode>
#include <QRandomGenerator>
#include <QStringList>

namespace {

constexpr int iterations = 60000;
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

} // namespace

namespace PasswordHash {

QString make(const QString &password)
{
    QByteArray salt(16, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(salt.data()),
                                          salt.size() / int(sizeof(quint32)));
    return QStringList {scheme, QString::number(iterations), QString::fromLatin1(salt.toBase64()),
                        QString::fromLatin1(derive(password, salt, iterations).toBase64())}
        .join(QLatin1Char('$'));
}

bool matches(const QString &stored, const QString &typed)
{
    const QStringList parts = stored.split(QLatin1Char('$'));
    if (parts.size() != 4 || parts[0] != scheme)
        return false;
    bool ok = false;
    const int rounds = parts[1].toInt(&ok);
    if (!ok || rounds <= 0)
        return false;
    const QByteArray salt = QByteArray::fromBase64(parts[2].toLatin1());
    const QByteArray expected = QByteArray::fromBase64(parts[3].toLatin1());
    const QByteArray actual = derive(typed, salt, rounds);
    // Compare in constant time.
    if (actual.size() != expected.size())
        return false;
    int difference = 0;
    for (qsizetype i = 0; i < actual.size(); ++i)
        difference |= actual[i] ^ expected[i];
    return difference == 0;
}

QString generatePassword()
{
    static const QLatin1String alphabet("abcdefghjkmnpqrstuvwxyz23456789");
    QString password;
    for (int i = 0; i < 12; ++i)
        password += alphabet[QRandomGenerator::system()->bounded(int(alphabet.size()))];
    return password;
}

} // namespace PasswordHash
