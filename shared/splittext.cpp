#include "shared/splittext.h"

QStringView trimControl(QStringView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text[begin].unicode() <= 32)
        ++begin;
    while (end > begin && text[end - 1].unicode() <= 32)
        --end;
    return text.sliced(begin, end - begin);
}

TextItems splitTextViews(QStringView text, QChar separator)
{
    TextItems items;
    QStringView rest = text;
    for (qsizetype at = rest.indexOf(separator); at >= 0; at = rest.indexOf(separator)) {
        items.append(trimControl(rest.first(at)));
        rest = trimControl(rest.sliced(at + 1));
    }
    rest = trimControl(rest);
    if (!rest.isEmpty())
        items.append(rest);
    return items;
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
