#include "components/barchartcontrol.h"

#include "components/chartadapters.h"

#include <QAbstractBarSeries>
#include <QBarSet>
#include <QChart>
#include <QFontMetricsF>
#include <QLegend>
#include <QLegendMarker>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

namespace {

// Room around the point labels.
constexpr qreal labelGap = 4;
// The longest a bar's label runs below the plot: a longer one (an extension's
// name) is cut short, and the bar's tip shows it whole, so that the labels
// never take the plot's height.
constexpr qreal maxLabelWidth = 110;
// Alpha of the legend entry of a hidden series.
constexpr int hiddenAlpha = 60;

// Shows every step-th label, the smallest step whose labels do not overlap.
// The steps divide or are multiples of a day's 24 hours, so that a chart of
// the hours of many days labels whole days.
qsizetype labelStep(qreal pitch, qreal labelThickness)
{
    static constexpr qsizetype steps[] = {1, 2, 3, 4, 6, 12, 24, 48, 72, 168, 336, 672};
    for (const qsizetype step : steps) {
        if (qreal(step) * pitch >= labelThickness * 1.25)
            return step;
    }
    qsizetype step = steps[std::size(steps) - 1];
    while (qreal(step) * pitch < labelThickness * 1.25)
        step *= 2;
    return step;
}

} // namespace

BarChartControl::BarChartControl(QWidget *parent)
    : ChartControl(parent)
    , m_axisX(new QValueAxis(chart()))
    , m_axisY(new QValueAxis(chart()))
{
    // The x axis only places the bars; the labels are drawn below it, since
    // labels may repeat (the hours of every day) and must thin out.
    m_axisX->setLabelsVisible(false);
    m_axisX->setGridLineVisible(false);
    m_axisX->setTickCount(2);
    m_axisY->setLabelFormat(QStringLiteral("%.0f"));
    chart()->addAxis(m_axisX, Qt::AlignBottom);
    chart()->addAxis(m_axisY, Qt::AlignLeft);

    QLegend *legend = chart()->legend();
    legend->setAlignment(Qt::AlignBottom);
    legend->detachFromChart();
    connect(chart(), &QChart::plotAreaChanged, this, &BarChartControl::placeLabelsAndLegend);
    setBarChart({});
}

BarChartControl::~BarChartControl() = default;

qsizetype BarChartControl::pointCount() const
{
    return m_bars.series.isEmpty() ? 0 : m_bars.series.constFirst().points.size();
}

void BarChartControl::setBarChart(BarChart bars)
{
    m_bars = std::move(bars);
    m_labels.clear();
    chart()->removeAllSeries();
    m_shown = QList<bool>(m_bars.series.size(), true);

    std::unique_ptr<QAbstractBarSeries> series = createBarSeries(m_bars);
    m_series = series.get();
    chart()->addSeries(series.release());
    m_series->attachAxis(m_axisX);
    m_series->attachAxis(m_axisY);
    connect(m_series, &QAbstractBarSeries::hovered, this, &BarChartControl::showBarTip);
    const QList<QLegendMarker *> markers = chart()->legend()->markers(m_series);
    for (qsizetype index = 0; index < markers.size(); ++index) {
        connect(markers[index], &QLegendMarker::clicked, this,
                [this, index] { setSeriesShown(int(index), !isSeriesShown(int(index))); });
    }

    m_axisX->setRange(-0.5, qreal(pointCount()) - 0.5);
    fitValueAxis();
    reserveLabelSpace();
    placeLabelsAndLegend();
}

void BarChartControl::setSeriesShown(int series, bool shown)
{
    if (series < 0 || series >= m_shown.size() || m_shown[series] == shown)
        return;
    m_shown[series] = shown;
    fillBarSet(series);
    fitValueAxis();

    QLegendMarker *marker = chart()->legend()->markers(m_series).value(series);
    if (!marker)
        return;
    QColor colour = seriesColour(m_bars.series[series].colour);
    if (!shown)
        colour.setAlpha(hiddenAlpha);
    marker->setBrush(colour);
    marker->setPen(QPen(colour));
    marker->setLabelBrush(shown ? chart()->legend()->labelBrush() : QBrush(Qt::gray));
}

