#pragma once

#include <QObject>

class GridTableModel;

namespace Ui {
class TF_MainForm;
}

// The tools of the "Calls details" page: sorting the details by a click on
// a column caption, and finding a phone number or extension in them.
class DetailsPage : public QObject
{
    Q_OBJECT

public:
    // details: the model of HG_Details, whose sort state is the page's.
    DetailsPage(Ui::TF_MainForm &ui, GridTableModel &details, QObject *parent);

    // The details row at which the search stands, counted from 1; 0 before
    // the first search.
    int SearchRow() const { return m_searchRow; }

private:
    // The tags of the two search buttons.
    enum SearchTag { Find = 1, FindNext = 2 };

    void HG_DetailsFixedCellClick(int column);
    void B_SearchClick(int tag);

    Ui::TF_MainForm &m_ui;
    GridTableModel &m_details;
    int m_searchRow = 0;
};
