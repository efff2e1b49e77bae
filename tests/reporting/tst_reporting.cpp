/*
 * GUI tests of the report's windows: TF_Print_Options chooses the sections, and TF_Preview shows
 * the pages in a ReportPageView with zoom, page navigation, printing and three exports. Each test
 * builds a ReportWindows whose input source counts its reads, so a test can tell when the report
 * read the main window's input. Dialogs opened by a button are found by openDialog as the visible
 * child of their type. They are then accepted, rejected, or driven by emitting their signals after
 * hiding them. Exports and prints are checked by reading the written file back, with pdftotext for
 * PDF.
 */
#include "analysis/resultwords.h"
#include "reporting/reportpageview.h"
#include "reporting/tf_preview.h"
#include "reporting/tf_print_options.h"
#include "reporting/tf_report.h"
#include "support/reportsamples.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPrintDialog>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QToolButton>
#include <QTranslator>
#include <QtTest>

#include <cerrno>

namespace {

// The report windows as the client has them, with the input the main window
// would give and the number of times the report read it.
struct ReportWindows
{
    // The lambda captures this, so each read returns the input as it is at that moment. A test can
    // therefore change input after the preview and see the change on the next read.
    ReportWindows()
    {
        report.setInputSource([this] {
            ++inputsRead;
            return input;
        });
    }

    // Members are built in declaration order and destroyed in reverse. The report, options and
    // preview therefore go before the input and the counter that the lambda uses.
    ReportInput input = sampleInput();
    int inputsRead = 0;
    TF_Report report;
    TF_Print_Options options;
    // Declared last, so the preview is built after the report and options it takes by reference,
    // and destroyed before them.
    TF_Preview preview {report, options};
};

// Returns the first visible child of type Dialog found anywhere under parent, or nullptr if there
// is none. A dialog that was closed or hidden but not deleted is skipped, so one left over from an
// earlier step never matches.
template<typename Dialog> Dialog *openDialog(QWidget &parent)
{
    for (Dialog *dialog : parent.findChildren<Dialog *>())
        if (dialog->isVisible())
            return dialog;
    return nullptr;
}

} // namespace

// The report's windows: the print options and the preview with its
// navigation, zoom, printing and exports.
class TestReporting : public QObject
{
    Q_OBJECT

private slots:
    // Fixes the default QLocale for every test, so text formatted through it does not depend on
    // the machine's own locale.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom)); }

    void printOptionsStartWithTheInitialChoices();
    void printOptionsRefuseNoSection();
    void printOptionsPreviewTheChosenSections();
    void reportWindowsGoWithTheMainWindow();
    void previewOpensOnPage1FittedThenKeepsTheZoom();
    void zoomFollowsItsRules_data();
    void zoomFollowsItsRules();
    void zoomFollowsTheViewSize();
    void pageNavigationStaysWithinThePages();
    void exportWritesTheReportAgain_data();
    void exportWritesTheReportAgain();
    void everyExportStartsWithAnEmptyName();
    void cancelledDialogsWriteNothing();
    void failedExportShowsTheErrorAndLeavesNoFile();
    void printingHonoursTheRangeAndTheCopies_data();
    void printingHonoursTheRangeAndTheCopies();
};

void TestReporting::printOptionsStartWithTheInitialChoices()
{
    ReportWindows windows;
    // The options window starts with initialReportSections() checked, and Details is not among
    // them.
    QCOMPARE(windows.options.sections(), initialReportSections());
    QVERIFY(!windows.options.checkBox(ReportSection::Details)->isChecked());
    QCOMPARE(windows.options.checkBox(ReportSection::TopDuration)->text(),
             "Top Longest duration calls");
    QCOMPARE(windows.options.windowTitle(), "Print Preview");
    // The window is at least 245 by 370, and its minimum size equals its maximum, so it cannot be
    // resized.
    QVERIFY(windows.options.width() >= 245 && windows.options.height() >= 370);
    QCOMPARE(windows.options.minimumSize(), windows.options.maximumSize());
    for (const char *name : {"B_Preview", "B_Exit"}) {
        const auto *button = windows.options.findChild<QPushButton *>(name);
        QCOMPARE(button->toolTip(), button->accessibleName());
    }
}

