/*
 * Three conversions, one per kind of widget, each returning a new string and leaving its argument
 * as it stands.
 */
#include "components/plaintext.h"

#include <QTextDocument>

namespace PlainText {

QString forRichText(const QString &text)
{
    return text.toHtmlEscaped();
}

QString forToolTip(const QString &text)
{
    return Qt::convertFromPlainText(text, Qt::WhiteSpaceNoWrap);
}

QString forWindowTitle(const QString &text)
{
    // A doubled mark shows as one.
    QString title = text;
    return title.replace(QLatin1String("[*]"), QLatin1String("[*][*]"));
}

} // namespace PlainText
