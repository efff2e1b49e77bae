/*
 * Checks the reports composed from a dashboard's input: which section headings and line counts
 * land on each page, where texts and figures sit in their bands, what a painted page shows in its
 * pixels, and which words come out translated. Each test takes sampleInput, sometimes replaces
 * some of its grids, composes it with a set of ReportSection flags, and then inspects the
 * document's bands, the layout's pages or a picture painted through ReportPainter. The helpers in
 * the anonymous namespace read a band's texts as drawn for a row, find the text at a place, paint
 * an A4 page at 150 dpi and read colours at positions given in millimetres.
 */
#include "analysis/resultwords.h"
#include "report/chartpictures.h"
#include "report/composedreport.h"
#include "report/reportcomposer.h"
#include "report/reportpainter.h"
#include "support/reportsamples.h"

#include <QPainter>
#include <QTranslator>
#include <QtTest>

namespace {

// The texts of a band in its order, as drawn for a row.
QStringList bandTexts(const ComposedReport &report, const ReportBand &band, qsizetype row = -1)
{
    QStringList texts;
    // Only ReportText elements are collected, in element order; pictures and shapes are skipped.
    for (const ReportElement &element : band.elements)
        if (const auto *text = std::get_if<ReportText>(&element))
            texts.append(report.document().textOf(*text, band, row, 0, report.pageCount()));
    return texts;
}

// The text at a place of a band; a text made smaller to fit stands a little
// lower, on the line of the others.
const ReportText *textAt(const ReportBand &band, qreal x, qreal y)
{
    // Returns the first match in element order, or nullptr if there is none. x must match within
    // qFuzzyCompare, while y may lie from just above the asked value to less than 1 mm below it.
    for (const ReportElement &element : band.elements)
        if (const auto *text = std::get_if<ReportText>(&element))
            if (qFuzzyCompare(text->box.x(), x) && text->box.y() >= y - 1e-6
                && text->box.y() < y + 1)
                return text;
    return nullptr;
}

QImage pagePicture(const ComposedReport &report, int page)
{
    // An A4 sheet of 210 by 297 mm at 150 dpi gives 210*150/25.4 ≈ 1240 by 297*150/25.4 ≈ 1754
    // pixels.
    constexpr int dpi = 150;
    QImage image(qRound(210 * dpi / 25.4), qRound(297 * dpi / 25.4), QImage::Format_RGB32);
    // The dots per metre are the dpi over 0.0254 m per inch: 150/0.0254 ≈ 5906. The painter and
    // colourAt read them to turn millimetres into pixels.
    image.setDotsPerMeterX(qRound(dpi / 0.0254));
    image.setDotsPerMeterY(qRound(dpi / 0.0254));
    QPainter painter(&image);
    ReportPainter(report.document(), report.layout()).paintPage(painter, page);
    return image;
}

QColor colourAt(const QImage &image, qreal xMm, qreal yMm)
{
    // Millimetres times dots per metre over 1000, truncated. At 150 dpi, 58 mm gives 58*5906/1000
    // ≈ 342.
    return image.pixelColor(int(xMm * image.dotsPerMeterX() / 1000.0),
                            int(yMm * image.dotsPerMeterY() / 1000.0));
}

bool holdsColour(const QImage &image, const QColor &colour)
{
    // Samples every second pixel in both directions, a quarter of the image, so a colour drawn as
    // a lone pixel can be missed. The comparison is exact and stops at the first match.
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2)
            if (image.pixelColor(x, y) == colour)
                return true;
    return false;
}

// Translates a few words of the results, as a language file would.
class WordTranslator : public QTranslator
{
public:
    QString translate(const char *context, const char *sourceText, const char *, int) const override
    {
        // Only the AnalysisResults context is answered. An empty result leaves the text to the
        // other installed translators or to its source form.
        if (qstrcmp(context, "AnalysisResults") != 0)
            return {};
        // Built once, on the first call. Words not listed give an empty QString from value.
        static const QHash<QByteArray, QString> words = {{"Incoming", "Eingehend"},
                                                         {"Outgoing", "Ausgehend"},
                                                         {"Others...", "Andere..."},
                                                         {"Mobile", "Mobil"}};
        return words.value(sourceText);
    }
    // Reports itself as holding words even though no language file was loaded.
    bool isEmpty() const override { return false; }
};

} // namespace

