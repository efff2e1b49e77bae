#include "collectorclient/importpreview.h"

#include "collectorclient/logimport.h"
#include "collectorclient/storedcalls.h"
#include "shared/collectorprotocol.h"
#include "shared/failure.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>

#include <algorithm>
#include <array>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

// How often, in lines, the progress is told and a stop looked for.
constexpr qint64 linesPerStep = 4096;

QString reasonKey(LineRejection reason)
{
    switch (reason) {
    case LineRejection::TooLong:
        return QStringLiteral("line-too-long");
    case LineRejection::TooFewFields:
        return QStringLiteral("too-few-fields");
    case LineRejection::NulByte:
        return QStringLiteral("nul-byte");
    case LineRejection::NoDirection:
        return QStringLiteral("no-direction");
    case LineRejection::RingTime:
        return QStringLiteral("ring-time");
    case LineRejection::Start:
        return QStringLiteral("start");
    case LineRejection::ConnectedTime:
        return QStringLiteral("connected-time");
    case LineRejection::RefusedByDatabase:
        return QStringLiteral("refused-by-database");
    }
    return {};
}

std::string_view stdView(QByteArrayView text)
{
    return std::string_view(text.data(), size_t(text.size()));
}

// The collector's key of a call: Call_ID with its ASCII letters folded, as
// the key index compares it ("ab1" and "AB1" are one call), and the start's
// digits yyyymmddhhmmss as one number.
struct CallKey
{
    std::string id;
    qint64 start = 0;

    bool operator==(const CallKey &other) const = default;
};

struct CallKeyHash
{
    size_t operator()(const CallKey &key) const noexcept
    {
        return std::hash<std::string>()(key.id) ^ (size_t(key.start) * 0x9e3779b97f4a7c15ULL);
    }
};

// What the import would do to each call of the files. Each line is compared
// with the stored row as it comes, in the order of the files, which mostly
// follows the key index; a later line of the same call replaces what an
// earlier one said, as it replaces the row. Only the key and the outcome are
// kept, so a year's file costs tens of megabytes, not its size.
class CallOutcomes
{
public:
    // bytes is the size of the files: the table is made for about as many
    // calls as they hold lines, so that it is not rebuilt as it grows, but
    // for no more than a few years of calls, whatever lines they hold.
    CallOutcomes(StoredCalls &stored, qint64 bytes)
        : m_stored(stored)
    {
        constexpr qint64 shortestLikelyLine = 64;
        constexpr qint64 mostMadeFor = qint64(1) << 22;
        m_outcomes.reserve(size_t(std::min(bytes / shortestLikelyLine, mostMadeFor)));
    }

    void take(const ComposedCallRecord &record)
    {
        m_key.id.assign(stdView(utf8Text(record.id, m_utf8[0])));
        std::transform(m_key.id.begin(), m_key.id.end(), m_key.id.begin(),
                       [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; });
        m_key.start = 0;
        for (const QByteArrayView text : {record.date, record.time}) {
            for (const char c : text) {
                if (c >= '0' && c <= '9')
                    m_key.start = m_key.start * 10 + (c - '0');
            }
        }
        // A buffer per text: the three are converted before they are packed.
        packCallValues(m_values, record.rings, directionCode(record.direction).toInt(),
                       stdView(utf8Text(record.caller, m_utf8[0])),
                       stdView(utf8Text(record.dialed, m_utf8[1])),
                       stdView(utf8Text(record.pickUp, m_utf8[2])), stdView(record.duration));
        Outcome outcome = Outcome::New;
        if (m_stored.find(m_key.id, stdView(record.date), stdView(record.time), m_storedValues))
            outcome = m_storedValues == m_values ? Outcome::Identical : Outcome::Updated;
        m_outcomes.insert_or_assign(m_key, outcome);
    }

    void count(ImportPreviewResult &result) const
    {
        for (const auto &[key, outcome] : m_outcomes) {
            switch (outcome) {
            case Outcome::New:
                ++result.newCalls;
                break;
            case Outcome::Updated:
                ++result.updatedCalls;
                break;
            case Outcome::Identical:
                ++result.identicalCalls;
                break;
            }
        }
    }

private:
    enum class Outcome : quint8 { New, Updated, Identical };

