// Times report runs through a ReportSession while a 1 ms timer runs on the
// GUI thread, and prints the longest the timer had to wait (the longest stall
// a window would see); the same run on the GUI thread itself for comparison;
// and how long cancelling and ending a session in the middle of a run take:
//     bench-session DATA_DIR FROM TO
#include "analysis/analysisrun.h"
#include "components/benchreport.h"
#include "components/gridtablemodel.h"
#include "components/reportsession.h"
#include "shared/failure.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTextStream>
#include <QTimer>

#include <algorithm>

namespace {

// The longest gap between the ticks of a 1 ms timer on this thread.
class StallMeter : public QObject
{
public:
    StallMeter()
    {
        m_timer.setTimerType(Qt::PreciseTimer);
        m_timer.setInterval(1);
        connect(&m_timer, &QTimer::timeout, this, &StallMeter::tick);
    }

    void start()
    {
        m_longest = 0;
        m_clock.start();
        m_last = 0;
        m_timer.start();
    }

    // Milliseconds.
    double stop()
    {
        tick();
        m_timer.stop();
        return double(m_longest) / 1e6;
    }

private:
    void tick()
    {
        const qint64 now = m_clock.nsecsElapsed();
        m_longest = std::max(m_longest, now - m_last);
        m_last = now;
    }

    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_last = 0;
    qint64 m_longest = 0;
};

QString milliseconds(double value)
{
    return QStringLiteral("%1 ms").arg(value, 0, 'f', 1);
}

double millisecondsSince(const QElapsedTimer &timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

// Runs the event loop until the session's run has ended.
void waitForEnd(ReportSession &session)
{
    QEventLoop loop;
    QString error;
    QObject::connect(&session, &ReportSession::finished, &loop, &QEventLoop::quit);
    QObject::connect(&session, &ReportSession::failed, &loop, [&](const QString &text) {
        error = text;
        loop.quit();
    });
    loop.exec();
    if (!error.isEmpty())
        throw Failure(error);
}

// Runs the event loop until the run has counted a third of the period.
void waitForAThird(ReportSession &session)
{
    QEventLoop loop;
    QObject::connect(&session, &ReportSession::progressChanged, &loop,
                     [&](qint64 counted, qint64 total) {
                         if (counted * 3 >= total)
                             loop.quit();
                     });
    loop.exec();
}

} // namespace

int main(int argc, char *argv[])
{
    return runBenchmark(argc, argv, [](BenchReport &report, QTextStream &out) {
        const QString callLog = report.data.callLogFile();
        StallMeter stalls;

        QElapsedTimer timer;
        timer.start();
        const AnalysisResults onThisThread
            = runAnalysis(report.filter, report.settings, report.data.Conn_Logs());
        if (!onThisThread.succeeded())
            throw Failure(onThisThread.error);
        out << "records of the period:            " << onThisThread.HG_Details.rowCount() - 2
            << '\n';
        out << "run on the GUI thread:            " << milliseconds(millisecondsSince(timer))
            << " (the window would stall that long)\n";
        out.flush();

        // What a window does with the results: the details go into their
        // grid, replacing those of the run before.
        GridTableModel details;
        std::shared_ptr<AnalysisResults> shown;
        ReportSession session;
        int updates = 0;
        double closestUpdates = 1e9;
        QElapsedTimer sinceUpdate;
        QObject::connect(&session, &ReportSession::progressChanged, &session, [&] {
            if (updates++ > 0)
                closestUpdates = std::min(closestUpdates, millisecondsSince(sinceUpdate));
            sinceUpdate.start();
        });
        QObject::connect(&session, &ReportSession::finished, &session,
                         [&](std::shared_ptr<AnalysisResults> results) {
                             details.setTable(std::move(results->HG_Details));
                             shown = std::move(results);
                         });
        for (int run = 1; run <= 3; ++run) {
            updates = 0;
            timer.start();
            stalls.start();
            session.start(report.filter, report.settings, callLog);
            waitForEnd(session);
            const double stall = stalls.stop();
            out << "session run " << run << ":                    "
                << milliseconds(millisecondsSince(timer)) << ", longest GUI stall "
                << milliseconds(stall) << " (goal < 50 ms), " << updates
                << " progress updates, closest " << milliseconds(closestUpdates) << " apart\n";
            out.flush();
        }

        stalls.start();
        session.start(report.filter, report.settings, callLog);
        waitForAThird(session);
        timer.start();
        session.cancel();
        waitForEnd(session);
        out << "cancel at a third, to its end:    " << milliseconds(millisecondsSince(timer))
            << ", longest GUI stall " << milliseconds(stalls.stop()) << '\n';

        auto ending = std::make_unique<ReportSession>();
        ending->start(report.filter, report.settings, callLog);
        waitForAThird(*ending);
        timer.start();
        ending.reset();
        out << "session ended at a third:         " << milliseconds(millisecondsSince(timer))
            << " in its destructor\n";
    });
}
