#include "analysis/analysisrun.h"
#include "analysis/analysissettings.h"
#include "analysis/resultsjson.h"
#include "analysis/resulttexts.h"
#include "analyzerfixture.h"
#include "components/gridtablemodel.h"
#include "components/resultgridview.h"
#include "shared/database.h"
#include "shared/datamod.h"
#include "shared/failure.h"
#include "shared/installation.h"
#include "shared/params.h"
#include "shared/registry.h"
#include "support/pgtestserver.h"
#include "windows/storechoice.h"

#include <QBuffer>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QLabel>
#include <QSettings>
#include <QtTest>

#include <memory>

namespace {

const QString adminPassword = QStringLiteral("secret");

// An installation made as `pbxtallyctl init` makes it, on the SQLite files
// or, given a server, in a new database of it; the data directory holds the
// program's own files either way.
class EngineInstallation
{
public:
    explicit EngineInstallation(PgTestServer *server)
        : m_location(ProgramRole::Analyzer, m_files.path())
    {
        if (!server)
            return;
        m_location.setStore(server->newDatabase());
        createServerInstallation(m_location.store(), {adminPassword, QStringLiteral("France")});
        m_server = DatabaseConnection(m_location.store(), DatabaseAccess::ReadWrite);
    }

    const DataLocation &location() const { return m_location; }
    // Connections of the test itself: the two files, or one database.
    QSqlDatabase params() const
    {
        return m_server.isOpen() ? m_server.database() : m_files.params();
    }
    QSqlDatabase callLog() const
    {
        return m_server.isOpen() ? m_server.database() : m_files.callLog();
    }

private:
    TestDataDir m_files;
    DataLocation m_location;
    DatabaseConnection m_server;
};

// Two sites numbering their calls alike: the same identifiers, days and
// times at Lyon and at Paris, with other numbers and durations.
void storeTwoSites(const QSqlDatabase &callLog)
{
    const QList<QStringList> calls {
        {"1", "2026/03/02", "09:15:00", "3", "0", "0612345678", "101", "101", "00:02:10"},
        {"2", "2026/03/02", "09:40:00", "6", "0", "0033145678900", "102", "", "00:00:00"},
        {"3", "2026/03/03", "10:05:00", "0", "1", "101", "0146000000", "", "00:05:00"},
        {"4", "2026/03/03", "11:30:00", "0", "1", "103", "00352123456", "", "00:12:30"},
        {"5", "2026/03/04", "14:00:00", "2", "2", "101", "103", "103", "00:00:45"},
        {"6", "2026/03/05", "16:20:00", "4", "0", "0470000000", "103", "", "00:00:00"},
    };
    TransactionGuard transaction(callLog);
    for (const QString &site : {QStringLiteral("Lyon"), QStringLiteral("Paris")}) {
        for (const QStringList &call : calls) {
            QVariantList values {site};
            for (const QString &text : call)
                values.append(text);
            if (site == QLatin1StringView("Paris")) {
                values[6] = QString(QStringLiteral("0299") + call[0]); // another caller
                values[9] = QStringLiteral("00:0%1:00").arg(call[0]); // another duration
            }
            execStatement(callLog,
                          QStringLiteral("insert into Calls (Site, Call_ID, Call_Date, Call_Time, "
                                         "Call_Rings, Call_Direction, Call_Caller, Call_Dialed, "
                                         "Call_Pick_Up, Call_Duration) "
                                         "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                          values);
        }
    }
    transaction.commit();
}

ReportFilter marchOf(const QString &site)
{
    ReportFilter filter;
    filter.dateFrom = QDate(2026, 3, 1);
    filter.dateTo = QDate(2026, 3, 31);
    filter.site = site;
    return filter;
}

// The results of a run without window on the installation's own settings,
// as the JSON that `pbxtallyctl report --format json` writes.
QByteArray resultsJson(const QSqlDatabase &params, const QSqlDatabase &callLog,
                       const ReportFilter &filter)
{
    const AnalysisSettings settings = loadAnalysisSettings(Params::load(params), callLog);
    const AnalysisResults results = runAnalysis(filter, settings, callLog);
    if (!results.succeeded())
        qWarning().noquote() << results.error;
    QBuffer json;
    json.open(QIODevice::WriteOnly);
    writeResultsJson(results, json);
    return json.data();
}

const GridTable &shownTable(const RunningAnalyzer &analyzer, ResultGrid grid)
{
    auto *view = analyzer.child<ResultGridView>(resultGridName(grid));
    return static_cast<const GridTableModel *>(view->model())->table();
}

} // namespace

// The analyzer on a PostgreSQL database of a real server of the test's own,
// beside the same calls on the SQLite files: the login names the call log,
// the dashboard is the same, a server that cannot serve says why, and the
// choice of the store lasts to the next start.
class TestServerWindows : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void dashboardIsTheSameOnBothEngines_data();
    void dashboardIsTheSameOnBothEngines();
    void unusableServerSaysWhereAndWhy_data();
    void unusableServerSaysWhereAndWhy();
    void storeChoiceLastsToTheNextStart();

private:
    std::unique_ptr<PgTestServer> m_server;
};

void TestServerWindows::initTestCase()
{
    m_server = std::make_unique<PgTestServer>();
    if (!m_server->isRunning())
        QSKIP(qPrintable(m_server->problem()));
}

void TestServerWindows::cleanupTestCase()
{
    m_server.reset();
}

void TestServerWindows::dashboardIsTheSameOnBothEngines_data()
{
    QTest::addColumn<bool>("server");
    QTest::addColumn<QString>("site");
    QTest::newRow("SQLite, every site") << false << QString();
    QTest::newRow("PostgreSQL, every site") << true << QString();
    QTest::newRow("SQLite, Paris") << false << QStringLiteral("Paris");
    QTest::newRow("PostgreSQL, Paris") << true << QStringLiteral("Paris");
}

void TestServerWindows::dashboardIsTheSameOnBothEngines()
{
    QFETCH(bool, server);
    QFETCH(QString, site);
    const EngineInstallation installation(server ? m_server.get() : nullptr);
    storeTwoSites(installation.callLog());
    TestDataDir reference;
    storeTwoSites(reference.callLog());
    const ReportFilter filter = marchOf(site);

    // The analysis without window, as the report command writes it.
    const QByteArray expected = resultsJson(reference.params(), reference.callLog(), filter);
    QVERIFY(expected.contains("\"L_Details\""));
    QCOMPARE(resultsJson(installation.params(), installation.callLog(), filter), expected);

    // The window: the login names the call log, the site choice offers the
    // sites, the dashboard shows what the run without window computed.
    RunningAnalyzer analyzer(installation.location());
    const QString callLog = installation.location().store().isServer()
        ? installation.location().store().displayName()
        : installation.location().programDir() + QStringLiteral("Pbxtally.mdb");
    QCOMPARE(analyzer.loginChild<QLabel>("L_Call_Log")->toolTip(),
             QStringLiteral("Call log: ") + callLog);
    analyzer.logIn(QStringLiteral("ADMIN"), adminPassword);
    auto *sites = analyzer.child<QComboBox>("CB_Site");
    QVERIFY(!analyzer.child<QWidget>("P_Site")->isHidden());
    QCOMPARE(sites->count(), 3);
    sites->setCurrentIndex(std::max(0, sites->findText(site)));
    analyzer.child<QDateEdit>("E_Date_To")->setDate(filter.dateTo);
    analyzer.child<QDateEdit>("E_Date_From")->setDate(filter.dateFrom);
    analyzer.calculateReport();

    const AnalysisResults shown = runAnalysis(
        filter, loadAnalysisSettings(Params::load(reference.params()), reference.callLog()),
        reference.callLog());
    for (const ResultGrid grid : dashboardGrids)
        QCOMPARE(shownTable(analyzer, grid), shown.grid(grid));
    for (const auto &[name, text] : ResultTexts::labels(shown))
        QCOMPARE(analyzer.child<QLabel>(name)->text(), text);
}

void TestServerWindows::unusableServerSaysWhereAndWhy_data()
{
    m_server->addUnusableStoreRows();
}

void TestServerWindows::unusableServerSaysWhereAndWhy()
{
    QFETCH(QString, store);
    QFETCH(QString, cause);
    // What the program shows in its message box at the start: the server
    // and the cause, never the password; no window opens and the address
    // is not kept for the next start.
    const TestDataDir files;
    AnalyzerProgram program(DataLocation(ProgramRole::Analyzer, files.path()), TRANSLATIONS_DIR);
    program.chooseStore(store);
    try {
        program.start();
        QFAIL("The program started on a server that cannot serve it");
    } catch (const Failure &failure) {
        QVERIFY2(failure.text().contains(cause), qPrintable(failure.text()));
        QVERIFY2(failure.text().contains(StoreLocation::fromText(store).displayName()),
                 qPrintable(failure.text()));
        QVERIFY2(!failure.text().contains(QStringLiteral("hunter22")), qPrintable(failure.text()));
    }
    QVERIFY(!program.mainForm());
    QVERIFY(!StoreChoice::ofStart(std::nullopt).isServer());
}

void TestServerWindows::storeChoiceLastsToTheNextStart()
{
    const EngineInstallation installation(m_server.get());
    storeTwoSites(installation.callLog());
    // The address as given, password and all; the settings keep it without.
    const StoreLocation given = StoreLocation::fromText(
        QString::fromUtf8(installation.location().store().conninfo()) + u" password=hunter22");
    const DataLocation filesOnly(ProgramRole::Analyzer, installation.location().programDir());

    {
        AnalyzerProgram first(filesOnly, TRANSLATIONS_DIR);
        first.chooseStore(QString::fromUtf8(given.conninfo()));
        first.start();
    }
    const StoreLocation kept = StoreChoice::ofStart(std::nullopt);
    QCOMPARE(kept.displayName(), given.displayName());
    QCOMPARE(kept.value("password"), QString());
    QFile settings(
        QSettings(QSettings::IniFormat, QSettings::SystemScope, "Holvex", "Pbxtally").fileName());
    QVERIFY(settings.open(QIODevice::ReadOnly));
    QVERIFY(!settings.readAll().contains("hunter22"));

    // The next start without a choice opens the kept store and says so.
    {
        AnalyzerProgram next(filesOnly, TRANSLATIONS_DIR);
        next.chooseStore(std::nullopt);
        next.start();
        auto *login = next.mainForm()->findChild<TF_Login *>();
        QTRY_VERIFY(login->isVisible());
        QCOMPARE(login->findChild<QLabel *>("L_Call_Log")->toolTip(),
                 QStringLiteral("Call log: ") + given.displayName());
    }
    // The variable wins over the kept store, the option over both, and an
    // empty option goes back to the files and is kept too.
    qputenv("PBXTALLY_DATABASE", "service=elsewhere");
    QCOMPARE(StoreChoice::ofStart(std::nullopt).displayName(), QStringLiteral("service=elsewhere"));
    QVERIFY(!StoreChoice::ofStart(QString()).isServer());
    qunsetenv("PBXTALLY_DATABASE");
    QVERIFY(StoreChoice::keep(StoreLocation()));
    QVERIFY(!StoreChoice::ofStart(std::nullopt).isServer());
}

std::unique_ptr<QObject> newTestServerWindows()
{
    return std::make_unique<TestServerWindows>();
}

#include "tst_serverwindows.moc"
