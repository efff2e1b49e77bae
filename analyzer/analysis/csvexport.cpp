#include "analysis/csvexport.h"

#include "shared/failure.h"

#include <QCoreApplication>

namespace {

void appendField(QByteArray &line, QStringView text)
{
    const QByteArray latin1 = text.toLatin1();
    if (latin1.contains(';') || latin1.contains('"') || latin1.contains('\r')
        || latin1.contains('\n')) {
        QByteArray quoted = latin1;
        quoted.replace("\"", "\"\"");
        line += '"' + quoted + '"';
    } else {
        line += latin1;
    }
}

void writeLine(QIODevice &device, const QByteArray &line)
{
    if (device.write(line) != line.size())
        throw Failure(QCoreApplication::translate("CsvExport", "Cannot write the export file: %1")
                          .arg(device.errorString()));
}

} // namespace

void writeCsv(const GridTable &grid, const QStringList &columnNames, QIODevice &device)
{
    QByteArray line;
    for (qsizetype column = 0; column < columnNames.size(); ++column) {
        if (column > 0)
            line += ';';
        appendField(line, columnNames[column]);
    }
    line += "\r\n";
    for (qsizetype row = 1; row < grid.rowCount(); ++row) {
        for (int column = 0; column < grid.columnCount(); ++column) {
            if (column > 0)
                line += ';';
            appendField(line, grid.cell(column, row));
        }
        line += "\r\n";
        if (line.size() >= (1 << 16)) {
            writeLine(device, line);
            line.clear();
        }
    }
    writeLine(device, line);
}
