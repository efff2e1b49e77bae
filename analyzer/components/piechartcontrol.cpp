#include "components/piechartcontrol.h"

#include "components/chartadapters.h"

#include <QChart>
#include <QGraphicsLayout>
#include <QLegend>
#include <QPieSeries>
#include <QPieSlice>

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

void PieChartControl::retranslate()
{
    relabelPieSeries(*m_series, m_pie, m_labelWords);
}

void PieChartControl::showSliceTip(QPieSlice *slice, bool hovering)
{
    const qsizetype index = m_series->slices().indexOf(slice);
    if (hovering && index >= 0 && index < m_pie.slices.size())
        showTip(slice->label(), m_pie.slices[index].value);
    else
        hideTip();
}
