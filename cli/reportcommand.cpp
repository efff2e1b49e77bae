#include "cli/commands.h"

#include "analysis/analysisrun.h"
#include "analysis/atomicfile.h"
#include "analysis/csvexport.h"
#include "analysis/resultsjson.h"
#include "analysis/resultwords.h"
#include "report/composedreport.h"
#include "report/reportcomposer.h"
#include "shared/datamod.h"
#include "shared/failure.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QTextStream>

namespace {

// The formats of --format: the results as data, or the printed report.
enum class OutputFormat { Json, Csv, Html, Pdf, RichText };

std::optional<OutputFormat> outputFormatOf(const QString &name)
{
    static const std::pair<QLatin1String, OutputFormat> formats[]
        = {{QLatin1String("json"), OutputFormat::Json},
           {QLatin1String("csv"), OutputFormat::Csv},
           {QLatin1String("html"), OutputFormat::Html},
           {QLatin1String("pdf"), OutputFormat::Pdf},
           {QLatin1String("rtf"), OutputFormat::RichText}};
    for (const auto &[formatName, format] : formats)
        if (name == formatName)
            return format;
    return std::nullopt;
}

std::optional<ReportFormat> reportFormatOf(OutputFormat format)
{
    switch (format) {
    case OutputFormat::Html:
        return ReportFormat::Html;
    case OutputFormat::Pdf:
        return ReportFormat::Pdf;
    case OutputFormat::RichText:
        return ReportFormat::RichText;
    case OutputFormat::Json:
    case OutputFormat::Csv:
        break;
    }
    return std::nullopt;
}

// The value of --format among the arguments, before any parser has seen them.
QString formatArgument(const QStringList &arguments)
{
    const QString option = QStringLiteral("--format");
    for (qsizetype at = 0; at < arguments.size(); ++at) {
        if (arguments[at] == option)
            return arguments.value(at + 1);
        if (arguments[at].startsWith(option + QLatin1Char('=')))
            return arguments[at].mid(option.size() + 1);
    }
    return {};
}

// pbxtallyctl report: the options, the run and the output.
class ReportCommand
{
    Q_DECLARE_TR_FUNCTIONS(ReportCommand)

public:
    static int run(const QStringList &arguments);

private:
    static bool takeRange(QStringList &arguments, ReportFilter &filter, QString &error);
    static QDate dateOption(const QCommandLineParser &parser, const QString &name, QString &error);
    static ReportSections sectionsOption(const QString &list, QString &error);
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

ReportSections ReportCommand::sectionsOption(const QString &list, QString &error)
{
    ReportSections sections;
    for (const QString &name : list.split(QLatin1Char(','))) {
        const std::optional<ReportSection> section = reportSectionOfName(name.trimmed());
        if (!section) {
            error = tr("Unknown section \"%1\" in --sections; the sections are: %2.")
                        .arg(name.trimmed(), reportSectionNames().join(QStringLiteral(", ")));
            return {};
        }
        sections |= *section;
    }
    return sections;
}

// The lists --list puts into a CSV file.
enum class CsvList { Details, FollowUp, ByExtension };

std::optional<CsvList> csvListOf(const QString &name)
{
    if (name.isEmpty() || name == QLatin1String("details"))
        return CsvList::Details;
    if (name == QLatin1String("follow-up"))
        return CsvList::FollowUp;
    if (name == QLatin1String("by-extension"))
        return CsvList::ByExtension;
    return std::nullopt;
}

void writeResults(const AnalysisResults &results, std::optional<CsvList> csv, QIODevice &device)
{
    if (!csv) {
        writeResultsJson(results, device);
        return;
    }
    switch (*csv) {
    case CsvList::Details:
        writeCsv(results.HG_Details, detailsExportNames(), device);
        break;
    case CsvList::FollowUp:
        writeCsv(followUpList(results.followUp), ResultWords::followUpHeader(), device);
        break;
    case CsvList::ByExtension:
        writeCsv(results.HG_By_Extension, ResultWords::byExtensionHeader(), device);
        break;
    }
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
    const QCommandLineOption database(
        QStringLiteral("database"),
        tr("Read the calls and the parameters from this PostgreSQL database instead of the "
           "data directory: a postgresql:// URL or a libpq connection string "
           "(PBXTALLY_DATABASE when omitted)."),
        QStringLiteral("URL"));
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
    const QCommandLineOption site(QStringLiteral("site"),
                                  tr("Only the calls of this site; by default every site."),
                                  QStringLiteral("NAME"));
    const QCommandLineOption stack(QStringLiteral("stack"),
                                   tr("Stack the call types in bar charts."));
    const QCommandLineOption noCumulativeHours(QStringLiteral("no-cumulative-hours"),
                                               tr("Chart the hours of each day, not of all days."));
    const QCommandLineOption format(
        QStringLiteral("format"),
        tr("json or csv (the call details), or the printed report as pdf, html or rtf."),
        QStringLiteral("FORMAT"));
    const QCommandLineOption output(
        QStringLiteral("output"),
        tr("Write to FILE instead of standard output; the printed report needs it."),
        QStringLiteral("FILE"));
    const QCommandLineOption sections(
        QStringLiteral("sections"),
        tr("The sections of the printed report, comma-separated: %1. By default all but "
           "CB_Details.")
            .arg(reportSectionNames().join(QStringLiteral(", "))),
        QStringLiteral("LIST"));
    const QCommandLineOption list(
        QStringLiteral("list"),
        tr("The list of a csv file: details (the default), follow-up or by-extension."),
        QStringLiteral("LIST"));
    parser.addOptions({dataDir, database, from, to, noIncoming, noOutgoing, noInternal, phones,
                       site, stack, noCumulativeHours, format, output, sections, list});
    parser.process(QStringList(QStringLiteral("pbxtallyctl report")) + remaining);

    filter.dateFrom = dateOption(parser, QStringLiteral("from"), error);
    filter.dateTo = dateOption(parser, QStringLiteral("to"), error);
    if (error.isEmpty() && filter.dateFrom > filter.dateTo)
        error = tr("--from must not be later than --to.");
    const std::optional<OutputFormat> outputFormat = outputFormatOf(parser.value(format));
    const std::optional<ReportFormat> reportFormat
        = outputFormat ? reportFormatOf(*outputFormat) : std::nullopt;
    ReportSections reportSections = initialReportSections();
    if (!outputFormat)
        error = tr("--format must be json, csv, pdf, html or rtf.");
    else if (reportFormat && !parser.isSet(output))
        error = tr("--format %1 writes a file: give it with --output.").arg(parser.value(format));
    else if (!reportFormat && parser.isSet(sections))
        error = tr("--sections chooses the sections of the printed report (pdf, html, rtf).");
    else if (parser.isSet(sections))
        reportSections = sectionsOption(parser.value(sections), error);
    const std::optional<CsvList> csvList = csvListOf(parser.value(list));
    if (error.isEmpty() && parser.isSet(list) && outputFormat != OutputFormat::Csv)
        error = tr("--list chooses the list of a csv file.");
    else if (error.isEmpty() && !csvList)
        error = tr("--list must be details, follow-up or by-extension.");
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
    filter.site = parser.value(site);
    filter.stackChart = parser.isSet(stack);
    filter.cumulativeHours = !parser.isSet(noCumulativeHours);

    try {
        DataLocation location
            = DataLocation::ofRunningProgram(ProgramRole::Analyzer, parser.value(dataDir));
        location.setStore(StoreLocation::ofRunningProgram(parser.value(database)));
        TF_DataMod data(location);
        data.openForReading();
        const AnalysisSettings settings = loadAnalysisSettings(data.T_Params(), data.Conn_Logs());
        AnalysisResults results = runAnalysis(filter, settings, data.Conn_Logs());
        if (!results.succeeded())
            throw Failure(results.error);
        if (reportFormat) {
            const ComposedReport report(
                ReportComposer::compose(reportInputOf(std::move(results), filter), reportSections));
            writeReportFile(report, *reportFormat, parser.value(output));
            return 0;
        }
        const std::optional<CsvList> csv
            = outputFormat == OutputFormat::Csv ? csvList : std::nullopt;
        if (parser.isSet(output)) {
            writeFileAtomically(parser.value(output),
                                [&](QIODevice &device) { writeResults(results, csv, device); });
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

bool reportDrawsPictures(const QStringList &arguments)
{
    const std::optional<OutputFormat> format = outputFormatOf(formatArgument(arguments));
    return format && reportFormatOf(*format);
}
