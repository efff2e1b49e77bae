/*
 * Converts the program's pie and bar chart data into Qt Charts series, and renames those series
 * when the interface language changes. Bar titles always pass through translatedResultWord, and
 * pie labels only where WordCells says so; pie labels are then made plain text for the legend,
 * which reads rich text. The fill and create functions build new slices or sets. The relabel and
 * retitle functions change only labels, matched by index, so values and colours stay as they are.
 */
#include "components/chartadapters.h"

#include "components/plaintext.h"

#include <QBarSeries>
#include <QBarSet>
#include <QPieSeries>
#include <QPieSlice>
#include <QStackedBarSeries>

namespace {

// The legend takes every label as rich text: a caller's name, which comes
// from the network, must show as it stands and cost no more than its length.
QString legendLabel(const PieSeries &pie, qsizetype index, WordCells labelWords)
{
    return PlainText::forRichText(pieSliceLabel(pie, index, labelWords));
}

QString barTitle(const BarSeries &series)
{
    return translatedResultWord(series.title);
}

} // namespace

QString pieSliceLabel(const PieSeries &pie, qsizetype index, WordCells labelWords)
{
    const QString &label = pie.slices[index].label;
    // All translates every label and LastOnly only the last slice: of three slices, only index 2
    // is translated. Any other label shows as stored.
    const bool word = labelWords == WordCells::All
        || (labelWords == WordCells::LastOnly && index == pie.slices.size() - 1);
    return word ? translatedResultWord(label) : label;
}

QColor seriesColour(const SeriesColour &colour)
{
    // No alpha is given, so the colour is opaque.
    return QColor(colour.red, colour.green, colour.blue);
}

void fillPieSeries(QPieSeries &series, const PieSeries &pie, WordCells labelWords)
{
    // The old slices are removed first; the new ones take the series as their parent.
    series.clear();
    QList<QPieSlice *> slices;
    slices.reserve(pie.slices.size());
    for (qsizetype index = 0; index < pie.slices.size(); ++index) {
        const PieSlice &source = pie.slices[index];
        auto *slice
            = new QPieSlice(legendLabel(pie, index, labelWords), qreal(source.value), &series);
        // A slice without a colour of its own keeps the one the series gives it.
        if (source.colour)
            slice->setColor(seriesColour(*source.colour));
        slices.append(slice);
    }
    // The slices are added in one call rather than one at a time.
    series.append(slices);
}

void relabelPieSeries(QPieSeries &series, const PieSeries &pie, WordCells labelWords)
{
    const QList<QPieSlice *> slices = series.slices();
    // Stops at the shorter of the two lists, so when the counts differ the extra slices keep their
    // labels.
    for (qsizetype index = 0; index < slices.size() && index < pie.slices.size(); ++index)
        slices[index]->setLabel(legendLabel(pie, index, labelWords));
}

std::unique_ptr<QAbstractBarSeries> createBarSeries(const BarChart &chart)
{
    std::unique_ptr<QAbstractBarSeries> series;
    // A stacked series piles the sets of a point into one bar; otherwise the sets stand side by
    // side.
    if (chart.stacked)
        series = std::make_unique<QStackedBarSeries>();
    else
        series = std::make_unique<QBarSeries>();
    for (const BarSeries &source : chart.series) {
        auto *set = new QBarSet(barTitle(source), series.get());
        set->setColor(seriesColour(source.colour));
        // The border takes the fill colour, so a bar has no outline of another colour.
        set->setBorderColor(seriesColour(source.colour));
        QList<qreal> values;
        values.reserve(source.points.size());
        for (const BarPoint &point : source.points)
            values.append(qreal(point.y));
        set->append(values);
        series->append(set);
    }
    // The caller owns the series, and the series owns its sets through their parent.
    return series;
}

void retitleBarSets(QAbstractBarSeries &series, const BarChart &chart)
{
    const QList<QBarSet *> sets = series.barSets();
    // Sets are matched by index, in the order createBarSeries appended them.
    for (qsizetype index = 0; index < sets.size() && index < chart.series.size(); ++index)
        sets[index]->setLabel(barTitle(chart.series[index]));
}
