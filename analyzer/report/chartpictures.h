#pragma once

#include "analysis/chartseries.h"
#include "report/reportinput.h"

#include <QImage>
#include <QSizeF>
#include <QString>

// Pictures of the dashboard's charts for paper, drawn offscreen from their
// series by the same chart controls the windows show, at the size of their
// box on the page (in millimetres): the charts' texts keep their size in
// points, and the picture is fine enough to print. Never a grab of a
// visible widget, whose size and state are the window's.

// A pie of the dashboard, its slice labels translated as the chart of that
// component name (Chart_Stats, Chart_Intl_Calls, ...) shows them.
QImage pieChartPicture(const PieSeries &pie, const QString &chartName, const QSizeF &millimetres);
QImage barChartPicture(const ReportBarChart &chart, const QSizeF &millimetres);
