#pragma once

#include "analysis/followup.h"

#include <QWidget>

#include <optional>

class FocusHighlight;
class GridListTools;
class GridTableModel;
class ResultGridView;

namespace Ui {
class FollowUpPage;
}

// The "Follow-up" page of the main window: the missed callers of the last
// report, those still waiting for a call first, then those called back,
// sorted by a click on a column caption, with a search for a number.
class FollowUpPage : public QWidget
{
    Q_OBJECT

public:
    explicit FollowUpPage(QWidget *parent = nullptr);
    ~FollowUpPage() override;

    ResultGridView *grid() const;
    void setModel(GridTableModel &followUps);
    // The figures of the caption; none before a run has ended.
    void setSummary(std::optional<FollowUpSummary> summary);
    // The row at which the search stands, counted from 1.
    int searchRow() const;
    // The page became the active one: the search field takes the focus.
    void focusSearchField();

protected:
    void changeEvent(QEvent *event) override;

private:
    void showCaption();

    Ui::FollowUpPage *m_ui;
    FocusHighlight *m_focusHighlight;
    GridListTools *m_tools;
    std::optional<FollowUpSummary> m_summary;
};
