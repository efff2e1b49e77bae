#include "analysis/resultsjson.h"

#include "analysis/resulttexts.h"
#include "analysis/sectionheights.h"
#include "shared/failure.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QThread>
#include <QVarLengthArray>

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <optional>
#include <vector>

namespace {

// The first byte at or after at that may need escaping in a JSON string,
// testing eight bytes at a time: most cells need none. The tests for a byte
// below a value and for a zero byte are the classic word-at-a-time ones.
const char *plainRunEnd(const char *at, const char *end)
{
    constexpr quint64 ones = 0x0101010101010101ull;
    constexpr quint64 highs = 0x8080808080808080ull;
    const auto hasByteBelow
        = [](quint64 word, quint64 limit) { return ((word - ones * limit) & ~word & highs) != 0; };
    while (end - at >= 8) {
        quint64 word;
        std::memcpy(&word, at, 8);
        if (hasByteBelow(word, 0x20) || hasByteBelow(word ^ (ones * '"'), 1)
            || hasByteBelow(word ^ (ones * '\\'), 1))
            return at;
        at += 8;
    }
    return at;
}

bool needsEscape(char c)
{
    return quint8(c) < 0x20 || c == '"' || c == '\\';
}

// Whether a text goes into a JSON string as it is.
bool isPlain(QUtf8StringView text)
{
    const char *const end = text.data() + text.size();
    for (const char *at = plainRunEnd(text.data(), end); at != end; ++at) {
        if (needsEscape(*at))
            return false;
    }
    return true;
}

// Writes JSON text to a device through a buffer, so a million-row table
// goes out without being held twice. A row of cells that need no escaping,
// which is nearly every row, is copied into the buffer in one go.
class JsonStream
{
public:
    explicit JsonStream(QIODevice &device)
        : m_device(device)
        , m_buffer(bufferSize)
    { }

    JsonStream &raw(const char *text) { return append(text, qsizetype(std::strlen(text))); }
    // JSON text made elsewhere.
    JsonStream &bytes(const QByteArray &text)
    {
        if (text.size() > qsizetype(m_buffer.size()) - m_used) {
            flush();
            write(text.constData(), text.size());
            return *this;
        }
        return append(text.constData(), text.size());
    }

    JsonStream &number(qint64 value)
    {
        const QByteArray digits = QByteArray::number(value);
        return append(digits.constData(), digits.size());
    }

    JsonStream &string(QUtf8StringView text)
    {
        append("\"", 1);
        const char *run = text.data();
        const char *const end = run + text.size();
        for (const char *at = run; at != end; ++at) {
            at = plainRunEnd(at, end);
            if (at == end)
                break;
            const char c = *at;
            if (!needsEscape(c))
                continue;
            append(run, at - run);
            run = at + 1;
            char escaped[] = {'\\', c, 0, 0, 0, 0};
            qsizetype length = 2;
            switch (c) {
            case '"':
            case '\\':
                break;
            case '\n':
                escaped[1] = 'n';
                break;
            case '\r':
                escaped[1] = 'r';
                break;
            case '\t':
                escaped[1] = 't';
                break;
            default: {
                static const char hex[] = "0123456789abcdef";
                const char unicode[] = {'u', '0', '0', hex[quint8(c) >> 4], hex[quint8(c) & 0xf]};
                std::memcpy(escaped + 1, unicode, sizeof unicode);
                length = 6;
            }
            }
            append(escaped, length);
        }
        append(run, end - run);
        return append("\"", 1);
    }

    // ["cell", "cell", ...]
    JsonStream &stringArray(const QUtf8StringView *cells, int count)
    {
        qsizetype size = 2 + 4 * qsizetype(count);
        bool plain = true;
        for (int i = 0; i < count; ++i) {
            size += cells[i].size();
            plain = plain && isPlain(cells[i]);
        }
        if (!plain) {
            raw("[");
            for (int i = 0; i < count; ++i)
                raw(i > 0 ? ", " : "").string(cells[i]);
            return raw("]");
        }
        char *out = reserve(size);
        *out++ = '[';
        for (int i = 0; i < count; ++i) {
            if (i > 0) {
                *out++ = ',';
                *out++ = ' ';
            }
            *out++ = '"';
            std::memcpy(out, cells[i].data(), size_t(cells[i].size()));
            out += cells[i].size();
            *out++ = '"';
        }
        *out++ = ']';
        m_used = out - m_buffer.data();
        return *this;
    }

    JsonStream &string(const QString &text)
    {
        const QByteArray utf8 = text.toUtf8();
        return string(QUtf8StringView(utf8));
    }

    JsonStream &key(const QString &name)
    {
        string(name);
        return raw(": ");
    }

