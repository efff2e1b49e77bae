/*
 * Preview window for a report: it composes a report from the chosen sections, shows it in a
 * ReportPageView, and drives zoom, page navigation, printing and export from its toolbar. The zoom
 * box's last entry means zoom to width and the one before it zoom to fit; both are worked out
 * again whenever the window is shown or the view is resized, and any other text is read as a
 * percentage. Printing runs on this thread under a wait cursor. Exports go through ReportExport,
 * with a window-modal progress dialog that can stop them, and the output buttons stay disabled
 * until the export ends.
 */
#include "reporting/tf_preview.h"

#include "components/messageboxes.h"
#include "report/reportlogo.h"
#include "reporting/tf_print_options.h"
#include "reporting/tf_report.h"
#include "shared/failure.h"
#include "ui_tf_preview.h"

#include <QAccessibleWidget>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPrintDialog>
#include <QProgressDialog>
#include <QStyle>

namespace {

constexpr qreal smallestZoom = 2;
constexpr qreal largestZoom = 2000;
constexpr int logoHeight = 28;
// An export that ends sooner shows no progress.
constexpr int exportProgressDelay = 500; // ms

// The zoom a typed or chosen text asks for: the whole number before its
// first space ("150 %"), or the whole text with or without a "%" behind it.
std::optional<int> zoomPercentOf(const QString &text)
{
    // For example, "150 %" gives "150" here and "150%" loses its "%" below, while "abc" fails
    // toInt and yields no value.
    QString number = text.section(QLatin1Char(' '), 0, 0);
    if (number.endsWith(QLatin1Char('%')))
        number.chop(1);
    bool isNumber = false;
    const int percent = number.toInt(&isNumber);
    return isNumber ? std::optional<int>(percent) : std::nullopt;
}

// A plain widget that is a window of its own would be presented to a screen
// reader as a pane of no role; the preview is a window, named by its title.
QAccessibleInterface *previewAccessible(const QString &className, QObject *object)
{
    // Qt's accessibility cache owns the interface.
    if (className == QLatin1String("TF_Preview") && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Window);
    return nullptr;
}

// Shows the wait cursor for its scope and restores it on leaving, also when a Failure is thrown
// out of that scope.
class WaitCursor
{
public:
    WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
    Q_DISABLE_COPY_MOVE(WaitCursor)
};

} // namespace

