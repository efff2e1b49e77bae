/*
 * Splits a separated line into trimmed items and trims text, for both UTF-16 text and single-byte
 * text. One template pair serves both kinds, chosen through the two code() overloads. The view
 * functions return slices of the caller's text, so the text must outlive the items. SplitText
 * alone copies each item into an owned string.
 */
#include "shared/splittext.h"

namespace {

int code(QChar c)
{
    return c.unicode();
}

int code(char c)
{
    // The byte is read as unsigned, so Latin-1 letters above 127 count as text and are kept rather
    // than trimmed.
    return uchar(c);
}

template<typename View> View trimmed(View text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && code(text[begin]) <= 32)
        ++begin;
    while (end > begin && code(text[end - 1]) <= 32)
        --end;
    return text.sliced(begin, end - begin);
}

template<typename Items, typename View, typename Separator>
Items split(View text, Separator separator)
{
    Items items;
    View rest = text;
    // Each pass cuts the first item off rest and trims what follows. With a separator of 32 or
    // less, such as a space, that trim also eats the next separators: "a  b" split at spaces gives
    // two items, not three.
    for (qsizetype at = rest.indexOf(separator); at >= 0; at = rest.indexOf(separator)) {
        items.append(trimmed(rest.first(at)));
        rest = trimmed(rest.sliced(at + 1));
    }
    // After the last separator, rest holds the last item. It is kept only when non-empty, which is
    // how "a,b," ends at two items.
    rest = trimmed(rest);
    if (!rest.isEmpty())
        items.append(rest);
    return items;
}

} // namespace

QStringView trimControl(QStringView text)
{
    return trimmed(text);
}

QByteArrayView trimControl(QByteArrayView text)
{
    return trimmed(text);
}

TextItems splitTextViews(QStringView text, QChar separator)
{
    return split<TextItems>(text, separator);
}

ByteItems splitTextViews(QByteArrayView text, char separator)
{
    return split<ByteItems>(text, separator);
}

QStringList SplitText(QStringView text, QChar separator)
{
    QStringList list;
    const TextItems items = splitTextViews(text, separator);
    list.reserve(items.size());
    for (QStringView item : items)
        list.append(item.toString());
    return list;
}