// With every section unchecked, Preview must refuse with a critical message. The options window
// stays open and the preview never opens.
void TestReporting::printOptionsRefuseNoSection()
{
    ReportWindows windows;
    windows.options.show();
    for (const ReportSection section : allReportSections)
        windows.options.checkBox(section)->setChecked(false);
    windows.options.findChild<QPushButton *>("B_Preview")->click();

    QMessageBox *message = openDialog<QMessageBox>(windows.options);
    QVERIFY(message);
    QCOMPARE(message->windowTitle(), "Printing options");
    QCOMPARE(message->text(), "You must choose at least one section to print !");
    QCOMPARE(message->icon(), QMessageBox::Critical);
    message->accept();
    QVERIFY(windows.options.isVisible());
    QVERIFY(!windows.preview.isVisible());
    // No read of the input took place: the check on the sections comes before any report is built.
    QCOMPARE(windows.inputsRead, 0);
}

void TestReporting::printOptionsPreviewTheChosenSections()
{
    ReportWindows windows;
    windows.options.show();
    windows.options.checkBox(ReportSection::Stats)->setChecked(false);
    windows.options.checkBox(ReportSection::Details)->setChecked(true);
    windows.options.findChild<QPushButton *>("B_Preview")->click();

    QVERIFY(!windows.options.isVisible());
    QVERIFY(windows.preview.isVisible());
    // Exactly one read of the input for the preview it opened. With Stats off and Details on, the
    // sample input gives two pages.
    QCOMPARE(windows.inputsRead, 1);
    const auto *view = windows.preview.findChild<ReportPageView *>("QRPreview1");
    QCOMPARE(view->pageNumber(), 1);
    QCOMPARE(view->pageCount(), 2);
    // The choices stay for the next time.
    QVERIFY(windows.options.checkBox(ReportSection::Details)->isChecked());
    QVERIFY(!windows.options.checkBox(ReportSection::Stats)->isChecked());
}

void TestReporting::reportWindowsGoWithTheMainWindow()
{
    // As the main window holds them: the report first, then the print
    // options and the preview that reads both, so the window deletes them in
    // that order, a report on show (AddressSanitizer sees any use of one
    // after it went).
    {
        QWidget window;
        auto *report = new TF_Report(&window);
        report->setInputSource(sampleInput);
        auto *options = new TF_Print_Options(&window);
        auto *preview = new TF_Preview(*report, *options, &window);
        // Called directly instead of through the button, so the preview opens while all three
        // windows are children of the one window.
        options->B_PreviewClick();
        QVERIFY(preview->isVisible());
    }
    // The report holds no choice of its own: it prints the sections asked for.
    TF_Report report;
    report.setInputSource(sampleInput);
    // Asked for Stats alone, the report gives a single page whose text is just that heading.
    QCOMPARE(pagesOf(*report.generate(ReportSection::Stats)),
             QList<QStringList> {{"Calls statistics"}});
    // Generated from the same input, the report must match what composed() builds for those
    // sections, page by page.
    QCOMPARE(pagesOf(*report.generate(initialReportSections())),
             pagesOf(*composed(sampleInput(), initialReportSections())));
}

