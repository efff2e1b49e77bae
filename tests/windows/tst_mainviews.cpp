/*
 * Exercises the running analyzer's main window through object names: sorting and searching the
 * details grid, copying a cell, CSV export from the Dashboard and Details pages, drill-down
 * windows opened from report rows, the follow-up and by-extension pages, the alert rule editor
 * with the commands it sends, and coming back from the import window. Each test calls start(),
 * which stores the thirteen rows of viewCalls (plus any more given) in a fresh data directory,
 * starts the analyzer, logs in and sets the period to March. cleanup() then removes the analyzer,
 * the data directory and the export folder, in that order. CommandSink takes the place of the
 * service port and keeps each connection's bytes, so tests can count the commands an alert change
 * sends.
 */
#include "analyzerfixture.h"

#include "components/barchartcontrol.h"
#include "components/gridtablemodel.h"
#include "components/resultgridview.h"
#include "settings/tf_params.h"
#include "shared/alertrules.h"
#include "support/filesizelimit.h"
#include "windows/alertlistmodel.h"
#include "windows/tf_calls.h"
#include "windows/tf_import.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDateEdit>
#include <QDir>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTcpServer>
#include <QTcpSocket>
#include <QToolButton>
#include <QtTest>

#include <memory>
#include <optional>

namespace {

// The bounds start() writes into the period's date edits.
const QDate marchFirst(2026, 3, 1);
const QDate marchLast(2026, 3, 31);

// Calls of March 2026 for the views: rings of 9 and 10, callers 99 and 100,
// two callers beginning with 0612, local, mobile and international
// destinations, one top caller each way, and call 20 in three rows (a
// transferred call).
const QList<QStringList> viewCalls = {
    {"1", "2026/03/02", "09:00:00", "9", "1", "101", "0146000000", "", "00:01:00"},
    {"2", "2026/03/02", "09:10:00", "10", "1", "101", "0698765432", "", "00:02:00"},
    {"3", "2026/03/02", "09:20:00", "3", "1", "99", "0033145678900", "", "00:03:00"},
    {"4", "2026/03/02", "09:30:00", "0", "1", "100", "00352123456", "", "00:04:00"},
    {"5", "2026/03/03", "10:00:00", "4", "0", "0612345678", "101", "101", "00:01:00"},
    {"6", "2026/03/03", "10:10:00", "2", "0", "0044123456", "100", "100", "00:02:00"},
    {"7", "2026/03/03", "10:20:00", "5", "0", "0612999999", "102", "", "00:00:00"},
    {"8", "2026/03/03", "10:30:00", "1", "2", "101", "102", "102", "00:00:30"},
    {"9", "2026/03/04", "11:00:00", "6", "1", "103", "0147000000", "", "00:01:30"},
    {"20", "2026/03/05", "12:00:00", "3", "0", "0655555555", "101", "101", "00:01:00"},
    {"20", "2026/03/05", "12:01:00", "0", "2", "101", "102", "102", "00:02:00"},
    {"20", "2026/03/05", "12:02:00", "0", "1", "102", "0155555555", "", "00:03:00"},
    {"22", "2026/03/05", "13:00:00", "2", "0", "0044123456", "102", "102", "00:00:40"},
};

// Listens where the analyzer sends its service commands and keeps the
// bytes of every connection.
class CommandSink : public QObject
{
public:
    CommandSink()
    {
        server.listen(QHostAddress::LocalHost);
        connect(&server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = server.nextPendingConnection()) {
                // Each accepted connection takes the next slot in received, and its socket appends
                // only to that slot, so bytes from two connections are never mixed.
                const qsizetype connection = received.size();
                received.append(QByteArray());
                connect(socket, &QTcpSocket::readyRead, this,
                        [this, socket, connection] { received[connection] += socket->readAll(); });
            }
        });
    }

    // After the commands a test waited for, none more comes: the count is
    // taken again after a while.
    bool receivesNoMore() const
    {
        // This compares the number of connections, not bytes: it is true when no new connection
        // arrived during the 200 ms wait.
        const qsizetype count = received.size();
        QTest::qWait(200);
        return received.size() == count;
    }

    QTcpServer server;
    QList<QByteArray> received;
};

const GridTableModel &modelOf(const ResultGridView *view)
{
    // The grids here hold a GridTableModel; its table gives the raw text of a cell.
    return *static_cast<const GridTableModel *>(view->model());
}

// Reads the model's table row by row; after a caption click the table itself is in the new order,
// so the texts follow the sort shown.
QStringList columnTexts(const ResultGridView *view, int column)
{
    QStringList texts;
    for (int row = 0; row < view->model()->rowCount(); ++row)
        texts.append(modelOf(view).table().text(row, column));
    return texts;
}

// The texts the alert list shows in a column, and the IDs of its rules.
QStringList alertTexts(const ResultGridView *list, int column)
{
    QStringList texts;
    for (int row = 0; row < list->model()->rowCount(); ++row)
        texts.append(list->model()->index(row, column).data().toString());
    return texts;
}

// The rule ids in list order, taken from the model's rows rather than from displayed text.
QStringList alertIds(const ResultGridView *list)
{
    const auto *rules = static_cast<const AlertListModel *>(list->model());
    QStringList ids;
    for (int row = 0; row < rules->rowCount(); ++row)
        ids.append(QString::number(rules->row(row).id));
    return ids;
}

// Export file names carry the current date as yyyy-MM-dd.
QString today()
{
    return QDate::currentDate().toString("yyyy-MM-dd");
}

// A file that cannot be opened gives empty bytes, which then fail a comparison with expected
// content.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// The tools of the main window's pages: the details' sort, search and
// export, the copy of a cell, the drill-down lists, the alert rules and the
// import, driven through the object names of the running analyzer.
class TestMainViews : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void headingClicksSortTheDetails();
    void findWalksTheMatchesThenSaysNotFound();
    void listPagesFocusTheirSearchField_data();
    void listPagesFocusTheirSearchField();
    void copyTakesTheCellOfTheGridClicked();
    void exportWritesTheMissedCallsOrTheDetails();
    void exportElsewhereDoesNothing();
    void unwritableExportShowsTheErrorAndLeavesNoFile_data();
    void unwritableExportShowsTheErrorAndLeavesNoFile();

    void drillDownsListTheCallsBehindARow_data();
    void drillDownsListTheCallsBehindARow();
    void drillDownBeforeTheFirstReport();
    void followUpPageListsTheMissedCallers();
    void byExtensionPageSortsAndCharts();

    void alertEditorSavesRulesAndTellsTheService();
    void alertEditorDeletesAndCancels();
    void alertRuleKindsSetTheFields();

    void importWindowOpensFromTheToolbar();
    void comingBackFromTheImportWindowActivatesTheMainWindow();

