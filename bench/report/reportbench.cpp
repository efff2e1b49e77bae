// Times the report engine on the details list of an office's calls:
//     bench-report [--keep DIR]
// A report of 10,000 lines: the layout and the first page drawn as the
// preview shows it, and the size of its PDF; a report of 1,000,000 lines:
// PDF, HTML and Rich Text files written, and the peak memory of it all.
#include "analysis/atomicfile.h"
#include "common/callgenerator.h"
#include "report/reporthtmlwriter.h"
#include "report/reportpainter.h"
#include "report/reportpdfwriter.h"
#include "report/reportrtfwriter.h"
#include "shared/failure.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLinearGradient>
#include <QPainter>
#include <QTemporaryDir>
#include <QTextStream>

#include <ctime>

namespace {

// The nine columns of the details list: heading left edge, value box.
struct Column
{
    // Columns are in the order of the generated cells; left is both the heading's position and the
    // value box's left edge, and right closes the value box, so Call ID's value is 17.2 − 1.6 =
    // 15.6 wide.
    const char *caption;
    qreal left;
    qreal right;
    Qt::Alignment alignment;
};

// Index order matters: callDetails builds the header and cells in this order and detailsReport
// binds detail column i to entry i, so all nine must stay aligned with the count of 9 used there.
constexpr Column columns[] = {
    {"Call ID", 1.6, 17.2, Qt::AlignLeft},     {"Date", 17.5, 34.1, Qt::AlignLeft},
    {"Time", 34.4, 47.9, Qt::AlignLeft},       {"Rings", 48.2, 55.6, Qt::AlignRight},
    {"Direction", 61.4, 83.8, Qt::AlignLeft},  {"Caller", 84.1, 113.5, Qt::AlignLeft},
    {"Dialed", 113.8, 143.1, Qt::AlignLeft},   {"Pick up", 143.4, 172.7, Qt::AlignLeft},
    {"Duration", 173.0, 189.5, Qt::AlignLeft},
};

// The details table of a year's calls, as the analysis shows it.
GridTable callDetails(qint64 calls)
{
    // Each generated line is split on commas and mapped to nine cells in the order of columns;
    // rowCount() counts this header row, which is why callers subtract one to get the number of
    // calls.
    QStringList header;
    for (const Column &column : columns)
        header += QLatin1String(column.caption);
    GridTable table(header);
    CallGeneratorOptions options;
    options.calls = calls;
    options.from = QDate(2025, 1, 1);
    options.to = QDate(2025, 12, 31);
    generateCallLines(options, [&](QByteArrayView line) {
        const QList<QByteArray> fields = line.toByteArray().split(',');
        // Direction comes from two fields: "I" in field 4 means Incoming, otherwise "1" in field 8
        // means Internal, and anything else is Outgoing.
        const bool incoming = fields[4] == "I";
        const QByteArrayView direction = incoming ? "Incoming"
            : fields[8] == "1"                    ? "Internal"
                                                  : "Outgoing";
        // The name is read as Latin-1 and turned into UTF-8 because the row is appended as UTF-8;
        // it is kept in a local so the views below point at storage that outlives the append.
        const QByteArray name = QString::fromLatin1(fields[12]).toUtf8();
        // Date and time are cut from one field: for "2025/01/01 09:15:00", left(10) gives the date
        // and mid(11) skips the space to give "09:15:00". Incoming calls put field 3 in Caller and
        // the name in Pick up; others put the name in Caller and leave Pick up empty.
        const QByteArrayView cells[]
            = {fields[9],         fields[0].left(10),
               fields[0].mid(11), fields[2],
               direction,         incoming ? QByteArrayView(fields[3]) : QByteArrayView(name),
               fields[6],         incoming ? QByteArrayView(name) : QByteArrayView(),
               fields[1]};
        table.appendRowUtf8(cells, 9);
    });
    return table;
}

// Paints 24 bars from one diagonal gradient, so shading runs across the whole picture rather than
// per bar. Heights are 3 + (7·bar mod 17) twentieths of the image: bars 0 to 3 get 3, 10, 17 and 7
// twentieths, and at height 122 the first is 366/20 = 18 pixels in integer arithmetic.
QImage picture(int width, int height, const QColor &color)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, width, height);
    gradient.setColorAt(0, color);
    gradient.setColorAt(1, color.lighter(160));
    for (int bar = 0; bar < 24; ++bar) {
        const int barHeight = height * (3 + (bar * 7) % 17) / 20;
        // Each bar takes a 24th of the width with 2 pixels kept free on each side; at width 344
        // that is a 14-pixel slot holding a 10-pixel bar.
        painter.fillRect(QRect(bar * width / 24 + 2, height - barHeight, width / 24 - 4, barHeight),
                         gradient);
    }
    return image;
}

QFont font(int pointSize, bool bold = false, bool underline = false)
{
    QFont font(QStringLiteral("Arial"), pointSize);
    font.setBold(bold);
    font.setUnderline(underline);
    return font;
}