// The report of the dashboard laid out from its input: sections, pages,
// figures, lines and chart pictures.
class TestReportComposer : public QObject
{
    Q_OBJECT

private slots:
    // A fixed English (United Kingdom) locale keeps number and date formats the same on every
    // machine, as the compared texts expect.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom)); }

    void initialChoicesPrintEverySectionButTheDetails();
    void onlyCallStatistics();
    void onlyDetailedCallsShadesItsLines();
    // Each _data slot fills the QTest table that the slot of the same name then reads one row at a
    // time with QFETCH.
    void listTitlesCountTheirRows_data();
    void listTitlesCountTheirRows();
    void listsFollowOneAnotherAndEndWithTheirLastRow();
    void filterLineShowsThePhones_data();
    void filterLineShowsThePhones();
    void hourChartFollowsWithoutPageBreak();
    void chartPicturesShowTheSeries();
    void wordsOfTheResultsAreTranslated();
    void figureBlocksUseOneSizePerKind_data();
    void figureBlocksUseOneSizePerKind();
};

void TestReportComposer::initialChoicesPrintEverySectionButTheDetails()
{
    // pagesOf gives, for each page, the section headings and the line counts of the list bands.
    // With the initial choices the details section is left out and both charts share the second
    // page.
    const auto report = composed(sampleInput(), initialReportSections());
    QCOMPARE(pagesOf(*report),
             (QList<QStringList> {
                 {"Calls statistics", "Outgoing calls by destination", "Outgoing calls by country",
                  "2 lines", "Incoming calls by country", "1 lines",
                  "Top 2 callers (outgoing calls)", "3 lines", "Missed incoming calls (2)",
                  "2 lines", "Top 3 longest duration calls", "3 lines"},
                 {"Chart by day", "Chart by hour"}}));
    // Every page has its framed header and footer.
    const ReportDocument &document = report->document();
    // Header and footer heights in millimetres. Every page's content area is measured with these.
    QCOMPARE(document.pageHeader.height, 26.2);
    QCOMPARE(document.pageFooter.height, 9.8);
    QVERIFY(document.pageFrame);
    QCOMPARE(document.title, "Calls Log Report");
    // The footer resolves its title field, the fixed "Page: " text, the page number for the first
    // page and the print time in the UK short format.
    QCOMPARE(bandTexts(*report, document.pageFooter),
             (QStringList {"Calls Log Report", "Page: ", "1", "01/04/2026 08:30"}));
}