private:
    // Starts the analyzer on the view calls and these more calls with these
    // parameters and logs the administrator in, the period set to March.
    void start(const QVariantHash &params = {}, const QList<QStringList> &moreCalls = {});
    // Finds a widget by object name through the fixture.
    template<typename T> T *child(const QString &name) const { return m_analyzer->child<T>(name); }
    void showPage(const QString &page) const;
    void doubleClick(const QString &grid, int row, int column = 0) const;
    void chooseExportFile(const QString &path) const;
    TF_Calls &drillDown() const;

    std::unique_ptr<TestSettingsDir> m_settings;
    std::unique_ptr<TestDataDir> m_dir;
    std::unique_ptr<RunningAnalyzer> m_analyzer;
    std::unique_ptr<QTemporaryDir> m_exports;
};

void TestMainViews::init()
{
    m_settings = std::make_unique<TestSettingsDir>();
    // A fixed English (United Kingdom) locale, so texts such as "50.00 %" do not depend on the
    // machine's settings.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
    m_exports = std::make_unique<QTemporaryDir>();
}

void TestMainViews::cleanup()
{
    // The analyzer is removed while its data directory still exists.
    m_analyzer.reset();
    m_dir.reset();
    m_exports.reset();
}

void TestMainViews::start(const QVariantHash &params, const QList<QStringList> &moreCalls)
{
    m_dir = std::make_unique<TestDataDir>();
    m_dir->setParams(params);
    // The calls are stored before RunningAnalyzer is created, so the analyzer starts on them.
    storeCalls(*m_dir, viewCalls + moreCalls);
    m_analyzer = std::make_unique<RunningAnalyzer>(*m_dir);
    m_analyzer->logIn("ADMIN", "secret");
    m_analyzer->mainForm().activateWindow();
    // The main window must have focus before the tests that check which search field gets focus,
    // or that type keys into it.
    QTRY_COMPARE(QGuiApplication::focusWindow(), m_analyzer->mainForm().windowHandle());
    child<QDateEdit>("E_Date_To")->setDate(marchLast);
    child<QDateEdit>("E_Date_From")->setDate(marchFirst);
}

void TestMainViews::showPage(const QString &page) const
{
    // processEvents lets the page's own show handling run, such as giving focus to its search
    // field.
    child<QTabWidget>("PageControl1")->setCurrentWidget(child<QWidget>(page));
    QCoreApplication::processEvents();
}

void TestMainViews::doubleClick(const QString &grid, int row, int column) const
{
    auto *view = child<ResultGridView>(grid);
    auto *pages = child<QTabWidget>("PageControl1");
    // The tab that contains the grid is brought forward, so the grid is shown and its cells have a
    // place to be clicked.
    for (int page = 0; page < pages->count(); ++page) {
        if (pages->widget(page)->isAncestorOf(view))
            pages->setCurrentIndex(page);
    }
    QCoreApplication::processEvents();
    const QModelIndex index = view->model()->index(row, column);
    view->scrollTo(index);
    // A double click comes after the click that selects the row.
    const QPoint cell = view->visualRect(index).center();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, cell);
}

void TestMainViews::chooseExportFile(const QString &path) const
{
    // The save dialog is polled for because it is opened while the export button's click is being
    // handled.
    auto *dialog = child<QFileDialog>("SaveDialog1");
    QTRY_VERIFY(dialog->isVisible());
    dialog->selectFile(path);
    QMetaObject::invokeMethod(dialog, "accept");
}

TF_Calls &TestMainViews::drillDown() const
{
    // Tests keep this reference across several double-clicks, so they see the same window object
    // each time.
    return *m_analyzer->mainForm().findChild<TF_Calls *>();
}

void TestMainViews::headingClicksSortTheDetails()
{
    start();
    m_analyzer->calculateReport();
    showPage("TS_Details");
    auto *details = child<ResultGridView>("HG_Details");
    QHeaderView *captions = details->horizontalHeader();
    // The click lands 4 pixels inside the section, away from the resize edge at its border.
    const auto clickCaption = [captions](int column) {
        QTest::mouseClick(
            captions->viewport(), Qt::LeftButton, {},
            QPoint(captions->sectionViewportPosition(column) + 4, captions->height() / 2));
    };
    // The sort marker is an italic caption font; the helper lists which of the nine detail columns
    // carry it.
    const auto marked = [details] {
        QList<int> columns;
        for (int column = 0; column < 9; ++column) {
            if (details->model()
                    ->headerData(column, Qt::Horizontal, Qt::FontRole)
                    .value<QFont>()
                    .italic())
                columns.append(column);
        }
        return columns;
    };
    // As designed, Date and Time both carry the marker.
    QCOMPARE(marked(), QList<int>({1, 2}));

    // Rings are numbers: 9 before 10, and the reverse on a second click.
    clickCaption(3);
    // Compared as numbers: the 9 rings of call 1 come before the 10 of call 2, where text order
    // would put "10" first.
    QStringList rings = columnTexts(details, 3);
    QVERIFY(rings.indexOf("9") < rings.indexOf("10"));
    QCOMPARE(marked(), QList<int>({1, 3}));
    // A click on a caption sorts; it selects no column.
    QVERIFY(details->selectionModel()->selection().isEmpty());
    clickCaption(3);
    rings = columnTexts(details, 3);
    QCOMPARE(rings.first(), QStringLiteral("10"));
    QVERIFY(rings.indexOf("10") < rings.indexOf("9"));

    // Callers are texts: 100 before 99.
    clickCaption(5);
    // Compared as text: "100" comes before "99" because '1' sorts before '9'.
    const QStringList callers = columnTexts(details, 5);
    QVERIFY(callers.indexOf("100") < callers.indexOf("99"));
    QCOMPARE(marked(), QList<int>({1, 5}));
    QCOMPARE(modelOf(details).sortOrder(), Qt::AscendingOrder);

    // A new report keeps the marker where it is.
    m_analyzer->calculateReport();
    QCOMPARE(marked(), QList<int>({1, 5}));
}

