#pragma once

#include "analysis/analysisresults.h"
#include "windows/foldablesection.h"

#include <QWidget>

#include <optional>
#include <vector>

class PieChartControl;
class QFrame;
class ResultGridView;

namespace Ui {
class DashboardPage;
}

// The "Dashboard" page of the main window: two columns of foldable sections,
// the calls statistics and the top outgoing and incoming callers on the
// left, the outgoing calls by destination and the missed calls on the right,
// each a grid with, but for the missed calls, a pie below it.
class DashboardPage : public QWidget
{
    Q_OBJECT

public:
    explicit DashboardPage(QWidget *parent = nullptr);
    ~DashboardPage() override;

    // The grid of a table of this page and the pie below it; null for a
    // grid of another page, and for the pie of the missed calls.
    ResultGridView *grid(ResultGrid grid) const;
    PieChartControl *pie(ResultGrid grid) const;

    // L_Missed: the missed calls the last run listed, none before a run
    // has ended.
    void setMissedListed(std::optional<qsizetype> listed);
    // The follow-up line beside it: the missed callers of the last run,
    // returned and not; empty before a run has ended.
    void setFollowUpSummary(std::optional<FollowUpSummary> summary);

    // The statistics, the destinations and the top callers show all their
    // rows; then each open section takes the height its grid asks for.
    void fitToRows();
    // What the statistics' images do, and the collapse images of the other
    // pages: tag 1 opens the section, 0 folds it.
    void I_Stats_ExpandClick(int tag);
    // FormResize: the left column takes this width, the right one the rest.
    void setLeftColumnWidth(int width);

protected:
    void changeEvent(QEvent *event) override;

private:
    enum Section { Stats, TopOutgoing, TopIncoming, IntlCalls, Missed };

    void createSections();
    void fitGridHeights();
    // The pie below the grid shows every entry of its legend: ten callers
    // and "Others..." need more than the designed height leaves it.
    int topCallersHeight(ResultGrid topCallers, const QFrame &panel) const;
    void showMissedCaption();

    Ui::DashboardPage *m_ui;
    std::vector<FoldableSection> m_sections;
    std::optional<qsizetype> m_missedListed;
    std::optional<FollowUpSummary> m_followUp;
};
