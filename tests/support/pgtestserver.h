#pragma once

#include "shared/storelocation.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// A PostgreSQL 15 server of the test's own: a cluster made with initdb in a
// temporary directory, run with pg_ctl on a Unix socket there and on a free
// loopback port, stopped and removed with the object. The server refuses to
// run as root, so under root (CI) it runs as "nobody".
//
// The superuser "postgres" connects without a password over the socket;
// over TCP every role needs its password (scram-sha-256).
class PgTestServer
{
public:
    PgTestServer();
    ~PgTestServer();
    PgTestServer(const PgTestServer &) = delete;
    PgTestServer &operator=(const PgTestServer &) = delete;

    // Whether the server runs; why not, when it does not.
    bool isRunning() const { return m_running; }
    QString problem() const { return m_problem; }

    // The superuser on the socket, in the given database.
    StoreLocation superuser(const QString &dbname = QStringLiteral("postgres")) const;
    // Connections over TCP, as a remote machine would make them.
    quint16 port() const { return m_port; }
    QString socketDir() const;

    // A new empty database; each test case takes one of its own.
    StoreLocation newDatabase();

    // Runs psql as the superuser (or the given role and password over TCP)
    // and returns what it printed (unaligned, tuples only).
    QString psql(const QString &dbname, const QString &sql, const QString &role = {},
                 const QString &password = {}) const;

    // Rows of a test table, columns "store" (a store text with the password
    // "hunter22") and "cause" (what its failure must name): nothing listens,
    // a wrong password, a database without the schema.
    void addUnusableStoreRows();

    // Stops and starts the server again, as an administrator's restart.
    void restart();
    void stop();
    bool start();

private:
    bool run(const QStringList &command, QString *output = nullptr) const;

    QTemporaryDir m_dir;
    quint16 m_port = 0;
    bool m_running = false;
    QString m_problem;
    int m_databases = 0;
};