void TestReporting::previewOpensOnPage1FittedThenKeepsTheZoom()
{
    ReportWindows windows;
    // Opening the preview reads the input and shows the window maximized, at fitted zoom, on page
    // 1.
    windows.preview.PreviewReport();
    TF_Preview &preview = windows.preview;
    QVERIFY(preview.isVisible());
    QVERIFY(preview.windowState() & Qt::WindowMaximized);
    QCOMPARE(preview.windowTitle(), "Holvex Print Preview");
    // A screen reader announces it as the window it is.
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(&preview);
    QVERIFY(accessible);
    QCOMPARE(accessible->role(), QAccessible::Window);
    QCOMPARE(accessible->text(QAccessible::Name), "Holvex Print Preview");
    auto *view = preview.findChild<ReportPageView *>("QRPreview1");
    auto *zoom = preview.findChild<QComboBox *>("CB_Zoom");
    QCOMPARE(zoom->currentText(), "Zoom to fit");
    QCOMPARE(view->zoom(), view->fitZoom());
    QCOMPARE(view->pageNumber(), 1);
    // Focus is checked only when some window has it, since a run without a focused window can give
    // the view no focus.
    QVERIFY(view->hasFocus() || !QGuiApplication::focusWindow());

    // The toolbar in its order, each hint as tool tip and accessible name.
    const QStringList hints = {"Exit",           "First Page",    "Previous Page",
                               "Next Page",      "Last Page",     "Print",
                               "Export to HTML", "Export to PDF", "Export to Microsoft Word"};
    const QStringList names = {"B_Exit",  "B_First",       "B_Prior",      "B_Next",      "B_Last",
                               "B_Print", "B_Export_HTML", "B_Export_PDF", "B_Export_Doc"};
    // Exit, at index 0, is not compared. From First on, each button must lie to the right of the
    // previous one, and First must lie to the right of the zoom box.
    int left = zoom->x();
    for (qsizetype index = 0; index < names.size(); ++index) {
        const auto *button = preview.findChild<QToolButton *>(names[index]);
        QCOMPARE(button->toolTip(), hints[index]);
        QCOMPARE(button->accessibleName(), hints[index]);
        if (index > 0) {
            QVERIFY(button->x() > left);
            left = button->x();
        }
    }
    // Nine zoom entries, all shown without scrolling the list. The zoom box is left out of the Tab
    // chain.
    QCOMPARE(zoom->count(), 9);
    QCOMPARE(zoom->maxVisibleItems(), 9);
    QVERIFY(!(zoom->focusPolicy() & Qt::TabFocus));

    // At 150 % on page 2, closing and opening again returns to page 1, but the zoom stays at 150
    // instead of going back to fit.
    zoom->setCurrentText("150 %");
    view->setPageNumber(2);
    preview.close();
    windows.preview.PreviewReport();
    QCOMPARE(view->pageNumber(), 1);
    QCOMPARE(view->zoom(), 150.0);
}

void TestReporting::zoomFollowsItsRules_data()
{
    // What is typed into the zoom box's edit field.
    QTest::addColumn<QString>("typed");
    // The zoom after 150 %: a number, "fit" or "width".
    QTest::addColumn<QString>("zoom");
    // The text the box shows afterwards.
    QTest::addColumn<QString>("shown");

    QTest::newRow("an entry") << "200 %"
                              << "200"
                              << "200 %";
    QTest::newRow("fit") << "Zoom to fit"
                         << "fit"
                         << "Zoom to fit";
    QTest::newRow("width, typed in another case") << "zoom TO width"
                                                  << "width"
                                                  << "Zoom to width";
    QTest::newRow("a typed number") << "320 %"
                                    << "320"
                                    << "320 %";
    QTest::newRow("the smallest") << "2 %"
                                  << "2"
                                  << "2 %";
    QTest::newRow("the largest") << "2000 %"
                                 << "2000"
                                 << "2000 %";
    // A number outside 2 to 2000, or no number at all, stays in the box as typed but leaves the
    // zoom at 150. A bound itself, 2 or 2000, is taken.
    QTest::newRow("too small") << "1 %"
                               << "150"
                               << "1 %";
    QTest::newRow("too large") << "2001 %"
                               << "150"
                               << "2001 %";
    QTest::newRow("no number") << "big"
                               << "150"
                               << "big";
    QTest::newRow("a number without space") << "80%"
                                            << "80"
                                            << "80%";
}

void TestReporting::zoomFollowsItsRules()
{
    QFETCH(QString, typed);
    QFETCH(QString, zoom);
    QFETCH(QString, shown);

    ReportWindows windows;
    windows.preview.PreviewReport();
    auto *view = windows.preview.findChild<ReportPageView *>("QRPreview1");
    auto *combo = windows.preview.findChild<QComboBox *>("CB_Zoom");
    // Starts each row from a known zoom of 150, so a refused entry can be seen to change nothing.
    combo->setCurrentIndex(combo->findText("150 %"));
    QCOMPARE(view->zoom(), 150.0);

    // Typed into the editable box, as against picking an entry. Fit and width are matched without
    // regard to case, and shown in their own spelling.
    combo->setEditText(typed);
    QCOMPARE(combo->currentText(), shown);
    if (zoom == "fit")
        QCOMPARE(view->zoom(), view->fitZoom());
    else if (zoom == "width")
        QCOMPARE(view->zoom(), view->widthZoom());
    else
        QCOMPARE(view->zoom(), zoom.toDouble());
}