void TestReportComposer::onlyCallStatistics()
{
    // A single section flag gives a single statistics block on one page.
    const auto report = composed(sampleInput(), ReportSection::Stats);
    QCOMPARE(pagesOf(*report), QList<QStringList> {{"Calls statistics"}});

    // The four figures of each row, centred under their headings: a
    // duration of a day moved a little aside into the room its neighbours
    // leave, at full size.
    const ReportBand &block = report->document().bands.front();
    QCOMPARE(block.height, 49.7);
    // Expected horizontal centres of the four figure columns and tops of the four rows, in
    // millimetres inside the band. Each figure is matched to them to find its grid cell.
    const qreal columnsX[] = {30.9, 49.3, 69.2, 91.0};
    const qreal rowsY[] = {19.1, 25.4, 31.8, 38.9};
    const GridTable stats = sampleInput().HG_Stats;
    QStringList labels;
    for (const ReportElement &element : block.elements) {
        const auto *text = std::get_if<ReportText>(&element);
        // Texts above 15 mm are the column headings and are skipped.
        if (!text || text->box.y() < 15)
            continue;
        // Right-aligned texts are the row labels, checked apart below.
        if (text->alignment & Qt::AlignRight) {
            labels.append(text->text);
            continue;
        }
        // The row is the first expected top within 0.5 mm. If none is that close, find_if returns
        // the end, giving index 4, which the check below rejects.
        const int row = int(std::find_if(std::begin(rowsY), std::end(rowsY),
                                         [&](qreal y) { return qAbs(y - text->box.y()) < 0.5; })
                            - std::begin(rowsY));
        // The column is the nearest expected centre, so a figure moved aside still finds its
        // column. For example, x 50.5 is nearest 49.3 and gives column 1. The move is limited to 2
        // mm below.
        const int column
            = int(std::min_element(std::begin(columnsX), std::end(columnsX),
                                   [&](qreal a, qreal b) {
                                       return qAbs(a - text->box.x()) < qAbs(b - text->box.x());
                                   })
                  - std::begin(columnsX));
        QVERIFY2(row < 4, qPrintable(text->text));
        // Column 0 of the grid holds the row's label, so the figures start at grid column 1.
        QCOMPARE(text->text, stats.text(row, column + 1));
        QVERIFY2(qAbs(text->box.x() - columnsX[column]) < 2, qPrintable(text->text));
        QCOMPARE(text->alignment & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
        QCOMPARE(text->font.pointSizeF(), 10.0);
    }
    QCOMPARE(labels, QStringList({"Incoming", "Outgoing", "Internal", "Total"}));

    // The pie stands right of the figures, in the statistics' colours.
    const QImage page = pagePicture(*report, 0);
    // The band's top on the page is the 10 mm at which the content starts plus the 26.2 mm header.
    const qreal top = 10 + 26.2;
    bool incomingSlice = false;
    // The pie's area is scanned in 0.5 mm steps. The scan stops at the first pixel of exactly the
    // incoming slice's colour.
    for (qreal x = 10 + 102.1; x < 10 + 186.8 && !incomingSlice; x += 0.5)
        for (qreal y = top + 16.7; y < top + 44.7 && !incomingSlice; y += 0.5)
            incomingSlice = colourAt(page, x, y) == QColor(255, 128, 64);
    QVERIFY(incomingSlice);
}

void TestReportComposer::onlyDetailedCallsShadesItsLines()
{
    const auto report = composed(sampleInput(), ReportSection::Details);
    QCOMPARE(pagesOf(*report), (QList<QStringList> {{"Calls details (3)", "3 lines"}}));
    const ReportBand &lines = report->document().bands.back();
    // Detail lines are 4.5 mm high and ruled only at their left and right edges.
    QCOMPARE(lines.height, 4.5);
    QCOMPARE(lines.frame, Qt::LeftEdge | Qt::RightEdge);
    // Row 1 is the second call of the table.
    QCOMPARE(bandTexts(*report, lines, 1),
             (QStringList {"1002", "2026/03/02", "09:00:00", "4", "Outgoing", "061200002", "201",
                           "201", "00:01:00"}));

    // On paper: white, grey, white, between the rules at the lines' edges.
    const QImage page = pagePicture(*report, 0);
    // The top of the first detail line is 10 + 26.2 header + 15.9 heading = 52.1 mm.
    const qreal firstLine = 10 + 26.2 + 15.9;
    // Each line is probed 0.3 mm below its top at x 68 mm. Rows 0, 1 and 2 alternate white, grey
    // and white. The fourth place lies below the last line and stays white.
    QCOMPARE(colourAt(page, 10 + 58, firstLine + 0.3), QColor(Qt::white));
    QCOMPARE(colourAt(page, 10 + 58, firstLine + 4.5 + 0.3), QColor(240, 240, 240));
    QCOMPARE(colourAt(page, 10 + 58, firstLine + 9 + 0.3), QColor(Qt::white));
    QCOMPARE(colourAt(page, 10 + 58, firstLine + 13.5 + 0.3), QColor(Qt::white));
}

void TestReportComposer::listTitlesCountTheirRows_data()
{
    QTest::addColumn<int>("section");
    QTest::addColumn<QList<QStringList>>("rows");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("lines");

    // Five callers and an Others row: the title counts 5, yet all six rows become lines.
    const QList<QStringList> fiveCallers = {{"101", "5"}, {"102", "4"}, {"103", "3"},
                                            {"104", "2"}, {"105", "1"}, {"Others...", "7"}};
    QTest::newRow("five top callers and the others")
        << int(ReportSection::TopCallers) << fiveCallers << "Top 5 callers (outgoing calls)" << 6;
    // Only the Others row: the title counts 0 callers, but that row still makes one line.
    QTest::newRow("no outgoing call: only the others")
        << int(ReportSection::TopCallers) << QList<QStringList> {{"Others...", "0"}}
        << "Top 0 callers (outgoing calls)" << 1;
    QTest::newRow("missed calls") << int(ReportSection::Missed) << callRows(4).mid(0, 4)
                                  << "Missed incoming calls (4)" << 4;
    QTest::newRow("longest calls")
        << int(ReportSection::TopDuration) << callRows(10) << "Top 10 longest duration calls" << 10;
    // A grid without results holds one empty row: no call, no line.
    QTest::newRow("no missed call") << int(ReportSection::Missed) << QList<QStringList> {{}}
                                    << "Missed incoming calls (0)" << 0;
    QTest::newRow("no call at all")
        << int(ReportSection::Details) << QList<QStringList> {{}} << "Calls details (0)" << 0;
    // The country list's title carries no count.
    QTest::newRow("no country") << int(ReportSection::IntlOutgoingCountries)
                                << QList<QStringList> {{}} << "Outgoing calls by country" << 0;
}

void TestReportComposer::listTitlesCountTheirRows()
{
    QFETCH(int, section);
    QFETCH(QList<QStringList>, rows);
    QFETCH(QString, title);
    QFETCH(int, lines);

    ReportInput input = sampleInput();
    // Every list grid gets the same rows, so the chosen section reads them whichever grid it uses.
    // setRowCount(0) first drops the sample rows.
    const auto fill = [&](GridTable &grid) {
        grid.setRowCount(0);
        for (const QStringList &row : rows)
            grid.appendRow(row);
    };
    fill(input.HG_Top_Outgoing_Callers);
    fill(input.HG_Missed);
    fill(input.HG_Top_Duration);
    fill(input.HG_Details);
    fill(input.HG_Intl_Outgoing_Countries);
    const auto report = composed(std::move(input), ReportSection(section));
    QStringList expected {title};
    // A list without lines shows only its title, with no "0 lines" entry.
    if (lines > 0)
        expected.append(QStringLiteral("%1 lines").arg(lines));
    QCOMPARE(pagesOf(*report), QList<QStringList> {expected});
}

void TestReportComposer::listsFollowOneAnotherAndEndWithTheirLastRow()
{
    ReportInput input = sampleInput();
    // 120 detail rows replace the sample's, enough to spread over three pages: 43 + 53 + 24 = 120.
    input.HG_Details = table(ResultWords::detailsHeader(), callRows(120));
    const auto report
        = composed(std::move(input), ReportSection::TopDuration | ReportSection::Details);
    // 3 longest calls; 120 details over three pages, every page framed.
    QCOMPARE(pagesOf(*report),
             (QList<QStringList> {
                 {"Top 3 longest duration calls", "3 lines", "Calls details (120)", "43 lines"},
                 {"53 lines"},
                 {"24 lines"}}));
    // The last longest call is directly followed by the details heading.
    const auto firstPage = report->layout().page(0);
    // Placements 0 to 3 are the longest calls' heading and its three lines, and 4 is the details
    // heading. Its top is the last line's top plus the 4.5 mm line height, so no gap is left.
    QCOMPARE(firstPage[4].y, firstPage[3].y + 4.5f);
    // The last line is the table's last row.
    const auto lastPage = report->layout().page(2);
    // bands[3] is the details lines band, after heading, lines and heading. The row of the last
    // placement on the last page is the table's last row.
    QCOMPARE(bandTexts(*report, report->document().bands[3], lastPage.back().row).front(), "1120");
}

void TestReportComposer::filterLineShowsThePhones_data()
{
    // Each row sets the phones and the site. The expected filter line names the phones. The
    // expected period line gets " Site: " and the site appended when a site is given.
    QTest::addColumn<QString>("phones");
    QTest::addColumn<QString>("site");
    QTest::addColumn<QString>("filterLine");
    QTest::addColumn<QString>("dateLine");
    const QString period = QStringLiteral("From: 01/03/2026 To: 31/03/2026");
    // With no phones the filter line stays empty.
    QTest::newRow("all phones") << ""
                                << ""
                                << "" << period;
    QTest::newRow("a list of phones") << "101, 12*"
                                      << ""
                                      << "Caller / Dialed: 101, 12*" << period;
    QTest::newRow("one phone") << "0612345678"
                               << ""
                               << "Caller / Dialed: 0612345678" << period;
    QTest::newRow("one site") << ""
                              << "Lyon"
                              << "" << period + QStringLiteral(" Site: Lyon");
    QTest::newRow("one site and its phones")
        << "101"
        << "Nantes Est"
        << "Caller / Dialed: 101" << period + QStringLiteral(" Site: Nantes Est");
}

void TestReportComposer::filterLineShowsThePhones()
{
    QFETCH(QString, phones);
    QFETCH(QString, site);
    QFETCH(QString, filterLine);
    QFETCH(QString, dateLine);
    ReportInput input = sampleInput();
    input.phones = phones;
    input.site = site;
    const auto report = composed(std::move(input), ReportSection::Stats);
    const ReportBand &header = report->document().pageHeader;
    // All three header lines start at x 59.3: the title field at 6.9, the period at 14.0 and the
    // filter at 19.8 mm.
    QCOMPARE(textAt(header, 59.3, 14.0)->text, dateLine);
    QCOMPARE(textAt(header, 59.3, 19.8)->text, filterLine);
    QCOMPARE(textAt(header, 59.3, 6.9)->field, ReportField::ReportTitle);
    // mid(1) leaves the header's first text out. The title comes from its field.
    QCOMPARE(bandTexts(*report, header).mid(1),
             (QStringList {"Calls Log Report", dateLine, filterLine}));
}

void TestReportComposer::hourChartFollowsWithoutPageBreak()
{
    // Without the day chart, the hour chart follows the statistics on the same page and gets no
    // frame.
    const auto hourOnly = composed(sampleInput(), ReportSection::Stats | ReportSection::ChartHours);
    QCOMPARE(pagesOf(*hourOnly), (QList<QStringList> {{"Calls statistics", "Chart by hour"}}));
    QCOMPARE(hourOnly->document().bands.back().frame, Qt::Edges());

    // With the day chart too, that chart opens the second page framed on all four edges, and the
    // hour chart follows it.
    const auto both = composed(
        sampleInput(), ReportSection::Stats | ReportSection::ChartDays | ReportSection::ChartHours);
    QCOMPARE(pagesOf(*both),
             (QList<QStringList> {{"Calls statistics"}, {"Chart by day", "Chart by hour"}}));
    const ReportBand &days = both->document().bands[1];
    QCOMPARE(days.frame, Qt::TopEdge | Qt::LeftEdge | Qt::RightEdge | Qt::BottomEdge);
    QCOMPARE(days.height, 110.1);
}

void TestReportComposer::chartPicturesShowTheSeries()
{
    // Drawn at the box's size: as wide for its height as the box on paper.
    const QImage bars = barChartPicture({barChart(24)}, QSizeF(176.7, 92.6));
    // The bar picture is at least 2000 pixels wide. Its width-to-height ratio rounds to the box's:
    // 100*176.7/92.6 ≈ 190.8, so 191.
    QVERIFY(bars.width() >= 2000);
    QCOMPARE(qRound(100.0 * bars.width() / bars.height()), qRound(100 * 176.7 / 92.6));
    // All three series colours appear somewhere in the bars.
    for (const SeriesColour &colour : {incomingColour, outgoingColour, internalColour})
        QVERIFY(holdsColour(bars, QColor(colour.red, colour.green, colour.blue)));

    const QImage pie = pieChartPicture(sampleInput().Chart_Stats, "Chart_Stats", QSizeF(84.7, 28));
    for (const SeriesColour &colour : {incomingColour, outgoingColour, internalColour})
        QVERIFY(holdsColour(pie, QColor(colour.red, colour.green, colour.blue)));

    // No run yet: the empty charts, drawn all the same.
    const QImage empty = barChartPicture({}, QSizeF(176.7, 92.6));
    QVERIFY(!empty.isNull());
    QVERIFY(!holdsColour(empty, QColor(255, 128, 64)));

    // A series hidden on the legend is left out of the picture, as on screen.
    const QImage withoutOutgoing
        = barChartPicture({barChart(24), {true, false, true}}, QSizeF(176.7, 92.6));
    QVERIFY(holdsColour(withoutOutgoing,
                        QColor(incomingColour.red, incomingColour.green, incomingColour.blue)));
    QVERIFY(!holdsColour(withoutOutgoing,
                         QColor(outgoingColour.red, outgoingColour.green, outgoingColour.blue)));
}

void TestReportComposer::wordsOfTheResultsAreTranslated()
{
    WordTranslator translator;
    // Installed only while composing. It is removed before the checks, so any translated word
    // shows that the texts were fixed when the report was made.
    QCoreApplication::installTranslator(&translator);
    const auto report
        = composed(sampleInput(),
                   ReportSection::IntlCalls | ReportSection::TopCallers | ReportSection::Details);
    // The report keeps the language it was made in.
    QCoreApplication::removeTranslator(&translator);

    const auto &bands = report->document().bands;
    // The label at (24.3, 31.8) of the first band is a translated result word.
    QCOMPARE(textAt(bands[0], 24.3, 31.8)->text, "Mobil");
    // Callers are data, "Others..." a word.
    QCOMPARE(bandTexts(*report, bands[2], 0).front(), "101");
    QCOMPARE(bandTexts(*report, bands[2], 2).front(), "Andere...");
    // bands[4] holds the detail lines, and the fifth text of each is the call's direction.
    QCOMPARE(bandTexts(*report, bands[4], 0)[4], "Eingehend");
    QCOMPARE(bandTexts(*report, bands[4], 1)[4], "Ausgehend");
}

void TestReportComposer::figureBlocksUseOneSizePerKind_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("longestDuration");
    QTest::addColumn<QString>("mostCalls");
    QTest::addColumn<int>("section");
    // A valueSize of 0 stands for any size below 10 points.
    QTest::addColumn<qreal>("valueSize");

    // A year: durations of many days, long counts; the room beside a figure
    // that its neighbours leave free takes it at full size.
    for (const char *language : {"en", "fr", "de"}) {
        QTest::addRow("statistics of a year, %s", language)
            << language << "18 days 22:50:02"
            << "1888888" << int(ReportSection::Stats) << 10.0;
    }
    QTest::newRow("destinations of a year") << "de"
                                            << "18 days 22:50:02"
                                            << "4015" << int(ReportSection::IntlCalls) << 10.0;
    // Too long for any room: every figure of the block takes one smaller size.
    QTest::newRow("destinations of decades") << "en"
                                             << "12345 days 22:50:02"
                                             << "123456789" << int(ReportSection::IntlCalls) << 0.0;
}

