#pragma once

#include "analysis/analysissettings.h"
#include "analysis/textkeys.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QUtf8StringView>

enum class Destination { Local, International, Mobile };

// The rules that tell the numbers of external parties apart. Every
// comparison is exact, letter case included.
class NumberClassifier
{
public:
    explicit NumberClassifier(const AnalysisSettings &settings);

    // Begins with the international access code (every number does when
    // that code is empty).
    bool isInternational(QUtf8StringView number) const;
    // Begins with one of the non-empty mobile prefixes.
    bool isMobile(QUtf8StringView number) const;
    // Of an outgoing call's dialed number: international before mobile.
    Destination destination(QUtf8StringView dialed) const;
    // Of an international number: the position in the country list of the
    // first country whose code follows the access code, or -1. List order
    // decides, not the length of the code.
    qsizetype countryOf(QUtf8StringView number) const;
    // The position of the local country in the country list (names compared
    // without regard to case of a to z) when calls that are not international
    // count under it, else 0; -1 when the list is empty.
    qsizetype localCountryIndex() const { return m_localCountry; }
    bool countsLocalCountry() const { return m_countsLocalCountry; }

    // The form in which two writings of one party's number are equal: the
    // international access code and the local country's code taken off, or
    // a national number's leading trunk "0", so that "0612345678" and
    // "0033612345678" meet when the local country is France. A number of
    // another country keeps its country code behind a "+". The result is
    // valid while number and scratch are.
    QUtf8StringView partyKey(QUtf8StringView number, QByteArray &scratch) const;

private:
    QByteArray m_intlCode;
    QList<QByteArray> m_mobilePrefixes;
    // The first position of each code, and the code lengths there are.
    TextKeyHash<qsizetype> m_codes;
    QList<qsizetype> m_codeLengths;
    qsizetype m_localCountry = -1;
    // The calling code of the country named as the local one, whatever
    // Show_Local_Country says; empty when the country list has no such name.
    QByteArray m_localCode;
    bool m_countsLocalCountry = false;
};
