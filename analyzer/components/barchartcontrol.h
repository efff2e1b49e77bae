#pragma once

#include "analysis/chartseries.h"
#include "components/chartcontrol.h"

#include <QGraphicsSimpleTextItem>
#include <QList>

#include <memory>
#include <vector>

class QAbstractBarSeries;
class QBarSet;
class QValueAxis;

// A bar chart of the day or hour counts: one bar series per call direction
// in its colour, stacked or side by side, without value marks; the points'
// labels written vertically below the bars (as many as fit without
// overlapping); a legend below whose entries hide and show their series;
// a tip with the label and value of the bar under the pointer.
class BarChartControl : public ChartControl
{
    Q_OBJECT

public:
    explicit BarChartControl(QWidget *parent = nullptr);
    ~BarChartControl() override;

    // Shows the series of a chart in place of the ones before.
    void setBarChart(BarChart bars);
    const BarChart &barChart() const { return m_bars; }
    // Hides or shows the bars of a series, as a click on its legend entry
    // does; the entry stays, greyed while its series is hidden.
    void setSeriesShown(int series, bool shown);
    bool isSeriesShown(int series) const { return m_shown.value(series, false); }
    const QList<bool> &shownSeries() const { return m_shown; }

protected:
    void retranslate() override;

private:
    void showBarTip(bool hovering, int index, QBarSet *set);
    void fillBarSet(int series);
    void fitValueAxis();
    void reserveLabelSpace();
    void placeLabelsAndLegend();
    qsizetype pointCount() const;

    QValueAxis *m_axisX;
    QValueAxis *m_axisY;
    QAbstractBarSeries *m_series = nullptr;
    BarChart m_bars;
    QList<bool> m_shown;
    std::vector<std::unique_ptr<QGraphicsSimpleTextItem>> m_labels;
    qreal m_labelSpace = 0;
    qreal m_legendHeight = 0;
};
