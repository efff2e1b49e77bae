#pragma once

#include <QColor>
#include <QObject>

class QWidget;

// Gives an input control a light blue background while it holds the input
// focus, so that the field being typed into stands out, and the window's
// usual colour again when it loses the focus.
class FocusHighlight : public QObject
{
    Q_OBJECT

public:
    static QColor colour() { return QColor(217, 237, 247); }

    explicit FocusHighlight(QObject *parent = nullptr);

    // Watches the control for as long as both live.
    void watch(QWidget *control);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
