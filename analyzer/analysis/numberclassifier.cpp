/*
 * Built once from the settings, it keeps the access code, the non-empty mobile prefixes, each
 * country code's first list position, the distinct code lengths, and the local country's position
 * and code. Lookups then test prefixes. countryOf makes one lookup per code length rather than
 * scanning the list, and partyKey strips codes so that one party's numbers meet.
 */
#include "analysis/numberclassifier.h"

#include "analysis/textforms.h"

#include <algorithm>

NumberClassifier::NumberClassifier(const AnalysisSettings &settings)
    : m_intlCode(settings.IntlCode.toUtf8())
    , m_countsLocalCountry(settings.Show_Local_Country)
{
    for (const QString &prefix : settings.MobilePrefixes) {
        if (!prefix.isEmpty())
            m_mobilePrefixes.append(prefix.toUtf8());
    }
    for (qsizetype i = 0; i < settings.CountryCodes.size(); ++i) {
        const QByteArray code = settings.CountryCodes[i].toUtf8();
        // A code listed twice keeps its first position, which countryOf relies on so that list
        // order decides.
        if (!m_codes.contains(TextKey::copyOf(code)))
            m_codes.insert(TextKey::copyOf(code), i);
        if (!m_codeLengths.contains(code.size()))
            m_codeLengths.append(code.size());
    }
    const QByteArray localName = asciiUpper(settings.Country.toUtf8());
    // Only names that have a code at the same position are searched here, and the first match
    // wins.
    for (qsizetype i = 0; i < settings.CountryNames.size() && i < settings.CountryCodes.size();
         ++i) {
        if (asciiUpper(settings.CountryNames[i].toUtf8()) == localName) {
            m_localCode = settings.CountryCodes[i].toUtf8();
            break;
        }
    }
    if (!settings.CountryNames.isEmpty()) {
        m_localCountry = 0;
        if (settings.Show_Local_Country) {
            const QByteArray local = asciiUpper(settings.Country.toUtf8());
            // Unlike the code search, this one may match a name beyond the end of the code list.
            for (qsizetype i = 0; i < settings.CountryNames.size(); ++i) {
                if (asciiUpper(settings.CountryNames[i].toUtf8()) == local) {
                    m_localCountry = i;
                    break;
                }
            }
        }
    }
}

bool NumberClassifier::isInternational(QUtf8StringView number) const
{
    return textKey(number).starts_with(textKey(m_intlCode));
}

bool NumberClassifier::isMobile(QUtf8StringView number) const
{
    return std::any_of(
        m_mobilePrefixes.begin(), m_mobilePrefixes.end(),
        [&](const QByteArray &prefix) { return textKey(number).starts_with(textKey(prefix)); });
}

Destination NumberClassifier::destination(QUtf8StringView dialed) const
{
    if (isInternational(dialed))
        return Destination::International;
    if (isMobile(dialed))
        return Destination::Mobile;
    return Destination::Local;
}

qsizetype NumberClassifier::countryOf(QUtf8StringView number) const
{
    // The access code's length is skipped without checking the prefix, clamped to the number's
    // length. For example, with codes "331" at position 2 and "33" at 5, and rest "33123", lengths
    // 3 and 2 find positions 2 and 5, and 2 wins.
    const std::string_view rest
        = textKey(number).substr(std::min(size_t(m_intlCode.size()), size_t(number.size())));
    qsizetype first = -1;
    for (const qsizetype length : m_codeLengths) {
        if (size_t(length) > rest.size())
            continue;
        const auto found
            = m_codes.constFind(TextKey::borrowing(QUtf8StringView(rest.data(), length)));
        if (found != m_codes.cend() && (first < 0 || *found < first))
            first = *found;
    }
    return first;
}

QUtf8StringView NumberClassifier::partyKey(QUtf8StringView number, QByteArray &scratch) const
{
    if (m_intlCode.isEmpty())
        return number;
    if (!isInternational(number))
        return textKey(number).starts_with('0') ? number.sliced(1) : number;
    const QUtf8StringView rest = number.sliced(m_intlCode.size());
    if (!m_localCode.isEmpty() && textKey(rest).starts_with(textKey(m_localCode)))
        return rest.sliced(m_localCode.size());
    scratch.clear();
    scratch.append('+');
    scratch.append(rest.data(), rest.size());
    return QUtf8StringView(scratch);
}
