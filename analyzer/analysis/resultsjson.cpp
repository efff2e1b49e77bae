#include "resultsjson.h"

#include "failure.h"

#include <QCoreApplication>

namespace {

// Writes JSON text to a device through a buffer, so a million-row table
// goes out without being held twice.
class JsonStream
{
public:
    explicit JsonStream(QIODevice &device)
        : m_device(device)
    {
        m_buffer.reserve(flushSize * 2);
    }

    JsonStream &raw(const char *text)
    {
        m_buffer += text;
        return *this;
    }

    JsonStream &number(qint64 value)
    {
        m_buffer += QByteArray::number(value);
        return *this;
    }

    JsonStream &string(QUtf8StringView text)
    {
        m_buffer += '"';
        for (const char c : text) {
            switch (c) {
            case '"':
                m_buffer += "\\\"";
                break;
            case '\\':
                m_buffer += "\\\\";
                break;
            case '\n':
                m_buffer += "\\n";
                break;
            case '\r':
                m_buffer += "\\r";
                break;
            case '\t':
                m_buffer += "\\t";
                break;
            default:
                if (quint8(c) < 0x20) {
                    static const char hex[] = "0123456789abcdef";
                    m_buffer += "\\u00";
                    m_buffer += hex[quint8(c) >> 4];
                    m_buffer += hex[quint8(c) & 0xf];
                } else {
                    m_buffer += c;
                }
            }
        }
        m_buffer += '"';
        flushWhenFull();
        return *this;
    }

    JsonStream &string(const QString &text) { return string(QUtf8StringView(text.toUtf8())); }

    JsonStream &key(const QString &name)
    {
        string(name);
        return raw(": ");
    }

    void flush()
    {
        if (m_device.write(m_buffer) != m_buffer.size())
            throw Failure(QCoreApplication::translate("ResultsJson", "Cannot write the results: %1")
                              .arg(m_device.errorString()));
        m_buffer.clear();
    }

private:
    static constexpr qsizetype flushSize = 1 << 16;

    void flushWhenFull()
    {
        if (m_buffer.size() >= flushSize)
            flush();
    }

    QIODevice &m_device;
    QByteArray m_buffer;
};

void writeGrid(JsonStream &json, const GridTable &grid)
{
    json.raw("[");
    for (qsizetype row = 0; row < grid.rowCount(); ++row) {
        json.raw(row > 0 ? ",\n  [" : "\n  [");
        for (int column = 0; column < grid.columnCount(); ++column) {
            if (column > 0)
                json.raw(", ");
            json.string(grid.cellUtf8(column, row));
        }
        json.raw("]");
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

} // namespace

void writeResultsJson(const AnalysisResults &results, QIODevice &device)
{
    JsonStream json(device);
    const char *separator = "{\n";
    for (const auto &[name, text] : results.labels()) {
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
    json.raw(separator).key(QStringLiteral("Heights")).raw("{");
    const char *heightSeparator = "";
    for (auto it = results.heights.cbegin(); it != results.heights.cend(); ++it) {
        json.raw(heightSeparator).key(it.key()).number(it.value());
        heightSeparator = ", ";
    }
    json.raw("}");
    for (const auto &[name, grid] : results.grids()) {
        json.raw(separator).key(name);
        writeGrid(json, *grid);
    }
    json.raw("\n}\n");
    json.flush();
}
