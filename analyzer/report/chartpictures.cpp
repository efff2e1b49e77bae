/*
 * Each picture comes from a new control that is set up, given its series and rendered into an
 * image at 300 dpi for the given size in millimetres.
 */
#include "report/chartpictures.h"

#include "components/barchartcontrol.h"
#include "components/piechartcontrol.h"
#include "components/resultviewsetup.h"

namespace {

// Fine enough for print, coarse enough that a report file stays small.
constexpr qreal pictureDpi = 300;

} // namespace

QImage pieChartPicture(const PieSeries &pie, const QString &chartName, const QSizeF &millimetres)
{
    PieChartControl control;
    setUpResultPie(control, chartName);
    control.setPie(pie);
    return control.paperPicture(millimetres, pictureDpi);
}

QImage barChartPicture(const ReportBarChart &chart, const QSizeF &millimetres)
{
    BarChartControl control;
    control.setBarChart(chart.bars);
    // chart.shown holds one flag per series index. Any series beyond its size is left as the
    // control has it.
    for (qsizetype series = 0; series < chart.shown.size(); ++series)
        control.setSeriesShown(int(series), chart.shown[series]);
    return control.paperPicture(millimetres, pictureDpi);
}
