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

// The calls of the files by their key, each with the values its last line
// gives, in the order they first came: the log's key index is then read
// roughly in its own order.
class CallsByKey
{
public:
    void take(const ComposedCallRecord &record)
    {
        // The key index compares the identifier without regard to the case
        // of ASCII letters: "ab1" and "AB1" are one call.
        m_key.assign(stdView(utf8Text(record.id, m_utf8[0])));
        std::transform(m_key.begin(), m_key.end(), m_key.begin(),
                       [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; });
        m_key += '\0';
        m_key += stdView(record.date);
        m_key += '\0';
        m_key += stdView(record.time);
        // A buffer per text: the three are converted before they are packed.
        std::string values
            = packCallValues(record.rings, directionCode(record.direction).toInt(),
                             stdView(utf8Text(record.caller, m_utf8[0])),
                             stdView(utf8Text(record.dialed, m_utf8[1])),
                             stdView(utf8Text(record.pickUp, m_utf8[2])), stdView(record.duration));
        const auto [entry, inserted] = m_last.insert_or_assign(m_key, std::move(values));
        if (inserted)
            m_order.push_back(&*entry);
    }

    // Counts each call as new, updated or identical.
    void compare(StoredCalls &stored, ImportPreviewResult &result,
                 const std::function<bool()> &stopRequested) const
    {
        std::string storedValues;
        qint64 done = 0;
        for (const auto *call : m_order) {
            if (++done % linesPerStep == 0 && stopRequested())
                return;
            const std::string_view key = call->first;
            const size_t dateAt = key.find('\0') + 1;
            const size_t timeAt = key.find('\0', dateAt) + 1;
            if (!stored.find(key.substr(0, dateAt - 1), key.substr(dateAt, timeAt - dateAt - 1),
                             key.substr(timeAt), storedValues))
                ++result.newCalls;
            else if (storedValues == call->second)
                ++result.identicalCalls;
            else
                ++result.updatedCalls;
        }
    }

private:
    std::unordered_map<std::string, std::string> m_last;
    std::vector<const std::pair<const std::string, std::string> *> m_order;
    std::string m_key;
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

    CallsByKey calls;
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
    }

    calls.compare(stored, result, m_stopRequested);
    if (m_stopRequested())
        return std::nullopt;
    for (const ImportRejections &rejections : byReason) {
        if (rejections.lines > 0)
            result.rejections.append(rejections);
    }
    return result;
}
