#include "components/piechartcontrol.h"

#include "components/chartadapters.h"

#include <QChart>
#include <QChartView>
#include <QEvent>
#include <QGraphicsLayout>
#include <QLegend>
#include <QPieSeries>
#include <QPieSlice>
#include <QtMath>

PieChartControl::PieChartControl(QWidget *parent)
    : ChartControl(parent)
    , m_series(new QPieSeries(chart()))
{
    chart()->addSeries(m_series);
    chart()->legend()->setAlignment(Qt::AlignRight);
    // The dashboard gives its pies little height: the pie and its legend
    // take all of it.
    chart()->setMargins(QMargins(2, 2, 2, 2));
    chart()->layout()->setContentsMargins(0, 0, 0, 0);
    chart()->legend()->setContentsMargins(0, 0, 0, 0);
    setLegendFont();
    connect(m_series, &QPieSeries::hovered, this, &PieChartControl::showSliceTip);
}

void PieChartControl::setLabelWords(WordCells words)
{
    m_labelWords = words;
    relabelPieSeries(*m_series, m_pie, m_labelWords);
}

void PieChartControl::setPie(const PieSeries &pie)
{
    m_pie = pie;
    // A legend of a country pie's hundred entries shows a few of them and
    // costs more than the pie: the tips name the slices instead.
    chart()->legend()->setVisible(m_pie.slices.size() <= maxLegendEntries);
    fillPieSeries(*m_series, m_pie, m_labelWords);
}

int PieChartControl::heightForLegend() const
{
    const QLegend *legend = chart()->legend();
    if (!legend->isVisible() || m_pie.slices.isEmpty())
        return 0;
    // The legend's own size hint is that of its tallest entry, whatever their
    // number: its entries, of one font and one line each, stand one below the
    // other, inside the margins of its layout.
    qreal left = 0;
    qreal top = 0;
    qreal right = 0;
    qreal bottom = 0;
    legend->layout()->getContentsMargins(&left, &top, &right, &bottom);
    const qreal entry = legend->effectiveSizeHint(Qt::PreferredSize).height() - top - bottom;
    const QMargins margins = chart()->margins();
    return qCeil(m_pie.slices.size() * entry + top + bottom) + margins.top() + margins.bottom()
        + 2 * view()->frameWidth();
}

void PieChartControl::retranslate()
{
    relabelPieSeries(*m_series, m_pie, m_labelWords);
}

void PieChartControl::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange)
        setLegendFont();
    ChartControl::changeEvent(event);
}

void PieChartControl::setLegendFont()
{
    // A point smaller than the grids beside it, so that the entries of a
    // top-caller list fit the height the dashboard leaves the pie.
    QFont legend = font();
    legend.setPointSizeF(legend.pointSizeF() - 1);
    chart()->legend()->setFont(legend);
}

void PieChartControl::showSliceTip(QPieSlice *slice, bool hovering)
{
    const qsizetype index = m_series->slices().indexOf(slice);
    if (hovering && index >= 0 && index < m_pie.slices.size())
        showTip(pieSliceLabel(m_pie, index, m_labelWords), m_pie.slices[index].value);
    else
        hideTip();
}
