#include "support/reportsamples.h"

#include "analysis/resultwords.h"
#include "report/reportcomposer.h"

#include <QDateTime>
#include <QFile>
#include <QProcess>

namespace {

// The first text of a band: a section's title.
QString bandTitle(const ReportBand &band)
{
    for (const ReportElement &element : band.elements)
        if (const auto *text = std::get_if<ReportText>(&element))
            return text->text;
    return {};
}

} // namespace

GridTable table(const QStringList &header, const QList<QStringList> &rows)
{
    GridTable grid(header);
    for (const QStringList &row : rows)
        grid.appendRow(row);
    return grid;
}

QList<QStringList> callRows(int count)
{
    QList<QStringList> rows;
    for (int row = 1; row <= count; ++row)
        rows.append({QString::number(1000 + row), "2026/03/02", "09:00:00", "4",
                     row % 2 ? "Incoming" : "Outgoing", QStringLiteral("06120000%1").arg(row),
                     "201", "201", "00:01:00"});
    return rows;
}

BarChart barChart(int points)
{
    BarChart chart;
    const std::pair<const char *, SeriesColour> directions[] = {
        {"Incoming", incomingColour}, {"Outgoing", outgoingColour}, {"Internal", internalColour}};
    for (const auto &[title, colour] : directions) {
        BarSeries series {.title = title, .colour = colour};
        for (int point = 0; point < points; ++point)
            series.points.append({point, 2 + point % 5, QStringLiteral("%1:00").arg(point)});
        chart.series.append(series);
    }
    return chart;
}

ReportInput sampleInput()
{
    ReportInput input;
    input.dateFrom = QDate(2026, 3, 1);
    input.dateTo = QDate(2026, 3, 31);
    input.HG_Stats = table(ResultWords::statsHeader(),
                           {{"Incoming", "4", "40.00 %", "00:10:00", "3"},
                            {"Outgoing", "5", "50.00 %", "1 day 00:20:00", "2"},
                            {"Internal", "1", "10.00 %", "00:01:00", "1"},
                            {"Total", "10", "100 %", "1 day 00:31:00", "2"}});
    input.HG_Intl_Calls = table(ResultWords::destinationsHeader(),
                                {{"Local", "3", "60.00 %", "00:12:00"},
                                 {"International", "1", "20.00 %", "00:05:00"},
                                 {"Mobile", "1", "20.00 %", "00:03:00"}});
    input.HG_Intl_Outgoing_Countries = table(
        ResultWords::countriesHeader(),
        {{"France", "4", "80.00 %", "00:15:00"}, {"Luxembourg", "1", "20.00 %", "00:05:00"}});
    input.HG_Intl_Incoming_Countries
        = table(ResultWords::countriesHeader(), {{"France", "4", "100.00 %", "00:10:00"}});
    input.HG_Top_Outgoing_Callers = table(ResultWords::topCallersHeader(),
                                          {{"101", "3", "60.00 %", "00:12:00"},
                                           {"102", "2", "40.00 %", "00:08:00"},
                                           {"Others...", "0", "0.00 %", ""}});
    input.HG_Missed = table(ResultWords::missedHeader(),
                            {{"17", "2026/03/02", "09:00:00", "12", "0612345678", "201"},
                             {"18", "2026/03/03", "10:00:00", "20", "0698765432", "202"}});
    input.HG_Top_Duration = table(ResultWords::detailsHeader(), callRows(3));
    input.HG_Details = table(ResultWords::detailsHeader(), callRows(3));
    input.Chart_Stats.slices = {{4, "Incoming", incomingColour},
                                {5, "Outgoing", outgoingColour},
                                {1, "Internal", internalColour}};
    input.Chart_Intl_Calls.slices = {{3, "Local", {}}, {1, "International", {}}, {1, "Mobile", {}}};
    input.Chart_Days.bars = barChart(31);
    input.Chart_Hours.bars = barChart(24);
    return input;
}

std::shared_ptr<const ComposedReport> composed(ReportInput input, ReportSections sections)
{
    return std::make_shared<const ComposedReport>(ReportComposer::compose(
        std::move(input), sections, QDateTime(QDate(2026, 4, 1), QTime(8, 30))));
}

QList<QStringList> pagesOf(const ComposedReport &report)
{
    QList<QStringList> pages;
    for (int page = 0; page < report.pageCount(); ++page) {
        QStringList bands;
        int lines = 0;
        const auto endLines = [&] {
            if (lines > 0)
                bands.append(QStringLiteral("%1 lines").arg(lines));
            lines = 0;
        };
        for (const ReportPlacement &placement : report.layout().page(page)) {
            const ReportBand &band = report.document().bands[std::size_t(placement.band)];
            if (band.kind == ReportBandKind::Detail) {
                ++lines;
                continue;
            }
            endLines();
            bands.append(bandTitle(band));
        }
        endLines();
        pages.append(bands);
    }
    return pages;
}

QString pdfText(const QString &fileName)
{
    QProcess pdftotext;
    pdftotext.start("pdftotext", {"-layout", fileName, "-"});
    if (!pdftotext.waitForFinished(60000) || pdftotext.exitCode() != 0)
        return {};
    return QString::fromUtf8(pdftotext.readAllStandardOutput());
}

QString fileText(const QString &fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}
