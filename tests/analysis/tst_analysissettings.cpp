/*
 * Checks that loadAnalysisSettings merges the params file with the call log's Mobile and Country
 * tables, loading twice with different params.
 */
#include "analysis/analysissettings.h"
#include "shared/database.h"
#include "shared/params.h"
#include "support/testdatadir.h"

#include <QtTest>

#include <memory>

// The parameters a run reads, from both databases.
class TestAnalysisSettings : public QObject
{
    Q_OBJECT

private slots:
    void settingsFromTheDatabases();
};

void TestAnalysisSettings::settingsFromTheDatabases()
{
    TestDataDir dir;
    dir.setParams({{QStringLiteral("Country"), QStringLiteral("FRANCE")},
                   {QStringLiteral("Top_Callers"), QStringLiteral("7")},
                   {QStringLiteral("Show_0_Rings"), 1}});
    // Emptying both tables first leaves only the rows inserted here, in insertion order.
    execStatement(dir.callLog(), QStringLiteral("delete from Mobile"));
    execStatement(dir.callLog(), QStringLiteral("delete from Country"));
    // Two rows differ only in case, and France's prefixes carry stray spaces and a trailing comma.
    execStatement(dir.callLog(),
                  QStringLiteral("insert into Mobile (Country, Prefix) values "
                                 "('Luxembourg', '6'), ('France', '6, 61 ,62,'), "
                                 "('FRANCE', '7')"));
    execStatement(dir.callLog(),
                  QStringLiteral("insert into Country (Country, Country_Code) values "
                                 "('Luxembourg', '352'), ('France', '33')"));
    const AnalysisSettings settings
        = loadAnalysisSettings(Params::load(dir.params()), dir.callLog());
    // With params FRANCE, only the exactly spelled row gives prefixes, while Country takes the
    // table's spelling France.
    QCOMPARE(settings.MobilePrefixes, QStringList({QStringLiteral("7")}));
    QCOMPARE(settings.Country, QStringLiteral("France"));
    // Names and codes keep table order, pairing Luxembourg with 352 and France with 33.
    QCOMPARE(settings.CountryNames,
             QStringList({QStringLiteral("Luxembourg"), QStringLiteral("France")}));
    QCOMPARE(settings.CountryCodes, QStringList({QStringLiteral("352"), QStringLiteral("33")}));
    QCOMPARE(settings.Top_Callers, QStringLiteral("7"));
    QVERIFY(settings.Show_0_Rings);

    dir.setParams({{QStringLiteral("Country"), QStringLiteral("France")}});
    // Here '6, 61 ,62,' is split on commas, trimmed, and the empty tail dropped.
    QCOMPARE(loadAnalysisSettings(Params::load(dir.params()), dir.callLog()).MobilePrefixes,
             QStringList({QStringLiteral("6"), QStringLiteral("61"), QStringLiteral("62")}));
}

// Hands the test to a runner as an owned QObject.
std::unique_ptr<QObject> newTestAnalysisSettings()
{
    return std::make_unique<TestAnalysisSettings>();
}

#include "tst_analysissettings.moc"
