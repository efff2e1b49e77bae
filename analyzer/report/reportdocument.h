#pragma once

#include "report/reportdatasource.h"

#include <QColor>
#include <QDateTime>
#include <QFont>
#include <QImage>
#include <QMarginsF>
#include <QRectF>
#include <QString>

#include <memory>
#include <variant>
#include <vector>

// A banded report: a page header and a page footer on every page, and between
// them the body bands in their order, a detail band printed once per row of
// its data source. Every position and size is in millimetres; an element's
// position is relative to the top left corner of its band, and a band spans
// the width of the page content.

// What a text shows besides a fixed text or a cell of the current row.
enum class ReportField {
    None,
    ReportTitle,
    PageNumber, // from 1
    PageCount,
    PrintDateTime, // date and time of printing, in the system's short format
};

// A line of text in a box. A box of width 0 is an anchor: the text starts,
// ends or is centred at its x, as its alignment says, and is never shortened.
// A wider text than a box of some width is shortened with an ellipsis. The
// box's top is the top of the text line; a box higher than the line places
// the line by the vertical alignment.
struct ReportText
{
    QRectF box;
    QString text; // shown when column < 0 and field is None
    int column = -1; // in a detail band, the cell of the current row
    ReportField field = ReportField::None;
    QFont font = QFont(QStringLiteral("Arial"), 10);
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop;
};

struct ReportShape
{
    enum class Kind {
        Rectangle, // outlined, filled when fill is valid
        HorizontalLine, // along the top edge of box
        VerticalLine, // along the left edge of box
    };
    Kind kind = Kind::Rectangle;
    QRectF box;
    qreal lineWidth = 0.2;
    QColor fill;
};

// A picture stretched to fill its box.
struct ReportPicture
{
    QRectF box;
    QImage image;
};

using ReportElement = std::variant<ReportText, ReportShape, ReportPicture>;

enum class ReportBandKind { PageHeader, Title, ColumnHeading, Detail, Summary, PageFooter };

struct ReportBand
{
    ReportBandKind kind = ReportBandKind::Summary;
    qreal height = 0;
    QColor background; // none when invalid
    // Detail rows in turn white and light grey, the first white.
    bool alternateShading = false;
    Qt::Edges frame;
    bool pageBreakBefore = false;
    // The rows of a detail band.
    std::shared_ptr<const ReportDataSource> source;
    std::vector<ReportElement> elements;

    // How many times the band prints: once per row for a detail band.
    qsizetype printCount() const;
    QColor backgroundOfRow(qsizetype row) const;
};

inline const QColor reportShadeColor = QColor(240, 240, 240);

struct ReportDocument
{
    QString title;
    QDateTime printedAt = QDateTime::currentDateTime();

    // A4 portrait with its margins; the content keeps inside them.
    QSizeF pageSize = QSizeF(210, 297);
    QMarginsF margins = QMarginsF(10, 10, 10, 10);
    // A frame around the page content, of the width of every band frame.
    bool pageFrame = true;
    qreal lineWidth = 0.2;

    // A band of height 0 means none.
    ReportBand pageHeader {ReportBandKind::PageHeader};
    ReportBand pageFooter {ReportBandKind::PageFooter};
    std::vector<ReportBand> bands;

    QRectF contentRect() const;
    // The text an element shows when its band prints for a row (-1 outside
    // a detail band) on a page (from 0) of a report of pageCount pages.
    QString textOf(const ReportText &text, const ReportBand &band, qsizetype row, int page,
                   int pageCount) const;
};
