#pragma once

#include <QString>

// Texts that come from a call, a user or a file (a caller's name, a file's
// name, a database's message), made ready for the widgets that would take
// them for markup: such a text shows as it stands, never as a heading, a
// table or a link, and costs no more to lay out than its length.
namespace PlainText {

// For a widget that takes only rich text, such as a chart's legend.
QString forRichText(const QString &text);
// For a tool tip, which guesses: rich text that shows the text unchanged,
// on one line.
QString forToolTip(const QString &text);
// For a window title, in which "[*]" would stand for the modified mark.
QString forWindowTitle(const QString &text);

} // namespace PlainText
