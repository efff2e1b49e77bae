/*
 * Answers the questions the writers ask of a band and a document: how often a band prints, which
 * background a detail row gets, where the page content lies, and which text an element shows on a
 * given row and page.
 */
#include "report/reportdocument.h"

#include <QLocale>

qsizetype ReportBand::printCount() const
{
    if (kind != ReportBandKind::Detail)
        return 1;
    return source ? source->rowCount() : 0;
}

QColor ReportBand::backgroundOfRow(qsizetype row) const
{
    // Row 0 is white and row 1 is grey; row 3 gives 3 % 2 = 1, so it is grey. Row -1, outside any
    // detail row, falls back to the band's own background.
    if (alternateShading && row >= 0)
        return row % 2 == 0 ? QColor(Qt::white) : reportShadeColor;
    return background;
}

QRectF ReportDocument::contentRect() const
{
    // With A4 and 10 mm margins this gives x 10, y 10, width 190 and height 277.
    return QRectF(QPointF(0, 0), pageSize).marginsRemoved(margins);
}

QString ReportDocument::textOf(const ReportText &text, const ReportBand &band, qsizetype row,
                               int page, int pageCount) const
{
    switch (text.field) {
    case ReportField::ReportTitle:
        return title;
    case ReportField::PageNumber:
        return QString::number(page + 1);
    case ReportField::PageCount:
        return QString::number(pageCount);
    case ReportField::PrintDateTime:
        return QLocale().toString(printedAt, QLocale::ShortFormat);
    case ReportField::None:
        break;
    }
    // A field wins over a column, and a column wins over the fixed text. A column text outside a
    // detail row, or with no source, is empty.
    if (text.column >= 0)
        return band.source && row >= 0 ? band.source->text(row, text.column) : QString();
    return text.text;
}
