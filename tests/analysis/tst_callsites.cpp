/*
 * Tests callLogSites against call logs written by the fixture, where each call carries a site. The
 * sites offered must be the distinct ones, the empty one included, sorted without regard to letter
 * case.
 */
#include "analysis/callsites.h"
#include "analysisfixture.h"

#include <QtTest>

#include <memory>

// The sites the filter bar offers, read from real call log files.
class TestCallSites : public QObject
{
    Q_OBJECT

private slots:
    void sitesOfTheCallLog_data();
    void sitesOfTheCallLog();
};

void TestCallSites::sitesOfTheCallLog_data()
{
    QTest::addColumn<QStringList>("stored");
    QTest::addColumn<QStringList>("sites");
    QTest::newRow("no calls") << QStringList() << QStringList();
    QTest::newRow("one site, unnamed") << QStringList {"", ""} << QStringList {""};
    QTest::newRow("each site once, in order")
        << QStringList {"Paris", "Lyon", "", "Paris", "Lyon"} << QStringList {"", "Lyon", "Paris"};
    QTest::newRow("letter case does not order")
        << QStringList {"Lyon", "berlin", "Zurich", "amsterdam"}
        << QStringList {"amsterdam", "berlin", "Lyon", "Zurich"};
}

void TestCallSites::sitesOfTheCallLog()
{
    QFETCH(QStringList, stored);
    QFETCH(QStringList, sites);
    CallLog log;
    QList<Call> calls;
    for (const QString &site : stored) {
        // Ids numbered by position keep each call a record of its own.
        Call call {QString::number(calls.size()), QStringLiteral("101")};
        call.site = site;
        calls.append(call);
    }
    log.add(calls);
    // Read back from the log's stored file, not from the list given to add.
    QCOMPARE(callLogSites(log.dir().callLog()), sites);
}

std::unique_ptr<QObject> newTestCallSites()
{
    return std::make_unique<TestCallSites>();
}

#include "tst_callsites.moc"
