/*
 * Turns a database option into parallel keyword and value lists from libpq's parser. StoreLocation
 * then rebuilds three texts from them: the connection string with the password, a setting text
 * without it, and a display name. An empty list means the SQLite files. The derived copies made by
 * withValue always redisplay as keyword=value text, even when the original was a URL.
 */
#include "shared/storelocation.h"

#include "shared/failure.h"

#include <QCoreApplication>
#include <QUrl>

#include <libpq-fe.h>

#include <memory>

namespace {

// A value as a connection string writes it: quoted, with its quotes and
// backslashes escaped.
QString quotedValue(const QString &value)
{
    QString escaped = value;
    // Backslashes are doubled before quotes are escaped. In the other order, the backslash put
    // before each quote would itself be doubled. For example, it's becomes 'it\'s'.
    escaped.replace(u'\\', QStringLiteral("\\\\")).replace(u'\'', QStringLiteral("\\'"));
    return u'\'' + escaped + u'\'';
}

bool isUrl(const QString &text)
{
    return text.startsWith(QLatin1StringView("postgresql://"))
        || text.startsWith(QLatin1StringView("postgres://"));
}

} // namespace

StoreLocation StoreLocation::fromText(const QString &text)
{
    const QString trimmed = text.trimmed();
    StoreLocation location;
    if (trimmed.isEmpty())
        return location;
    char *error = nullptr;
    // The parsed option array is released on every path, including the throws further down.
    const std::unique_ptr<PQconninfoOption, decltype(&PQconninfoFree)> options(
        PQconninfoParse(trimmed.toUtf8().constData(), &error), &PQconninfoFree);
    if (!options) {
        const QString reason = error
            ? QString::fromUtf8(error).trimmed()
            : QCoreApplication::translate("StoreLocation", "out of memory");
        PQfreemem(error);
        // The text itself may hold a password: only the reason is told.
        throw Failure(
            QCoreApplication::translate(
                "StoreLocation",
                "The database option is neither a postgresql:// URL nor a connection string: %1")
                .arg(reason));
    }
    // libpq ends the array with an entry whose keyword is null. Options the text never set have no
    // value and are skipped, so the lists hold only what was given, in libpq's order.
    for (const PQconninfoOption *option = options.get(); option->keyword; ++option) {
        if (!option->val)
            continue;
        location.m_keywords.append(QString::fromUtf8(option->keyword));
        location.m_values.append(QString::fromUtf8(option->val));
    }
    if (!location.isServer())
        throw Failure(QCoreApplication::translate(
            "StoreLocation", "The database option names no server, database or service."));
    // A URL is shown as written, minus its password. A connection string is shown through
    // keyValueDisplay, which leaves the password out.
    location.m_display = isUrl(trimmed) ? QUrl(trimmed).toString(QUrl::RemovePassword)
                                        : location.keyValueDisplay();
    return location;
}

StoreLocation StoreLocation::ofRunningProgram(const QString &databaseOption)
{
    if (!databaseOption.isEmpty())
        return fromText(databaseOption);
    // An unset or empty variable gives the default store, the SQLite files.
    return fromText(qEnvironmentVariable("PBXTALLY_DATABASE"));
}

QByteArray StoreLocation::conninfo() const
{
    QStringList parts;
    for (qsizetype i = 0; i < m_keywords.size(); ++i)
        parts.append(m_keywords[i] + u'=' + quotedValue(m_values[i]));
    return parts.join(u' ').toUtf8();
}

QString StoreLocation::displayName() const
{
    return isServer() ? m_display
                      : QCoreApplication::translate("StoreLocation", "the data directory's files");
}

QString StoreLocation::textWithoutPassword() const
{
    // A URL display already has its password removed and can be read back as it is.
    if (isUrl(m_display))
        return m_display;
    QStringList parts;
    for (qsizetype i = 0; i < m_keywords.size(); ++i) {
        if (m_keywords[i] != QLatin1StringView("password"))
            parts.append(m_keywords[i] + u'=' + quotedValue(m_values[i]));
    }
    return parts.join(u' ');
}

QString StoreLocation::withoutPassword(QString text) const
{
    const QString password = value("password");
    if (!password.isEmpty()) {
        // The password is masked both as typed and percent-encoded, since a quoted URL carries it
        // in the encoded form.
        text.replace(password, QStringLiteral("********"));
        text.replace(QString::fromLatin1(QUrl::toPercentEncoding(password)),
                     QStringLiteral("********"));
    }
    return text;
}

QString StoreLocation::value(const char *keyword) const
{
    // Keywords compare exactly, with case. An absent keyword gives an empty string.
    const qsizetype index = m_keywords.indexOf(QLatin1StringView(keyword));
    return index < 0 ? QString() : m_values[index];
}

StoreLocation StoreLocation::withValue(const QString &keyword, const QString &value) const
{
    // A copy is changed, and the original stays as it is.
    StoreLocation other = *this;
    const qsizetype index = other.m_keywords.indexOf(keyword);
    if (index < 0) {
        other.m_keywords.append(keyword);
        other.m_values.append(value);
    } else {
        other.m_values[index] = value;
    }
    // After any change, the display becomes keyword=value text, even for a store first given as a
    // URL.
    other.m_display = other.keyValueDisplay();
    return other;
}

QString StoreLocation::keyValueDisplay() const
{
    QStringList shown;
    for (qsizetype i = 0; i < m_keywords.size(); ++i) {
        if (m_keywords[i] != QLatin1StringView("password"))
            shown.append(m_keywords[i] + u'=' + m_values[i]);
    }
    return shown.join(u' ');
}

StoreLocation StoreLocation::withDatabase(const QString &dbname) const
{
    return withValue(QStringLiteral("dbname"), dbname);
}

StoreLocation StoreLocation::asUser(const QString &user) const
{
    StoreLocation other = withValue(QStringLiteral("user"), user);
    // The password is dropped so that the other role is not sent this account's password, and
    // libpq looks for its own.
    const qsizetype index = other.m_keywords.indexOf(QLatin1StringView("password"));
    if (index >= 0) {
        other.m_keywords.remove(index);
        other.m_values.remove(index);
    }
    return other;
}
