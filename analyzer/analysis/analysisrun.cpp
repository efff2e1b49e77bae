#include "analysis/analysisrun.h"

#include "analysis/callertally.h"
#include "analysis/dayhourtables.h"
#include "analysis/detailsrows.h"
#include "analysis/extensiontally.h"
#include "analysis/followup.h"
#include "analysis/longestcalls.h"
#include "analysis/missedcalls.h"
#include "analysis/numberclassifier.h"
#include "analysis/resultwords.h"
#include "analysis/rowreader.h"
#include "analysis/rowsource.h"
#include "analysis/textforms.h"
#include "shared/callrow.h"
#include "shared/calltexts.h"
#include "shared/database.h"
#include "shared/failure.h"
#include "shared/schemaupgrade.h"
#include "shared/serverhandle.h"
#include "shared/sqlitehandle.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QSqlError>
#include <QSqlQuery>

#include <sqlite3.h>

#include <limits>
#include <memory>
#include <optional>
#include <vector>

namespace {

Q_LOGGING_CATEGORY(lcReport, "pbxtally.analyzer.report", QtInfoMsg)

// How a run ended, for the log.
QString outcome(const AnalysisResults &results)
{
    if (results.cancelled)
        return QStringLiteral("cancelled");
    if (!results.succeeded())
        return results.error;
    return QStringLiteral("%1 calls listed").arg(results.detailsListed.value_or(0));
}

// The numbers of a record that the count needs, read from its texts on the
// reader's thread while the count goes on; each is a value no text gives
// when its text is not in its form.
enum RecordNumber { Seconds, Rings, Hour, Day, TimeOfDay, RecordNumbers };
constexpr qint64 notANumber = std::numeric_limits<qint64>::min();

class RecordNumberReader
{
public:
    RecordNumberReader(QDate from, qsizetype days)
        : m_from(from)
        , m_days(days)
    { }

    void operator()(RowBatch &batch)
    {
        batch.setNumbersPerRow(RecordNumbers);
        for (qsizetype row = 0; row < batch.rowCount(); ++row) {
            const std::optional<int> seconds = readDurationText(batch.cell(row, 8));
            batch.number(row, Seconds) = seconds ? *seconds : notANumber;
            batch.number(row, Rings) = readWholeNumber(batch.cell(row, 3)).value_or(notANumber);
            const std::optional<int> time = readTimeText(batch.cell(row, 2));
            batch.number(row, Hour) = time ? *time / 3600 : notANumber;
            batch.number(row, TimeOfDay) = time ? *time : notANumber;
            batch.number(row, Day) = day(batch.cell(row, 1));
        }
    }

private:
    // Records come in the order they were stored, so mostly day after day.
    qint64 day(QUtf8StringView text)
    {
        if (text != QUtf8StringView(m_lastDate)) {
            const QDate date = readDateText(text).value_or(QDate());
            const qint64 day = date.isValid() ? m_from.daysTo(date) : -1;
            m_lastDate = QByteArray(text.data(), text.size());
            m_lastDay = day >= 0 && day < m_days ? day : notANumber;
        }
        return m_lastDay;
    }

    QDate m_from;
    qsizetype m_days;
    QByteArray m_lastDate;
    qint64 m_lastDay = notANumber;
};

// One row of Calls as the statement returned it, valid until the next batch.
struct StoredCall
{
    QUtf8StringView id;
    QUtf8StringView date;
    QUtf8StringView time;
    QUtf8StringView rings;
    QUtf8StringView direction;
    QUtf8StringView caller;
    QUtf8StringView dialed;
    QUtf8StringView pickUp;
    QUtf8StringView duration;
    const RowBatch &batch;
    qsizetype row;