    StoredCalls &m_stored;
    std::unordered_map<CallKey, Outcome, CallKeyHash> m_outcomes;
    CallKey m_key;
    std::string m_values;
    std::string m_storedValues;
    std::array<std::string, 3> m_utf8;
};

} // namespace

qint64 ImportPreviewResult::rejectedLines() const
{
    qint64 lines = 0;
    for (const ImportRejections &rejection : rejections)
        lines += rejection.lines;
    return lines;
}

QJsonObject ImportPreviewResult::toJson() const
{
    QJsonArray reasons;
    for (const ImportRejections &rejection : rejections) {
        QJsonArray first;
        for (const ImportLine &line : rejection.first)
            first.append(QJsonObject {{QStringLiteral("file"), files.value(line.file)},
                                      {QStringLiteral("line"), line.line}});
        reasons.append(QJsonObject {{QStringLiteral("reason"), reasonKey(rejection.reason)},
                                    {QStringLiteral("text"), lineRejectionText(rejection.reason)},
                                    {QStringLiteral("lines"), rejection.lines},
                                    {QStringLiteral("first"), first}});
    }
    return QJsonObject {
        {QStringLiteral("new"), newCalls},
        {QStringLiteral("updated"), updatedCalls},
        {QStringLiteral("identical"), identicalCalls},
        {QStringLiteral("rejected"),
         QJsonObject {{QStringLiteral("lines"), rejectedLines()},
                      {QStringLiteral("reasons"), reasons}}},
        {QStringLiteral("lines"), lines},
        {QStringLiteral("ignored"), ignoredLines},
    };
}

ImportPreview::ImportPreview(QStringList files, QByteArray prefix, QByteArray intlCode)
    : m_files(std::move(files))
    , m_prefix(std::move(prefix))
    , m_intlCode(std::move(intlCode))
    , m_progress([](qint64, qint64) {})
    , m_stopRequested([] { return false; })
{ }

std::optional<ImportPreviewResult> ImportPreview::run(StoredCalls &stored) const
{
    qint64 total = 0;
    for (const QString &file : m_files) {
        if (const std::optional<QString> reason = LogImport::refusal(file))
            throw Failure(*reason);
        total += QFileInfo(file).size();
    }

    ImportPreviewResult result;
    result.files = m_files;
    std::vector<ImportRejections> byReason(size_t(LineRejection::RefusedByDatabase) + 1);
    const auto reject = [&](LineRejection reason, ImportLine at) {
        ImportRejections &rejections = byReason[size_t(reason)];
        rejections.reason = reason;
        if (rejections.lines++ < linesNamedPerReason)
            rejections.first.append(at);
    };

    CallOutcomes calls(stored, total);
    ComposedCallRecord record;
    QByteArray line;
    qint64 filesDone = 0;
    for (int index = 0; index < m_files.size(); ++index) {
        QFile file(m_files[index]);
        LogImport::openFile(file);
        LogLineReader reader(file);
        for (qint64 number = 1; reader.readLine(line); ++number) {
            if (number % linesPerStep == 0) {
                if (m_stopRequested())
                    return std::nullopt;
                m_progress(filesDone + reader.position(), total);
            }
            // What the collector does with the line, up to storing it.
            ++result.lines;
            if (line.size() > collectorLineLimit) {
                reject(LineRejection::TooLong, {index, number});
                continue;
            }
            const QByteArrayView text = CollectorLine::withoutLeadingField(line);
            if (text.isEmpty() || controlCommand(text) != ControlCommand::None
                || !text.contains(',')) {
                ++result.ignoredLines;
                continue;
            }
            try {
                if (composeCallRecord(CallRecordFields(text), m_prefix, m_intlCode, record))
                    calls.take(record);
                else
                    ++result.ignoredLines;
            } catch (const RejectedLine &rejected) {
                reject(rejected.reason(), {index, number});
            }
        }
        filesDone += file.size();
        m_progress(filesDone, total);
        if (m_stopRequested())
            return std::nullopt;
    }

    calls.count(result);
    for (const ImportRejections &rejections : byReason) {
        if (rejections.lines > 0)
            result.rejections.append(rejections);
    }
    return result;
}