void TestReporting::zoomFollowsTheViewSize()
{
    ReportWindows windows;
    windows.preview.PreviewReport();
    TF_Preview &preview = windows.preview;
    // The preview opens maximized, so it is made normal before resize() can change the view.
    preview.showNormal();
    preview.resize(800, 700);
    auto *view = preview.findChild<ReportPageView *>("QRPreview1");
    auto *combo = preview.findChild<QComboBox *>("CB_Zoom");

    // Fitted: the whole page at 95 % of the largest zoom that shows it all.
    const qreal realWidth = 210 * view->logicalDpiX() / 25.4;
    const qreal realHeight = 297 * view->logicalDpiY() / 25.4;
    const QSize viewSize = view->maximumViewportSize();
    QCOMPARE(view->zoom(), 95 * qMin(viewSize.width() / realWidth, viewSize.height() / realHeight));
    preview.resize(1000, 900);
    QVERIFY(view->maximumViewportSize() != viewSize);
    // A larger window changes the viewport, and fit mode recomputes the zoom for it.
    QCOMPARE(view->zoom(), view->fitZoom());

    // The last entry is width mode: 90 % of the zoom that makes the page as wide as the viewport,
    // recomputed on each resize.
    combo->setCurrentIndex(combo->count() - 1);
    QCOMPARE(view->zoom(), 90 * view->maximumViewportSize().width() / realWidth);
    preview.resize(900, 800);
    QCOMPARE(view->zoom(), 90 * view->maximumViewportSize().width() / realWidth);

    combo->setCurrentIndex(combo->findText("150 %"));
    // A fixed zoom such as 150 ignores resizing.
    preview.resize(800, 700);
    QCOMPARE(view->zoom(), 150.0);
    // Larger than the view: scroll bars that reach the whole page.
    QVERIFY(view->verticalScrollBar()->maximum() > 0);
    QVERIFY(view->horizontalScrollBar()->maximum() > 0);
}

void TestReporting::pageNavigationStaysWithinThePages()
{
    ReportWindows windows;
    // With Details alone, 120 rows make three pages.
    windows.input.HG_Details = table(ResultWords::detailsHeader(), callRows(120));
    for (const ReportSection section : allReportSections)
        windows.options.checkBox(section)->setChecked(section == ReportSection::Details);
    windows.preview.PreviewReport();
    TF_Preview &preview = windows.preview;
    auto *view = preview.findChild<ReportPageView *>("QRPreview1");
    QCOMPARE(view->pageCount(), 3);
    const auto click = [&](const char *name) {
        preview.findChild<QToolButton *>(name)->click();
        return view->pageNumber();
    };

    // Prior on page 1 and Next on page 3 stay put instead of leaving the pages.
    QCOMPARE(click("B_Prior"), 1);
    QCOMPARE(click("B_Next"), 2);
    QCOMPARE(click("B_Last"), 3);
    QCOMPARE(click("B_Next"), 3);
    QCOMPARE(click("B_Prior"), 2);
    QCOMPARE(click("B_First"), 1);
    // Page 0 and page 4 are both refused, and the page stays 1. Page 4 does not become 3, so an
    // out-of-range number is ignored, not clamped.
    view->setPageNumber(0);
    QCOMPARE(view->pageNumber(), 1);
    view->setPageNumber(4);
    QCOMPARE(view->pageNumber(), 1);
    QCOMPARE(preview.findChild<QLabel *>("L_Page")->text(), "Page 1 of 3");

    // A page change scrolls back to the top left corner.
    auto *combo = preview.findChild<QComboBox *>("CB_Zoom");
    // At 300 % the page is larger than the view, so both scroll bars can move away from 0 before
    // the page change.
    combo->setCurrentIndex(combo->findText("300 %"));
    view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum());
    view->horizontalScrollBar()->setValue(view->horizontalScrollBar()->maximum());
    QCOMPARE(click("B_Next"), 2);
    QCOMPARE(view->verticalScrollBar()->value(), 0);
    QCOMPARE(view->horizontalScrollBar()->value(), 0);
}

