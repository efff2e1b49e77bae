#include "windows/tf_mainform.h"

#include "analysis/callsites.h"
#include "components/barchartcontrol.h"
#include "components/enterkey.h"
#include "components/focushighlight.h"
#include "components/gridtablemodel.h"
#include "components/interfacelanguage.h"
#include "components/messageboxes.h"
#include "components/piechartcontrol.h"
#include "components/reportsession.h"
#include "components/resultgridview.h"
#include "reporting/tf_preview.h"
#include "reporting/tf_print_options.h"
#include "reporting/tf_report.h"
#include "settings/currentparams.h"
#include "settings/tf_params.h"
#include "settings/tf_users.h"
#include "shared/datamod.h"
#include "shared/failure.h"
#include "windows/alertspage.h"
#include "windows/countriespage.h"
#include "windows/csvexportcommand.h"
#include "windows/dashboardpage.h"
#include "windows/detailspage.h"
#include "windows/drilldowns.h"
#include "windows/resultdisplay.h"
#include "windows/tf_aboutbox.h"
#include "windows/tf_calls.h"
#include "windows/tf_import.h"
#include "windows/tf_login.h"
#include "windows/topdurationpage.h"
#include "windows/windowplacement.h"

#include "ui_tf_mainform.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLocale>
#include <QLoggingCategory>
#include <QMenu>
#include <QRegularExpressionValidator>
#include <QWindow>

#include <algorithm>

Q_LOGGING_CATEGORY(lcMainForm, "pbxtally.analyzer.windows")

namespace {

// The progress bar counts in thousandths, whatever the number of records.
constexpr int progressSteps = 1000;

// The periods the date pickers offer. The calls of an office's exchange are
// of this century, and a period of a hundred years at most keeps a chart by
// day within 36,525 days; fixed bounds, not a span around today, so that a
// machine whose clock is wrong still reaches every real date.
const QDate earliestDate(2000, 1, 1);
const QDate latestDate(2099, 12, 31);

} // namespace

TF_MainForm::TF_MainForm(TF_DataMod &dataMod, InterfaceLanguage &language, CurrentParams &params,
                         QWidget *parent)
    : QMainWindow(parent)
    , m_ui(new Ui::TF_MainForm)
    , m_dataMod(dataMod)
    , m_language(language)
    , m_params(params)
{
    m_ui->setupUi(this);
    FormCreate();
    connectPages();
    connectCommands();
}

TF_MainForm::~TF_MainForm()
{
    // A run still going is cancelled before the grids it would fill go.
    delete m_session;
    delete m_ui;
}

void TF_MainForm::FormCreate()
{
    m_language.fillMenu(m_ui->Language1);
    m_loginPending = true;
    applyTitle();

    const QDate today = QDate::currentDate();
    for (QDateEdit *picker : {m_ui->E_Date_From, m_ui->E_Date_To}) {
        picker->setDateRange(earliestDate, latestDate);
        picker->setDate(today);
    }
    m_ui->PageControl1->setCurrentWidget(m_ui->TS_Dashboard);

    // The grids and charts in their design state: empty series, the row
    // titles of the statistics and destinations, the sort marker of the
    // details on Date and Time.
    m_results = new ResultDisplay({*m_ui->TS_Dashboard, *m_ui->TS_Country, *m_ui->TS_Top_Duration,
                                   *m_ui->TS_Details, *m_ui->TS_Follow_Up, *m_ui->TS_By_Extension,
                                   *m_ui->Chart_Days, *m_ui->Chart_Hours, *m_ui->L_Records},
                                  this);
    m_ui->TS_Details->setModel(m_results->model(ResultGrid::Details));
    m_ui->TS_Alerts->setDataModule(m_dataMod);
    fitSectionsToRows();

    m_session = new ReportSession(this);
    m_export = new CsvExportCommand(this,
                                    {m_results->model(ResultGrid::Missed),
                                     m_results->model(ResultGrid::Details),
                                     m_results->followUpModel(), m_results->byExtensionModel()},
                                    this);
    m_focusHighlight = new FocusHighlight(this);
    for (QWidget *field : std::initializer_list<QWidget *> {
             m_ui->E_User, m_ui->E_User_From, m_ui->E_User_To, m_ui->E_Date_From, m_ui->E_Date_To})
        m_focusHighlight->watch(field);
    connectFilterBar();
}