void TestMainViews::listPagesFocusTheirSearchField_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("search");
    QTest::newRow("details") << "TS_Details"
                             << "E_Search";
    QTest::newRow("follow-up") << "TS_Follow_Up"
                               << "E_Search_Follow_Up";
    QTest::newRow("by extension") << "TS_By_Extension"
                                  << "E_Search_By_Extension";
}

void TestMainViews::listPagesFocusTheirSearchField()
{
    QFETCH(QString, page);
    QFETCH(QString, search);
    start();
    showPage("TS_Dashboard");
    // The Dashboard is shown first, so each list page is entered from another page, the case in
    // which it should take the focus.
    showPage(page);
    QTRY_COMPARE(QApplication::focusWidget(), child<QLineEdit>(search));
}

void TestMainViews::findWalksTheMatchesThenSaysNotFound()
{
    start();
    m_analyzer->calculateReport();
    showPage("TS_Details");
    auto *details = child<ResultGridView>("HG_Details");
    auto *search = child<QLineEdit>("E_Search");
    QTRY_COMPARE(QApplication::focusWidget(), search);
    // "0612" is the start of two callers: call 5's 0612345678 in row 5 and call 7's 0612999999 in
    // row 7, with rows counted from 1 in date and time order.
    search->setText("0612");
    const auto selectedCaller = [details] {
        return details->currentIndex().column() == 5
            ? details->selectionModel()->selectedIndexes().value(0).data().toString()
            : QString();
    };

    child<QPushButton>("B_Search")->click();
    QCOMPARE(selectedCaller(), QStringLiteral("0612345678"));
    QCOMPARE(details->currentIndex().row() + 1, 5);
    // The next-match button goes on from the current match.
    child<QPushButton>("SpeedButton6")->click();
    QCOMPARE(selectedCaller(), QStringLiteral("0612999999"));
    QCOMPARE(details->currentIndex().row() + 1, 7);
    const QModelIndex lastFound = details->currentIndex();

    // Past the last match, and again: each click shows the not-found message and leaves the
    // current cell on call 7.
    for (int again = 0; again < 2; ++again) {
        child<QPushButton>("SpeedButton6")->click();
        const ShownMessage message = RunningAnalyzer::takeMessage(&m_analyzer->mainForm());
        QCOMPARE(message.title, QStringLiteral("Search Phone Number"));
        QCOMPARE(message.text, QStringLiteral("Phone number / ext. not found !"));
        QCOMPARE(message.icon, QMessageBox::Critical);
        QCOMPARE(details->currentIndex(), lastFound);
    }

    // Enter starts again from the first row.
    QTest::keyClick(search, Qt::Key_Return);
    // Enter starts the search over, back on row 5, and leaves the search text unchanged.
    QCOMPARE(details->currentIndex().row() + 1, 5);
    QCOMPARE(search->text(), QStringLiteral("0612"));

    // Only the start of a number counts.
    search->setText("345678");
    // "345678" occurs inside 0612345678 but not at its start, so nothing matches.
    child<QPushButton>("B_Search")->click();
    QCOMPARE(RunningAnalyzer::takeMessage(&m_analyzer->mainForm()).text,
             QStringLiteral("Phone number / ext. not found !"));
}

void TestMainViews::copyTakesTheCellOfTheGridClicked()
{
    start();
    m_analyzer->calculateReport();
    // Sets the current cell, emits the context-menu request as a right click would, triggers the
    // copy action and reads the clipboard.
    const auto copyFrom = [this](ResultGridView *view, int row, int column) {
        const QModelIndex index = view->model()->index(row, column);
        view->setCurrentIndex(index);
        emit view->customContextMenuRequested(view->visualRect(index).center());
        child<QAction>("CopyCellContent1")->trigger();
        return QApplication::clipboard()->text();
    };
    auto *stats = child<ResultGridView>("HG_Stats");
    QCOMPARE(copyFrom(stats, 0, 0), QStringLiteral("Incoming"));
    auto *details = child<ResultGridView>("HG_Details");
    // Row 2 in date order is call 3, whose caller in column 5 is 99.
    QCOMPARE(copyFrom(details, 2, 5), QStringLiteral("99"));
    // The menus opened by the requests are closed before the modal drill-down window is used.
    for (QMenu *menu : m_analyzer->mainForm().findChildren<QMenu *>())
        menu->close();

    // The drill-down window's grid copies the cell selected there.
    drillDown().ShowCallId("20");
    // Call 20 fills three rows; the third row's dialed number is in column 6.
    ResultGridView *calls = drillDown().callsGrid();
    QCOMPARE(copyFrom(calls, 2, 6), QStringLiteral("0155555555"));
    for (QMenu *menu : drillDown().findChildren<QMenu *>())
        menu->close();
    drillDown().reject();
}