void TestReporting::exportWritesTheReportAgain_data()
{
    // The object name of the toolbar button to click.
    QTest::addColumn<QString>("button");
    // The default suffix the save dialog adds, which the written file must end with.
    QTest::addColumn<QString>("extension");
    // The single name filter the dialog offers and selects.
    QTest::addColumn<QString>("filter");
    QTest::newRow("HTML") << "B_Export_HTML"
                          << "htm"
                          << "HTML File (.htm) (*.htm)";
    QTest::newRow("PDF") << "B_Export_PDF"
                         << "pdf"
                         << "PDF File (.pdf) (*.pdf)";
    QTest::newRow("Word") << "B_Export_Doc"
                          << "Doc"
                          << "Word File (.doc) (*.doc)";
}

void TestReporting::exportWritesTheReportAgain()
{
    QFETCH(QString, button);
    QFETCH(QString, extension);
    QFETCH(QString, filter);

    ReportWindows windows;
    windows.options.checkBox(ReportSection::Details)->setChecked(true);
    windows.preview.PreviewReport();
    // A new run after the preview: the export shows it.
    windows.input.HG_Details = table(ResultWords::detailsHeader(), callRows(70));

    windows.preview.findChild<QToolButton *>(button)->click();
    auto *dialog = openDialog<QFileDialog>(windows.preview);
    QVERIFY(dialog);
    QCOMPARE(dialog->objectName(), "SaveDialog1");
    QCOMPARE(dialog->windowTitle(), "Export report to a file");
    QCOMPARE(dialog->defaultSuffix(), extension);
    QCOMPARE(dialog->nameFilters(), QStringList {filter});
    QCOMPARE(dialog->selectedNameFilter(), filter);
    QCOMPARE(dialog->acceptMode(), QFileDialog::AcceptSave);

    QTemporaryDir dir;
    dialog->setDirectory(dir.path());
    dialog->selectFile("report");
    static_cast<QDialog *>(dialog)->accept();
    // The second read of the input: the export builds the report again from the current input.
    QCOMPARE(windows.inputsRead, 2);
    // Written on the export's thread; the name is taken once it is complete.
    const auto *exportButton = windows.preview.findChild<QToolButton *>(button);
    // The button is disabled while the export runs on its thread. QTRY_VERIFY polls until it is
    // enabled again.
    QVERIFY(!exportButton->isEnabled());
    QTRY_VERIFY(exportButton->isEnabled());
    const QString fileName = dir.filePath("report." + extension);
    QVERIFY2(QFileInfo::exists(fileName), qPrintable(fileName));
    // The folder holds only the final file, nothing else beside it.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList {"report." + extension});

    if (extension == "pdf") {
        // PDF text is read through pdftotext, and the row is skipped when that tool is missing.
        if (QStandardPaths::findExecutable("pdftotext").isEmpty())
            QSKIP("pdftotext (poppler-utils) is not installed");
        const QString text = pdfText(fileName);
        QVERIFY2(text.contains("Calls Log Report"), qPrintable(text));
        QVERIFY(text.contains("Calls details (70)"));
        // pdftotext puts runs of spaces between the columns, so the row is matched with \s+
        // between its fields.
        QVERIFY(
            text.contains(QRegularExpression("1070\\s+2026/03/02\\s+09:00:00\\s+4\\s+Outgoing")));
    } else if (extension == "htm") {
        const QString html = fileText(fileName);
        QVERIFY(html.startsWith("<!DOCTYPE html>"));
        // Each of the 70 rows must appear as its own cell, numbered 1001 to 1070.
        for (int row = 1; row <= 70; ++row)
            QVERIFY(html.contains(QStringLiteral("<td>%1</td>").arg(1000 + row)));
        QVERIFY(html.contains("Missed incoming calls (2)"));
    } else {
        // The Word export is RTF text: a group opened by {\rtf1 and closed at the end.
        const QString rtf = fileText(fileName);
        QVERIFY(rtf.startsWith("{\\rtf1"));
        QVERIFY(rtf.trimmed().endsWith('}'));
        QVERIFY(rtf.contains("Calls details (70)"));
        QVERIFY(rtf.contains("0612000070"));
    }
}

