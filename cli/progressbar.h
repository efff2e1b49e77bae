/*
 * Redraws a 30-cell bar in place with a carriage return, only when descriptor 2 is a terminal, so
 * redirected output gets no control characters; clear erases the line.
 */
#pragma once

#include <QString>
#include <QTextStream>

#include <unistd.h>

// A one-line bar redrawn in place, only when standard error is a terminal.
class ProgressBar
{
public:
    explicit ProgressBar(QTextStream &stream)
        : m_stream(stream)
        , m_shown(::isatty(2))
    { }

    void show(const QString &name, qint64 done, qint64 total)
    {
        if (!m_shown)
            return;
        const int width = 30;
        // For example, 250 done of 1000 gives 25% and 7 filled cells; a total of 0 shows 100%.
        const int percent = total > 0 ? int(done * 100 / total) : 100;
        const int filled = percent * width / 100;
        m_stream << '\r' << '[' << QString(filled, u'#') << QString(width - filled, u' ') << "] "
                 << qSetFieldWidth(3) << percent << qSetFieldWidth(0) << "% " << name << Qt::flush;
    }

    void clear()
    {
        if (m_shown)
            m_stream << "\r\x1b[K" << Qt::flush;
    }

private:
    QTextStream &m_stream;
    bool m_shown;
};