void BarChartControl::fillBarSet(int series)
{
    // A hidden series keeps its place and its legend entry with bars of no
    // height, so that stacked bars close up.
    QBarSet *set = m_series->barSets().value(series);
    if (!set)
        return;
    QList<qreal> values;
    values.reserve(pointCount());
    for (const BarPoint &point : m_bars.series[series].points)
        values.append(m_shown[series] ? qreal(point.y) : 0);
    set->remove(0, set->count());
    set->append(values);
}

void BarChartControl::fitValueAxis()
{
    qint64 highest = 0;
    for (qsizetype point = 0; point < pointCount(); ++point) {
        qint64 stack = 0;
        for (qsizetype series = 0; series < m_bars.series.size(); ++series) {
            if (!m_shown[series])
                continue;
            const qint64 value = m_bars.series[series].points.value(point).y;
            stack = m_bars.stacked ? stack + value : std::max(stack, value);
        }
        highest = std::max(highest, stack);
    }
    // Nice steps for about five ticks, whatever the chart before asked for.
    // Counts are whole numbers: a step below one would label two ticks
    // alike ("0 1 1 2 2"), so a small chart has one tick per count.
    m_axisY->setTickCount(5);
    m_axisY->setRange(0, qreal(std::max<qint64>(highest, 1)));
    m_axisY->applyNiceNumbers();
    if (m_axisY->max() < m_axisY->tickCount() - 1)
        m_axisY->setTickCount(qRound(m_axisY->max()) + 1);
}

void BarChartControl::reserveLabelSpace()
{
    const QFontMetricsF metrics(m_axisX->labelsFont());
    qreal longest = 0;
    if (!m_bars.series.isEmpty()) {
        for (const BarPoint &point : m_bars.series.constFirst().points)
            longest = std::max(longest, metrics.horizontalAdvance(point.label));
    }
    longest = std::min(longest, maxLabelWidth);
    m_labelSpace = longest + 2 * labelGap;
    QLegend *legend = chart()->legend();
    const qreal legendText = QFontMetricsF(legend->font()).height();
    m_legendHeight = std::max(legend->effectiveSizeHint(Qt::PreferredSize).height(),
                              legendText + 4 * labelGap);
    QMargins margins = chart()->margins();
    margins.setBottom(int(std::ceil(m_labelSpace + m_legendHeight)));
    chart()->setMargins(margins);
}

void BarChartControl::placeLabelsAndLegend()
{
    const QRectF plot = chart()->plotArea();
    const QRectF whole = chart()->rect();
    QLegend *legend = chart()->legend();
    legend->setGeometry(
        QRectF(whole.left(), plot.bottom() + m_labelSpace, whole.width(), m_legendHeight));
    legend->update();

    m_labels.clear();
    const qsizetype count = pointCount();
    if (count == 0 || plot.width() <= 0)
        return;
    const QFont font = m_axisX->labelsFont();
    const QFontMetricsF metrics(font);
    const qreal pitch = plot.width() / qreal(count);
    const qsizetype step = labelStep(pitch, metrics.height());
    const QList<BarPoint> &points = m_bars.series.constFirst().points;
    for (qsizetype index = 0; index < count; index += step) {
        const QString text
            = metrics.elidedText(points[index].label, Qt::ElideRight, maxLabelWidth);
        auto label = std::make_unique<QGraphicsSimpleTextItem>(text, chart());
        label->setFont(font);
        label->setBrush(m_axisX->labelsBrush());
        // Turned a quarter to the left, the text reads upwards and ends below the bar.
        label->setRotation(-90);
        const qreal centre = plot.left() + (qreal(index) + 0.5) * pitch;
        label->setPos(centre - metrics.height() / 2,
                      plot.bottom() + labelGap + metrics.horizontalAdvance(text));
        m_labels.push_back(std::move(label));
    }
}

void BarChartControl::retranslate()
{
    if (m_series)
        retitleBarSets(*m_series, m_bars);
}

void BarChartControl::showBarTip(bool hovering, int index, QBarSet *set)
{
    const qsizetype series = m_series->barSets().indexOf(set);
    if (!hovering || series < 0 || index < 0 || index >= pointCount()) {
        hideTip();
        return;
    }
    const BarPoint &point = m_bars.series[series].points[index];
    showTip(point.label, point.y);
}
