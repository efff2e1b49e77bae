#pragma once

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QUtf8StringView>

enum class PhoneSelection { All, Single, Range };

// What a report covers: the period, the site, the directions, the phones,
// and the two options of the day and hour charts.
struct ReportFilter
{
    QDate dateFrom;
    QDate dateTo;
    QString site; // the calls of one site (compared without regard to case); empty: every site
    bool incoming = true;
    bool outgoing = true;
    bool internal = true;
    PhoneSelection phones = PhoneSelection::All;
    QString phonePatterns; // the list of Single
    QString phoneFrom; // the bounds of Range
    QString phoneTo;
    bool stackChart = false;
    bool cumulativeHours = true;
};

// A phone input as the run uses it: without blanks and "-".
QString cleanedPhoneText(const QString &text);

// The wildcard rule: "*" first and last matches a value containing the rest,
// "*" first only one ending with it, "*" last only one beginning with it; a
// "*" only inside, or nothing left besides the stars, matches nothing. Letters
// a to z compare without regard to case.
bool matchesWildcard(QUtf8StringView pattern, QUtf8StringView value);

// The phone pattern list of Single: one pattern, or a comma-separated list
// of them tried in order. A pattern without "*" matches an equal value
// (letters a to z without regard to case); an empty one matches nothing.
class PhonePatternList
{
public:
    explicit PhonePatternList(const QString &text);
    bool matches(QUtf8StringView value) const;

private:
    struct Pattern
    {
        QByteArray core; // upper-cased, without "*"
        bool starFirst = false;
        bool starLast = false;
        bool hasStar = false;
    };
    QList<Pattern> m_patterns;
};

// The phone range of Range: texts upper-cased (a to z) and compared by
// character code, so 9 lies after 10; an empty bound leaves that side open.
class PhoneRange
{
public:
    PhoneRange(const QString &from, const QString &to);
    bool contains(QUtf8StringView value) const;

private:
    QByteArray m_from;
    QByteArray m_to;
};

// The phone test of a record: it passes when its caller matches the
// selection, or else its dialed number.
class PhoneTest
{
public:
    explicit PhoneTest(const ReportFilter &filter);
    bool passes(QUtf8StringView caller, QUtf8StringView dialed) const;

private:
    PhoneSelection m_selection;
    PhonePatternList m_patterns;
    PhoneRange m_range;
};
