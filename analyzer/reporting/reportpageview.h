#pragma once

#include <QAbstractScrollArea>

#include <memory>

class ComposedReport;
class ReportPainter;

// The page view of the preview: one page of a report at a time, drawn
// through the same painter as the printer and the PDF, at a zoom in percent
// of its real size, with scroll bars that move the page while they are
// dragged. A page smaller than the view stands in its middle.
class ReportPageView : public QAbstractScrollArea
{
    Q_OBJECT

public:
    explicit ReportPageView(QWidget *parent = nullptr);
    ~ReportPageView() override;

    // Shows page 1 of a report.
    void setReport(std::shared_ptr<const ComposedReport> report);

    int pageCount() const;
    // The page shown, from 1; 0 without a report.
    int pageNumber() const { return m_report ? m_page + 1 : 0; }
    // Shows a page and scrolls back to its top left corner; a number below 1
    // or above the page count is ignored.
    void setPageNumber(int number);

    qreal zoom() const { return m_zoom; }
    void setZoom(qreal percent);
    // The zoom at which the whole page fits, less 5 %.
    qreal fitZoom() const;
    // The zoom at which the page takes 90 % of the view's width.
    qreal widthZoom() const;

signals:
    void pageChanged(int number, int count);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    // The page's size in pixels at 100 %: its real size on the screen.
    QSizeF realPageSize() const;
    QSizeF zoomedPageSize() const;
    void updateScrollBars();

    std::shared_ptr<const ComposedReport> m_report;
    std::unique_ptr<ReportPainter> m_painter;
    int m_page = 0;
    qreal m_zoom = 100;
};
