#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

// The longest gap between the ticks of a 1 ms timer on the thread that owns
// it: the longest a window on that thread would have been frozen.
class StallMeter : public QObject
{
public:
    StallMeter();

    void start();
    // The longest gap since start(), in milliseconds.
    double stop();

private:
    void tick();

    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_last = 0;
    qint64 m_longest = 0;
};
