#pragma once

#include <QtGlobal>

#include <functional>
#include <vector>

class QAbstractButton;
class QAbstractItemView;
class QFrame;
class QObject;
class QTableView;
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

    // Makes the images of each section fold and open it, by their tags, and
    // opens every section, as designed. The sections must not move for as
    // long as context lives.
    static void openWithImages(std::vector<FoldableSection> &sections, QObject *context);

    // Where the body of a section's panel begins, below its title row,
    // inside the panel's frame and margins.
    static int bodyTop(const QFrame &panel);

private:
    QWidget *m_panel;
    QWidget *m_body;
    QAbstractButton *m_expandImage;
    QAbstractButton *m_collapseImage;
    std::function<int()> m_expandedHeight;
    bool m_expanded = true;
};

// The rows of a grid below its captions that its section shows at full
// height: all of them up to maxUnscrolledRows. A longer list (the missed
// calls of a year run to tens of thousands) scrolls inside its grid, since a
// section of a million pixels is more than a layout holds.
inline constexpr qsizetype maxUnscrolledRows = 999;
qsizetype unscrolledRows(const QAbstractItemView &grid);

// The height of a grid that shows these rows without scrolling down, with
// room for the horizontal scroll bar when the columns are wider than the grid
// (big text in a narrow column of the dashboard).
int heightOfAllRows(const QTableView &grid, qsizetype rows);
