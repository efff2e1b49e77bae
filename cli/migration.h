#pragma once

#include "shared/storelocation.h"

#include <QSqlDatabase>
#include <QString>

#include <functional>

// What a migration did to each kind of row.
struct MigrationCounts
{
    qint64 added = 0;
    qint64 updated = 0;
    qint64 unchanged = 0;
};

// Copies an installation's SQLite files (the parameters, the users, the
// alert rules and the calls) into a PostgreSQL database made by
// `pbxtallyctl init --database`. The source wins: a user or a call already
// there takes the source's values, a rule already there (same phone, mail
// and kind) the source's last firing date when it is later. Nothing is deleted, and a row
// that is already as in the source is not written, so a second run adds and
// changes nothing. Calls go in batches, each one multi-row upsert in a
// transaction of its own.
class Migration
{
public:
    // Calls copied so far, and how many there are.
    using Progress = std::function<void(qint64 done, qint64 total)>;

    Migration(QString sourceDir, StoreLocation target, QString site);

    void onProgress(Progress progress) { m_progress = std::move(progress); }

    // Throws Failure naming the source file or the server and the cause;
    // batches written before a failure stay.
    void run();

    bool paramsChanged() const { return m_paramsChanged; }
    const MigrationCounts &users() const { return m_users; }
    const MigrationCounts &rules() const { return m_rules; }
    const MigrationCounts &calls() const { return m_calls; }

private:
    void copyCalls(const QSqlDatabase &source, const QSqlDatabase &target);

    QString m_sourceDir;
    StoreLocation m_target;
    QString m_site;
    Progress m_progress;
    bool m_paramsChanged = false;
    MigrationCounts m_users;
    MigrationCounts m_rules;
    MigrationCounts m_calls;
};
