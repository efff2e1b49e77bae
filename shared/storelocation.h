#pragma once

#include <QString>
#include <QStringList>

// Where the programs keep their data: the SQLite files of the data directory
// (the default), or one PostgreSQL database named by --database or
// PBXTALLY_DATABASE, as a postgresql:// URL or a libpq connection string
// ("host=db1 dbname=pbxtally", "service=pbxtally"). Passwords come from
// ~/.pgpass or the service file as libpq finds them; one written into the
// text is accepted, but never shown.
class StoreLocation
{
public:
    // The SQLite files of the data directory.
    StoreLocation() = default;

    // Parses a URL or a connection string; throws Failure naming what is
    // wrong (never the password). An empty text is the SQLite files.
    static StoreLocation fromText(const QString &text);
    // The --database option when given, else PBXTALLY_DATABASE, else the
    // SQLite files. Throws Failure.
    static StoreLocation ofRunningProgram(const QString &databaseOption);

    bool isServer() const { return !m_keywords.isEmpty(); }

    // The connection string for libpq, password included.
    QByteArray conninfo() const;
    // What the store is called in messages and on the login window: the
    // URL or the connection string as given, without its password; "the
    // data directory's files" for SQLite.
    QString displayName() const;
    // The store as a text that fromText reads back, without the password:
    // what a setting may keep (the password stays in ~/.pgpass or the
    // service file). Empty for the SQLite files.
    QString textWithoutPassword() const;
    // The text with the password, if one was given, blotted out: every
    // message that may quote a server's words passes through it.
    QString withoutPassword(QString text) const;

    // The parts libpq takes apart (host, port, dbname, user, password,
    // sslmode, service, ...), as given.
    QString value(const char *keyword) const;
    const QStringList &keywords() const { return m_keywords; }

    // The same server and its other database, the same account: for tools
    // that create a database first (the tests, `pbxtallyctl init`).
    StoreLocation withDatabase(const QString &dbname) const;
    // The same server as another role, without the password given here.
    StoreLocation asUser(const QString &user) const;

private:
    StoreLocation withValue(const QString &keyword, const QString &value) const;
    QString keyValueDisplay() const;

    QStringList m_keywords;
    QStringList m_values;
    QString m_display;
};
