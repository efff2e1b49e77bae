#pragma once

#include "report/reportlayout.h"

#include <QCoreApplication>
#include <QList>

#include <memory>

class QPagedPaintDevice;
class RunControl;
class QPainter;

// Draws the pages of a laid out report. The preview, the printer, the PDF
// file and the pictures of the tests all go through paintPage, so what the
// user sees is what is printed.
class ReportPainter
{
    Q_DECLARE_TR_FUNCTIONS(ReportPainter)

public:
    // Both must outlive the painter.
    ReportPainter(const ReportDocument &document, const ReportLayout &layout);
    ~ReportPainter();

    // Draws a page with its top left corner at the painter's origin, in
    // pixels of the painter's device at its logical resolution, so that fonts
    // take their size in points; a scale set on the painter zooms the page.
    void paintPage(QPainter &painter, int page) const;

    // Every page, one per page of the device, set to the report's page size
    // without margins of its own. Throws Failure when the device refuses or
    // control, when given, asks to stop.
    void paintAll(QPagedPaintDevice &device, const RunControl *control = nullptr) const;
    // The same with the pages listed, numbered from 0, in this order; a page
    // may come more than once.
    void paintPages(QPagedPaintDevice &device, const QList<int> &pages,
                    const RunControl *control = nullptr) const;

private:
    class Fonts;
    class PageCanvas;

    void paintBand(PageCanvas &canvas, const ReportBand &band, qsizetype row, QPointF topLeft,
                   int page) const;

    const ReportDocument &m_document;
    const ReportLayout &m_layout;
    std::unique_ptr<Fonts> m_fonts;
};
