#include "analysis/csvexport.h"

#include "analysis/runcontrol.h"
#include "shared/failure.h"

#include <QCoreApplication>

#include <algorithm>

namespace {

// Lines are handed to the device in blocks of about this size.
constexpr qsizetype blockSize = 1 << 16;

void appendField(QByteArray &line, QUtf8StringView text)
{
    // Most cells are ASCII, which is the same in UTF-8 and Latin-1.
    const bool ascii = std::all_of(text.begin(), text.end(),
                                   [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    QByteArray converted;
    if (!ascii)
        converted = text.toString().toLatin1();
    const QByteArrayView bytes
        = ascii ? QByteArrayView(text.data(), text.size()) : QByteArrayView(converted);
    if (bytes.contains(';') || bytes.contains('"') || bytes.contains('\r')
        || bytes.contains('\n')) {
        QByteArray quoted = bytes.toByteArray();
        quoted.replace("\"", "\"\"");
        line += '"' + quoted + '"';
    } else {
        line += bytes;
    }
}

void writeLine(QIODevice &device, const QByteArray &line)
{
    if (device.write(line) != line.size())
        throw Failure(QCoreApplication::translate("CsvExport", "Cannot write the export file: %1")
                          .arg(device.errorString()));
}

} // namespace

bool writeCsv(const GridTable &grid, const QStringList &columnNames, QIODevice &device,
              RunControl *control)
{
    QByteArray line;
    for (qsizetype column = 0; column < columnNames.size(); ++column) {
        if (column > 0)
            line += ';';
        appendField(line, columnNames[column].toUtf8());
    }
    line += "\r\n";
    const qsizetype rows = std::max<qsizetype>(grid.rowCount() - 1, 0);
    for (qsizetype row = 1; row < grid.rowCount(); ++row) {
        for (int column = 0; column < grid.columnCount(); ++column) {
            if (column > 0)
                line += ';';
            appendField(line, grid.cellUtf8(column, row));
        }
        line += "\r\n";
        if (line.size() >= blockSize) {
            writeLine(device, line);
            line.clear();
            if (control) {
                if (control->isCancelled())
                    return false;
                if (control->progress)
                    control->progress(row, rows);
            }
        }
    }
    writeLine(device, line);
    if (control && control->progress)
        control->progress(rows, rows);
    return true;
}
