#pragma once

#include "analysis/chartseries.h"
#include "components/chartcontrol.h"
#include "components/translatedwords.h"

class QPieSeries;
class QPieSlice;

// A pie chart of the dashboard: one slice per entry, in its own colour or
// one the chart chooses, the labels in a legend beside it while there are
// no more than maxLegendEntries, and a tip with the label and value of the
// slice under the pointer.
class PieChartControl : public ChartControl
{
    Q_OBJECT

public:
    static constexpr qsizetype maxLegendEntries = 12;

    explicit PieChartControl(QWidget *parent = nullptr);

    // Which slice labels are words of the results, shown translated: the
    // statistics and destinations pies have only such labels, the top-caller
    // pies only their last ("Others..."), the country pies none.
    void setLabelWords(WordCells words);
    // Shows these slices in place of the ones before; an empty pie shows none.
    void setPie(const PieSeries &pie);
    const PieSeries &pie() const { return m_pie; }
    // The height at which the legend shows every entry whole, one below the
    // other; 0 when the pie shows no legend.
    int heightForLegend() const;

protected:
    void retranslate() override;
    // The legend writes in the control's font, which follows the window's.
    void changeEvent(QEvent *event) override;

private:
    void setLegendFont();
    void showSliceTip(QPieSlice *slice, bool hovering);

    QPieSeries *m_series;
    PieSeries m_pie;
    WordCells m_labelWords = WordCells::None;
};
