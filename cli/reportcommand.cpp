/*
 * Implements "pbxtallyctl report". takeRange and takeConfig first rewrite the arguments, then a
 * QCommandLineParser reads them, and every option is checked and turned into a ReportFilter, a
 * format and a CSV list before any data is opened. run then computes the analysis results and
 * writes either the printed report through ReportComposer or the results as JSON or CSV, to a
 * file, standard output or memory. With --mail-to it mails them. reportDrawsPictures repeats the
 * config and format steps so that main can choose its application type before run.
 */
#include "cli/commands.h"

#include "cli/outputformat.h"
#include "cli/reportconfig.h"
#include "cli/reportmail.h"
#include "cli/reportperiod.h"

#include "analysis/analysisrun.h"
#include "analysis/atomicfile.h"
#include "analysis/csvexport.h"
#include "analysis/resultsjson.h"
#include "analysis/resultwords.h"
#include "report/composedreport.h"
#include "report/reportcomposer.h"
#include "shared/datamod.h"
#include "shared/failure.h"

#include <QBuffer>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

namespace {

// Only the printed formats have a ReportFormat; json and csv give nothing, which the command
// treats as data output.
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

// How a report of this format travels by mail: its file's type and ending.
struct MailedFormat
{
    const char *contentType;
    const char *extension;
};

// The fallback after the switch is reached only for a value outside the enumeration.
MailedFormat mailedFormatOf(OutputFormat format)
{
    switch (format) {
    case OutputFormat::Json:
        return {"application/json", "json"};
    case OutputFormat::Csv:
        return {"text/csv", "csv"};
    case OutputFormat::Html:
        return {"text/html", "html"};
    case OutputFormat::Pdf:
        return {"application/pdf", "pdf"};
    case OutputFormat::RichText:
        return {"application/rtf", "rtf"};
    }
    return {"application/octet-stream", "bin"};
}

// The value of --format among the arguments, before any parser has seen them.
QString formatArgument(const QStringList &arguments)
{
    // "--format pdf" and "--format=pdf" both give "pdf"; a trailing "--format" or no --format at
    // all gives an empty string.
    const QString option = QStringLiteral("--format");
    for (qsizetype at = 0; at < arguments.size(); ++at) {
        if (arguments[at] == option)
            return arguments.value(at + 1);
        if (arguments[at].startsWith(option + QLatin1Char('=')))
            return arguments[at].mid(option.size() + 1);
    }
    return {};
}

// The bytes of a report file just written, to mail them.
QByteArray readReportFile(const QString &fileName)
{
    QFile file(fileName);
    // A failed read throws with the file name, so the command's message names it.
    if (!file.open(QIODevice::ReadOnly))
        throw Failure(QStringLiteral("%1: %2").arg(fileName, file.errorString()));
    return file.readAll();
}

// pbxtallyctl report: the options, the run and the output.
class ReportCommand
{
    // Gives the class its own translation context for tr.
    Q_DECLARE_TR_FUNCTIONS(ReportCommand)

public:
    static int run(const QStringList &arguments);
    static bool takeConfig(QStringList &arguments, QString &configFile, QString &error);

private:
    static bool takeRange(QStringList &arguments, ReportFilter &filter, QString &error);
    static QDate dateOption(const QCommandLineParser &parser, const QString &name, QString &error);
    static ReportSections sectionsOption(const QString &list, QString &error);
    static void takePeriod(const QCommandLineParser &parser, ReportFilter &filter, QString &error);
    static MailMessage reportMessage(const ReportFilter &filter, OutputFormat format,
                                     const QByteArray &content);
};

// --period names the days from today; --from and --to name them outright.
void ReportCommand::takePeriod(const QCommandLineParser &parser, ReportFilter &filter,
                               QString &error)
{
    const QString word = parser.value(QStringLiteral("period"));
    // A --from or --to given beside --period is refused before the word is looked at.
    if (parser.isSet(QStringLiteral("from")) || parser.isSet(QStringLiteral("to"))) {
        error = tr("--period and --from/--to exclude each other.");
        return;
    }
    // Resolved against today's date, so the same word gives different days on different runs.
    const std::optional<ReportPeriod> period = reportPeriodOf(word, QDate::currentDate());
    if (!period) {
        error = tr("Unknown period \"%1\" for --period; the periods are: %2.")
                    .arg(word, reportPeriodWords().join(QStringLiteral(", ")));
        return;
    }
    filter.dateFrom = period->from;
    filter.dateTo = period->to;
}

MailMessage ReportCommand::reportMessage(const ReportFilter &filter, OutputFormat format,
                                         const QByteArray &content)
{
    const QString from = filter.dateFrom.toString(Qt::ISODate);
    const QString to = filter.dateTo.toString(Qt::ISODate);
    // A single day is named once and a span as "FROM to TO"; ", SITE" is added when a site filter
    // is set.
    const QString days = from == to ? from : QStringLiteral("%1 to %2").arg(from, to);
    const QString site
        = filter.site.isEmpty() ? QString() : QStringLiteral(", %1").arg(filter.site);
    MailMessage message;
    message.subject = QStringLiteral("Call report %1%2").arg(days, site);
    // An HTML report becomes the mail body itself, with no attachment.
    if (format == OutputFormat::Html) {
        message.htmlBody = QString::fromUtf8(content);
        return message;
    }
    const MailedFormat mailed = mailedFormatOf(format);
    // Other formats are attached. A one-day PDF is named pbxtally-report-FROM.pdf and a span
    // pbxtally-report-FROM-to-TO.pdf, and the body names the file in HTML-escaped text.
    const QString fileName = from == to
        ? QStringLiteral("pbxtally-report-%1.%2").arg(from, QLatin1StringView(mailed.extension))
        : QStringLiteral("pbxtally-report-%1-to-%2.%3")
              .arg(from, to, QLatin1StringView(mailed.extension));
    message.htmlBody = QStringLiteral("<!DOCTYPE html><html><body><p>The call report %1 is "
                                      "attached: %2.</p></body></html>")
                           .arg(QString(days + site).toHtmlEscaped(), fileName.toHtmlEscaped());
    message.attachments = {{fileName, mailed.contentType, content}};
    return message;
}

// --range takes two values, which the parser cannot express: they are taken
// out of the arguments before it sees them.
bool ReportCommand::takeRange(QStringList &arguments, ReportFilter &filter, QString &error)
{
    // Only the first --range is taken; a later one is left to the parser, which has no such
    // option.
    const qsizetype at = arguments.indexOf(QStringLiteral("--range"));
    if (at < 0)
        return true;
    // Both values must follow the option: --range at index 1 of three arguments has only one value
    // and is refused. An empty argument still counts as a value.
    if (at + 2 >= arguments.size()) {
        error = tr("--range needs two values, FROM and TO (either may be \"\").");
        return false;
    }
    filter.phones = PhoneSelection::Range;
    filter.phoneFrom = cleanedPhoneText(arguments[at + 1]);
    filter.phoneTo = cleanedPhoneText(arguments[at + 2]);
    // The three entries are removed so the parser never sees them.
    arguments.remove(at, 3);
    return true;
}

// --config stands for the options its file gives, which the command line
// then may not give as well.
bool ReportCommand::takeConfig(QStringList &arguments, QString &configFile, QString &error)
{
    // "--config FILE" or "--config=FILE", as the parser takes every option;
    // a form left to the parser would run the report without the file.
    const QString option = QStringLiteral("--config");
    const auto isConfig = [&option](const QString &argument) {
        return argument == option || argument.startsWith(option + u'=');
    };
    // The first --config is taken here; any other one is refused below.
    const auto given = std::find_if(arguments.cbegin(), arguments.cend(), isConfig);
    if (given == arguments.cend())
        return true;
    const qsizetype at = given - arguments.cbegin();
    // valueApart tells "--config FILE", which is two entries, from "--config=FILE", which is one.
    const bool valueApart = *given == option;
    if (valueApart && at + 1 >= arguments.size()) {
        error = tr("--config needs the configuration file.");
        return false;
    }
    // For example, "--config=weekly.conf" gives weekly.conf and removes one entry, while "--config
    // weekly.conf" removes two.
    configFile = valueApart ? arguments[at + 1] : given->sliced(option.size() + 1);
    arguments.remove(at, valueApart ? 2 : 1);
    // Runs after the removal, so it finds only a second --config.
    if (std::any_of(arguments.cbegin(), arguments.cend(), isConfig)) {
        error = tr("--config takes one configuration file; %1 is given with another.")
                    .arg(configFile);
        return false;
    }
    // An option the file supplies may not also be on the command line, in either the "--opt VALUE"
    // or the "--opt=VALUE" form.
    for (const QString &given : reportConfigOptions()) {
        const bool alsoGiven
            = std::any_of(arguments.cbegin(), arguments.cend(), [&](const QString &argument) {
                  return argument == given || argument.startsWith(given + u'=');
              });
        if (alsoGiven) {
            error = tr("%1 comes from the configuration file %2: it cannot be given with --config.")
                        .arg(given, configFile);
            return false;
        }
    }
    // The file's options are appended to the arguments so the parser sees them as if typed; an
    // error reading them stops here.
    const QStringList configured = reportConfigArguments(configFile, error);
    if (!error.isEmpty())
        return false;
    arguments += configured;
    return true;
}

QDate ReportCommand::dateOption(const QCommandLineParser &parser, const QString &name,
                                QString &error)
{
    // An absent option gives an empty value, which is no valid date, so a missing --from or --to
    // gets the same message.
    const QDate date = QDate::fromString(parser.value(name), Qt::ISODate);
    if (!date.isValid())
        error = tr("--%1 needs a date of the form yyyy-mm-dd.").arg(name);
    return date;
}

ReportSections ReportCommand::sectionsOption(const QString &list, QString &error)
{
    ReportSections sections;
    // Each name is trimmed, so "A, B" works; the first unknown name stops with an empty set.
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
    // An omitted --list reaches here empty and chooses the details.
    if (name.isEmpty() || name == QLatin1String("details"))
        return CsvList::Details;
    if (name == QLatin1String("follow-up"))
        return CsvList::FollowUp;
    if (name == QLatin1String("by-extension"))
        return CsvList::ByExtension;
    return std::nullopt;
}

// Without a CSV list the results are written as JSON.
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
    QString configFile;
    // Both rewrite remaining before the parser runs; if either fails, its message is printed and
    // the command exits 2.
    if (!takeRange(remaining, filter, error) || !takeConfig(remaining, configFile, error)) {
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
    const QCommandLineOption period(
        QStringLiteral("period"),
        tr("The days of the report, from today: %1 (weeks start on the locale's first day). "
           "Instead of --from and --to.")
            .arg(reportPeriodWords().join(QStringLiteral(", "))),
        QStringLiteral("WORD"));
    const QCommandLineOption mailTo(
        QStringLiteral("mail-to"),
        tr("Mail the report to these addresses, comma-separated, through the mail settings of "
           "the parameters: the printed report attached (HTML in the body), json and csv as "
           "files."),
        QStringLiteral("ADDRESSES"));
    const QCommandLineOption mailRetryFor(
        QStringLiteral("mail-retry-for"),
        tr("Try a mail server that fails for a while again, as the collector's queue does, for "
           "at most this many seconds (default 900)."),
        QStringLiteral("SECONDS"), QStringLiteral("900"));
    // Taken out of the arguments before (takeConfig); listed for --help.
    const QCommandLineOption config(
        QStringLiteral("config"),
        tr("Take the period, the recipients, the format, the sections and the site from this "
           "scheduled report's configuration file (Key=Value lines: Period, MailTo, Schedule, "
           "Format, Sections, Site)."),
        QStringLiteral("FILE"));
    parser.addOptions({dataDir, database, from, to, noIncoming, noOutgoing, noInternal, phones,
                       site, stack, noCumulativeHours, format, output, sections, list, period,
                       mailTo, mailRetryFor, config});
    // Unknown options and --help are handled inside process(), which ends the program itself.
    parser.process(QStringList(QStringLiteral("pbxtallyctl report")) + remaining);

    // Addresses are checked before anything is read or computed.
    const QStringList recipients
        = parser.isSet(mailTo) ? mailAddresses(parser.value(mailTo), error) : QStringList();
    // A bad address list comes back through error and is printed under the option's name with exit
    // 2.
    if (!error.isEmpty()) {
        err << QStringLiteral("--mail-to: ") << error << '\n';
        return 2;
    }
    bool retryForOk = false;
    const int retryForSeconds = parser.value(mailRetryFor).toInt(&retryForOk);
    // The value defaults to 900; a non-number or a negative count is refused and 0 is accepted.
    if (!retryForOk || retryForSeconds < 0)
        error = tr("--mail-retry-for needs a number of seconds.");
    else if (parser.isSet(period))
        takePeriod(parser, filter, error);
    else {
        filter.dateFrom = dateOption(parser, QStringLiteral("from"), error);
        filter.dateTo = dateOption(parser, QStringLiteral("to"), error);
    }
    // A --from later than --to is refused only when no earlier error is pending, so a bad date is
    // not reported twice.
    if (error.isEmpty() && filter.dateFrom > filter.dateTo)
        error = tr("--from must not be later than --to.");
    // An unknown or absent --format gives no OutputFormat; reportFormat is set only for pdf, html
    // and rtf.
    const std::optional<OutputFormat> outputFormat = outputFormatOf(parser.value(format));
    const std::optional<ReportFormat> reportFormat
        = outputFormat ? reportFormatOf(*outputFormat) : std::nullopt;
    ReportSections reportSections = initialReportSections();
    // A printed report needs --output or recipients, and --sections is allowed only with a printed
    // format.
    if (!outputFormat)
        error = tr("--format must be json, csv, pdf, html or rtf.");
    else if (reportFormat && !parser.isSet(output) && recipients.isEmpty())
        error = tr("--format %1 writes a file: give it with --output, or mail it with --mail-to.")
                    .arg(parser.value(format));
    else if (!reportFormat && parser.isSet(sections))
        error = tr("--sections chooses the sections of the printed report (pdf, html, rtf).");
    else if (parser.isSet(sections))
        reportSections = sectionsOption(parser.value(sections), error);
    const std::optional<CsvList> csvList = csvListOf(parser.value(list));
    // --list is allowed only with csv output, and its word must name a list; an empty word means
    // the details.
    if (error.isEmpty() && parser.isSet(list) && outputFormat != OutputFormat::Csv)
        error = tr("--list chooses the list of a csv file.");
    else if (error.isEmpty() && !csvList)
        error = tr("--list must be details, follow-up or by-extension.");
    // --phones switches the filter to a list of patterns, and it is an error together with
    // --range.
    if (parser.isSet(phones)) {
        if (filter.phones == PhoneSelection::Range)
            error = tr("--phones and --range exclude each other.");
        filter.phones = PhoneSelection::Single;
        filter.phonePatterns = cleanedPhoneText(parser.value(phones));
    }
    // All checks have run; an error or a leftover positional argument ends the command with exit 2
    // before any data is opened.
    if (!error.isEmpty() || !parser.positionalArguments().isEmpty()) {
        // An option of the configuration file is named with the file.
        if (!configFile.isEmpty())
            err << configFile << ": ";
        err << (error.isEmpty()
                    ? tr("Unexpected argument %1.").arg(parser.positionalArguments().constFirst())
                    : error)
            << '\n';
        return 2;
    }
    // The call kinds and the cumulative hours are on unless their --no- option is given.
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
        // The mail settings are checked before the analysis and only when there are recipients, so
        // a report that cannot be mailed is never computed.
        const MailServerSettings mailSettings = mailServerSettings(data.T_Params());
        if (const QString problem = reportMailProblem(mailSettings);
            !recipients.isEmpty() && !problem.isEmpty())
            throw Failure(tr("cannot mail the report: %1").arg(problem));
        const AnalysisSettings settings = loadAnalysisSettings(data.T_Params(), data.Conn_Logs());
        AnalysisResults results = runAnalysis(filter, settings, data.Conn_Logs());
        // A failed analysis ends the command with its error text and exit 1.
        if (!results.succeeded())
            throw Failure(results.error);

        // The mailed report is the file --output names, or one of its own.
        const QTemporaryDir scratch;
        // Without --output a printed report goes into a temporary directory that is removed with
        // scratch; the checks above allow this only when mailing.
        const QString file = parser.isSet(output) ? parser.value(output)
                                                  : scratch.filePath(QStringLiteral("report"));
        QByteArray mailed;
        if (reportFormat) {
            const ComposedReport report(
                ReportComposer::compose(reportInputOf(std::move(results), filter), reportSections));
            // The file is read back only to put it into the mail.
            writeReportFile(report, *reportFormat, file);
            if (!recipients.isEmpty())
                mailed = readReportFile(file);
        } else {
            // With json no list is passed, so writeResults writes JSON.
            const std::optional<CsvList> csv
                = outputFormat == OutputFormat::Csv ? csvList : std::nullopt;
            const auto write = [&](QIODevice &device) { writeResults(results, csv, device); };
            // For mail the results are written into memory and, with --output, also to that file
            // atomically; they go to standard output only when neither is given.
            if (!recipients.isEmpty()) {
                QBuffer buffer(&mailed);
                buffer.open(QIODevice::WriteOnly);
                write(buffer);
            }
            if (parser.isSet(output)) {
                writeFileAtomically(parser.value(output), write);
            } else if (recipients.isEmpty()) {
                QFile out;
                if (!out.open(stdout, QIODevice::WriteOnly))
                    throw Failure(out.errorString());
                write(out);
            }
        }
        // Without recipients, the file or standard output written above is the whole result.
        if (recipients.isEmpty())
            return 0;
        // Each entry of failures is printed, and any entry makes the exit status 1.
        const QStringList failures
            = sendToEach(mailSettings, recipients, reportMessage(filter, *outputFormat, mailed),
                         std::chrono::seconds(retryForSeconds));
        for (const QString &failure : failures)
            err << tr("pbxtallyctl report: the report was not mailed to %1\n").arg(failure);
        return failures.isEmpty() ? 0 : 1;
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

// Tells main whether the report draws charts, which only pdf, html and rtf do. It looks through
// --config as run does, ignores takeConfig's errors here and meets them again in run.
bool reportDrawsPictures(const QStringList &arguments)
{
    QStringList given = arguments;
    QString configFile;
    QString error;
    // This lets a format that the configuration file gives count as well.
    ReportCommand::takeConfig(given, configFile, error);
    const std::optional<OutputFormat> format = outputFormatOf(formatArgument(given));
    return format && reportFormatOf(*format);
}