void TestMainViews::exportWritesTheMissedCallsOrTheDetails()
{
    start();
    // A period without calls: the missed calls are one empty row.
    child<QDateEdit>("E_Date_From")->setDate(QDate(2025, 1, 1));
    child<QDateEdit>("E_Date_To")->setDate(QDate(2025, 1, 1));
    m_analyzer->calculateReport();
    showPage("TS_Dashboard");
    // On the Dashboard, the export button writes the missed calls.
    child<QToolButton>("B_Export_Details")->click();
    auto *dialog = child<QFileDialog>("SaveDialog1");
    QTRY_VERIFY(dialog->isVisible());
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Export Missed calls"));
    // The proposed file name is the missed-call prefix with today's date.
    QCOMPARE(dialog->selectedFiles().value(0).section('/', -1),
             "Export_Missed_Calls-" + today() + ".csv");
    QCOMPARE(dialog->nameFilters(), QStringList({"csv Files (*.csv)", "All Files (*.*)"}));
    QVERIFY(dialog->defaultSuffix().isEmpty());
    const QString missed = m_exports->filePath("missed.csv");
    chooseExportFile(missed);
    ShownMessage message = RunningAnalyzer::takeMessage(&m_analyzer->mainForm());
    QCOMPARE(message.title, QStringLiteral("Export"));
    QCOMPARE(message.text, QStringLiteral("Export successfully performed !"));
    QCOMPARE(message.icon, QMessageBox::Information);
    // A header row and one row of six empty fields, each line ended by CR LF.
    QCOMPARE(fileBytes(missed), QByteArray("Call ID;Date;Time;Rings;Caller;Dialed\r\n;;;;;\r\n"));

    // The details in the order shown, a field with ";" or a quote quoted.
    storeCalls(
        *m_dir,
        {{"30", "2026/03/06", "08:00:00", "1", "0", "Sales;\"East\"", "101", "101", "00:00:10"}});
    // The new call 30 has a caller containing both ';' and double quotes.
    child<QDateEdit>("E_Date_To")->setDate(marchLast);
    child<QDateEdit>("E_Date_From")->setDate(marchFirst);
    m_analyzer->calculateReport();
    showPage("TS_Details");
    auto *details = child<ResultGridView>("HG_Details");
    // Emitting sectionClicked sorts by caller without using the mouse.
    details->horizontalHeader()->sectionClicked(5);
    child<QToolButton>("B_Export_Details")->click();
    QTRY_VERIFY(dialog->isVisible());
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Export Calls details"));
    QCOMPARE(dialog->selectedFiles().value(0).section('/', -1),
             "Export_Detail-" + today() + ".csv");
    const QString detailsFile = m_exports->filePath("details.csv");
    chooseExportFile(detailsFile);
    message = RunningAnalyzer::takeMessage(&m_analyzer->mainForm());
    QCOMPARE(message.text, QStringLiteral("Export successfully performed !"));
    const QList<QByteArray> lines = fileBytes(detailsFile).split('\n');
    // The 13 view calls, call 30 and the header make 15 lines ending in CR LF. Split on '\n' they
    // give 16 parts, the last one empty, which is viewCalls.size() + 3.
    QCOMPARE(lines.size(), int(viewCalls.size()) + 3); // header, rows, nothing after the last CR LF
    QCOMPARE(lines[0],
             QByteArray("Call_ID;Date;Time;Rings;Direction;Caller;Dialed;Pick up;"
                        "Duration\r"));
    const QStringList callers = columnTexts(details, 5);
    for (int row = 0; row < callers.size(); ++row) {
        const QByteArray line = lines[row + 1];
        QVERIFY2(line.endsWith('\r'), line.constData());
        // The field is put in double quotes and each quote inside is doubled: Sales;"East" becomes
        // "Sales;""East""". Direction 0 is written as Incoming.
        if (callers[row].contains(';')) {
            QCOMPARE(line,
                     QByteArray("30;2026/03/06;08:00:00;1;Incoming;\"Sales;\"\"East\"\"\";101;"
                                "101;00:00:10\r"));
        } else {
            // For the other rows the sixth field is the grid's caller in the same row, so the file
            // follows the sort shown.
            QCOMPARE(line.split(';').value(5), callers[row].toLatin1());
        }
    }
    QVERIFY(lines.last().isEmpty());
    // Nothing is in the folder besides the two exports.
    QCOMPARE(QDir(m_exports->path()).entryList(QDir::Files),
             QStringList({"details.csv", "missed.csv"}));
}

void TestMainViews::exportElsewhereDoesNothing()
{
    start();
    m_analyzer->calculateReport();
    showPage("TS_Country");
    // The country page has nothing to export: the click opens no dialog and shows no message.
    child<QToolButton>("B_Export_Details")->click();
    QTest::qWait(100);
    QVERIFY(!child<QFileDialog>("SaveDialog1")->isVisible());
    QVERIFY(!m_analyzer->mainForm().findChild<QMessageBox *>());
}

void TestMainViews::unwritableExportShowsTheErrorAndLeavesNoFile_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("diskFull");
    QTest::addColumn<QString>("error");
    QTest::newRow("a folder that is not there")
        << "gone/details.csv" << false << "Cannot create the file %1: ";
    // The expected end of the message is whatever FileSizeLimit::cause() returns.
    QTest::newRow("a full disk") << "details.csv" << true
                                 << "Cannot write the file %1: " + FileSizeLimit::cause();
}

