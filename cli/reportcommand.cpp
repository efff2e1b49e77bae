#include "cli/commands.h"

#include "analysis/analysisrun.h"
#include "analysis/csvexport.h"
#include "analysis/resultsjson.h"
#include "analysis/resultwords.h"
#include "shared/datamod.h"
#include "shared/failure.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>
#include <QTextStream>

namespace {

// pbxtallyctl report: the options, the run and the output.
class ReportCommand
{
    Q_DECLARE_TR_FUNCTIONS(ReportCommand)

public:
    static int run(const QStringList &arguments);

private:
    static bool takeRange(QStringList &arguments, ReportFilter &filter, QString &error);
    static QDate dateOption(const QCommandLineParser &parser, const QString &name, QString &error);
};

// --range takes two values, which the parser cannot express: they are taken
// out of the arguments before it sees them.
bool ReportCommand::takeRange(QStringList &arguments, ReportFilter &filter, QString &error)
{
    const qsizetype at = arguments.indexOf(QStringLiteral("--range"));
    if (at < 0)
        return true;
    if (at + 2 >= arguments.size()) {
        error = tr("--range needs two values, FROM and TO (either may be \"\").");
        return false;
    }
    filter.phones = PhoneSelection::Range;
    filter.phoneFrom = cleanedPhoneText(arguments[at + 1]);
    filter.phoneTo = cleanedPhoneText(arguments[at + 2]);
    arguments.remove(at, 3);
    return true;
}

QDate ReportCommand::dateOption(const QCommandLineParser &parser, const QString &name,
                                QString &error)
{
    const QDate date = QDate::fromString(parser.value(name), Qt::ISODate);
    if (!date.isValid())
        error = tr("--%1 needs a date of the form yyyy-mm-dd.").arg(name);
    return date;
}

void writeResults(const AnalysisResults &results, bool csv, QIODevice &device)
{
    if (csv)
        writeCsv(results.HG_Details, detailsExportNames(), device);
    else
        writeResultsJson(results, device);
}

int ReportCommand::run(const QStringList &arguments)
{
    QTextStream err(stderr);
    QStringList remaining = arguments;
    ReportFilter filter;
    QString error;
    if (!takeRange(remaining, filter, error)) {
        err << error << '\n';
        return 2;
    }

    QCommandLineParser parser;
    parser.setApplicationDescription(tr("Computes the dashboard of a period and writes it out."));
    parser.addHelpOption();
    const QCommandLineOption dataDir(QStringLiteral("data-dir"), tr("The data directory."),
                                     QStringLiteral("DIR"));
    const QCommandLineOption from(QStringLiteral("from"), tr("First day, yyyy-mm-dd."),
                                  QStringLiteral("DATE"));
    const QCommandLineOption to(QStringLiteral("to"), tr("Last day, yyyy-mm-dd."),
                                QStringLiteral("DATE"));
    const QCommandLineOption noIncoming(QStringLiteral("no-incoming"),
                                        tr("Leave out incoming calls."));
    const QCommandLineOption noOutgoing(QStringLiteral("no-outgoing"),
                                        tr("Leave out outgoing calls."));
    const QCommandLineOption noInternal(QStringLiteral("no-internal"),
                                        tr("Leave out internal calls."));
    const QCommandLineOption phones(
        QStringLiteral("phones"),
        tr("Only calls from or to these phones: a comma-separated list, \"*\" at either end of "
           "a pattern."),
        QStringLiteral("LIST"));
    const QCommandLineOption stack(QStringLiteral("stack"),
                                   tr("Stack the call types in bar charts."));
    const QCommandLineOption noCumulativeHours(QStringLiteral("no-cumulative-hours"),
                                               tr("Chart the hours of each day, not of all days."));
    const QCommandLineOption format(QStringLiteral("format"), tr("json or csv (the call details)."),
                                    QStringLiteral("FORMAT"));
    const QCommandLineOption output(QStringLiteral("output"),
                                    tr("Write to FILE instead of standard output."),
                                    QStringLiteral("FILE"));
    parser.addOptions({dataDir, from, to, noIncoming, noOutgoing, noInternal, phones, stack,
                       noCumulativeHours, format, output});
    parser.process(QStringList(QStringLiteral("pbxtallyctl report")) + remaining);

    filter.dateFrom = dateOption(parser, QStringLiteral("from"), error);
    filter.dateTo = dateOption(parser, QStringLiteral("to"), error);
    if (error.isEmpty() && filter.dateFrom > filter.dateTo)
        error = tr("--from must not be later than --to.");
    const QString formatName = parser.value(format);
    if (formatName != QLatin1String("json") && formatName != QLatin1String("csv"))
        error = tr("--format must be json or csv.");
    if (parser.isSet(phones)) {
        if (filter.phones == PhoneSelection::Range)
            error = tr("--phones and --range exclude each other.");
        filter.phones = PhoneSelection::Single;
        filter.phonePatterns = cleanedPhoneText(parser.value(phones));
    }
    if (!error.isEmpty() || !parser.positionalArguments().isEmpty()) {
        err << (error.isEmpty()
                    ? tr("Unexpected argument %1.").arg(parser.positionalArguments().constFirst())
                    : error)
            << '\n';
        return 2;
    }
    filter.incoming = !parser.isSet(noIncoming);
    filter.outgoing = !parser.isSet(noOutgoing);
    filter.internal = !parser.isSet(noInternal);
    filter.stackChart = parser.isSet(stack);
    filter.cumulativeHours = !parser.isSet(noCumulativeHours);

    try {
        TF_DataMod data(
            DataLocation::ofRunningProgram(ProgramRole::Analyzer, parser.value(dataDir)));
        data.DataModuleCreate();
        const AnalysisSettings settings = loadAnalysisSettings(data.T_Params(), data.Conn_Logs());
        const AnalysisResults results = runAnalysis(filter, settings, data.Conn_Logs());
        if (!results.succeeded())
            throw Failure(results.error);
        const bool csv = formatName == QLatin1String("csv");
        if (parser.isSet(output)) {
            QSaveFile file(parser.value(output));
            if (!file.open(QIODevice::WriteOnly))
                throw Failure(tr("Cannot create %1: %2").arg(file.fileName(), file.errorString()));
            writeResults(results, csv, file);
            if (!file.commit())
                throw Failure(tr("Cannot write %1: %2").arg(file.fileName(), file.errorString()));
        } else {
            QFile out;
            if (!out.open(stdout, QIODevice::WriteOnly))
                throw Failure(out.errorString());
            writeResults(results, csv, out);
        }
        return 0;
    } catch (const Failure &failure) {
        err << tr("pbxtallyctl report: %1\n").arg(failure.text());
        return 1;
    }
}

} // namespace

int runReport(const QStringList &arguments)
{
    return ReportCommand::run(arguments);
}