void TF_MainForm::connectPages()
{
    // The caption of the longest calls follows the Top_Duration parameter
    // as the parameters dialog leaves it.
    connect(&m_params, &CurrentParams::changed, this,
            [this] { m_ui->TS_Top_Duration->setTopDuration(m_params.params().Top_Duration); });

    // The collapse images of the other pages fold the statistics, as designed.
    DashboardPage *dashboard = m_ui->TS_Dashboard;
    for (QAbstractButton *image :
         {m_ui->I_Chart_Days_Collapse, m_ui->I_Chart_Hours_Collapse, m_ui->I_Help_Collapse}) {
        connect(image, &QAbstractButton::clicked, dashboard, [dashboard, image] {
            dashboard->I_Stats_ExpandClick(image->property("tag").toInt());
        });
    }
    connect(m_ui->TS_Top_Duration, &TopDurationPage::collapseImageClicked, dashboard,
            &DashboardPage::I_Stats_ExpandClick);
    connect(m_ui->TS_Details, &DetailsPage::collapseImageClicked, dashboard,
            &DashboardPage::I_Stats_ExpandClick);
    connect(m_ui->TS_Alerts, &AlertsPage::collapseImageClicked, dashboard,
            &DashboardPage::I_Stats_ExpandClick);
}

const GridTableModel &TF_MainForm::details() const
{
    return m_results->model(ResultGrid::Details);
}

void TF_MainForm::takeWindows(const MainFormWindows &windows)
{
    m_windows = windows;
    for (QWidget *nonModal : std::initializer_list<QWidget *> {m_windows.printOptions,
                                                               m_windows.preview, m_windows.import})
        m_nonModalWindows.append(nonModal);

    connect(m_ui->B_About, &QToolButton::clicked, m_windows.aboutBox, &QDialog::open);
    connect(m_ui->About1, &QAction::triggered, m_windows.aboutBox, &QDialog::open);
    connect(m_windows.params, &QDialog::finished, this, &TF_MainForm::paramsClosed);
    connect(m_windows.params, &TF_Params::gridFontSizeChosen, this, &TF_MainForm::SetGridFontSize);
    connect(m_ui->TS_Alerts, &AlertsPage::serviceCommand, m_windows.params,
            &TF_Params::SendServiceCommand);
    m_windows.report->setInputSource([this] { return reportInput(); });
    connect(m_windows.login, &QDialog::finished, this, &TF_MainForm::loginFinished);
    // Not every platform hands the focus back when a window closes.
    connect(m_windows.import, &QDialog::finished, this, &QWidget::activateWindow);

    m_drillDowns = new DrillDowns(*m_results, m_params, *m_windows.calls, this);
    connect(m_drillDowns, &DrillDowns::detailsPageWanted, this,
            [this] { m_ui->PageControl1->setCurrentWidget(m_ui->TS_Details); });
    attachPopupMenu();
}

