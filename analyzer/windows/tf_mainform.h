#pragma once

#include "analysis/analysisresults.h"
#include "analysis/reportfilter.h"

#include <QList>
#include <QMainWindow>
#include <QPointer>

#include <memory>

class CsvExportCommand;
class CurrentParams;
class DrillDowns;
class FocusHighlight;
class GridTableModel;
class InterfaceLanguage;
class QMenu;
class QWindow;
class ReportSession;
struct ReportInput;
class ResultDisplay;
class ResultGridView;
class TF_AboutBox;
class TF_Calls;
class TF_DataMod;
class TF_Import;
class TF_Login;
class TF_Params;
class TF_Preview;
class TF_Print_Options;
class TF_Report;
class TF_Users;

namespace Ui {
class TF_MainForm;
}

// The windows the main window opens. The program creates them after the
// main window, on it, and hands them over.
struct MainFormWindows
{
    TF_AboutBox *aboutBox = nullptr;
    TF_Params *params = nullptr;
    TF_Report *report = nullptr;
    TF_Preview *preview = nullptr;
    TF_Calls *calls = nullptr;
    TF_Print_Options *printOptions = nullptr;
    TF_Users *users = nullptr;
    TF_Login *login = nullptr;
    TF_Import *import = nullptr;
};

// The analyzer's main window: the filter bar, the pages of the dashboard and
// the other results, the commands of the toolbar and the menu, and the login
// on the first activation. A report runs on a thread of its own; the window
// stays responsive and shows the results when the run has ended.
class TF_MainForm : public QMainWindow
{
    Q_OBJECT

public:
    // params: the current parameters, which a report run and the caption of
    // the longest calls read.
    TF_MainForm(TF_DataMod &dataMod, InterfaceLanguage &language, CurrentParams &params,
                QWidget *parent = nullptr);
    ~TF_MainForm() override;

    // The rows of the details grid, which the drill-down window lists.
    const GridTableModel &details() const;
    // Makes the commands open these windows. Once, before the window is shown.
    void takeWindows(const MainFormWindows &windows);

    // Gives the page area and every result grid this text size in points:
    // 8 ("Normal") or 11 ("Big").
    void SetGridFontSize(int pointSize);

    // The report filter as the filter bar stands; for a limited account the
    // phones are the account's own, whatever the phone controls hold.
    ReportFilter reportFilter() const;

signals:
    // A report run has ended and its results are shown, or it was cancelled
    // or failed; the filter bar takes input again.
    void reportEnded();

protected:
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void FormCreate();
    void connectPages();
    void connectCommands();
    void connectFilterBar();
    void attachPopupMenu();
    void applyTitle();

    void FormActivate();
    void CheckLogin();
    void loginFinished();
    // An administrator is logged in; a limited account, or none yet, is not.
    bool isAdmin() const;
    // Selects the limited account's own phones in the filter bar.
    void showAccountPhones();

    void B_FilterClick();
    void takeResults(std::shared_ptr<AnalysisResults> results);
    void takeFailure(const QString &error, std::shared_ptr<AnalysisResults> partial);
    void resultsShown();
    // Fills the site choice from the call log and shows it when the log
    // holds the calls of more than one site; the chosen site stays chosen
    // while the log holds it.
    void showSites();
    void showProgress(qint64 counted, qint64 total);
    void setReportRunning(bool running);
    void showWork(bool running, const QString &text);
    void B_Cancel_ReportClick();
    void B_Export_DetailsClick();
    void showExportProgress(qint64 rows, qint64 total);
    void showWorkDone(const QString &text, qint64 done, qint64 total);
    void CopyCellContent1Click();

    void RB_All_UsersClick();
    void E_Date_FromChange(QDate date);
    void E_Date_ToChange(QDate date);
    void E_UserEdited(const QString &text);
    void fitSectionsToRows();
    void PageControl1Change(int index);
    void B_Close_HelpClick();
    void CB_HelpClick(bool checked);
    void B_ParamsClick();
    void paramsClosed();
    void B_UsersClick();
    void B_PreviewClick();
    // What the report prints: the filter bar, the grids as they are sorted,
    // the charts.
    ReportInput reportInput() const;
    // The activation runs again when the focus comes back from the print
    // options, the preview or the import window, which are not modal.
    void focusWindowChanged(QWindow *focus);
    int gridFontSize() const;

    Ui::TF_MainForm *m_ui;
    TF_DataMod &m_dataMod;
    InterfaceLanguage &m_language;
    CurrentParams &m_params;
    ResultDisplay *m_results = nullptr;
    ReportSession *m_session = nullptr;
    FocusHighlight *m_focusHighlight = nullptr;
    CsvExportCommand *m_export = nullptr;
    QMenu *m_popupMenu = nullptr;
    // The grid on which the pop-up menu was opened last.
    QPointer<ResultGridView> m_popupGrid;
    // The last window of the program that held the focus.
    QPointer<QWindow> m_focusWindow;
    bool m_loginPending = true;
    bool m_shownBefore = false;

    MainFormWindows m_windows;
    // The windows that are not modal, coming back from which activates this
    // one; they may go before it.
    QList<QPointer<QWidget>> m_nonModalWindows;
    DrillDowns *m_drillDowns = nullptr;
};
