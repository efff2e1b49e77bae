#pragma once

#include "shared/database.h"

#include <QSqlDatabase>
#include <QString>
#include <QTemporaryDir>
#include <QVariantHash>

// A data directory with both databases, made for one test case the way
// `pbxtallyctl init` makes them, removed with the object.
class TestDataDir
{
public:
    TestDataDir();

    QString path() const { return m_dir.path(); }
    QString file(const QString &name) const { return m_dir.filePath(name); }

    // Connections of the test itself, for fixtures and checks.
    QSqlDatabase params() const { return m_params.database(); }
    QSqlDatabase callLog() const { return m_callLog.database(); }

    void setParams(const QVariantHash &values);
    // Rows of a select, each a list of the column texts.
    QList<QStringList> rows(const QString &statement) const;
    int count(const QString &table) const;

private:
    QTemporaryDir m_dir;
    DatabaseConnection m_params;
    DatabaseConnection m_callLog;
};

// A TCP port that nothing listens on, kept from other programs until the
// test's process ends: two test programs run at once never get the same one.
quint16 freeTcpPort();