void TestReporting::everyExportStartsWithAnEmptyName()
{
    ReportWindows windows;
    windows.preview.PreviewReport();
    QTemporaryDir first;
    QTemporaryDir second;
    // Opens the export named by button, pastes typed into the dialog's file name field and
    // accepts. It then waits for the export to finish, so the next step starts with the button
    // enabled.
    const auto exportAs = [&](const char *button, const QString &typed) {
        windows.preview.findChild<QToolButton *>(button)->click();
        auto *dialog = openDialog<QFileDialog>(windows.preview);
        QVERIFY(dialog);
        auto *name = dialog->findChild<QLineEdit *>("fileNameEdit");
        QVERIFY(name);
        // Every dialog opens with an empty name, whatever was typed in the one before.
        QCOMPARE(name->text(), QString());
        // Pasted: typed a key at a time, the dialog selects each folder on
        // the way as the path grows.
        name->setFocus();
        QApplication::clipboard()->setText(typed);
        QTest::keySequence(name, QKeySequence::Paste);
        static_cast<QDialog *>(dialog)->accept();
        const auto *exportButton = windows.preview.findChild<QToolButton *>(button);
        QTRY_VERIFY(exportButton->isEnabled());
    };

    // The dialog is pointed at the first folder and cancelled. Since "first" is then written into
    // that folder, the folder chosen in a cancelled dialog is kept for the next one.
    windows.preview.findChild<QToolButton *>("B_Export_PDF")->click();
    openDialog<QFileDialog>(windows.preview)->setDirectory(first.path());
    openDialog<QFileDialog>(windows.preview)->reject();
    exportAs("B_Export_PDF", "first");
    QVERIFY(QFileInfo::exists(first.filePath("first.pdf")));
    // The next export opens in that folder, without the name typed there: a
    // full path typed is the file's name.
    exportAs("B_Export_HTML", second.filePath("again"));
    QVERIFY(QFileInfo::exists(second.filePath("again.htm")));
    windows.preview.findChild<QToolButton *>("B_Export_Doc")->click();
    auto *third = openDialog<QFileDialog>(windows.preview);
    // The Word dialog opens in the folder of the last export, with its name field empty.
    QCOMPARE(third->directory().absolutePath(), QDir(second.path()).absolutePath());
    QCOMPARE(third->findChild<QLineEdit *>("fileNameEdit")->text(), QString());
    third->reject();
}

void TestReporting::cancelledDialogsWriteNothing()
{
    ReportWindows windows;
    windows.preview.PreviewReport();
    QTemporaryDir dir;

    windows.preview.findChild<QToolButton *>("B_Export_PDF")->click();
    auto *save = openDialog<QFileDialog>(windows.preview);
    QVERIFY(save);
    save->setDirectory(dir.path());
    save->selectFile("report");
    save->reject();

    windows.preview.findChild<QToolButton *>("B_Print")->click();
    auto *print = openDialog<QPrintDialog>(windows.preview);
    QVERIFY(print);
    print->printer()->setOutputFileName(dir.filePath("printed.pdf"));
    print->reject();

    // Only the preview read the input. Neither cancelled dialog built a report.
    QCOMPARE(windows.inputsRead, 1);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList());
    QVERIFY(windows.preview.isVisible());
}

void TestReporting::failedExportShowsTheErrorAndLeavesNoFile()
{
    ReportWindows windows;
    windows.preview.PreviewReport();
    QTemporaryDir dir;
    // A folder already holds the chosen name.
    QVERIFY(QDir(dir.path()).mkdir("report.pdf"));
    const QString fileName = dir.filePath("report.pdf");

    windows.preview.findChild<QToolButton *>("B_Export_PDF")->click();
    auto *save = openDialog<QFileDialog>(windows.preview);
    QVERIFY(save);
    // Hidden, and the signal emitted by hand, so the preview gets the name the way the dialog
    // would send it.
    save->hide();
    emit save->fileSelected(fileName);

    QMessageBox *message = nullptr;
    // The export runs on its own thread, so the message is polled for. It names the file with
    // native separators.
    QTRY_VERIFY((message = openDialog<QMessageBox>(windows.preview)));
    QCOMPARE(message->icon(), QMessageBox::Critical);
    QVERIFY2(message->text().contains(QDir::toNativeSeparators(fileName)),
             qPrintable(message->text()));
    message->accept();
    QVERIFY(windows.preview.isVisible());
    // The folder is still a folder, and no file is left beside it.
    QVERIFY(QFileInfo(fileName).isDir());
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList());
}

