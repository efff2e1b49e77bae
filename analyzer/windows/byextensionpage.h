#pragma once

#include <QWidget>

class BarChartControl;
class FocusHighlight;
class GridListTools;
class GridTableModel;
class ResultGridView;

namespace Ui {
class ByExtensionPage;
}

// The "By extension" page of the main window: the calls of the last report
// desk by desk, sorted by a click on a column caption, with a search for an
// extension, above the bar chart of each desk's answer rate.
class ByExtensionPage : public QWidget
{
    Q_OBJECT

public:
    explicit ByExtensionPage(QWidget *parent = nullptr);
    ~ByExtensionPage() override;

    ResultGridView *grid() const;
    BarChartControl *chart() const;
    void setModel(GridTableModel &extensions);
    // The row at which the search stands, counted from 1.
    int searchRow() const;
    // The page became the active one: the search field takes the focus.
    void focusSearchField();

protected:
    void changeEvent(QEvent *event) override;

private:
    Ui::ByExtensionPage *m_ui;
    FocusHighlight *m_focusHighlight;
    GridListTools *m_tools;
};
