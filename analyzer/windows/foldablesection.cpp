#include "windows/foldablesection.h"

#include "analysis/sectionheights.h"

#include <QAbstractButton>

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