void TF_MainForm::connectCommands()
{
    connect(m_ui->B_Exit, &QToolButton::clicked, this, &QWidget::close);
    connect(m_ui->Close1, &QAction::triggered, this, &QWidget::close);
    connect(m_ui->B_Params, &QToolButton::clicked, this, &TF_MainForm::B_ParamsClick);
    connect(m_ui->B_Params_Help, &QToolButton::clicked, this, &TF_MainForm::B_ParamsClick);
    connect(m_ui->Parameters1, &QAction::triggered, this, &TF_MainForm::B_ParamsClick);
    connect(m_ui->B_Users, &QToolButton::clicked, this, &TF_MainForm::B_UsersClick);
    connect(m_ui->Users1, &QAction::triggered, this, &TF_MainForm::B_UsersClick);
    connect(m_ui->B_Preview, &QToolButton::clicked, this, &TF_MainForm::B_PreviewClick);
    connect(m_ui->B_Preview_Help, &QToolButton::clicked, this, &TF_MainForm::B_PreviewClick);
    connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, &TF_MainForm::focusWindowChanged);

    connect(m_ui->B_Filter, &QToolButton::clicked, this, &TF_MainForm::B_FilterClick);
    connect(m_ui->B_Filter_Help, &QToolButton::clicked, this, &TF_MainForm::B_FilterClick);
    connect(m_ui->B_Cancel_Report, &QPushButton::clicked, this, &TF_MainForm::B_Cancel_ReportClick);
    connect(m_session, &ReportSession::progressChanged, this, &TF_MainForm::showProgress);
    connect(m_session, &ReportSession::finished, this, &TF_MainForm::takeResults);
    connect(m_session, &ReportSession::failed, this, &TF_MainForm::takeFailure);
    connect(m_results, &ResultDisplay::shown, this, &TF_MainForm::resultsShown);

    connect(m_ui->PageControl1, &QTabWidget::currentChanged, this,
            &TF_MainForm::PageControl1Change);
    connect(m_ui->B_Close_Help, &QPushButton::clicked, this, &TF_MainForm::B_Close_HelpClick);
    connect(m_ui->CB_Help, &QCheckBox::clicked, this, &TF_MainForm::CB_HelpClick);

    connect(m_ui->B_Import, &QToolButton::clicked, this, [this] {
        if (isAdmin())
            m_windows.import->StartImport();
    });
    connect(m_ui->B_Export_Details, &QToolButton::clicked, this,
            &TF_MainForm::B_Export_DetailsClick);
    connect(m_export, &CsvExportCommand::started, this,
            [this] { showWork(true, tr("Exporting the calls ...")); });
    connect(m_export, &CsvExportCommand::progressChanged, this, &TF_MainForm::showExportProgress);
    connect(m_export, &CsvExportCommand::ended, this, [this] { showWork(false, {}); });
    connect(m_ui->CopyCellContent1, &QAction::triggered, this, &TF_MainForm::CopyCellContent1Click);
}

void TF_MainForm::connectFilterBar()
{
    connect(m_ui->E_Date_From, &QDateEdit::dateChanged, this, &TF_MainForm::E_Date_FromChange);
    connect(m_ui->E_Date_To, &QDateEdit::dateChanged, this, &TF_MainForm::E_Date_ToChange);
    for (QRadioButton *choice : {m_ui->RB_All_Users, m_ui->RB_Single_User, m_ui->RB_Range_Users})
        connect(choice, &QRadioButton::clicked, this, &TF_MainForm::RB_All_UsersClick);

    // Wildcards exist only in the pattern list: a "%" typed there becomes
    // the "*" of the patterns; the range bounds refuse both.
    connect(m_ui->E_User, &QLineEdit::textEdited, this, &TF_MainForm::E_UserEdited);
    const QRegularExpression withoutWildcards(QStringLiteral("[^%*]*"));
    for (QLineEdit *bound : {m_ui->E_User_From, m_ui->E_User_To})
        bound->setValidator(new QRegularExpressionValidator(withoutWildcards, bound));
    for (QLineEdit *phones : {m_ui->E_User, m_ui->E_User_From, m_ui->E_User_To})
        new EnterKeyAction(phones, [this] { B_FilterClick(); });
}

void TF_MainForm::attachPopupMenu()
{
    m_popupMenu = new QMenu(this);
    m_popupMenu->setObjectName(QStringLiteral("PopupMenu1"));
    m_popupMenu->addAction(m_ui->CopyCellContent1);
    // The drill-down window is modal: its grid's menu opens over it, with the same entry.
    auto *callsMenu = new QMenu(m_windows.calls);
    callsMenu->addAction(m_ui->CopyCellContent1);
    std::vector<std::pair<ResultGridView *, QMenu *>> grids;
    for (const ResultGrid grid : dashboardGrids)
        grids.emplace_back(m_results->view(grid), m_popupMenu);
    grids.emplace_back(m_ui->TS_Follow_Up->grid(), m_popupMenu);
    grids.emplace_back(m_ui->TS_By_Extension->grid(), m_popupMenu);
    grids.emplace_back(m_windows.calls->callsGrid(), callsMenu);
    for (const auto &[view, menu] : grids) {
        view->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(view, &QWidget::customContextMenuRequested, this,
                [this, view, menu](QPoint position) {
                    m_popupGrid = view;
                    menu->popup(view->viewport()->mapToGlobal(position));
                });
    }
}