    void flush()
    {
        write(m_buffer.data(), m_used);
        m_used = 0;
    }

private:
    static constexpr qsizetype bufferSize = 1 << 18;

    void write(const char *bytes, qsizetype length)
    {
        if (m_device.write(bytes, length) != length)
            throw Failure(QCoreApplication::translate("ResultsJson", "Cannot write the results: %1")
                              .arg(m_device.errorString()));
    }

    // Room for length more bytes at the end of the buffer.
    char *reserve(qsizetype length)
    {
        if (m_used + length > qsizetype(m_buffer.size())) {
            flush();
            if (length > qsizetype(m_buffer.size()))
                m_buffer.resize(size_t(length));
        }
        return m_buffer.data() + m_used;
    }

    JsonStream &append(const char *bytes, qsizetype length)
    {
        std::memcpy(reserve(length), bytes, size_t(length));
        m_used += length;
        return *this;
    }

    QIODevice &m_device;
    std::vector<char> m_buffer;
    qsizetype m_used = 0;
};

void writeRows(JsonStream &json, const GridTable &grid, qsizetype from, qsizetype to)
{
    QVarLengthArray<QUtf8StringView, 16> cells(grid.columnCount());
    for (qsizetype row = from; row < to; ++row) {
        json.raw(",\n  ");
        grid.rowUtf8(row, cells.data());
        json.stringArray(cells.constData(), grid.columnCount());
    }
}

QByteArray encodedRows(const GridTable &grid, qsizetype from, qsizetype to)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    JsonStream json(buffer);
    writeRows(json, grid, from, to);
    json.flush();
    return bytes;
}

// The rows of a table of many rows (the details of a year) go to JSON in
// slices of this many.
constexpr qsizetype sliceRows = qsizetype(1) << 15;

// The hand-over of encoded slices from the thread that encodes them to the
// one that writes them: one waits at most, so the encoder stays a slice or
// two ahead and no further.
class EncodedSlices
{
public:
    // Encoder side: waits for room; false once the writer wants no more.
    bool push(QByteArray slice)
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this] { return m_closed || !m_slice; });
        if (m_closed)
            return false;
        m_slice = std::move(slice);
        lock.unlock();
        m_changed.notify_all();
        return true;
    }

    // Writer side: the next slice, waiting for it.
    QByteArray pop()
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this] { return m_slice.has_value(); });
        QByteArray slice = std::move(*m_slice);
        m_slice.reset();
        lock.unlock();
        m_changed.notify_all();
        return slice;
    }

    // The writer wants no more slices: an encoder waiting for room returns.
    void close()
    {
        {
            const std::lock_guard lock(m_mutex);
            m_closed = true;
        }
        m_changed.notify_all();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::optional<QByteArray> m_slice;
    bool m_closed = false;
};

// Encodes the second, fourth, sixth ... slice of a table in order; its
// loop runs from QThread::started.
class SliceEncoder : public QObject
{
public:
    SliceEncoder(const GridTable &grid, EncodedSlices &slices)
        : m_grid(grid)
        , m_slices(slices)
    { }

    void encode()
    {
        for (qsizetype from = sliceRows; from < m_grid.rowCount(); from += 2 * sliceRows) {
            const qsizetype to = std::min(from + sliceRows, m_grid.rowCount());
            if (!m_slices.push(encodedRows(m_grid, from, to)))
                return;
        }
    }

private:
    const GridTable &m_grid;
    EncodedSlices &m_slices;
};

// Every second slice of a table encoded on a thread of its own while the
// writing thread encodes the others: the call pass has left a processor
// free by then. The destructor stops the encoder and waits for it.
class SecondSlices
{
public:
    explicit SecondSlices(const GridTable &grid)
        : m_encoder(grid, m_slices)
    {
        m_encoder.moveToThread(&m_thread);
        QObject::connect(&m_thread, &QThread::started, &m_encoder, &SliceEncoder::encode);
        m_thread.start();
    }
    ~SecondSlices()
    {
        m_slices.close();
        m_thread.quit();
        m_thread.wait();
    }
    SecondSlices(const SecondSlices &) = delete;
    SecondSlices &operator=(const SecondSlices &) = delete;

    // The next of them, waiting for it.
    QByteArray next() { return m_slices.pop(); }

private:
    EncodedSlices m_slices;
    QThread m_thread;
    SliceEncoder m_encoder;
};