    qint64 number(RecordNumber which) const { return batch.number(row, which); }
};

struct Totals
{
    qint64 calls = 0;
    qint64 seconds = 0;
    qint64 rings = 0;
};

struct CountryTally
{
    qint64 incomingCalls = 0;
    qint64 incomingSeconds = 0;
    qint64 outgoingCalls = 0;
    qint64 outgoingSeconds = 0;
};

QByteArrayView bytes(QUtf8StringView text)
{
    return QByteArrayView(text.data(), text.size());
}

// How the SQLite pass reads the rows of a period. The date index and the
// whole table give the same rows; the index pays a lookup per row, the whole
// table a read of every row, so the whole table wins once the period holds a
// good part of it. The part is judged from the dates the index spans, as if
// the calls spread evenly over them. When every stored date lies in the
// period, as in a report over the whole log, no row's date needs a test.
enum class TableRead { ByDateIndex, WholeTable, EveryDateInPeriod };

TableRead tableReadFor(const QSqlDatabase &callLog, QDate from, QDate to)
{
    QSqlQuery span = execStatement(
        callLog,
        QStringLiteral(
            "select (select min(Call_Date) from Calls), (select max(Call_Date) from Calls)"));
    if (!span.next())
        return TableRead::ByDateIndex;
    const QByteArray firstText = span.value(0).toString().toUtf8();
    const QByteArray lastText = span.value(1).toString().toUtf8();
    const QDate first = readDateText(firstText).value_or(QDate());
    const QDate last = readDateText(lastText).value_or(QDate());
    if (!first.isValid() || !last.isValid())
        return TableRead::ByDateIndex;
    // The bounds are digits and "/", against which the engine's comparison
    // without regard to case orders any text as a bytewise one does.
    if (firstText >= callDateLatin1(from) && lastText <= callDateLatin1(to))
        return TableRead::EveryDateInPeriod;
    const qint64 covered
        = std::min(to, last).toJulianDay() - std::max(from, first).toJulianDay() + 1;
    return covered * 5 > (last.toJulianDay() - first.toJulianDay() + 1) * 2
        ? TableRead::WholeTable
        : TableRead::ByDateIndex;
}

// The rows of a run: those of the period, and of the chosen site when there
// is one. The site is compared as the engine compares texts (without regard
// to letter case); a call log older than sites holds the calls of one site,
// whose name is empty.
class PeriodRows
{
public:
    PeriodRows(const QSqlDatabase &callLog, const ReportFilter &filter)
        : m_site(filter.site)
    {
        if (!m_site.isEmpty())
            m_siteCondition = QStringLiteral(" and %1 = ?")
                                  .arg(columnOrDefault(callLog, QStringLiteral("Calls"),
                                                       QStringLiteral("Site")));
    }