// Builds a page header and footer, a column heading band, one detail band fed from the table, and
// a summary band holding a chart picture. The table is taken by value and moved into the detail
// band's source, so a caller passing an lvalue keeps its own copy.
ReportDocument detailsReport(GridTable details)
{
    constexpr Qt::Edges allEdges = Qt::TopEdge | Qt::LeftEdge | Qt::RightEdge | Qt::BottomEdge;
    ReportDocument document;
    document.title = QStringLiteral("Calls Log Report");
    document.pageHeader.height = 26.2;
    document.pageHeader.frame = allEdges;
    auto &header = document.pageHeader.elements;
    header.push_back(ReportPicture {QRectF(5.8, 4.8, 34.4, 12.2), picture(344, 122, Qt::darkRed)});
    header.push_back(ReportText {.box = QRectF(23.0, 18.0, 0, 0),
                                 .text = QStringLiteral("Call Ringledger"),
                                 .font = font(8, true),
                                 .alignment = Qt::AlignHCenter});
    header.push_back(ReportText {
        .box = QRectF(59.3, 6.9, 0, 0), .field = ReportField::ReportTitle, .font = font(14, true)});
    header.push_back(ReportText {.box = QRectF(59.3, 14.0, 0, 0),
                                 .text = QStringLiteral("From: 01/01/2025 To: 31/12/2025")});

    document.pageFooter.height = 9.8;
    document.pageFooter.frame = allEdges;
    auto &footer = document.pageFooter.elements;
    footer.push_back(ReportText {
        .box = QRectF(2.1, 2.6, 0, 0), .field = ReportField::ReportTitle, .font = font(8)});
    footer.push_back(ReportText {
        .box = QRectF(80.2, 2.6, 0, 0), .text = QStringLiteral("Page: "), .font = font(8)});
    footer.push_back(ReportText {
        .box = QRectF(88.9, 2.6, 0, 0), .field = ReportField::PageNumber, .font = font(8)});
    footer.push_back(ReportText {.box = QRectF(187.8, 3.2, 0, 0),
                                 .field = ReportField::PrintDateTime,
                                 .font = font(8),
                                 .alignment = Qt::AlignRight});

    ReportBand heading {.kind = ReportBandKind::ColumnHeading, .height = 15.9, .frame = allEdges};
    heading.elements.push_back(
        ReportText {.box = QRectF(4.2, 2.6, 0, 0),
                    .text = QStringLiteral("Calls details (%1)").arg(details.rowCount() - 1),
                    .font = font(12, true, true)});
    ReportBand lines {.kind = ReportBandKind::Detail,
                      .height = 4.5,
                      .alternateShading = true,
                      .frame = Qt::LeftEdge | Qt::RightEdge,
                      .source = std::make_shared<GridTableReportSource>(std::move(details))};
    // Each column adds a bold caption to the heading band and a detail text bound to that column
    // index, with a box as wide as right − left and the column's alignment, so Rings is
    // right-aligned.
    for (int column = 0; column < 9; ++column) {
        const Column &place = columns[column];
        heading.elements.push_back(ReportText {.box = QRectF(place.left, 10.8, 0, 0),
                                               .text = QLatin1String(place.caption),
                                               .font = font(10, true)});
        lines.elements.push_back(
            ReportText {.box = QRectF(place.left, 0.6, place.right - place.left, 0),
                        .column = column,
                        .font = font(8),
                        .alignment = place.alignment});
    }
    document.bands.push_back(std::move(heading));
    document.bands.push_back(std::move(lines));

    ReportBand chart {.kind = ReportBandKind::Summary,
                      .height = 110.1,
                      .frame = allEdges,
                      .pageBreakBefore = true};
    chart.elements.push_back(ReportText {.box = QRectF(4.2, 2.6, 0, 0),
                                         .text = QStringLiteral("Chart by day"),
                                         .font = font(12, true, true)});
    chart.elements.push_back(
        ReportPicture {QRectF(6.6, 10.6, 176.7, 92.6), picture(1200, 630, QColor(40, 90, 200))});
    document.bands.push_back(std::move(chart));
    return document;
}

double secondsSince(const QElapsedTimer &timer)
{
    return double(timer.nsecsElapsed()) / 1e9;
}

// VmHWM in /proc/self/status is the peak resident size in kB, turned here into whole MB: "VmHWM:
// 524288 kB" yields 524288 / 1024 = 512 MB. If the file can't be opened, as outside Linux, or
// holds no such line, "?" is returned.
QString peakMemory()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return QStringLiteral("?");
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return QString::number(line.mid(6).trimmed().split(' ').front().toLongLong() / 1024)
                + QStringLiteral(" MB");
    return QStringLiteral("?");
}

