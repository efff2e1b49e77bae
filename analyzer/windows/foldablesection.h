#pragma once

#include <functional>

class QAbstractButton;
class QWidget;

// A section of the dashboard that folds to its title row, hiding the body
// below it: an expand image, shown while the section is folded, and a
// collapse image, shown while it is open. The height of an open section
// comes from a function, so that it follows the rows its grid holds.
class FoldableSection
{
public:
    static constexpr int expandTag = 1;

    FoldableSection(QWidget *panel, QWidget *body, QAbstractButton *expandImage,
                    QAbstractButton *collapseImage, std::function<int()> expandedHeight);

    // What both images do: the expand image carries the tag 1, the collapse
    // image 0.
    void fold(int tag);
    void setExpanded(bool expanded);
    bool isExpanded() const { return m_expanded; }
    // Gives an open section the height its contents now ask for. A folded
    // section stays folded; its new height applies when it is opened.
    void fitHeight();

    QWidget *panel() const { return m_panel; }

private:
    QWidget *m_panel;
    QWidget *m_body;
    QAbstractButton *m_expandImage;
    QAbstractButton *m_collapseImage;
    std::function<int()> m_expandedHeight;
    bool m_expanded = true;
};