    // The condition, its values bound in order: the first day, the last
    // day, then the site.
    QString condition() const
    {
        return QStringLiteral("Call_Date >= ? and Call_Date <= ?") + m_siteCondition;
    }
    QVariantList values(QDate from, QDate to) const
    {
        QVariantList values;
        for (const QByteArray &text : texts(from, to))
            values.append(QString::fromUtf8(text));
        return values;
    }
    QByteArrayList texts(QDate from, QDate to) const
    {
        return QByteArrayList {callDateLatin1(from), callDateLatin1(to)} + siteTexts();
    }
    // The same rows where every stored date lies in the period, and the
    // values of that condition: the site.
    QString conditionWithoutPeriod() const
    {
        return QStringLiteral("Call_Date is not null") + m_siteCondition;
    }
    QByteArrayList siteTexts() const
    {
        return m_site.isEmpty() ? QByteArrayList() : QByteArrayList {m_site.toUtf8()};
    }

private:
    QString m_site;
    QString m_siteCondition;
};

// The first (or last) day of the period that holds a call, through the date
// index; a Call_Date that is no day of the form yyyy/mm/dd is passed over.
// Nothing when the period holds no call.
std::optional<QDate> dayHoldingACall(const QSqlDatabase &callLog, const PeriodRows &rows,
                                     QDate from, QDate to, Qt::SortOrder order)
{
    QSqlQuery dates = execStatement(
        callLog,
        QStringLiteral("select distinct Call_Date from Calls where ") + rows.condition()
            + QStringLiteral(" order by Call_Date ")
            + (order == Qt::AscendingOrder ? QStringLiteral("asc") : QStringLiteral("desc")),
        rows.values(from, to));
    while (dates.next()) {
        const QDate day = readDateText(dates.value(0).toString().toUtf8()).value_or(QDate());
        if (day.isValid())
            return day;
    }
    return std::nullopt;
}

// The day and hour tables of a period run from its first to its last day
// that holds a call, so that their cost follows the calls found, not the days
// the period spans: a period of centuries over two calls costs two days.
DayHourTables dayHourTablesOf(const QSqlDatabase &callLog, const PeriodRows &rows,
                              const ReportFilter &filter)
{
    const std::optional<QDate> first
        = dayHoldingACall(callLog, rows, filter.dateFrom, filter.dateTo, Qt::AscendingOrder);
    if (!first)
        return DayHourTables(filter.dateFrom, 0, filter.cumulativeHours);
    const QDate last = dayHoldingACall(callLog, rows, *first, filter.dateTo, Qt::DescendingOrder)
                           .value_or(*first);
    return DayHourTables(*first, first->daysTo(last) + 1, filter.cumulativeHours);
}

// Thrown between two batches of records when the run is asked to stop.
struct RunCancelled
{
};

// The number of records of the run, for its progress.
qint64 periodRecordCount(const QSqlDatabase &callLog, const PeriodRows &rows,
                         const ReportFilter &filter)
{
    QSqlQuery count = execStatement(
        callLog, QStringLiteral("select count(*) from Calls where ") + rows.condition(),
        rows.values(filter.dateFrom, filter.dateTo));
    return count.next() ? count.value(0).toLongLong() : 0;
}

// The columns of callColumnList that a record is read from.
constexpr int callColumns = 9;

// The "?" of a condition as libpq numbers its values: $1, $2, ...
QByteArray numberedPlaceholders(const QByteArray &condition)
{
    QByteArray numbered;
    int number = 0;
    for (const char character : condition) {
        if (character == '?')
            numbered += '$' + QByteArray::number(++number);
        else
            numbered += character;
    }
    return numbered;
}

// PostgreSQL returns the rows of a sequential or a bitmap scan in the order
// they lie in the table, which is the order they were stored in; only a
// plain index scan would return them in the index's order. While it stands,
// the run's query does without one, and the connection gets its setting
// back afterwards.
class ServerScanInStoredOrder
{
public:
    explicit ServerScanInStoredOrder(QSqlDatabase callLog)
        : m_callLog(std::move(callLog))
    {
        execStatement(m_callLog, QStringLiteral("set enable_indexscan = off"));
    }
    ~ServerScanInStoredOrder()
    {
        QSqlQuery reset(m_callLog);
        reset.exec(QStringLiteral("reset enable_indexscan"));
    }
    ServerScanInStoredOrder(const ServerScanInStoredOrder &) = delete;
    ServerScanInStoredOrder &operator=(const ServerScanInStoredOrder &) = delete;

private:
    QSqlDatabase m_callLog;
};

struct StatementFinalizer
{
    void operator()(sqlite3_stmt *statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

class AnalysisRun
{
    Q_DECLARE_TR_FUNCTIONS(AnalysisRun)

public:
    AnalysisRun(const ReportFilter &filter, const AnalysisSettings &settings, QSqlDatabase callLog,
                RunControl *control)
        : m_filter(filter)
        , m_settings(settings)
        , m_callLog(std::move(callLog))
        , m_control(control)
        , m_classifier(settings)
        , m_phones(filter)
        , m_answeringMachine(settings.Answering_Machine.toUtf8())
        , m_tables(filter.dateFrom, 0, filter.cumulativeHours)
        , m_countries(size_t(settings.CountryNames.size()))
        , m_directionTexts {ResultWords::direction(0).toUtf8(), ResultWords::direction(1).toUtf8(),
                            ResultWords::direction(2).toUtf8()}
        , m_longestCount(readWholeNumber(settings.Top_Duration.toUtf8()))
        , m_longest(filter, m_longestCount.value_or(0))
        , m_followUps(qint64(settings.Return_Window) * 3600)
    { }

    AnalysisResults run()
    {
        reset();
        try {
            callPass();
            finish();
        } catch (const Failure &failure) {
            keepPassState();
            m_results.error = failure.text();
        } catch (const RunCancelled &) {
            keepPassState();
            m_results.cancelled = true;
        }
        return std::move(m_results);
    }

private:
    void reset();
    void callPass();
    void countBatch(const RowBatch &batch, qint64 &read, qint64 total);
    void countRecord(const StoredCall &record);
    qint64 seconds(const StoredCall &record) const;
    qint64 rings(const StoredCall &record) const;
    void tallyDayAndHour(int direction, const StoredCall &record);
    void tallyCountry(int direction, QUtf8StringView number, qint64 seconds);
    std::optional<qint64> callTime(const StoredCall &record) const;
    void noteReturn(int direction, bool missed, const StoredCall &record,
                    std::optional<qint64> time);
    void tallyExtension(int direction, bool missed, const StoredCall &record, qint64 seconds);
    void keepPassState();
    void finish();
    void showList(ResultGrid grid) { m_results.hiddenGrids.setFlag(grid, false); }
    void fillLongestCalls();
    void fillStatistics();
    void fillDestinations();
    void fillCountries();
    void fillTopCallers();
    void fillFollowUpAndExtensions();

    const ReportFilter &m_filter;
    const AnalysisSettings &m_settings;
    QSqlDatabase m_callLog;
    RunControl *m_control;
    NumberClassifier m_classifier;
    PhoneTest m_phones;
    QByteArray m_answeringMachine;
    DayHourTables m_tables;
    AnalysisResults m_results;

    Totals m_incoming;
    Totals m_outgoing;
    Totals m_internal;
    Totals m_incomingInternational;
    Totals m_outgoingLocal;
    Totals m_outgoingInternational;
    Totals m_outgoingMobile;
    std::vector<CountryTally> m_countries;
    QByteArray m_directionTexts[3];
    std::optional<DetailsRows> m_detailsRows; // of HG_Details
    CallerTally m_incomingCallers;
    CallerTally m_outgoingCallers;
    MissedCalls m_missed;
    std::optional<qint64> m_longestCount;
    LongestCalls m_longest;
    FollowUpTracker m_followUps;
    // Per entry of m_missed: its missed call in m_followUps, or -1.
    std::vector<qsizetype> m_followUpMisses;
    qint64 m_latestTime = 0;
    QByteArray m_keyScratch;
    ExtensionTally m_extensions;
    bool m_listsFinished = false;
    bool m_detailsFinished = false; // without the open row a list keeps while it is filled
    bool m_recordListed = false; // the record being counted is in the details
    bool m_callerTablesFilled = false;
};

void AnalysisRun::reset()
{
    AnalysisResults &r = m_results;
    r.HG_Details = GridTable(ResultWords::detailsHeader());
    r.HG_Stats = GridTable(ResultWords::statsHeader());
    for (int direction = 0; direction < 3; ++direction)
        r.HG_Stats.appendRow({ResultWords::direction(direction)});
    r.HG_Stats.appendRow({ResultWords::total()});
    r.HG_Top_Outgoing_Callers = m_outgoingCallers.list(true);
    r.HG_Top_Incoming_Callers = m_incomingCallers.list(true);
    r.HG_Top_Duration = GridTable(ResultWords::detailsHeader());
    r.HG_Top_Duration.appendRow();
    r.HG_Intl_Calls = GridTable(ResultWords::destinationsHeader());
    for (const QString &destination : ResultWords::destinations())
        r.HG_Intl_Calls.appendRow({destination});
    r.HG_Intl_Outgoing_Countries = GridTable(ResultWords::countriesHeader());
    r.HG_Intl_Outgoing_Countries.appendRow();
    r.HG_Intl_Incoming_Countries = GridTable(ResultWords::countriesHeader());
    r.HG_Intl_Incoming_Countries.appendRow();
    r.HG_Missed = m_missed.list(true);
    r.followUp
        = {GridTable(ResultWords::followUpHeader()), GridTable(ResultWords::followUpHeader()), {}};
    r.HG_By_Extension = GridTable(ResultWords::byExtensionHeader());

    r.topDuration = m_settings.Top_Duration;
    r.Chart_Days = directionBarChart(QStringLiteral("Series"), m_filter.stackChart);
    r.Chart_Hours = directionBarChart(QStringLiteral("BarSeries"), m_filter.stackChart);
    r.hiddenGrids = ResultGrid::Details | ResultGrid::TopOutgoingCallers
        | ResultGrid::TopIncomingCallers | ResultGrid::TopDuration
        | ResultGrid::IntlOutgoingCountries | ResultGrid::IntlIncomingCountries
        | ResultGrid::Missed;
}

void AnalysisRun::callPass()
{
    const PeriodRows rows(m_callLog, m_filter);
    m_tables = dayHourTablesOf(m_callLog, rows, m_filter);
    m_detailsRows.emplace(m_results.HG_Details, m_tables.dayCount());
    const qint64 total = m_control ? periodRecordCount(m_callLog, rows, m_filter) : 0;
    QByteArrayList values = rows.texts(m_filter.dateFrom, m_filter.dateTo);
    const QByteArray columns = callColumnList().toLatin1();
    QByteArray condition = rows.condition().toLatin1();

    Statement statement; // SQLite's, stepped by the reader's source
    std::optional<ServerScanInStoredOrder> storedOrder;
    std::unique_ptr<RowSource> source;
    if (engineOf(m_callLog) == DatabaseEngine::PostgreSQL) {
        storedOrder.emplace(m_callLog);
        source = std::make_unique<ServerRowSource>(serverHandle(m_callLog),
                                                   "select " + columns + " from Calls where "
                                                       + numberedPlaceholders(condition),
                                                   values, callColumns);
    } else {
        // Records count in the order they were stored: the whole table is
        // read in rowid order, or the rows of the period come from the date
        // index and are looked up by rowid in ascending order.
        sqlite3 *db = sqliteHandle(m_callLog);
        const TableRead tableRead = tableReadFor(m_callLog, m_filter.dateFrom, m_filter.dateTo);
        if (tableRead == TableRead::EveryDateInPeriod) {
            condition = rows.conditionWithoutPeriod().toLatin1();
            values = rows.siteTexts();
        }
        const QByteArray rowsRead = tableRead == TableRead::ByDateIndex
            ? QByteArray(" from Calls where rowid in (select rowid from Calls where " + condition
                         + ')')
            : QByteArray(" from Calls not indexed where " + condition);
        const QByteArray sql = "select " + columns + rowsRead + " order by rowid";
        sqlite3_stmt *raw = nullptr;
        if (sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &raw, nullptr) != SQLITE_OK)
            throw Failure(QString::fromUtf8(sqlite3_errmsg(db)));
        statement.reset(raw);
        for (int index = 0; index < values.size(); ++index)
            sqlite3_bind_text(raw, index + 1, values[index].constData(), int(values[index].size()),
                              SQLITE_STATIC);
        source = std::make_unique<SqliteRowSource>(raw, callColumns);
    }

    qint64 read = 0;
    RowReader reader(std::move(source), callColumns,
                     RecordNumberReader(m_tables.firstDay(), m_tables.dayCount()));
    RowBatch batch;
    while (reader.next(batch))
        countBatch(batch, read, total);
    m_results.detailsListed = m_results.HG_Details.rowCount();
}

void AnalysisRun::countBatch(const RowBatch &batch, qint64 &read, qint64 total)
{
    if (m_control && m_control->isCancelled())
        throw RunCancelled();
    for (qsizetype row = 0; row < batch.rowCount(); ++row) {
        LongestCalls::Record cells;
        for (int column = 0; column < callColumns; ++column)
            cells[size_t(column)] = {batch.cell(row, column), batch.isNull(row, column)};
        m_longest.offer(cells);
        countRecord({cells[0].text, cells[1].text, cells[2].text, cells[3].text, cells[4].text,
                     cells[5].text, cells[6].text, cells[7].text, cells[8].text, batch, row});
    }
    read += batch.rowCount();
    if (m_control && m_control->progress)
        m_control->progress(read, std::max(read, total));
}

qint64 AnalysisRun::seconds(const StoredCall &record) const
{
    if (const qint64 value = record.number(Seconds); value != notANumber)
        return value;
    throw Failure(tr("Call %1: the duration \"%2\" is not a time of the form hh:mm:ss.")
                      .arg(record.id.toString(), record.duration.toString()));
}

qint64 AnalysisRun::rings(const StoredCall &record) const
{
    if (const qint64 value = record.number(Rings); value != notANumber)
        return value;
    throw Failure(tr("Call %1: the ring time \"%2\" is not a whole number.")
                      .arg(record.id.toString(), record.rings.toString()));
}

void AnalysisRun::countRecord(const StoredCall &record)
{
    const QUtf8StringView direction = record.direction;
    const int code
        = direction.size() == 1 && direction.data()[0] >= '0' && direction.data()[0] <= '2'
        ? direction.data()[0] - '0'
        : -1;
    const bool unanswered = record.duration == QUtf8StringView("00:00:00");
    const bool missed = code == 0
        && (unanswered
            || (!m_answeringMachine.isEmpty()
                && record.pickUp == QUtf8StringView(m_answeringMachine)));
    const std::optional<qint64> time = callTime(record);
    // A caller is called back whoever does it, whatever the filter shows.
    noteReturn(code, missed, record, time);
    if ((code == 0 && !m_filter.incoming) || (code == 1 && !m_filter.outgoing)
        || (code == 2 && !m_filter.internal))
        return;
    if (!m_phones.passes(record.caller, record.dialed))
        return;
    if (!m_settings.Show_0_Rings && unanswered && record.rings == QUtf8StringView("0"))
        return;

    m_detailsRows->append(
        {{bytes(record.id), bytes(record.date), bytes(record.time), bytes(record.rings),
          code >= 0 ? QByteArrayView(m_directionTexts[code]) : QByteArrayView(),
          bytes(record.caller), bytes(record.dialed), bytes(record.pickUp), bytes(record.duration)},
         code,
         record.number(Day),
         record.number(TimeOfDay),
         record.number(Rings),
         record.number(Seconds)});
    m_recordListed = true;

    qint64 duration = 0;
    switch (code) {
    case 0:
        ++m_incoming.calls;
        duration = seconds(record);
        m_incoming.seconds += duration;
        m_incoming.rings += rings(record);
        if (m_classifier.isInternational(record.caller)) {
            ++m_incomingInternational.calls;
            m_incomingInternational.seconds += duration;
        }
        break;
    case 1: {
        duration = seconds(record);
        m_outgoing.seconds += duration;
        ++m_outgoing.calls;
        Totals &destination = [&]() -> Totals & {
            switch (m_classifier.destination(record.dialed)) {
            case Destination::International:
                return m_outgoingInternational;
            case Destination::Mobile:
                return m_outgoingMobile;
            case Destination::Local:
                break;
            }
            return m_outgoingLocal;
        }();
        ++destination.calls;
        destination.seconds += duration;
        m_outgoing.rings += rings(record);
        break;
    }
    case 2:
        ++m_internal.calls;
        duration = seconds(record);
        m_internal.seconds += duration;
        m_internal.rings += rings(record);
        break;
    default:
        break;
    }

    if (code >= 0) {
        tallyDayAndHour(code, record);
        tallyExtension(code, missed, record, duration);
    }

    if (missed) {
        const QByteArrayView cells[6]
            = {bytes(record.id),    bytes(record.date),   bytes(record.time),
               bytes(record.rings), bytes(record.caller), bytes(record.dialed)};
        m_missed.list(cells);
        // A caller without a number cannot be called back. The time is
        // there: tallyDayAndHour refused a record without one.
        m_followUpMisses.push_back(
            record.caller.isEmpty()
                ? -1
                : m_followUps.missed(m_classifier.partyKey(record.caller, m_keyScratch),
                                     record.caller, *time));
    } else if (const qsizetype entry = m_missed.withdraw(record.id); entry >= 0) {
        // The call was taken after all: its caller was not missed by it.
        if (const qsizetype miss = m_followUpMisses[size_t(entry)]; miss >= 0)
            m_followUps.withdraw(miss);
    }

    if (code == 0) {
        m_incomingCallers.add(record.caller, duration);
        tallyCountry(code, record.caller, duration);
    } else if (code == 1) {
        m_outgoingCallers.add(record.caller, duration);
        tallyCountry(code, record.dialed, duration);
    }
    m_recordListed = false;
}

void AnalysisRun::tallyDayAndHour(int direction, const StoredCall &record)
{
    const qint64 day = record.number(Day);
    if (day == notANumber)
        throw Failure(
            tr("Call %1: the date \"%2\" is not a date of the form yyyy/mm/dd in the period.")
                .arg(record.id.toString(), record.date.toString()));
    const qint64 hour = record.number(Hour);
    if (hour == notANumber)
        throw Failure(tr("Call %1: the time \"%2\" is not a time of day of the form hh:mm:ss.")
                          .arg(record.id.toString(), record.time.toString()));
    m_tables.add(direction, day, int(hour));
}

// Seconds from the start of the first day of the tables; nothing for a
// record outside them or whose time is not in its form.
std::optional<qint64> AnalysisRun::callTime(const StoredCall &record) const
{
    const qint64 day = record.number(Day);
    const qint64 time = record.number(TimeOfDay);
    if (day == notANumber || time == notANumber)
        return std::nullopt;
    return day * 24 * 3600 + time;
}

// An answered incoming call from a missed caller, or an answered outgoing
// call to one, returns that caller's missed calls.
void AnalysisRun::noteReturn(int direction, bool missed, const StoredCall &record,
                             std::optional<qint64> time)
{
    if (!time)
        return;
    m_latestTime = std::max(m_latestTime, *time);
    if (!m_followUps.isTracking())
        return;
    if (direction == 0 && !missed)
        m_followUps.reached(m_classifier.partyKey(record.caller, m_keyScratch), *time,
                            record.pickUp);
    else if (direction == 1 && record.duration != QUtf8StringView("00:00:00"))
        m_followUps.reached(m_classifier.partyKey(record.dialed, m_keyScratch), *time,
                            record.caller);
}

void AnalysisRun::tallyExtension(int direction, bool missed, const StoredCall &record,
                                 qint64 seconds)
{
    switch (direction) {
    case 0: {
        // A call the answering machine took belongs to the desk that was dialed.
        const bool pickedUpByDesk = !record.pickUp.isEmpty()
            && (m_answeringMachine.isEmpty()
                || record.pickUp != QUtf8StringView(m_answeringMachine));
        m_extensions.incoming(pickedUpByDesk ? record.pickUp : record.dialed, !missed,
                              record.number(Rings), seconds);
        break;
    }
    case 1:
        m_extensions.outgoing(record.caller, seconds);
        break;
    case 2:
        m_extensions.internal(record.caller,
                              record.pickUp.isEmpty() ? record.dialed : record.pickUp);
        break;
    default:
        break;
    }
}

void AnalysisRun::tallyCountry(int direction, QUtf8StringView number, qint64 seconds)
{
    qsizetype country = -1;
    if (m_classifier.isInternational(number))
        country = m_classifier.countryOf(number);
    else if (m_classifier.countsLocalCountry())
        country = m_classifier.localCountryIndex();
    if (country < 0)
        return;
    CountryTally &tally = m_countries[size_t(country)];
    if (direction == 0) {
        ++tally.incomingCalls;
        tally.incomingSeconds += seconds;
    } else {
        ++tally.outgoingCalls;
        tally.outgoingSeconds += seconds;
    }
}

// A run that stopped before its lists were finished leaves them as the call
// pass filled them, open rows included; one that stopped after, without
// their open rows. Only then are the callers listed one by one: a run that
// ends well lists only the top callers.
void AnalysisRun::keepPassState()
{
    if (!m_callerTablesFilled) {
        m_results.HG_Top_Outgoing_Callers = m_outgoingCallers.list(!m_listsFinished);
        m_results.HG_Top_Incoming_Callers = m_incomingCallers.list(!m_listsFinished);
    }
    if (!m_listsFinished)
        m_results.HG_Missed = m_missed.list(true);
    // The details keep an open row after their last record, unless that
    // record is the one that failed.
    if (!m_detailsFinished && !m_recordListed)
        m_results.HG_Details.appendRow();
}

void AnalysisRun::finish()
{
    m_results.Chart_Days = m_tables.dayChart(m_filter.stackChart);
    m_results.Chart_Hours = m_tables.hourChart(m_filter.stackChart);

    // A list without rows shows one empty row.
    if (m_results.HG_Details.rowCount() == 0)
        m_results.HG_Details.appendRow();
    m_detailsFinished = true;
    showList(ResultGrid::Details);

    fillLongestCalls();

    m_results.HG_Missed = m_missed.list(false);
    m_listsFinished = true;
    showList(ResultGrid::Missed);
    showList(ResultGrid::TopOutgoingCallers);
    showList(ResultGrid::TopIncomingCallers);

    fillStatistics();
    fillDestinations();
    fillCountries();
    fillTopCallers();
    fillFollowUpAndExtensions();
    m_results.missedListed = m_missed.size();
}

void AnalysisRun::fillLongestCalls()
{
    if (!m_longestCount || *m_longestCount < 0)
        throw Failure(tr("The number of longest calls \"%1\" is not a whole number.")
                          .arg(m_settings.Top_Duration));
    m_results.HG_Top_Duration = m_longest.table();
    showList(ResultGrid::TopDuration);
}

void AnalysisRun::fillStatistics()
{
    const qint64 total = m_incoming.calls + m_outgoing.calls + m_internal.calls;
    const qint64 totalSeconds = m_incoming.seconds + m_outgoing.seconds + m_internal.seconds;
    const qint64 totalRings = m_incoming.rings + m_outgoing.rings + m_internal.rings;
    const QString average = QString::number(total > 0 ? roundedAverage(totalRings, total) : 0);
    m_results.records = RecordTotals {m_incoming.calls, m_outgoing.calls, m_internal.calls,
                                      totalSeconds, totalRings};

    GridTable &grid = m_results.HG_Stats;
    const Totals *rows[] = {&m_incoming, &m_outgoing, &m_internal};
    for (int row = 0; row < 3; ++row) {
        const Totals &totals = *rows[row];
        grid.setRow(
            row,
            {grid.text(row, 0), QString::number(totals.calls),
             total > 0 ? percentText(totals.calls, total) : QStringLiteral("-"),
             durationText(totals.seconds),
             QString::number(totals.calls > 0 ? roundedAverage(totals.rings, totals.calls) : 0)});
    }
    grid.setRow(3,
                {grid.text(3, 0), QString::number(total),
                 total > 0 ? QStringLiteral("100 %") : QStringLiteral("-"),
                 durationText(totalSeconds), average});

    m_results.Chart_Stats.slices.clear();
    for (int row = 0; row < 3; ++row)
        m_results.Chart_Stats.slices.append(
            {rows[row]->calls, grid.text(row, 0), directionColour(row)});
}

void AnalysisRun::fillDestinations()
{
    GridTable &grid = m_results.HG_Intl_Calls;
    const Totals *rows[] = {&m_outgoingLocal, &m_outgoingInternational, &m_outgoingMobile};
    m_results.Chart_Intl_Calls.slices.clear();
    for (int row = 0; row < 3; ++row) {
        const Totals &totals = *rows[row];
        grid.setRow(row,
                    {grid.text(row, 0), QString::number(totals.calls),
                     m_outgoing.calls > 0 ? percentText(totals.calls, m_outgoing.calls)
                                          : QStringLiteral("-"),
                     durationText(totals.seconds)});
        m_results.Chart_Intl_Calls.slices.append({totals.calls, grid.text(row, 0), std::nullopt});
    }
}

void AnalysisRun::fillCountries()
{
    struct Side
    {
        ResultGrid which;
        GridTable &grid;
        PieSeries &pie;
        qint64 base;
        bool incoming;
    };
    const bool local = m_settings.Show_Local_Country;
    const Side sides[] = {
        {ResultGrid::IntlOutgoingCountries, m_results.HG_Intl_Outgoing_Countries,
         m_results.Chart_Intl_Outgoing_Countries,
         local ? m_outgoing.calls : m_outgoingInternational.calls, false},
        {ResultGrid::IntlIncomingCountries, m_results.HG_Intl_Incoming_Countries,
         m_results.Chart_Intl_Incoming_Countries,
         local ? m_incoming.calls : m_incomingInternational.calls, true},
    };
    for (const Side &side : sides) {
        side.grid.setRowCount(0);
        side.pie.slices.clear();
        for (size_t i = 0; i < m_countries.size(); ++i) {
            const CountryTally &tally = m_countries[i];
            const qint64 calls = side.incoming ? tally.incomingCalls : tally.outgoingCalls;
            const qint64 seconds = side.incoming ? tally.incomingSeconds : tally.outgoingSeconds;
            if (calls == 0)
                continue;
            const QString &name = m_settings.CountryNames[qsizetype(i)];
            side.grid.appendRow({name, QString::number(calls),
                                 side.base > 0 ? percentText(calls, side.base) : QString(),
                                 durationText(seconds)});
            side.pie.slices.append({calls, name, std::nullopt});
        }
        if (side.grid.rowCount() == 0)
            side.grid.appendRow();
        showList(side.which);
    }
}

void AnalysisRun::fillTopCallers()
{
    const std::optional<qint64> top = readWholeNumber(m_settings.Top_Callers.toUtf8());
    if (!top || *top < 0)
        throw Failure(tr("The number of top callers \"%1\" is not a whole number.")
                          .arg(m_settings.Top_Callers));
    CallerTally::Table outgoing
        = m_outgoingCallers.table(m_outgoing.calls, m_outgoing.seconds, *top);
    m_results.HG_Top_Outgoing_Callers = std::move(outgoing.grid);
    m_results.Chart_Top_Outgoing_Callers = std::move(outgoing.pie);
    CallerTally::Table incoming
        = m_incomingCallers.table(m_incoming.calls, m_incoming.seconds, *top);
    m_results.HG_Top_Incoming_Callers = std::move(incoming.grid);
    m_results.Chart_Top_Incoming_Callers = std::move(incoming.pie);
    m_callerTablesFilled = true;
}

void AnalysisRun::fillFollowUpAndExtensions()
{
    m_results.followUp = m_followUps.results(m_tables.firstDay(), m_latestTime);
    m_results.HG_By_Extension = m_extensions.table();
    m_results.Chart_Answer_Rate = m_extensions.answerRateChart();
}

} // namespace

AnalysisResults runAnalysis(const ReportFilter &filter, const AnalysisSettings &settings,
                            const QSqlDatabase &callLog, RunControl *control)
{
    QElapsedTimer timer;
    timer.start();
    AnalysisResults results = AnalysisRun(filter, settings, callLog, control).run();
    qCDebug(lcReport).noquote() << QStringLiteral("Report of %1 to %2 in %3 ms: %4")
                                       .arg(callDateText(filter.dateFrom),
                                            callDateText(filter.dateTo))
                                       .arg(timer.elapsed())
                                       .arg(outcome(results));
    return results;
}