void TF_MainForm::CopyCellContent1Click()
{
    if (m_popupGrid)
        m_popupGrid->copySelectedCell();
}

void TF_MainForm::applyTitle()
{
    const QString title = tr("Holvex Call Ringledger for Avaya");
    setWindowTitle(title);
    m_ui->L_Help_Welcome->setText(tr("Welcome in %1").arg(title));
}

void TF_MainForm::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (m_shownBefore)
        return;
    m_shownBefore = true;
    // Once the window is on the screen, so that the login stands before it.
    QMetaObject::invokeMethod(this, &TF_MainForm::FormActivate, Qt::QueuedConnection);
}

void TF_MainForm::FormActivate()
{
    int fontSize = gridFontSize();
    try {
        WindowPlacement::apply(*this);
        fontSize = WindowPlacement::gridFontSize();
    } catch (const Failure &failure) {
        // The window keeps its place; the login below must still come.
        qCWarning(lcMainForm) << "Stored window placement ignored:" << failure.text();
    }
    SetGridFontSize(fontSize);

    const bool showHelp = m_params.params().Show_Help;
    m_ui->CB_Help->setChecked(showHelp);
    m_ui->PageControl1->setTabVisible(m_ui->PageControl1->indexOf(m_ui->TS_Help), showHelp);
    if (showHelp)
        m_ui->PageControl1->setCurrentWidget(m_ui->TS_Help);
    CheckLogin();
}

void TF_MainForm::CheckLogin()
{
    if (!m_loginPending)
        return;
    m_loginPending = false;
    m_windows.login->RunLogin();
}

void TF_MainForm::loginFinished()
{
    if (!m_windows.login->LoggedIn()) {
        close();
        return;
    }
    const bool admin = isAdmin();
    // Hidden is not enough: an accessibility client presses a hidden button.
    // Disabled controls take no press, and the commands ask the account too.
    for (QWidget *adminOnly : std::initializer_list<QWidget *> {
             m_ui->B_Params, m_ui->B_Users, m_ui->B_Import, m_ui->RB_All_Users,
             m_ui->RB_Single_User, m_ui->RB_Range_Users}) {
        adminOnly->setVisible(admin);
        adminOnly->setEnabled(admin);
    }
    m_ui->PageControl1->setTabVisible(m_ui->PageControl1->indexOf(m_ui->TS_Alerts), admin);
    m_ui->TS_Alerts->setEnabled(admin);
    // The other ways into the parameters and the users follow the buttons,
    // so that a limited account cannot reach them either.
    m_ui->Parameters1->setVisible(admin);
    m_ui->Users1->setVisible(admin);
    m_ui->B_Params_Help->setEnabled(admin);
    showSites();
    if (admin)
        return;
    showAccountPhones();
    m_ui->E_User->setEnabled(false);
}

bool TF_MainForm::isAdmin() const
{
    return m_windows.login && m_windows.login->LoggedIn() && m_windows.login->IsAdmin();
}

void TF_MainForm::showAccountPhones()
{
    m_ui->RB_Single_User->setChecked(true);
    RB_All_UsersClick();
    m_ui->E_User->setText(m_windows.login->UserPhones());
}

void TF_MainForm::B_PreviewClick()
{
    m_windows.printOptions->show();
    m_windows.printOptions->raise();
    m_windows.printOptions->activateWindow();
}

