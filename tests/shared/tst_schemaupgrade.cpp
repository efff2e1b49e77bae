#include "shared/database.h"
#include "shared/datamod.h"
#include "shared/failure.h"
#include "shared/schemaupgrade.h"
#include "support/testdatadir.h"

#include <QFile>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>

// Databases made by an older version: the programs that may write them add
// the columns of later versions at their start; readers take the defaults.
class TestSchemaUpgrade : public QObject
{
    Q_OBJECT

private slots:
    void upgradeAddsSiteToTheKey();
    void upgradeRunsOnceAndKeepsRows();
    void readerTakesTheDefault();
    void newDatabaseIsCurrent();
};

namespace {

// Replaces the call log of the directory by one as the first version made
// it, holding one call.
void makeFirstVersionCallLog(const TestDataDir &home)
{
    const QString file = home.file(QStringLiteral("Pbxtally.mdb"));
    QFile::remove(file);
    QFile(file).open(QIODevice::WriteOnly);
    DatabaseConnection connection(file, DatabaseAccess::NewFile);
    for (const char *statement : {
             "create table Calls (Call_ID text collate nocase, Call_Date text collate nocase,"
             " Call_Time text collate nocase, Call_Rings integer, Call_Direction integer,"
             " Call_Caller text collate nocase, Call_Dialed text collate nocase,"
             " Call_Pick_Up text collate nocase, Call_Duration text collate nocase)",
             "create unique index Calls_Key on Calls (Call_ID, Call_Date, Call_Time)",
             "create index Calls_Date on Calls (Call_Date)",
             "create table Users (ID integer primary key autoincrement, Username text collate "
             "nocase, Password text, Admin boolean not null default 0, Phones text collate nocase)",
             "create table Alerts (ID integer primary key autoincrement, Phone text collate nocase,"
             " E_Mail text collate nocase, Latest_Date text, Only_Missed boolean not null default "
             "0)",
             "create table Country (Country text collate nocase, Country_Code text collate nocase)",
             "create table Mobile (Country text collate nocase, Prefix text collate nocase)",
             "insert into Users (Username, Password, Admin, Phones) values ('ADMIN', 'x', 1, '')",
             "insert into Calls (Call_ID, Call_Date, Call_Time, Call_Rings, Call_Direction) "
             "values ('A1', '2024/01/02', '10:00:00', 2, 0)",
         })
        execStatement(connection.database(), QString::fromLatin1(statement));
}

QStringList keyColumns(const QSqlDatabase &db)
{
    QSqlQuery info = execStatement(db, QStringLiteral("pragma index_info(Calls_Key)"));
    QStringList columns;
    while (info.next())
        columns.append(info.value(2).toString());
    return columns;
}

void insertCall(const QSqlDatabase &db, const QString &site, const QString &id)
{
    execStatement(db,
                  QStringLiteral("insert into Calls (Site, Call_ID, Call_Date, Call_Time) "
                                 "values (?, ?, '2024/01/02', '10:00:00')"),
                  {site, id});
}

} // namespace

void TestSchemaUpgrade::upgradeAddsSiteToTheKey()
{
    TestDataDir home;
    makeFirstVersionCallLog(home);
    TF_DataMod dataMod(DataLocation(ProgramRole::Collector, home.path()));
    dataMod.DataModuleCreate();
    const QSqlDatabase db = dataMod.Conn_Logs();
    QCOMPARE(keyColumns(db),
             QStringList({QStringLiteral("Site"), QStringLiteral("Call_ID"),
                          QStringLiteral("Call_Date"), QStringLiteral("Call_Time")}));
    // The old row belongs to the one site of an installation without sites.
    QSqlQuery old
        = execStatement(db, QStringLiteral("select Site from Calls where Call_ID = 'A1'"));
    QVERIFY(old.next());
    QCOMPARE(old.value(0).toString(), QString());
    // Another site's call of the same identifier is another call; the same
    // site's, in other letter case, is the same call.
    insertCall(db, QStringLiteral("Lyon"), QStringLiteral("A1"));
    QVERIFY_THROWS_EXCEPTION(Failure, insertCall(db, QString(), QStringLiteral("a1")));
    QVERIFY_THROWS_EXCEPTION(Failure, insertCall(db, QStringLiteral("LYON"), QStringLiteral("a1")));
}

void TestSchemaUpgrade::upgradeRunsOnceAndKeepsRows()
{
    TestDataDir home;
    makeFirstVersionCallLog(home);
    for (int start = 0; start < 2; ++start) {
        TF_DataMod dataMod(DataLocation(ProgramRole::Collector, home.path()));
        dataMod.DataModuleCreate();
        upgradeSchema(dataMod.Conn_Logs());
        QSqlQuery count
            = execStatement(dataMod.Conn_Logs(), QStringLiteral("select count(*) from Calls"));
        QVERIFY(count.next());
        QCOMPARE(count.value(0).toInt(), 1);
    }
}

void TestSchemaUpgrade::readerTakesTheDefault()
{
    TestDataDir home;
    makeFirstVersionCallLog(home);
    TF_DataMod dataMod(DataLocation(ProgramRole::Analyzer, home.path()));
    dataMod.openForReading();
    const QSqlDatabase db = dataMod.Conn_Logs();
    QVERIFY(!db.record(QStringLiteral("Calls")).contains(QStringLiteral("Site")));
    const QString site = columnOrDefault(db, QStringLiteral("Calls"), QStringLiteral("Site"));
    QSqlQuery rows = execStatement(
        db, QStringLiteral("select %1 as Site, Call_ID from Calls where %1 = ''").arg(site));
    QVERIFY(rows.next());
    QCOMPARE(rows.value(1).toString(), QStringLiteral("A1"));
    QCOMPARE(columnOrDefault(db, QStringLiteral("Calls"), QStringLiteral("Call_ID")),
             QStringLiteral("Call_ID"));
}

void TestSchemaUpgrade::newDatabaseIsCurrent()
{
    TestDataDir home;
    for (const AddedColumn &added : addedColumns()) {
        const QSqlDatabase db = QString::fromLatin1(added.table) == QStringLiteral("Params")
            ? home.params()
            : home.callLog();
        QVERIFY2(
            db.record(QString::fromLatin1(added.table)).contains(QString::fromLatin1(added.column)),
            added.column);
    }
    QCOMPARE(keyColumns(home.callLog()).first(), QStringLiteral("Site"));
}

QTEST_GUILESS_MAIN(TestSchemaUpgrade)
#include "tst_schemaupgrade.moc"