// Sizes are decimal megabytes with one decimal; a missing file has size 0 and gives "0.0 MB".
QString megabytes(const QString &fileName)
{
    return QString::number(double(QFileInfo(fileName).size()) / 1e6, 'f', 1)
        + QStringLiteral(" MB");
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QStringList arguments = QApplication::arguments();
    QTextStream out(stdout);
    // Files go to a temporary directory removed on exit unless --keep DIR is given, in which case
    // DIR is created and kept; any other argument count prints usage and returns 2.
    QTemporaryDir temporary;
    QString folder = temporary.path();
    if (arguments.size() == 3 && arguments[1] == QLatin1String("--keep")) {
        folder = arguments[2];
        QDir().mkpath(folder);
    } else if (arguments.size() != 1) {
        out << "Usage: bench-report [--keep DIR]\n";
        return 2;
    }
    // The negative field width left-justifies labels in 42 characters, and each line is flushed so
    // a figure appears as soon as it is measured.
    const auto line = [&out](const QString &label, const QString &figure) {
        out << QStringLiteral("%1 %2\n").arg(label, -42).arg(figure);
        out.flush();
    };
    const auto seconds = [](double value) -> QString {
        return QString::number(value, 'f', 2) + QStringLiteral(" s");
    };

    try {
        // Preview of 10,000 lines: the report built from the table, its
        // layout, and the first page drawn at the size of a preview window.
        const GridTable tenThousand = callDetails(10000);
        // The timer starts after the 10,000-row table is generated, so only building the document,
        // its layout and painting page one are timed.
        QElapsedTimer timer;
        timer.start();
        const ReportDocument preview = detailsReport(tenThousand);
        const ReportLayout previewLayout(preview);
        // 800 by 1131 keeps the 1:√2 shape of the page. The scale maps 210 mm at the image's
        // logical DPI onto 800 pixels: at 96 DPI that width is 793.7 pixels, a factor of about
        // 1.008, applied to both axes.
        QImage page(800, 1131, QImage::Format_ARGB32_Premultiplied);
        {
            // The painter lives in its own block so it ends, finishing the painting, before the
            // image is saved.
            QPainter painter(&page);
            painter.scale(800.0 / (210 * page.logicalDpiX() / 25.4),
                          800.0 / (210 * page.logicalDpiX() / 25.4));
            ReportPainter(preview, previewLayout).paintPage(painter, 0);
        }
        line(QStringLiteral("10,000 lines: pages"), QString::number(previewLayout.pageCount()));
        line(QStringLiteral("10,000 lines: layout and first page"),
             seconds(secondsSince(timer)) + QStringLiteral(" (goal < 3 s)"));
        page.save(QDir(folder).filePath(QStringLiteral("preview-page1.png")));

        const QString smallPdf = QDir(folder).filePath(QStringLiteral("report-10000.pdf"));
        timer.restart();
        writeFileAtomically(
            smallPdf, [&](QIODevice &device) { writeReportPdf(preview, previewLayout, device); });
        line(QStringLiteral("10,000 lines: PDF written"), seconds(secondsSince(timer)));
        // Bytes divided by 10 give bytes per 1,000 of the 10,000 lines, then by 1e3 kilobytes: a
        // 5,000,000-byte file shows 500 KB.
        line(QStringLiteral("10,000 lines: PDF size per 1,000 lines"),
             QString::number(double(QFileInfo(smallPdf).size()) / 10 / 1e3, 'f', 0)
                 + QStringLiteral(" KB (goal < 1000 KB)"));

        // A year of an office's calls, every one of them listed.
        const ReportDocument year = detailsReport(callDetails(1000000));
        // The million-line table and document are built before the restart, so only the layout is
        // timed here.
        timer.restart();
        const ReportLayout yearLayout(year);
        line(QStringLiteral("1,000,000 lines: layout"),
             seconds(secondsSince(timer)) + QStringLiteral(", ")
                 + QString::number(yearLayout.pageCount()) + QStringLiteral(" pages"));
        // Every writer shares one signature, so each format is written and timed by the same loop,
        // with nullptr passed as the last argument.
        const struct
        {
            const char *name;
            const char *fileName;
            void (*write)(const ReportDocument &, const ReportLayout &, QIODevice &,
                          const RunControl *);
            const char *goal;
        } exports[] = {{"PDF", "report.pdf", writeReportPdf, " (goal < 60 s)"},
                       {"HTML", "report.htm", writeReportHtml, ""},
                       {"Rich Text", "report.doc", writeReportRtf, ""}};
        for (const auto &format : exports) {
            const QString fileName = QDir(folder).filePath(QLatin1String(format.fileName));
            timer.restart();
            const std::clock_t processorStart = std::clock();
            writeFileAtomically(fileName, [&](QIODevice &device) {
                format.write(year, yearLayout, device, nullptr);
            });
            // The machine is shared: the processor time tells what a quiet
            // one would take.
            const double processor = double(std::clock() - processorStart) / CLOCKS_PER_SEC;
            line(QStringLiteral("1,000,000 lines: %1 written").arg(QLatin1String(format.name)),
                 seconds(secondsSince(timer)) + QLatin1String(format.goal)
                     + QStringLiteral(" (processor ") + seconds(processor) + QStringLiteral("), ")
                     + megabytes(fileName));
        }
        line(QStringLiteral("peak memory (VmHWM)"),
             peakMemory() + QStringLiteral(" (goal < 500 MB)"));
        return 0;
    } catch (const Failure &failure) {
        // A Failure from any step ends the run with its text and exit code 1.
        out << failure.text() << '\n';
        return 1;
    }
}