TF_Preview::TF_Preview(const TF_Report &report, const TF_Print_Options &options, QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_ui(new Ui::TF_Preview)
    , m_report(report)
    , m_options(options)
    , m_exportProgress(new QProgressDialog(this))
{
    // A function-local static installs the factory once per process, however many previews are
    // made.
    static const bool accessibleAsWindow = [] {
        QAccessible::installFactory(previewAccessible);
        return true;
    }();
    Q_UNUSED(accessibleAsWindow)
    m_ui->setupUi(this);
    setUpButtons();
    m_exportProgress->setWindowModality(Qt::WindowModal);
    m_exportProgress->setMinimumDuration(exportProgressDelay);
    m_exportProgress->setCancelButtonText(tr("Stop"));
    // reset() keeps the new dialog from showing itself after the delay before any export has
    // begun.
    m_exportProgress->reset();

    m_ui->QRPreview1->installEventFilter(this);
    connect(m_ui->QRPreview1, &ReportPageView::pageChanged, this, &TF_Preview::showPageNumber);
    connect(m_ui->B_Exit, &QToolButton::clicked, this, &TF_Preview::B_ExitClick);
    connect(m_ui->CB_Zoom, &QComboBox::currentTextChanged, this, &TF_Preview::CB_ZoomChange);
    connect(m_ui->B_First, &QToolButton::clicked, this, &TF_Preview::B_FirstClick);
    connect(m_ui->B_Prior, &QToolButton::clicked, this, &TF_Preview::B_PriorClick);
    connect(m_ui->B_Next, &QToolButton::clicked, this, &TF_Preview::B_NextClick);
    connect(m_ui->B_Last, &QToolButton::clicked, this, &TF_Preview::B_LastClick);
    connect(m_ui->B_Print, &QToolButton::clicked, this, &TF_Preview::B_PrintClick);
    connect(m_ui->B_Export_HTML, &QToolButton::clicked, this, &TF_Preview::B_Export_HTMLClick);
    connect(m_ui->B_Export_PDF, &QToolButton::clicked, this, &TF_Preview::B_Export_PDFClick);
    connect(m_ui->B_Export_Doc, &QToolButton::clicked, this, &TF_Preview::B_Export_DocClick);
    connect(m_exportProgress, &QProgressDialog::canceled, &m_export, &ReportExport::cancel);
    connect(&m_export, &ReportExport::progressChanged, this, &TF_Preview::showExportProgress);
    connect(&m_export, &ReportExport::finished, this, &TF_Preview::endExport);
    // A stopped export shows no message; only an error from the write is shown.
    connect(&m_export, &ReportExport::failed, this, [this](const QString &error, bool stopped) {
        endExport();
        if (!stopped)
            showError(error);
    });
    connect(&m_options, &TF_Print_Options::previewRequested, this, &TF_Preview::PreviewReport);
    // Empties the page label until a report is set.
    showPageNumber(0, 0);
}

TF_Preview::~TF_Preview()
{
    delete m_ui;
}

void TF_Preview::setUpButtons()
{
    const auto setIcon
        = [this](QToolButton *button, const QString &theme, QStyle::StandardPixmap fallback) {
              button->setIcon(QIcon::fromTheme(theme, style()->standardIcon(fallback)));
          };
    setIcon(m_ui->B_First, QStringLiteral("go-first"), QStyle::SP_MediaSkipBackward);
    setIcon(m_ui->B_Prior, QStringLiteral("go-previous"), QStyle::SP_ArrowLeft);
    setIcon(m_ui->B_Next, QStringLiteral("go-next"), QStyle::SP_ArrowRight);
    setIcon(m_ui->B_Last, QStringLiteral("go-last"), QStyle::SP_MediaSkipForward);
    // These name what they do beside their icon.
    m_ui->B_Print->setIcon(QIcon::fromTheme(QStringLiteral("document-print")));
    for (QToolButton *button :
         {m_ui->B_Print, m_ui->B_Export_HTML, m_ui->B_Export_PDF, m_ui->B_Export_Doc}) {
        if (button != m_ui->B_Print)
            setIcon(button, QStringLiteral("document-save-as"), QStyle::SP_DialogSaveButton);
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    }

    const qreal ratio = devicePixelRatioF();
    QPixmap logo = QPixmap::fromImage(
        reportLogo(QSize(qRound(logoHeight * 344 / 122.0 * ratio), qRound(logoHeight * ratio))));
    logo.setDevicePixelRatio(ratio);
    m_ui->I_Logo->setPixmap(logo);
}

std::shared_ptr<const ComposedReport> TF_Preview::generateReport() const
{
    return m_report.generate(m_options.sections());
}

void TF_Preview::PreviewReport()
{
    m_ui->QRPreview1->setReport(generateReport());
    if (!isVisible() && parentWidget()) {
        // The place it takes when restored: centred on the main window.
        QRect restored(QPoint(), size());
        restored.moveCenter(parentWidget()->window()->geometry().center());
        setGeometry(restored);
    }
    showMaximized();
    raise();
    activateWindow();
}

void TF_Preview::B_ExitClick()
{
    close();
}

void TF_Preview::CB_ZoomChange()
{
    QComboBox *zoom = m_ui->CB_Zoom;
    // When the edited text matches an entry ignoring case but is not the current entry's text,
    // that entry is selected. This lets the fit and width entries typed by hand take effect; the
    // blocker keeps the selection from re-entering this slot.
    if (zoom->currentText() != zoom->itemText(zoom->currentIndex())) {
        const int entry = zoom->findText(zoom->currentText(), Qt::MatchFixedString);
        if (entry >= 0) {
            const QSignalBlocker blocker(zoom);
            zoom->setCurrentIndex(entry);
        }
    }
    applyZoom();
}

void TF_Preview::applyZoom()
{
    const QComboBox *zoom = m_ui->CB_Zoom;
    ReportPageView *view = m_ui->QRPreview1;
    // Chosen means the edit text still equals the current entry's text, so a typed number never
    // counts as the width or fit entry.
    const bool chosen = zoom->currentText() == zoom->itemText(zoom->currentIndex());
    const int widthEntry = zoom->count() - 1;
    if (chosen && zoom->currentIndex() == widthEntry) {
        view->setZoom(view->widthZoom());
    } else if (chosen && zoom->currentIndex() == widthEntry - 1) {
        view->setZoom(view->fitZoom());
    } else if (const std::optional<int> percent = zoomPercentOf(zoom->currentText());
               percent && *percent >= smallestZoom && *percent <= largestZoom) {
        view->setZoom(*percent);
    }
}

void TF_Preview::B_FirstClick()
{
    m_ui->QRPreview1->setPageNumber(1);
}

void TF_Preview::B_PriorClick()
{
    // setPageNumber ignores 0 and numbers past the last page, so these buttons stop at the ends
    // without checks of their own.
    m_ui->QRPreview1->setPageNumber(m_ui->QRPreview1->pageNumber() - 1);
}

void TF_Preview::B_NextClick()
{
    m_ui->QRPreview1->setPageNumber(m_ui->QRPreview1->pageNumber() + 1);
}

void TF_Preview::B_LastClick()
{
    // With no report the count is 0, which setPageNumber ignores.
    m_ui->QRPreview1->setPageNumber(m_ui->QRPreview1->pageCount());
}

void TF_Preview::showPageNumber(int number, int count)
{
    m_ui->L_Page->setText(count > 0 ? tr("Page %1 of %2").arg(number).arg(count) : QString());
}

void TF_Preview::B_PrintClick()
{
    // The dialog is made once and reused; the settings it edits stay in m_printer between prints.
    if (!m_printDialog) {
        m_printDialog = new QPrintDialog(&m_printer, this);
        // The range and the copies chosen are printed (printReport).
        m_printDialog->setOptions(
            QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize
            | QAbstractPrintDialog::PrintPageRange | QAbstractPrintDialog::PrintCollateCopies);
        connect(m_printDialog, &QDialog::accepted, this, &TF_Preview::printReportNow);
    }
    // At least 1, so the range stays valid when no report is shown.
    m_printDialog->setMinMax(1, qMax(1, m_ui->QRPreview1->pageCount()));
    m_printDialog->open();
}

void TF_Preview::printReportNow()
{
    try {
        const WaitCursor wait;
        // The report is composed again from the current sections rather than taken from the view.
        printReport(*generateReport(), m_printer);
    } catch (const Failure &failure) {
        showError(failure.text());
    }
}

void TF_Preview::B_Export_HTMLClick()
{
    askExportFile(ReportFormat::Html, QStringLiteral("htm"),
                  tr("HTML File (.htm)") + QStringLiteral(" (*.htm)"));
}

void TF_Preview::B_Export_PDFClick()
{
    askExportFile(ReportFormat::Pdf, QStringLiteral("pdf"),
                  tr("PDF File (.pdf)") + QStringLiteral(" (*.pdf)"));
}

void TF_Preview::B_Export_DocClick()
{
    askExportFile(ReportFormat::RichText, QStringLiteral("Doc"),
                  tr("Word File (.doc)") + QStringLiteral(" (*.doc)"));
}

void TF_Preview::askExportFile(ReportFormat format, const QString &extension, const QString &filter)
{
    m_exportFormat = format;
    // A dialog of its own for each export, so that its file name starts
    // empty (a file dialog cannot be told to forget the name it holds); it
    // opens in the folder of the last export.
    delete SaveDialog1;
    SaveDialog1 = new QFileDialog(this, tr("Export report to a file"), m_exportFolder);
    SaveDialog1->setObjectName(QStringLiteral("SaveDialog1"));
    SaveDialog1->setAcceptMode(QFileDialog::AcceptSave);
    SaveDialog1->setFileMode(QFileDialog::AnyFile);
    SaveDialog1->setDefaultSuffix(extension);
    SaveDialog1->setNameFilter(filter);
    SaveDialog1->selectNameFilter(filter);
    // The next export deletes this dialog, which also drops this connection.
    connect(SaveDialog1, &QFileDialog::fileSelected, this, &TF_Preview::exportReport);
    SaveDialog1->open();
}

void TF_Preview::exportReport(const QString &fileName)
{
    // The folder is kept even if the export later fails or is stopped.
    m_exportFolder = QFileInfo(fileName).absolutePath();
    std::shared_ptr<const ComposedReport> report;
    {
        const WaitCursor wait;
        // Composing runs here on the window's thread under the wait cursor; only the file writing
        // goes to the export thread.
        report = generateReport();
    }
    setOutputEnabled(false);
    // Sets the label and range before the first progress signal arrives; setValue(0) starts the
    // dialog's timing, so it appears only for an export that outlasts exportProgressDelay.
    showExportProgress(0, report->pageCount());
    m_export.start(std::move(report), m_exportFormat, fileName);
}

void TF_Preview::showExportProgress(int pages, int pageCount)
{
    m_exportProgress->setLabelText(
        tr("Exporting the report: page %1 of %2").arg(pages).arg(pageCount));
    // The maximum is set first, so a value above the previous export's maximum is not rejected.
    m_exportProgress->setMaximum(pageCount);
    m_exportProgress->setValue(pages);
}

void TF_Preview::endExport()
{
    // reset() hides the dialog and rewinds it for the next export.
    m_exportProgress->reset();
    setOutputEnabled(true);
}

// One export or print at a time.
void TF_Preview::setOutputEnabled(bool enabled)
{
    for (QToolButton *button :
         {m_ui->B_Print, m_ui->B_Export_HTML, m_ui->B_Export_PDF, m_ui->B_Export_Doc})
        button->setEnabled(enabled);
}

// The program's general error display: the text of a failure that no window
// handles, after which the program goes on, under the application's title,
// which is the main window's caption.
void TF_Preview::showError(const QString &text)
{
    // Without a parent, the preview's own title is used.
    const QWidget *mainWindow = parentWidget() ? parentWidget()->window() : this;
    showErrorMessage(this, mainWindow->windowTitle(), text);
}

void TF_Preview::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Fit and width zooms depend on the view's size, which is settled once the window is shown.
    applyZoom();
    m_ui->QRPreview1->setFocus();
}

void TF_Preview::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        m_ui->retranslateUi(this);
        // The export dialog is made in code rather than by the form, so retranslateUi does not
        // reach its title.
        if (SaveDialog1)
            SaveDialog1->setWindowTitle(tr("Export report to a file"));
        // The page label is built with tr in code, so it is rebuilt for the new language.
        showPageNumber(m_ui->QRPreview1->pageNumber(), m_ui->QRPreview1->pageCount());
    }
    QWidget::changeEvent(event);
}

bool TF_Preview::eventFilter(QObject *watched, QEvent *event)
{
    // The view follows the window's size: "Zoom to fit" and "Zoom to width"
    // follow it too.
    if (watched == m_ui->QRPreview1 && event->type() == QEvent::Resize)
        applyZoom();
    return QWidget::eventFilter(watched, event);
}
