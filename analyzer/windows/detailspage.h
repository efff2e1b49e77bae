#pragma once

#include <QWidget>

#include <optional>

class FocusHighlight;
class GridListTools;
class GridTableModel;
class ResultGridView;

namespace Ui {
class DetailsPage;
}

// The "Calls details" page of the main window: every call the last report
// counted, sorted by a click on a column caption, and a search for a phone
// number or extension in them.
class DetailsPage : public QWidget
{
    Q_OBJECT

public:
    explicit DetailsPage(QWidget *parent = nullptr);
    ~DetailsPage() override;

    ResultGridView *grid() const;
    // The details the grid shows; their sort state is the page's.
    void setModel(GridTableModel &details);
    // L_Details: the records the last run listed, none before its call pass
    // has ended.
    void setDetailsListed(std::optional<qsizetype> listed);
    // The page became the active one: the search field takes the focus.
    void focusSearchField();

    // The details row at which the search stands, counted from 1; 0 before
    // the first search.
    int SearchRow() const;

signals:
    // The collapse image of the title, tag 0, which folds the dashboard's
    // statistics, as designed.
    void collapseImageClicked(int tag);

protected:
    void changeEvent(QEvent *event) override;

private:
    void showCaption();

    Ui::DetailsPage *m_ui;
    FocusHighlight *m_focusHighlight;
    GridListTools *m_tools;
    std::optional<qsizetype> m_detailsListed;
};