ReportInput TF_MainForm::reportInput() const
{
    ReportInput input;
    input.dateFrom = m_ui->E_Date_From->date();
    input.dateTo = m_ui->E_Date_To->date();
    const ReportFilter filter = reportFilter();
    input.site = filter.site;
    input.phones = filter.phonePatterns;
    const auto shown = [this](ResultGrid grid) { return m_results->model(grid).table(); };
    input.HG_Stats = shown(ResultGrid::Stats);
    input.HG_Intl_Calls = shown(ResultGrid::IntlCalls);
    input.HG_Intl_Outgoing_Countries = shown(ResultGrid::IntlOutgoingCountries);
    input.HG_Intl_Incoming_Countries = shown(ResultGrid::IntlIncomingCountries);
    input.HG_Top_Outgoing_Callers = shown(ResultGrid::TopOutgoingCallers);
    input.HG_Missed = shown(ResultGrid::Missed);
    input.HG_Top_Duration = shown(ResultGrid::TopDuration);
    input.HG_Details = shown(ResultGrid::Details);
    input.HG_Follow_Up = m_results->followUpModel().table();
    input.HG_By_Extension = m_results->byExtensionModel().table();
    input.Chart_Stats = m_results->pie(ResultGrid::Stats)->pie();
    input.Chart_Intl_Calls = m_results->pie(ResultGrid::IntlCalls)->pie();
    input.Chart_Days = {m_ui->Chart_Days->barChart(), m_ui->Chart_Days->shownSeries()};
    input.Chart_Hours = {m_ui->Chart_Hours->barChart(), m_ui->Chart_Hours->shownSeries()};
    return input;
}

ReportFilter TF_MainForm::reportFilter() const
{
    ReportFilter filter;
    filter.dateFrom = m_ui->E_Date_From->date();
    filter.dateTo = m_ui->E_Date_To->date();
    filter.site = m_ui->CB_Site->currentData().toString();
    filter.incoming = m_ui->CB_In->isChecked();
    filter.outgoing = m_ui->CB_Out->isChecked();
    filter.internal = m_ui->CB_Internal->isChecked();
    filter.phones = m_ui->RB_Single_User->isChecked() ? PhoneSelection::Single
        : m_ui->RB_Range_Users->isChecked()           ? PhoneSelection::Range
                                                      : PhoneSelection::All;
    filter.phonePatterns = m_ui->E_User->text();
    filter.phoneFrom = m_ui->E_User_From->text();
    filter.phoneTo = m_ui->E_User_To->text();
    filter.stackChart = m_ui->CB_Stack_Chart->isChecked();
    filter.cumulativeHours = m_ui->CB_Cumul_Chart_Hour->isChecked();
    if (!isAdmin()) {
        // A limited account sees its own phones, whatever the phone controls
        // hold: an accessibility client writes into a disabled field and
        // presses hidden buttons. Before a login that is no phone at all.
        filter.phones = PhoneSelection::Single;
        filter.phonePatterns = cleanedPhoneText(m_windows.login->UserPhones());
        filter.phoneFrom.clear();
        filter.phoneTo.clear();
    }
    return filter;
}

void TF_MainForm::B_FilterClick()
{
    if (m_session->isRunning())
        return;
    if (m_ui->PageControl1->currentWidget() == m_ui->TS_Help)
        m_ui->PageControl1->setCurrentWidget(m_ui->TS_Dashboard);
    m_ui->PageControl1->setFocus();
    // The window shows the phones the report runs on.
    if (!isAdmin())
        showAccountPhones();
    for (QLineEdit *phones : {m_ui->E_User, m_ui->E_User_From, m_ui->E_User_To})
        phones->setText(cleanedPhoneText(phones->text()));

    m_session->start(reportFilter(), m_params.analysisSettings(), m_dataMod.callLogAddress());
    setReportRunning(true);
}

void TF_MainForm::setReportRunning(bool running)
{
    showWork(running, running ? tr("Calculating the report ...") : QString());
    if (!running)
        emit reportEnded();
}

void TF_MainForm::showWork(bool running, const QString &text)
{
    // A report and an export share the status line: the filter bar, which
    // starts both, waits while one runs.
    m_ui->P_Filter->setEnabled(!running);
    m_ui->B_Filter_Help->setEnabled(!running);
    m_ui->L_Progress->setText(text);
    m_ui->ProgressBar_Report->setRange(0, 0);
    for (QWidget *progress : std::initializer_list<QWidget *> {
             m_ui->L_Progress, m_ui->ProgressBar_Report, m_ui->B_Cancel_Report})
        progress->setVisible(running);
}

