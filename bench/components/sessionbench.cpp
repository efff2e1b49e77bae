// Times report runs through a ReportSession while a 1 ms timer runs on the
// GUI thread, and prints the longest the timer had to wait (the longest stall
// a window would see); the same run on the GUI thread itself for comparison;
// and how long cancelling and ending a session in the middle of a run take:
//     bench-session DATA_DIR FROM TO
#include "analysis/analysisrun.h"
#include "components/benchreport.h"
#include "components/gridtablemodel.h"
#include "components/reportsession.h"
#include "components/stallmeter.h"
#include "shared/failure.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTextStream>

#include <algorithm>

namespace {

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
        const DatabaseAddress callLog = report.data.callLogAddress();
        StallMeter stalls;

        QElapsedTimer timer;
        timer.start();
        const AnalysisResults onThisThread
            = runAnalysis(report.filter, report.settings, report.data.Conn_Logs());
        if (!onThisThread.succeeded())
            throw Failure(onThisThread.error);
        out << "records of the period:            " << onThisThread.HG_Details.rowCount() - 1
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
