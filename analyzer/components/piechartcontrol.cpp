#include "components/piechartcontrol.h"

#include "components/chartadapters.h"

#include <QChart>
#include <QLegend>
#include <QPieSeries>
#include <QPieSlice>

PieChartControl::PieChartControl(QWidget *parent)
    : ChartControl(parent)
    , m_series(new QPieSeries(chart()))
{
    chart()->addSeries(m_series);
    chart()->legend()->setAlignment(Qt::AlignRight);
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