void writeGrid(JsonStream &json, const GridTable &grid)
{
    // The captions lead as the grid's first row.
    json.raw("[\n  ");
    QVarLengthArray<QByteArray, 16> captions(grid.columnCount());
    QVarLengthArray<QUtf8StringView, 16> cells(grid.columnCount());
    for (int column = 0; column < grid.columnCount(); ++column) {
        captions[column] = grid.caption(column).toUtf8();
        cells[column] = captions[column];
    }
    json.stringArray(cells.constData(), grid.columnCount());
    if (grid.rowCount() <= sliceRows) {
        writeRows(json, grid, 0, grid.rowCount());
    } else {
        SecondSlices second(grid);
        for (qsizetype from = 0; from < grid.rowCount(); from += 2 * sliceRows) {
            const qsizetype middle = std::min(from + sliceRows, grid.rowCount());
            writeRows(json, grid, from, middle);
            if (middle < grid.rowCount())
                json.bytes(second.next());
        }
    }
    json.raw("]");
}

void writePie(JsonStream &json, const PieSeries &pie)
{
    json.raw("{").key(QStringLiteral("PieSeries1")).raw("[");
    for (qsizetype i = 0; i < pie.slices.size(); ++i) {
        json.raw(i > 0 ? ", [" : "[").number(pie.slices[i].value).raw(", ");
        json.string(pie.slices[i].label).raw("]");
    }
    json.raw("]}");
}

void writeBarChart(JsonStream &json, const BarChart &chart)
{
    json.raw("{");
    for (qsizetype s = 0; s < chart.series.size(); ++s) {
        const BarSeries &series = chart.series[s];
        json.raw(s > 0 ? ",\n  " : "\n  ").key(series.name).raw("[");
        for (qsizetype i = 0; i < series.points.size(); ++i) {
            const BarPoint &point = series.points[i];
            json.raw(i > 0 ? ", [" : "[").number(point.x).raw(", ").number(point.y).raw(", ");
            json.string(point.label).raw("]");
        }
        json.raw("]");
    }
    json.raw("}");
}

void writeFollowUp(JsonStream &json, const FollowUpResults &followUp)
{
    json.raw("{\n ").key(QStringLiteral("Unreturned"));
    writeGrid(json, followUp.unreturned);
    json.raw(",\n ").key(QStringLiteral("Returned"));
    writeGrid(json, followUp.returned);
    const FollowUpSummary &summary = followUp.summary;
    json.raw(",\n ").key(QStringLiteral("Summary")).raw("{");
    json.key(QStringLiteral("MissedCallers")).number(summary.missedCallers).raw(", ");
    json.key(QStringLiteral("Returned")).number(summary.returned).raw(", ");
    json.key(QStringLiteral("Unreturned")).number(summary.unreturned).raw(", ");
    json.key(QStringLiteral("MedianWaitSeconds"));
    if (summary.medianWaitSeconds)
        json.number(*summary.medianWaitSeconds);
    else
        json.raw("null");
    json.raw("}}");
}

} // namespace

void writeResultsJson(const AnalysisResults &results, QIODevice &device)
{
    JsonStream json(device);
    const char *separator = "{\n";
    for (const auto &[name, text] : ResultTexts::labels(results)) {
        json.raw(separator).key(name).string(text);
        separator = ",\n";
    }
    for (const auto &[name, pie] : results.pies()) {
        json.raw(separator).key(name);
        writePie(json, *pie);
    }
    for (const auto &[name, chart] : results.barCharts()) {
        json.raw(separator).key(name);
        writeBarChart(json, *chart);
    }
    using namespace SectionHeights;
    const std::pair<const char *, int> heights[]
        = {{"HG_Intl_Incoming_Countries",
            countriesGrid(results.HG_Intl_Incoming_Countries.rowCount())},
           {"HG_Intl_Outgoing_Countries",
            countriesGrid(results.HG_Intl_Outgoing_Countries.rowCount())},
           {"P_Missed", missedPanel(results.HG_Missed.rowCount())},
           {"P_Top_Incoming_Callers", topCallersPanel(results.HG_Top_Incoming_Callers.rowCount())},
           {"P_Top_Outgoing_Callers", topCallersPanel(results.HG_Top_Outgoing_Callers.rowCount())}};
    json.raw(separator).key(QStringLiteral("Heights")).raw("{");
    const char *heightSeparator = "";
    for (const auto &[name, height] : heights) {
        json.raw(heightSeparator).key(QLatin1String(name)).number(height);
        heightSeparator = ", ";
    }
    json.raw("}");
    for (const ResultGrid grid : dashboardGrids) {
        json.raw(separator).key(resultGridName(grid));
        writeGrid(json, results.grid(grid));
    }
    writeFollowUp(json.raw(separator).key(QStringLiteral("FollowUp")), results.followUp);
    json.raw(separator).key(QStringLiteral("ByExtension"));
    writeGrid(json, results.HG_By_Extension);
    json.raw(separator).key(QStringLiteral("Chart_Answer_Rate"));
    writeBarChart(json, results.Chart_Answer_Rate);
    json.raw("\n}\n");
    json.flush();
}