void TF_MainForm::B_Cancel_ReportClick()
{
    if (m_export->isRunning())
        m_export->cancel();
    else
        m_session->cancel();
}

void TF_MainForm::showProgress(qint64 counted, qint64 total)
{
    const QLocale locale;
    showWorkDone(
        tr("Calls counted: %1 of %2").arg(locale.toString(counted), locale.toString(total)),
        counted, total);
}

void TF_MainForm::showExportProgress(qint64 rows, qint64 total)
{
    const QLocale locale;
    showWorkDone(tr("Rows written: %1 of %2").arg(locale.toString(rows), locale.toString(total)),
                 rows, total);
}

void TF_MainForm::showWorkDone(const QString &text, qint64 done, qint64 total)
{
    m_ui->L_Progress->setText(text);
    m_ui->ProgressBar_Report->setRange(0, progressSteps);
    m_ui->ProgressBar_Report->setValue(total > 0 ? int(done * progressSteps / total) : 0);
}

void TF_MainForm::takeResults(std::shared_ptr<AnalysisResults> results)
{
    // A cancelled run leaves the results of the run before on show.
    if (results->cancelled)
        setReportRunning(false);
    else
        m_results->show(std::move(results));
}

void TF_MainForm::takeFailure(const QString &error, std::shared_ptr<AnalysisResults> partial)
{
    showErrorMessage(this, tr("Calculate Report"), error);
    // What the run computed before it failed is shown, the lists it had not
    // finished hidden.
    if (partial)
        m_results->show(std::move(partial));
    else
        setReportRunning(false);
}

void TF_MainForm::resultsShown()
{
    fitSectionsToRows();
    setReportRunning(false);
    // A collector of a new site may have stored its first calls meanwhile.
    showSites();
}

void TF_MainForm::showSites()
{
    QStringList sites;
    try {
        sites = callLogSites(m_dataMod.Conn_Logs());
    } catch (const Failure &failure) {
        // The report names a failing call log; the choice only waits for it.
        qCWarning(lcMainForm).noquote() << failure.text();
    }
    // The first entry, "All sites", comes from the form and is retranslated
    // with it; the others are the named sites, chosen by their name. The
    // calls of an unnamed site (stored before sites were named) count in
    // "All sites".
    const QString chosen = m_ui->CB_Site->currentData().toString();
    while (m_ui->CB_Site->count() > 1)
        m_ui->CB_Site->removeItem(1);
    for (const QString &site : std::as_const(sites)) {
        if (!site.isEmpty())
            m_ui->CB_Site->addItem(site, site);
    }
    m_ui->CB_Site->setCurrentIndex(std::max(0, m_ui->CB_Site->findData(chosen)));
    m_ui->P_Site->setVisible(sites.size() > 1);
}

void TF_MainForm::SetGridFontSize(int pointSize)
{
    QFont pages = m_ui->P_Pages->font();
    pages.setPointSize(pointSize);
    m_ui->P_Pages->setFont(pages);
    for (const ResultGrid grid : dashboardGrids)
        m_results->view(grid)->setGridFontSize(pointSize);
    m_ui->TS_Alerts->setGridFontSize(pointSize);
    fitSectionsToRows();
}

void TF_MainForm::fitSectionsToRows()
{
    m_ui->TS_Dashboard->fitToRows();
    m_ui->TS_Country->fitToRows();
}

int TF_MainForm::gridFontSize() const
{
    return m_results->view(ResultGrid::Stats)->gridFontSize();
}

void TF_MainForm::RB_All_UsersClick()
{
    m_ui->P_Single->hide();
    m_ui->P_Range->hide();
    if (m_ui->RB_Single_User->isChecked()) {
        m_ui->P_Single->show();
        m_ui->E_User->setFocus();
    } else if (m_ui->RB_Range_Users->isChecked()) {
        m_ui->P_Range->show();
        m_ui->E_User_From->setFocus();
    }
}

void TF_MainForm::E_Date_FromChange(QDate date)
{
    if (date > m_ui->E_Date_To->date())
        m_ui->E_Date_To->setDate(date);
}

void TF_MainForm::E_Date_ToChange(QDate date)
{
    if (date < m_ui->E_Date_From->date())
        m_ui->E_Date_From->setDate(date);
}

