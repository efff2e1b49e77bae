#pragma once

class QWidget;

// The main window's placement and the text size of its result grids, kept
// between runs as the values "Left", "Top", "Width", "Height" and "Size"
// under the key "\SOFTWARE\Holvex\Pbxtally\" of the registry helpers.
namespace WindowPlacement {

// Applies the stored "Left", "Top", "Width" and "Height" in this order, each
// one the window's current value when it is not stored. Throws Failure when
// a stored value is not an integer.
void apply(QWidget &window);

// The stored "Size": 11 when 11 is stored, 8 otherwise. Throws Failure when
// the stored value is not an integer.
int gridFontSize();

// Stores the window's bounds and the grid text size. A value that cannot be
// written is left as it was: the next run takes the old or default placement.
void store(const QWidget &window, int gridFontSize);

} // namespace WindowPlacement
