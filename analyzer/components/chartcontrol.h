#pragma once

#include <QWidget>

class QChart;
class QChartView;

// What the pie and bar chart controls share: a chart view that neither
// zooms nor pans, a tip with the label and value of what lies under the
// pointer, and labels made anew when the language changes. Windows use the
// controls; the charting library stays behind them.
class ChartControl : public QWidget
{
    Q_OBJECT

public:
    // The chart drawn for paper at a size in millimetres: laid out at the
    // screen's logical resolution, so that its texts keep their size in
    // points, on white without the margins a window leaves around a chart,
    // into an image of dotsPerInch. It gives the control that look for good:
    // it is meant for a control made to draw the picture, never one shown.
    QImage paperPicture(const QSizeF &millimetres, qreal dotsPerInch);

protected:
    explicit ChartControl(QWidget *parent);

    QChart *chart() const;
    QChartView *view() const { return m_view; }

    // Shows the tip for a label and its value under the pointer, or none.
    void showTip(const QString &label, qint64 value);
    void hideTip();

    // Gives every label that is a word of the results its translation.
    virtual void retranslate() = 0;

    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QChartView *m_view;
    QString m_tip;
};
