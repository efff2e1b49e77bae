#include "analysis/resultwords.h"

#include "shared/calldirection.h"

#include <QtGlobal>

namespace {

// Every word once, marked for translation.
namespace word {

constexpr const char *total = QT_TRANSLATE_NOOP("AnalysisResults", "Total");
constexpr const char *others = QT_TRANSLATE_NOOP("AnalysisResults", "Others...");
constexpr const char *local = QT_TRANSLATE_NOOP("AnalysisResults", "Local");
constexpr const char *international = QT_TRANSLATE_NOOP("AnalysisResults", "International");
constexpr const char *mobile = QT_TRANSLATE_NOOP("AnalysisResults", "Mobile");
constexpr const char *callId = QT_TRANSLATE_NOOP("AnalysisResults", "Call ID");
constexpr const char *date = QT_TRANSLATE_NOOP("AnalysisResults", "Date");
constexpr const char *time = QT_TRANSLATE_NOOP("AnalysisResults", "Time");
constexpr const char *rings = QT_TRANSLATE_NOOP("AnalysisResults", "Rings");
constexpr const char *direction = QT_TRANSLATE_NOOP("AnalysisResults", "Direction");
constexpr const char *caller = QT_TRANSLATE_NOOP("AnalysisResults", "Caller");
constexpr const char *dialed = QT_TRANSLATE_NOOP("AnalysisResults", "Dialed");
constexpr const char *pickUp = QT_TRANSLATE_NOOP("AnalysisResults", "Pick up");
constexpr const char *duration = QT_TRANSLATE_NOOP("AnalysisResults", "Duration");
constexpr const char *totalCalls = QT_TRANSLATE_NOOP("AnalysisResults", "Total calls");
constexpr const char *percent = QT_TRANSLATE_NOOP("AnalysisResults", "%");
constexpr const char *destination = QT_TRANSLATE_NOOP("AnalysisResults", "Destination");
constexpr const char *country = QT_TRANSLATE_NOOP("AnalysisResults", "Country");

} // namespace word

QStringList texts(std::initializer_list<const char *> words)
{
    QStringList list;
    list.reserve(qsizetype(words.size()));
    for (const char *word : words)
        list.append(QString::fromUtf8(word));
    return list;
}

// The captions of a table of counts whose rows are named by the first column.
QStringList countsHeader(const char *rowName)
{
    return texts({rowName, word::totalCalls, word::percent, word::duration});
}

} // namespace

namespace ResultWords {

QString direction(int code)
{
    // The direction words are the data layer's, marked there.
    const char16_t digit = code >= 0 && code < 3 ? char16_t(u'0' + code) : u'-';
    return QString::fromUtf8(directionWord(directionFromCode(QStringView(&digit, 1))));
}

QString total()
{
    return QString::fromUtf8(word::total);
}

QString others()
{
    return QString::fromUtf8(word::others);
}

QStringList destinations()
{
    return texts({word::local, word::international, word::mobile});
}

QStringList detailsHeader()
{
    return texts({word::callId, word::date, word::time, word::rings, word::direction, word::caller,
                  word::dialed, word::pickUp, word::duration});
}

QStringList statsHeader()
{
    return texts({word::direction, word::totalCalls, word::percent, word::duration, word::rings});
}

QStringList topCallersHeader()
{
    return countsHeader(word::caller);
}

QStringList destinationsHeader()
{
    return countsHeader(word::destination);
}

QStringList countriesHeader()
{
    return countsHeader(word::country);
}

QStringList missedHeader()
{
    return texts({word::callId, word::date, word::time, word::rings, word::caller, word::dialed});
}

} // namespace ResultWords

QStringList detailsExportNames()
{
    return {QStringLiteral("Call_ID"), QStringLiteral("Date"),      QStringLiteral("Time"),
            QStringLiteral("Rings"),   QStringLiteral("Direction"), QStringLiteral("Caller"),
            QStringLiteral("Dialed"),  QStringLiteral("Pick up"),   QStringLiteral("Duration")};
}