void TF_MainForm::E_UserEdited(const QString &text)
{
    if (!text.contains(QLatin1Char('%')))
        return;
    const int cursor = m_ui->E_User->cursorPosition();
    QString patterns = text;
    m_ui->E_User->setText(patterns.replace(QLatin1Char('%'), QLatin1Char('*')));
    m_ui->E_User->setCursorPosition(cursor);
}

void TF_MainForm::PageControl1Change(int index)
{
    const QWidget *page = m_ui->PageControl1->widget(index);
    if (page == m_ui->TS_Details)
        m_ui->TS_Details->focusSearchField();
    else if (page == m_ui->TS_Follow_Up)
        m_ui->TS_Follow_Up->focusSearchField();
    else if (page == m_ui->TS_By_Extension)
        m_ui->TS_By_Extension->focusSearchField();
    else if (page == m_ui->TS_Alerts && isAdmin())
        m_ui->TS_Alerts->LoadAlerts();
}

void TF_MainForm::B_Export_DetailsClick()
{
    const QWidget *page = m_ui->PageControl1->currentWidget();
    using Source = CsvExportCommand::Source;
    m_export->exportGrid(page == m_ui->TS_Dashboard          ? Source::MissedCalls
                             : page == m_ui->TS_Details      ? Source::Details
                             : page == m_ui->TS_Follow_Up    ? Source::FollowUp
                             : page == m_ui->TS_By_Extension ? Source::ByExtension
                                                             : Source::None);
}

void TF_MainForm::focusWindowChanged(QWindow *focus)
{
    // Coming back from a window that is not modal (print options, preview,
    // import), by closing it or by a click here, activates the main window
    // again; coming back from a modal window does not. A moment without a
    // focus window on the way does not count.
    if (!focus)
        return;
    const QWindow *previous = m_focusWindow;
    m_focusWindow = focus;
    if (previous && focus == windowHandle()
        && std::any_of(m_nonModalWindows.cbegin(), m_nonModalWindows.cend(),
                       [previous](const QPointer<QWidget> &window) {
                           return window && previous == window->windowHandle();
                       }))
        FormActivate();
}

void TF_MainForm::B_Close_HelpClick()
{
    m_ui->PageControl1->setTabVisible(m_ui->PageControl1->indexOf(m_ui->TS_Help), false);
    m_ui->PageControl1->setCurrentWidget(m_ui->TS_Dashboard);
}

void TF_MainForm::CB_HelpClick(bool checked)
{
    m_windows.params->setShowHelp(checked);
    m_windows.params->SaveShowHelp();
}

void TF_MainForm::B_ParamsClick()
{
    if (!isAdmin())
        return;
    m_windows.params->setMainGridFontSize(gridFontSize());
    m_windows.params->open();
}

void TF_MainForm::paramsClosed()
{
    // The call log may be another one now (LogPath).
    showSites();
    const bool showHelp = m_params.params().Show_Help;
    m_ui->PageControl1->setTabVisible(m_ui->PageControl1->indexOf(m_ui->TS_Help), showHelp);
    // The help page's box shows what the dialog holds, without storing it again.
    m_ui->CB_Help->setChecked(showHelp);
}

void TF_MainForm::B_UsersClick()
{
    if (!isAdmin())
        return;
    m_windows.users->setGridFontSize(gridFontSize());
    m_windows.users->open();
}

void TF_MainForm::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        m_ui->retranslateUi(this);
        applyTitle();
        m_results->retranslate();
        if (m_session->isRunning())
            m_ui->L_Progress->setText(tr("Calculating the report ..."));
        else if (m_export->isRunning())
            m_ui->L_Progress->setText(tr("Exporting the calls ..."));
    }
    QMainWindow::changeEvent(event);
}

void TF_MainForm::closeEvent(QCloseEvent *event)
{
    WindowPlacement::store(*this, gridFontSize());
    QMainWindow::closeEvent(event);
}

void TF_MainForm::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    // FormResize: the left column takes half the width, the right one the rest.
    m_ui->TS_Dashboard->setLeftColumnWidth(width() / 2);
}
