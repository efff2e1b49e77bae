#pragma once

#include "analysis/analysisresults.h"
#include "windows/foldablesection.h"

#include <QWidget>

#include <vector>

class PieChartControl;
class ResultGridView;

namespace Ui {
class CountriesPage;
}

// The "Calls by country" page of the main window: the outgoing and the
// incoming calls by country, each a foldable section with a grid of all its
// rows and a pie beside it.
class CountriesPage : public QWidget
{
    Q_OBJECT

public:
    explicit CountriesPage(QWidget *parent = nullptr);
    ~CountriesPage() override;

    // The grid of a table of this page and the pie beside it; null for a
    // grid of another page.
    ResultGridView *grid(ResultGrid grid) const;
    PieChartControl *pie(ResultGrid grid) const;

    // The grids take rows × 21 + 8 pixels; then each open section takes the
    // height its grid asks for.
    void fitToRows();

protected:
    void changeEvent(QEvent *event) override;

private:
    void createSections();

    Ui::CountriesPage *m_ui;
    std::vector<FoldableSection> m_sections;
};