void TestMainViews::unwritableExportShowsTheErrorAndLeavesNoFile()
{
    QFETCH(QString, name);
    QFETCH(bool, diskFull);
    QFETCH(QString, error);
    start();
    m_analyzer->calculateReport();
    showPage("TS_Details");
    const QString path = m_exports->filePath(name);
    child<QToolButton>("B_Export_Details")->click();
    // The FileSizeLimit, built with 100, is in place only while the dialog is accepted and the
    // export written; it is reset once the message has been taken.
    std::optional<FileSizeLimit> full;
    if (diskFull)
        full.emplace(100);
    chooseExportFile(path);
    const ShownMessage message = RunningAnalyzer::takeMessage(&m_analyzer->mainForm());
    full.reset();
    QCOMPARE(message.title, QStringLiteral("Export"));
    QCOMPARE(message.icon, QMessageBox::Critical);
    QVERIFY2(message.text.startsWith(error.arg(path)), qPrintable(message.text));
    // After a failure neither the target file nor anything else is left in the folder.
    QVERIFY(!QFileInfo::exists(path));
    QVERIFY(QDir(m_exports->path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
    // The filter bar takes input again.
    QVERIFY(child<QWidget>("P_Filter")->isEnabled());
}

void TestMainViews::drillDownsListTheCallsBehindARow_data()
{
    QTest::addColumn<bool>("localCountry");
    QTest::addColumn<QString>("grid");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QStringList>("ids");

    // With Top_Callers at 1 each top list shows one caller and then an Others... row, and a double
    // click on Others... opens nothing.
    QTest::newRow("top outgoing caller") << false << "HG_Top_Outgoing_Callers" << 0
                                         << "Outgoing Calls from 101" << QStringList {"1", "2"};
    QTest::newRow("Others... opens nothing")
        << false << "HG_Top_Outgoing_Callers" << 1 << "" << QStringList();
    QTest::newRow("top incoming caller")
        << false << "HG_Top_Incoming_Callers" << 0 << "Incoming Calls from 0044123456"
        << QStringList {"6", "22"};
    QTest::newRow("a direction") << false << "HG_Stats" << 2 << "Internal Calls (2)"
                                 << QStringList {"8", "20"};
    // Local destinations are 0146..., 0147... and 0155... (calls 1, 9 and 20), mobile is 0698...
    // (call 2), and international are the numbers starting with IntlCode 00 (calls 3 and 4).
    QTest::newRow("local destinations")
        << false << "HG_Intl_Calls" << 0 << "Local Outgoing Calls (3)"
        << QStringList {"1", "9", "20"};
    QTest::newRow("international destinations")
        << false << "HG_Intl_Calls" << 1 << "International Outgoing Calls (2)"
        << QStringList {"3", "4"};
    QTest::newRow("mobile destinations")
        << false << "HG_Intl_Calls" << 2 << "Mobile Outgoing Calls (1)" << QStringList {"2"};
    QTest::newRow("outgoing country by its code")
        << false << "HG_Intl_Outgoing_Countries" << 0
        << "International outgoing calls to France (1)" << QStringList {"3"};
    QTest::newRow("incoming country by its code")
        << false << "HG_Intl_Incoming_Countries" << 0
        << "International Incoming calls from United Kingdom (2)" << QStringList {"6", "22"};
    // With Show_Local_Country the local country is listed first and its caption counts 5, while
    // the list holds the four outgoing calls that are not international.
    QTest::newRow("local country: the calls that are not international")
        << true << "HG_Intl_Outgoing_Countries" << 0 << "International outgoing calls to France (5)"
        << QStringList {"1", "2", "9", "20"};
    QTest::newRow("another country with the local one shown")
        << true << "HG_Intl_Outgoing_Countries" << 1
        << "International outgoing calls to Luxembourg (1)" << QStringList {"4"};
    // Rows 9 to 11 of the details are call 20; its middle row opens all three.
    QTest::newRow("a call identifier in three rows")
        << false << "HG_Details" << 10 << "Call ID 20" << QStringList {"20", "20", "20"};
    QTest::newRow("a longest call")
        << false << "HG_Top_Duration" << 0 << "Call ID 4" << QStringList {"4"};
    QTest::newRow("a missed caller's calls")
        << false << "HG_Follow_Up" << 0 << "Calls with 0612999999" << QStringList {"7"};
    // Extension 100 called in call 4 and was called in call 6.
    QTest::newRow("an extension's calls")
        << false << "HG_By_Extension" << 0 << "Calls of extension 100" << QStringList {"4", "6"};
}

void TestMainViews::drillDownsListTheCallsBehindARow()
{
    QFETCH(bool, localCountry);
    QFETCH(QString, grid);
    QFETCH(int, row);
    QFETCH(QString, caption);
    QFETCH(QStringList, ids);
    // Direction codes in viewCalls: 0 incoming, 1 outgoing, 2 internal, as the captions of the
    // stats rows and the exported text show.
    start({{"Top_Callers", "1"}, {"Show_Local_Country", localCountry}, {"IntlCode", "00"}});
    m_analyzer->calculateReport();
    // The font size set on one grid also appears in the drill-down window's grid, checked below as
    // 11.
    child<ResultGridView>("HG_Stats")->setGridFontSize(11);

    doubleClick(grid, row);
    QCoreApplication::processEvents();
    TF_Calls &calls = drillDown();
    // An empty caption means no window should open.
    if (caption.isEmpty()) {
        QVERIFY(!calls.isVisible());
        return;
    }
    QVERIFY(calls.isVisible());
    QVERIFY(calls.isModal());
    QCOMPARE(calls.windowTitle(), caption);
    QCOMPARE(columnTexts(calls.callsGrid(), 0), ids);
    QCOMPARE(calls.callsGrid()->gridFontSize(), 11);
    // Escape in the grid closes the modal window.
    QTest::keyClick(calls.callsGrid(), Qt::Key_Escape);
    QVERIFY(!calls.isVisible());
}

void TestMainViews::followUpPageListsTheMissedCallers()
{
    // Call 7's caller is called back from 103 within the window; a second
    // missed caller waits.
    start({},
          {{"30", "2026/03/03", "11:00:00", "2", "1", "103", "0612999999", "", "00:01:00"},
           {"31", "2026/03/06", "09:00:00", "7", "0", "0611111111", "102", "", "00:00:00"}});
    m_analyzer->calculateReport();

    // Call 7's caller missed at 10:20 is called back by 103 at 11:00, a wait of 0:40. Call 31's
    // caller is not called back.
    const QString line = "2 missed callers, 1 returned (median wait 0:40), 1 unreturned";
    QCOMPARE(child<QLabel>("L_Follow_Up_Line")->text(), line);
    showPage("TS_Follow_Up");
    QCOMPARE(child<QLabel>("L_Follow_Up")->text(), "Missed callers followed up: " + line);
    auto *list = child<ResultGridView>("HG_Follow_Up");
    // The caller still waiting first.
    QCOMPARE(columnTexts(list, 0), QStringList({"0611111111", "0612999999"}));
    // Column 6 holds the extension that called back, empty while the caller is still waiting.
    QCOMPARE(columnTexts(list, 6), QStringList({"", "103"}));

    // A click on a caption sorts.
    QHeaderView *captions = list->horizontalHeader();
    QTest::mouseClick(captions->viewport(), Qt::LeftButton, {},
                      QPoint(captions->sectionViewportPosition(6) + 4, captions->height() / 2));
    // The first click sorts ascending, which keeps the empty entry before "103"; the second click
    // reverses it.
    QCOMPARE(modelOf(list).sortOrder(), Qt::AscendingOrder);
    QCOMPARE(columnTexts(list, 6), QStringList({"", "103"}));
    QTest::mouseClick(captions->viewport(), Qt::LeftButton, {},
                      QPoint(captions->sectionViewportPosition(6) + 4, captions->height() / 2));
    QCOMPARE(columnTexts(list, 6), QStringList({"103", ""}));

    // Find takes the row of the number.
    child<QLineEdit>("E_Search_Follow_Up")->setText("0611");
    QTest::mouseClick(child<QPushButton>("B_Search_Follow_Up"), Qt::LeftButton);
    // The search selects the row whose number starts with 0611.
    QCOMPARE(modelOf(list).table().text(list->currentIndex().row(), 0), "0611111111");
}

void TestMainViews::byExtensionPageSortsAndCharts()
{
    start();
    m_analyzer->calculateReport();
    showPage("TS_By_Extension");
    auto *list = child<ResultGridView>("HG_By_Extension");
    // Extensions are sorted as text, so "99" comes last.
    QCOMPARE(columnTexts(list, 0), QStringList({"100", "101", "102", "103", "99"}));
    // Outgoing calls are numbers: sorted as such, 2 after 1, descending on a second click.
    QHeaderView *captions = list->horizontalHeader();
    const auto clickCaption = [captions](int column) {
        QTest::mouseClick(
            captions->viewport(), Qt::LeftButton, {},
            QPoint(captions->sectionViewportPosition(column) + 4, captions->height() / 2));
    };
    // Two clicks give descending order: extension 101 made 2 outgoing calls (1 and 2), the others
    // one each.
    clickCaption(6);
    clickCaption(6);
    QCOMPARE(columnTexts(list, 0).first(), "101");
    QCOMPARE(columnTexts(list, 6).first(), "2");
    // Rates and talk times by their value, not their text.
    clickCaption(3);
    // Sorted by value: extensions with no incoming calls show "-" and come first; 102 answered one
    // of its two (50.00 %), while 100 and 101 answered all of theirs.
    QCOMPARE(columnTexts(list, 3), QStringList({"-", "-", "50.00 %", "100.00 %", "100.00 %"}));

    // The answer rate of each extension that took incoming calls.
    const BarChart &chart = child<BarChartControl>("Chart_Answer_Rate")->barChart();
    QStringList bars;
    for (const BarPoint &point : chart.series.constFirst().points)
        bars.append(point.label + ' ' + QString::number(point.y));
    // One bar per extension that took incoming calls, labelled with the extension and its rate:
    // 100, 101 and 102.
    QCOMPARE(bars, QStringList({"100 100", "101 100", "102 50"}));
}

void TestMainViews::drillDownBeforeTheFirstReport()
{
    start();
    // Before any report the details grid holds one empty row, so the drill-down opens with an
    // empty call id.
    doubleClick("HG_Details", 0);
    TF_Calls &calls = drillDown();
    QVERIFY(calls.isVisible());
    QCOMPARE(calls.windowTitle(), QStringLiteral("Call ID "));
    QCOMPARE(columnTexts(calls.callsGrid(), 0), QStringList({""}));
    calls.reject();

    // The Total row shows the details instead, with or without a report.
    doubleClick("HG_Stats", 3);
    // Row 3 of the stats grid is the Total row: it switches to the details page and opens no
    // window.
    QVERIFY(!calls.isVisible());
    QCOMPARE(child<QTabWidget>("PageControl1")->currentWidget(), child<QWidget>("TS_Details"));

    // A country table's empty row names no country: nothing opens.
    doubleClick("HG_Intl_Outgoing_Countries", 0);
    QVERIFY(!calls.isVisible());

    // A direction without calls opens nothing.
    child<QCheckBox>("CB_Internal")->setChecked(false);
    // With internal calls left out of the report, the internal row counts 0.
    m_analyzer->calculateReport();
    QCOMPARE(modelOf(child<ResultGridView>("HG_Stats")).table().text(2, 1), QStringLiteral("0"));
    doubleClick("HG_Stats", 2);
    QVERIFY(!calls.isVisible());
}

void TestMainViews::alertEditorSavesRulesAndTellsTheService()
{
    start();
    CommandSink service;
    // The alert editor's commands go to the sink instead of a service.
    m_analyzer->mainForm().findChild<TF_Params *>()->setServicePort(service.server.serverPort());
    AlertRule fired;
    fired.phone = "101";
    fired.mail = "boss@example.com";
    fired.onlyMissed = true;
    const qint64 firedId = AlertRuleStore(m_dir->callLog()).save(fired);
    // The stored rule is marked as fired, so its last date shows in the list.
    AlertRuleStore(m_dir->callLog()).markFired(firedId, "2026/03/02 10:00:00");

    showPage("TS_Alerts");
    auto *list = child<ResultGridView>("HG_Alerts");
    // The tester checks the model's consistency while it changes during the test.
    const QAbstractItemModelTester modelTester(
        list->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(alertTexts(list, AlertListModel::LatestDateColumn),
             QStringList({"2026/03/02 10:00:00"}));
    // The phone numbers' column keeps its width whatever the list holds.
    QCOMPARE(list->columnWidth(0), 115);
    QCOMPARE(child<QLineEdit>("E_Alert_Phone")->text(), QStringLiteral("101"));
    QVERIFY(child<QCheckBox>("CB_Only_Missed")->isChecked());
    QCOMPARE(child<QLineEdit>("E_Alert_Mail")->text(), QStringLiteral("boss@example.com"));
    // The editor fields and Save stay disabled until New or Modify is clicked.
    QVERIFY(!child<QLineEdit>("E_Alert_Phone")->isEnabled());
    QVERIFY(!child<QToolButton>("B_Alert_Save")->isEnabled());

    // A phone rule needs its phone number.
    child<QToolButton>("B_Alert_New")->click();
    // New starts as a phone rule with only-missed checked and an empty mail.
    QCOMPARE(child<QLabel>("L_Add_Edit_Alert")->text(), QStringLiteral("New alert"));
    QVERIFY(child<QRadioButton>("RB_Alert_Phone")->isChecked());
    QVERIFY(child<QCheckBox>("CB_Only_Missed")->isChecked());
    QVERIFY(child<QLineEdit>("E_Alert_Mail")->text().isEmpty());
    child<QToolButton>("B_Alert_Save")->click();
    ShownMessage message = RunningAnalyzer::takeMessage(&m_analyzer->mainForm());
    QCOMPARE(message.title, QStringLiteral("Saving alert"));
    QCOMPARE(message.text, QStringLiteral("You must speficy a phone number !"));
    QVERIFY(child<QToolButton>("B_Alert_Save")->isEnabled());
    // The refused save stored nothing: the Alerts table still has one row.
    QCOMPARE(m_dir->count("Alerts"), 1);

    // Quotes and commas are stored as typed; Enter in the mail field saves.
    QTest::keyClicks(child<QLineEdit>("E_Alert_Phone"), "O'Neil, \"desk\"");
    QTest::keyClicks(child<QLineEdit>("E_Alert_Mail"), "a'b,c@example.com");
    QTest::keyClick(child<QLineEdit>("E_Alert_Mail"), Qt::Key_Return);
    // Enter in the mail field saved the rule, which disables Save again.
    QVERIFY(!child<QToolButton>("B_Alert_Save")->isEnabled());
    QList<AlertRule> rules = AlertRuleStore(m_dir->callLog()).list();
    QCOMPARE(rules.size(), 2);
    QCOMPARE(rules[1].phone, QStringLiteral("O'Neil, \"desk\""));
    QCOMPARE(rules[1].mail, QStringLiteral("a'b,c@example.com"));
    QVERIFY(rules[1].onlyMissed);
    QCOMPARE(alertTexts(list, AlertListModel::PhoneColumn),
             QStringList({"101", "O'Neil, \"desk\""}));
    QCOMPARE(list->columnWidth(0), 115);
    // The list keeps the stored rules in the order of their ids.
    QCOMPARE(alertIds(list), QStringList({QString::number(firedId), QString::number(rules[1].id)}));
    // One connection per save, carrying this exact command line.
    QTRY_COMPARE(service.received, QList<QByteArray>({"QF-ETPCI\r\n"}));

    // Modifying a rule that fired empties its last date.
    list->setCurrentIndex(list->model()->index(0, 0));
    // The first rule, the one that fired, is opened for editing.
    child<QToolButton>("B_Alert_Modify")->click();
    QCOMPARE(child<QLabel>("L_Add_Edit_Alert")->text(), QStringLiteral("Edit alert"));
    child<QLineEdit>("E_Alert_Mail")->setText("desk@example.com");
    child<QToolButton>("B_Alert_Save")->click();
    rules = AlertRuleStore(m_dir->callLog()).list();
    QCOMPARE(rules[0].mail, QStringLiteral("desk@example.com"));
    // Saving an edited rule clears its last fired date, and the list shows it as empty.
    QVERIFY(rules[0].latestDate.isEmpty());
    QCOMPARE(alertTexts(list, AlertListModel::LatestDateColumn), QStringList({"", ""}));
    QTRY_COMPARE(service.received.size(), 2);

    // A rule deleted meanwhile is stored again as a new one.
    AlertRuleStore(m_dir->callLog()).remove(firedId);
    // The edited rule was removed from the store behind the editor's back.
    child<QToolButton>("B_Alert_Modify")->click();
    child<QToolButton>("B_Alert_Save")->click();
    rules = AlertRuleStore(m_dir->callLog()).list();
    // Saving it stores it again as a new rule, so the store still holds two.
    QCOMPARE(rules.size(), 2);
    QCOMPARE(alertTexts(list, AlertListModel::PhoneColumn),
             QStringList({"101", "O'Neil, \"desk\"", "101"}));
    QTRY_COMPARE(service.received, QList<QByteArray>(3, "QF-ETPCI\r\n"));
    // Three saves gave three commands, and no more arrive.
    QVERIFY(service.receivesNoMore());
}

void TestMainViews::alertEditorDeletesAndCancels()
{
    start();
    CommandSink service;
    m_analyzer->mainForm().findChild<TF_Params *>()->setServicePort(service.server.serverPort());
    AlertRule rule;
    // missedCallPhone is the phone value that marks a missed-call rule; the list shows it as
    // "Missed call".
    rule.phone = QString(AlertRule::missedCallPhone);
    rule.mail = "reception@example.com";
    AlertRuleStore(m_dir->callLog()).save(rule);

    showPage("TS_Alerts");
    auto *list = child<ResultGridView>("HG_Alerts");
    const QAbstractItemModelTester modelTester(
        list->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(alertTexts(list, AlertListModel::PhoneColumn), QStringList({"Missed call"}));
    QVERIFY(child<QRadioButton>("RB_Alert_Missed")->isChecked());
    QVERIFY(child<QLineEdit>("E_Alert_Phone")->text().isEmpty());

    // Cancel writes nothing and sends nothing.
    child<QToolButton>("B_Alert_Modify")->click();
    // The mail is changed, then dropped by Cancel, which restores the stored value.
    child<QLineEdit>("E_Alert_Mail")->setText("other@example.com");
    child<QToolButton>("B_Alert_Cancel")->click();
    QCOMPARE(child<QLineEdit>("E_Alert_Mail")->text(), QStringLiteral("reception@example.com"));
    QVERIFY(child<QToolButton>("B_Alert_New")->isEnabled());

    // Delete asks first; No keeps the rule.
    child<QToolButton>("B_Alert_Del")->click();
    QMessageBox *question = nullptr;
    // The question is polled for because it opens while the Delete click is being handled.
    QTRY_VERIFY((question = m_analyzer->mainForm().findChild<QMessageBox *>()));
    QCOMPARE(question->windowTitle(), QStringLiteral("Deleting Alert"));
    QCOMPARE(question->text(),
             QStringLiteral("Are you sure you want to delete the selected alert ?"));
    QCOMPARE(question->icon(), QMessageBox::Question);
    question->button(QMessageBox::No)->click();
    QCOMPARE(m_dir->count("Alerts"), 1);
    // Deleting the closed box at once keeps the next findChild from finding it instead of the new
    // question.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // Yes deletes the last rule: one empty row and an empty editor remain.
    child<QToolButton>("B_Alert_Del")->click();
    QTRY_VERIFY((question = m_analyzer->mainForm().findChild<QMessageBox *>()));
    question->button(QMessageBox::Yes)->click();
    QCOMPARE(m_dir->count("Alerts"), 0);
    // An empty list still shows one empty row, and the editor shows no rule kind.
    QCOMPARE(alertTexts(list, AlertListModel::PhoneColumn), QStringList({""}));
    QVERIFY(!child<QRadioButton>("RB_Alert_Missed")->isChecked());
    QVERIFY(!child<QRadioButton>("RB_Alert_Phone")->isChecked());
    QVERIFY(child<QLineEdit>("E_Alert_Mail")->text().isEmpty());
    QTRY_COMPARE(service.received, QList<QByteArray>({"QF-ETPCI\r\n"}));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // Deleting the empty row does nothing; a new rule fills it.
    child<QToolButton>("B_Alert_Del")->click();
    // Delete on the empty row asks nothing and sends no command.
    QVERIFY(service.receivesNoMore());
    QVERIFY(!m_analyzer->mainForm().findChild<QMessageBox *>());
    QCOMPARE(service.received.size(), 1);
    QCOMPARE(m_dir->count("Alerts"), 0);
    child<QToolButton>("B_Alert_Modify")->click();
    // Modify on the empty row opens the editor as Add.
    QCOMPARE(child<QLabel>("L_Add_Edit_Alert")->text(), QStringLiteral("Add alert"));
    child<QRadioButton>("RB_Alert_Phone")->click();
    child<QLineEdit>("E_Alert_Phone")->setText("102");
    child<QToolButton>("B_Alert_Save")->click();
    QCOMPARE(alertTexts(list, AlertListModel::PhoneColumn), QStringList({"102"}));
    QCOMPARE(m_dir->count("Alerts"), 1);
    QTRY_COMPARE(service.received.size(), 2);
    QVERIFY(service.receivesNoMore());
}

void TestMainViews::alertRuleKindsSetTheFields()
{
    start();
    AlertRule rule;
    rule.phone = QString(AlertRule::missedCallPhone);
    rule.mail = "reception@example.com";
    AlertRuleStore(m_dir->callLog()).save(rule);
    showPage("TS_Alerts");
    auto *phone = child<QLineEdit>("E_Alert_Phone");
    auto *onlyMissed = child<QCheckBox>("CB_Only_Missed");

    // Modify enables every field, whatever kind the rule is.
    child<QToolButton>("B_Alert_Modify")->click();
    QVERIFY(phone->isEnabled());
    QVERIFY(onlyMissed->isEnabled());
    child<QRadioButton>("RB_Alert_Phone")->click();
    QVERIFY(phone->isEnabled() && phone->text().isEmpty());
    QVERIFY(onlyMissed->isEnabled() && onlyMissed->isChecked());
    phone->setText("101");
    child<QRadioButton>("RB_Alert_Missed")->click();
    QVERIFY(!phone->isEnabled() && phone->text().isEmpty());
    QVERIFY(!onlyMissed->isEnabled() && !onlyMissed->isChecked());

    // A missed-call rule stores "Missed call", whatever the phone field holds.
    phone->setEnabled(true);
    // The phone field is enabled again by hand, to show that saving ignores it for a missed-call
    // rule.
    phone->setText("103");
    child<QToolButton>("B_Alert_Save")->click();
    const QList<AlertRule> rules = AlertRuleStore(m_dir->callLog()).list();
    QCOMPARE(rules.size(), 1);
    QCOMPARE(rules[0].phone, QStringLiteral("Missed call"));
    // The rule is stored with the missed-call phone and only-missed cleared.
    QVERIFY(!rules[0].onlyMissed);
}

void TestMainViews::importWindowOpensFromTheToolbar()
{
    start();
    // The toolbar's import button opens the import window's file dialog; rejecting it leaves the
    // window hidden.
    child<QToolButton>("B_Import")->click();
    auto *dialog = child<QFileDialog>("OpenDialog1");
    QTRY_VERIFY(dialog->isVisible());
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Import log file"));
    dialog->reject();
    QVERIFY(!m_analyzer->mainForm().findChild<TF_Import *>()->isVisible());
}

void TestMainViews::comingBackFromTheImportWindowActivatesTheMainWindow()
{
    // Show_Help makes the help page the first one shown.
    start({{"Show_Help", true}});
    auto *pages = child<QTabWidget>("PageControl1");
    QCOMPARE(pages->currentWidget(), child<QWidget>("TS_Help"));
    showPage("TS_Dashboard");
    TF_MainForm &main = m_analyzer->mainForm();
    QTRY_COMPARE(QGuiApplication::focusWindow(), main.windowHandle());

    // Back from a modal window: no activation.
    child<QToolButton>("B_About")->click();
    // The About box is modal, and closing it leaves the page as it was.
    auto *about = main.findChild<QDialog *>("TF_AboutBox");
    QTRY_VERIFY(about->isVisible());
    about->accept();
    QTRY_COMPARE(QGuiApplication::focusWindow(), main.windowHandle());
    QCoreApplication::processEvents();
    QCOMPARE(pages->currentWidget(), child<QWidget>("TS_Dashboard"));

    // Back from the import window: the activation shows the help page again.
    auto *import = main.findChild<TF_Import *>();
    import->show();
    import->activateWindow();
    // The import window is shown and activated as a window of its own.
    QTRY_COMPARE(QGuiApplication::focusWindow(), import->windowHandle());
    main.activateWindow();
    QTRY_COMPARE(QGuiApplication::focusWindow(), main.windowHandle());
    // Activating the main window after the import window switches the pages to help.
    QTRY_COMPARE(pages->currentWidget(), child<QWidget>("TS_Help"));

    // Closing it comes back the same way.
    showPage("TS_Dashboard");
    import->activateWindow();
    QTRY_COMPARE(QGuiApplication::focusWindow(), import->windowHandle());
    import->close();
    // Closing the import window gives the focus back to the main window, which again shows the
    // help page.
    QTRY_COMPARE(QGuiApplication::focusWindow(), main.windowHandle());
    QTRY_COMPARE(pages->currentWidget(), child<QWidget>("TS_Help"));
}

// Creates the test object, whose class is declared only in this file.
std::unique_ptr<QObject> newTestMainViews()
{
    return std::make_unique<TestMainViews>();
}

#include "tst_mainviews.moc"