void TestReporting::printingHonoursTheRangeAndTheCopies_data()
{
    QTest::addColumn<int>("fromPage");
    QTest::addColumn<int>("toPage");
    QTest::addColumn<int>("copies");
    QTest::addColumn<bool>("collate");
    QTest::addColumn<bool>("reverse");
    QTest::addColumn<QList<int>>("printed");

    // The report has two pages.
    QTest::newRow("every page") << 0 << 0 << 1 << true << false << QList<int> {1, 2};
    QTest::newRow("page 2") << 2 << 2 << 1 << true << false << QList<int> {2};
    // A range past the end is cut to the pages the report has.
    QTest::newRow("pages 2 to 5") << 2 << 5 << 1 << true << false << QList<int> {2};
    QTest::newRow("two copies collated") << 0 << 0 << 2 << true << false << QList<int> {1, 2, 1, 2};
    QTest::newRow("two copies page by page")
        << 0 << 0 << 2 << false << false << QList<int> {1, 1, 2, 2};
    QTest::newRow("three copies of page 1") << 1 << 1 << 3 << true << false << QList<int> {1, 1, 1};
    // With collation and the last page first, each copy runs from page 2 to page 1.
    QTest::newRow("last page first") << 0 << 0 << 2 << true << true << QList<int> {2, 1, 2, 1};
    // A range wholly beyond page 2 prints nothing and is told in a message.
    QTest::newRow("pages beyond the report") << 3 << 4 << 1 << true << false << QList<int> {};
}

void TestReporting::printingHonoursTheRangeAndTheCopies()
{
    QFETCH(int, fromPage);
    QFETCH(int, toPage);
    QFETCH(int, copies);
    QFETCH(bool, collate);
    QFETCH(bool, reverse);
    QFETCH(QList<int>, printed);
    // Checked before any window is built, since every row reads the printed PDF back.
    if (QStandardPaths::findExecutable("pdftotext").isEmpty())
        QSKIP("pdftotext (poppler-utils) is not installed");
    ReportWindows windows;
    windows.preview.PreviewReport();
    windows.preview.findChild<QToolButton *>("B_Print")->click();
    auto *print = openDialog<QPrintDialog>(windows.preview);
    QVERIFY(print);
    QVERIFY(print->testOption(QAbstractPrintDialog::PrintPageRange));
    QVERIFY(print->testOption(QAbstractPrintDialog::PrintCollateCopies));
    // The dialog offers pages 1 to 2, the report's page count.
    QCOMPARE(print->minPage(), 1);
    QCOMPARE(print->maxPage(), 2);

    // What the printer dialog sets up; the printer is a PDF file here.
    QTemporaryDir dir;
    const QString fileName = dir.filePath("printed.pdf");
    QPrinter &printer = *print->printer();
    printer.setOutputFileName(fileName);
    // The range is set only for rows that give one. Otherwise the printer prints all pages.
    if (fromPage > 0) {
        printer.setPrintRange(QPrinter::PageRange);
        printer.setFromTo(fromPage, toPage);
    }
    printer.setCopyCount(copies);
    printer.setCollateCopies(collate);
    printer.setPageOrder(reverse ? QPrinter::LastPageFirst : QPrinter::FirstPageFirst);
    print->hide();
    // Hidden and accepted by hand, so the printer settings above reach the preview as if the
    // dialog had closed with OK.
    emit print->accepted();

    if (printed.isEmpty()) {
        // Nothing to print is said, and nothing is printed.
        QMessageBox *message = openDialog<QMessageBox>(windows.preview);
        QVERIFY(message);
        QCOMPARE(message->text(), "The pages chosen are not in the report: it ends with page 2.");
        message->accept();
        // Not even an empty file is written.
        QVERIFY(!QFileInfo::exists(fileName));
        return;
    }
    // Each sheet of the file, by the page number in its footer.
    QList<int> sheets;
    const QRegularExpression pageNumber("Page: +(\\d+)");
    // pdftotext ends each page with a form feed, and SkipEmptyParts drops the empty piece after
    // the last one.
    for (const QString &sheet : pdfText(fileName).split('\f', Qt::SkipEmptyParts)) {
        const QRegularExpressionMatch match = pageNumber.match(sheet);
        QVERIFY2(match.hasMatch(), qPrintable(sheet));
        sheets.append(match.captured(1).toInt());
    }
    // The order of the footers shows the copies, the collation and the page order together.
    QCOMPARE(sheets, printed);
}

QTEST_MAIN(TestReporting)
#include "tst_reporting.moc"
