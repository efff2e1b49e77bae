/*
 * Keeps the main window's bounds and its grids' text size as integers under one registry key.
 * apply and gridFontSize read these values, and store writes all five back.
 */
#include "windows/windowplacement.h"

#include "shared/registry.h"

#include <QWidget>

namespace {

QString keyPath()
{
    return QStringLiteral("\\SOFTWARE\\Holvex\\Pbxtally\\");
}

constexpr int normalFontSize = 8;
constexpr int bigFontSize = 11;

} // namespace

namespace WindowPlacement {

void apply(QWidget &window)
{
    // Each value is read with the window's current coordinate as its default and is applied at
    // once, so a value that is not stored leaves that coordinate unchanged.
    const int left = RegReadInteger(keyPath(), QStringLiteral("Left"), window.x());
    window.move(left, window.y());
    const int top = RegReadInteger(keyPath(), QStringLiteral("Top"), window.y());
    window.move(window.x(), top);
    const int width = RegReadInteger(keyPath(), QStringLiteral("Width"), window.width());
    window.resize(width, window.height());
    const int height = RegReadInteger(keyPath(), QStringLiteral("Height"), window.height());
    window.resize(window.width(), height);
}

int gridFontSize()
{
    // Only 11 counts as the big size: any other stored number, 10 for example, gives 8.
    return RegReadInteger(keyPath(), QStringLiteral("Size"), normalFontSize) == bigFontSize
        ? bigFontSize
        : normalFontSize;
}

void store(const QWidget &window, int gridFontSize)
{
    RegWriteInteger(keyPath(), QStringLiteral("Left"), window.x());
    RegWriteInteger(keyPath(), QStringLiteral("Top"), window.y());
    RegWriteInteger(keyPath(), QStringLiteral("Width"), window.width());
    RegWriteInteger(keyPath(), QStringLiteral("Height"), window.height());
    RegWriteInteger(keyPath(), QStringLiteral("Size"), gridFontSize);
}

} // namespace WindowPlacement
