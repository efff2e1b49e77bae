// Times the dashboard of a period on a PostgreSQL call log, computed as the
// analyzer computes it (the period's rows streamed from the server, counted
// on a second core), and prints the seconds and the records:
//     bench-server-dashboard CONNINFO FROM TO [SITE]
// FROM and TO as yyyy-mm-dd; SITE chooses one site's calls.
#include "analysis/analysisrun.h"
#include "analysis/analysissettings.h"
#include "shared/database.h"
#include "shared/failure.h"
#include "shared/params.h"
#include "shared/storelocation.h"

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QTextStream>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    QTextStream out(stdout);
    if (arguments.size() < 4) {
        QTextStream(stderr) << "Usage: bench-server-dashboard CONNINFO FROM TO [SITE]\n";
        return 2;
    }
    try {
        const DatabaseConnection connection(StoreLocation::fromText(arguments[1]),
                                            DatabaseAccess::ReadOnly);
        const QSqlDatabase db = connection.database();
        ReportFilter filter;
        filter.dateFrom = QDate::fromString(arguments[2], Qt::ISODate);
        filter.dateTo = QDate::fromString(arguments[3], Qt::ISODate);
        filter.site = arguments.value(4);
        QElapsedTimer timer;
        timer.start();
        const AnalysisSettings settings = loadAnalysisSettings(Params::load(db), db);
        const AnalysisResults results = runAnalysis(filter, settings, db);
        if (!results.succeeded())
            throw Failure(results.error);
        out << timer.elapsed() / 1000.0 << " s, " << results.detailsListed.value_or(0)
            << " records\n";
    } catch (const Failure &failure) {
        QTextStream(stderr) << failure.text() << '\n';
        return 1;
    }
    return 0;
}
