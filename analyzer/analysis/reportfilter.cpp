/*
 * Implements the phone tests of the report filter. Wildcards and pattern lists upper-case a to z
 * and strip the stars before comparing. A range compares upper-cased bytes against inclusive
 * bounds. PhoneTest picks one of these by the selection and tries the caller before the dialed
 * number. Patterns and bounds are prepared once at construction, so each record only has its value
 * upper-cased.
 */
#include "analysis/reportfilter.h"

#include "analysis/textforms.h"
#include "shared/splittext.h"

#include <string_view>

namespace {

std::string_view bytes(const QByteArray &text)
{
    // The view is valid only as long as text; callers use it within the same full expression.
    return std::string_view(text.constData(), size_t(text.size()));
}

bool matchesCore(std::string_view core, bool starFirst, bool starLast, std::string_view value)
{
    // An empty core, left by a pattern made only of stars, fails here because both its ends are
    // stars. A pattern with no star at either end matches nothing.
    if (starFirst && starLast)
        return !core.empty() && value.find(core) != std::string_view::npos;
    if (starFirst)
        return value.ends_with(core);
    if (starLast)
        return value.starts_with(core);
    return false;
}

} // namespace

QString cleanedPhoneText(const QString &text)
{
    QString cleaned = text;
    cleaned.remove(QLatin1Char(' '));
    cleaned.remove(QLatin1Char('-'));
    return cleaned;
}

bool matchesWildcard(QUtf8StringView pattern, QUtf8StringView value)
{
    if (pattern.isEmpty())
        return false;
    // The ends are read before the stars are stripped. "*12*" gives core "12", so "a12b" matches,
    // while "1*2" has no star at either end and fails.
    const bool starFirst = pattern.data()[0] == '*';
    const bool starLast = pattern.data()[pattern.size() - 1] == '*';
    QByteArray core = asciiUpper(pattern);
    core.replace('*', QByteArrayView());
    return matchesCore(bytes(core), starFirst, starLast, bytes(asciiUpper(value)));
}

PhonePatternList::PhonePatternList(const QString &text)
{
    const QStringList items
        = text.contains(QLatin1Char(',')) ? SplitText(text, QLatin1Char(',')) : QStringList {text};
    for (const QString &item : items) {
        Pattern pattern;
        const QByteArray utf8 = item.toUtf8();
        pattern.hasStar = utf8.contains('*');
        pattern.starFirst = utf8.startsWith('*');
        pattern.starLast = utf8.endsWith('*');
        pattern.core = asciiUpper(utf8);
        pattern.core.replace('*', QByteArrayView());
        // An empty item adds no pattern, and a list without patterns matches nothing.
        if (!utf8.isEmpty())
            m_patterns.append(pattern);
    }
}

bool PhonePatternList::matches(QUtf8StringView value) const
{
    if (m_patterns.isEmpty())
        return false;
    const QByteArray upper = asciiUpper(value);
    for (const Pattern &pattern : m_patterns) {
        const bool match = pattern.hasStar
            ? matchesCore(bytes(pattern.core), pattern.starFirst, pattern.starLast, bytes(upper))
            : pattern.core == upper;
        if (match)
            return true;
    }
    return false;
}

PhoneRange::PhoneRange(const QString &from, const QString &to)
    : m_from(asciiUpper(from.toUtf8()))
    , m_to(asciiUpper(to.toUtf8()))
{ }

bool PhoneRange::contains(QUtf8StringView value) const
{
    const QByteArray upper = asciiUpper(value);
    // The bounds are inclusive. From "10" to "20", "100" lies within, and "9" lies after "20".
    if (!m_from.isEmpty() && bytes(upper) < bytes(m_from))
        return false;
    if (!m_to.isEmpty() && bytes(upper) > bytes(m_to))
        return false;
    return true;
}

PhoneTest::PhoneTest(const ReportFilter &filter)
    : m_selection(filter.phones)
    , m_patterns(filter.phonePatterns)
    , m_range(filter.phoneFrom, filter.phoneTo)
{ }

bool PhoneTest::passes(QUtf8StringView caller, QUtf8StringView dialed) const
{
    switch (m_selection) {
    case PhoneSelection::All:
        return true;
    case PhoneSelection::Single:
        return m_patterns.matches(caller) || m_patterns.matches(dialed);
    case PhoneSelection::Range:
        return m_range.contains(caller) || m_range.contains(dialed);
    }
    return false;
}
