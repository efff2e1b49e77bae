/*
 * Implements a panel that folds to a fixed collapsed height and opens to a height worked out when
 * needed, with an expand and a collapse image of which one is visible at a time. openWithImages
 * wires the images of a whole vector of sections and opens them. fitHeight later applies the open
 * height again after the content has changed. Free helpers give the rows a grid shows without
 * scrolling and the height needed to show them all.
 */
#include "windows/foldablesection.h"

#include "analysis/sectionheights.h"

#include <QAbstractButton>
#include <QFrame>
#include <QHeaderView>
#include <QLayout>
#include <QScrollBar>
#include <QTableView>

#include <algorithm>

FoldableSection::FoldableSection(QWidget *panel, QWidget *body, QAbstractButton *expandImage,
                                 QAbstractButton *collapseImage,
                                 std::function<int()> expandedHeight)
    : m_panel(panel)
    , m_body(body)
    , m_expandImage(expandImage)
    , m_collapseImage(collapseImage)
    , m_expandedHeight(std::move(expandedHeight))
{ }

void FoldableSection::fold(int tag)
{
    setExpanded(tag == expandTag);
}

void FoldableSection::setExpanded(bool expanded)
{
    m_expanded = expanded;
    // The expanded height is asked for at each opening, so it reflects the rows of that moment.
    m_panel->setFixedHeight(expanded ? m_expandedHeight() : SectionHeights::collapsed);
    m_body->setVisible(expanded);
    m_expandImage->setVisible(!expanded);
    m_collapseImage->setVisible(expanded);
}

void FoldableSection::fitHeight()
{
    if (m_expanded)
        m_panel->setFixedHeight(m_expandedHeight());
}

void FoldableSection::openWithImages(std::vector<FoldableSection> &sections, QObject *context)
{
    for (size_t k = 0; k < sections.size(); ++k) {
        for (QAbstractButton *image : {sections[k].m_expandImage, sections[k].m_collapseImage}) {
            // The handler holds the vector by reference and the section by index, so the vector
            // must outlive the images. The tag is read at each click.
            QObject::connect(image, &QAbstractButton::clicked, context, [&sections, k, image] {
                sections[k].fold(image->property("tag").toInt());
            });
        }
        sections[k].setExpanded(true);
    }
}

int FoldableSection::bodyTop(const QFrame &panel)
{
    const QLayout *layout = panel.layout();
    // Item 0 of the panel's layout must be a widget, the title; a spacer or a nested layout there
    // gives a null widget.
    const QWidget *title = layout->itemAt(0)->widget();
    return panel.frameWidth() + layout->contentsMargins().top() + title->sizeHint().height()
        + layout->spacing();
}

qsizetype unscrolledRows(const QAbstractItemView &grid)
{
    const qsizetype rows = grid.model() ? grid.model()->rowCount() : 0;
    // With no model the count is 0; rows beyond maxUnscrolledRows are reached by scrolling.
    return std::min(rows, maxUnscrolledRows);
}

int heightOfAllRows(const QTableView &grid, qsizetype rows)
{
    const QScrollBar *across = grid.horizontalScrollBar();
    // For example, a 25-pixel header, 3 rows of 21 pixels, a 1-pixel frame and no horizontal
    // scroll bar give 25 + 63 + 2 = 90.
    return grid.horizontalHeader()->height()
        + int(rows) * grid.verticalHeader()->defaultSectionSize() + 2 * grid.frameWidth()
        + (across->maximum() > 0 ? across->sizeHint().height() : 0);
}