void TestReportComposer::figureBlocksUseOneSizePerKind()
{
    QFETCH(QString, language);
    QFETCH(QString, longestDuration);
    QFETCH(QString, mostCalls);
    QFETCH(int, section);
    QFETCH(qreal, valueSize);
    // For other languages, the analysis, report and shared translations are loaded from
    // TRANSLATIONS_DIR. English loads none. The vector owns the translators, and clearing it after
    // composing destroys them.
    std::vector<std::unique_ptr<QTranslator>> translators;
    for (const char *library : {"analysis", "report", "shared"}) {
        if (language == "en")
            break;
        auto translator = std::make_unique<QTranslator>();
        QVERIFY(translator->load(QString::fromLatin1(library) + u'_' + language, TRANSLATIONS_DIR));
        QCoreApplication::installTranslator(translator.get());
        translators.push_back(std::move(translator));
    }
    ReportInput input = sampleInput();
    // Long durations and counts replace the sample figures. mostCalls and longestDuration each
    // fill two cells, so the widest value appears twice.
    input.HG_Stats = table(ResultWords::statsHeader(),
                           {{"Incoming", "1234567", "47.47 %", "9 days 23:13:59", "11"},
                            {"Outgoing", "654321", "100.00 %", longestDuration, "10"},
                            {"Internal", "3821", "19.17 %", "4 days 04:55:55", "6"},
                            {"Total", mostCalls, "100 %", longestDuration, "9"}});
    input.HG_Intl_Calls = table(ResultWords::destinationsHeader(),
                                {{"Local", mostCalls, "100.00 %", longestDuration},
                                 {"International", "1654", "24.88 %", "3 days 09:44:30"},
                                 {"Mobile", "979", "14.73 %", "1 day 23:31:45"}});
    const auto report = composed(input, ReportSections(section));
    translators.clear();

    // The texts of the block below its headings, by their line: the lines
    // are about 6.5 mm apart from the frame's top, a smaller text a little lower.
    const ReportBand &block = report->document().bands.front();
    QRectF frame;
    QMap<int, QList<const ReportText *>> lines;
    for (const ReportElement &element : block.elements) {
        if (const auto *shape = std::get_if<ReportShape>(&element);
            shape && shape->kind == ReportShape::Kind::Rectangle)
            frame = shape->box;
        if (const auto *text = std::get_if<ReportText>(&element); text && text->box.y() > 15)
            lines[qFloor((text->box.y() - frame.top()) / 6)].append(text);
    }
    QVERIFY(frame.isValid());
    // Measured as on paper, at 1200 dots per inch.
    QImage paper(1, 1, QImage::Format_RGB32);
    paper.setDotsPerMeterX(qRound(1200 / 0.0254));
    paper.setDotsPerMeterY(qRound(1200 / 0.0254));
    // The width in pixels times 25.4/1200 gives millimetres; 240 pixels give 5.08 mm. The left
    // edge depends on alignment: a centred text at x 30 spans 27.46 to 32.54.
    const auto extent = [&](const ReportText *text) {
        const qreal width
            = QFontMetricsF(text->font, &paper).horizontalAdvance(text->text) * 25.4 / 1200;
        const qreal left = text->alignment & Qt::AlignRight ? text->box.x() - width
            : text->alignment & Qt::AlignHCenter            ? text->box.x() - width / 2
                                                            : text->box.x();
        return std::pair(left, left + width);
    };
    QSet<qreal> labelSizes;
    QSet<qreal> valueSizes;
    for (const QList<const ReportText *> &line : std::as_const(lines)) {
        // Each line holds its label plus four figures for the statistics or three for the
        // destinations.
        QCOMPARE(line.size() - 1, section == int(ReportSection::Stats) ? 4 : 3);
        labelSizes.insert(line.front()->font.pointSizeF());
        // The label lies between the band's left edge and the frame.
        QVERIFY2(extent(line.front()).first >= 0, qPrintable(line.front()->text));
        QVERIFY2(extent(line.front()).second < frame.left(), qPrintable(line.front()->text));
        // Each figure must start right of the previous one's end. The first must start right of
        // the frame's left edge, and the last end before the frame's right edge.
        qreal right = frame.left();
        for (const ReportText *value : line.mid(1)) {
            valueSizes.insert(value->font.pointSizeF());
            // Inside the frame, clear of its left neighbour.
            QVERIFY2(extent(value).first > right, qPrintable(value->text));
            right = extent(value).second;
        }
        QVERIFY2(right < frame.right(), qPrintable(line.back()->text));
    }
    // Every label is 10 points, and every figure shares a single size.
    QCOMPARE(labelSizes, QSet<qreal>({10.0}));
    QCOMPARE(valueSizes.size(), 1);
    if (valueSize > 0)
        QCOMPARE(*valueSizes.begin(), valueSize);
    else
        QVERIFY(*valueSizes.begin() < 10);
}

std::unique_ptr<QObject> newTestReportComposer()
{
    return std::make_unique<TestReportComposer>();
}

#include "tst_reportcomposer.moc"
