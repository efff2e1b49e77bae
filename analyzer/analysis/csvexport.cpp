#include "analysis/csvexport.h"

#include "analysis/runcontrol.h"
#include "shared/failure.h"

#include <QCoreApplication>

#include <algorithm>

namespace {

// Lines are handed to the device in blocks of about this size.
constexpr qsizetype blockSize = 1 << 16;

// Digits and blanks after at most one leading sign, as in "+33 6 12 34 56 78"
// or "-5": a number, which no spreadsheet runs.
bool isPlainNumber(QByteArrayView field)
{
    if (field.startsWith('+') || field.startsWith('-'))
        field = field.sliced(1);
    bool digit = false;
    for (const char c : field) {
        if (c >= '0' && c <= '9')
            digit = true;
        else if (c != ' ')
            return false;
    }
    return digit;
}

// A spreadsheet takes a field that begins with one of these as a formula and
// runs it: a caller name from the network such as "=HYPERLINK(...)".
bool readAsFormula(QByteArrayView field)
{
    if (field.isEmpty())
        return false;
    switch (field.front()) {
    case '=':
    case '+':
    case '-':
    case '@':
    case '\t':
    case '\r':
        return !isPlainNumber(field);
    default:
        return false;
    }
}

void appendField(QByteArray &line, QUtf8StringView text)
{
    // Most cells are ASCII, which is the same in UTF-8 and Latin-1.
    const bool ascii = std::all_of(text.begin(), text.end(),
                                   [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    QByteArray converted;
    if (!ascii)
        converted = text.toString().toLatin1();
    QByteArrayView bytes
        = ascii ? QByteArrayView(text.data(), text.size()) : QByteArrayView(converted);
    // The apostrophe makes such a field a text for the spreadsheet, which
    // shows it without the apostrophe.
    QByteArray guarded;
    if (readAsFormula(bytes)) {
        guarded = '\'' + bytes.toByteArray();
        bytes = guarded;
    }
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
    const qsizetype rows = grid.rowCount();
    for (qsizetype row = 0; row < rows; ++row) {
        for (int column = 0; column < grid.columnCount(); ++column) {
            if (column > 0)
                line += ';';
            appendField(line, grid.textUtf8(row, column));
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
