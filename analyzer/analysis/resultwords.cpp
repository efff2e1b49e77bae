/*
 * Keeps the words of result tables and series as their untranslated English source texts, each
 * marked once with QT_TRANSLATE_NOOP in the context "AnalysisResults". Each table's caption
 * function lists its columns in display order through texts(), and the three counts tables share
 * countsHeader(). The export column names are plain literals outside that context, so they are
 * never translated.
 */
#include "analysis/resultwords.h"

#include "shared/calldirection.h"

#include <QtGlobal>

namespace {

// Every word once, marked for translation.
namespace word {

// QT_TRANSLATE_NOOP only marks the literal for the translation tools and yields it unchanged, so
// these pointers hold the English texts.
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
constexpr const char *number = QT_TRANSLATE_NOOP("AnalysisResults", "Number");
constexpr const char *missedCalls = QT_TRANSLATE_NOOP("AnalysisResults", "Missed calls");
constexpr const char *firstMissed = QT_TRANSLATE_NOOP("AnalysisResults", "First missed");
constexpr const char *lastMissed = QT_TRANSLATE_NOOP("AnalysisResults", "Last missed");
constexpr const char *age = QT_TRANSLATE_NOOP("AnalysisResults", "Age");
constexpr const char *returned = QT_TRANSLATE_NOOP("AnalysisResults", "Returned");
constexpr const char *returnedBy = QT_TRANSLATE_NOOP("AnalysisResults", "Returned by");
constexpr const char *wait = QT_TRANSLATE_NOOP("AnalysisResults", "Wait");
constexpr const char *extension = QT_TRANSLATE_NOOP("AnalysisResults", "Extension");
constexpr const char *answered = QT_TRANSLATE_NOOP("AnalysisResults", "Answered");
constexpr const char *missed = QT_TRANSLATE_NOOP("AnalysisResults", "Missed");
constexpr const char *answerRate = QT_TRANSLATE_NOOP("AnalysisResults", "Answer rate");
constexpr const char *averageRings = QT_TRANSLATE_NOOP("AnalysisResults", "Average rings");
constexpr const char *rings90 = QT_TRANSLATE_NOOP("AnalysisResults", "Rings (90%)");
constexpr const char *outgoing = QT_TRANSLATE_NOOP("AnalysisResults", "Outgoing");
constexpr const char *talkIn = QT_TRANSLATE_NOOP("AnalysisResults", "Talk time in");
constexpr const char *talkOut = QT_TRANSLATE_NOOP("AnalysisResults", "Talk time out");
constexpr const char *internal = QT_TRANSLATE_NOOP("AnalysisResults", "Internal");

} // namespace word

// Converts the words in the given order, which becomes the column order of a table, and reserves
// room for all of them first.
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

// The int code becomes the one-character text that directionFromCode reads: 1 gives u"1", while a
// negative or larger code gives u"-". The view points at a local digit that outlives the call.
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

// The order has to match the rows of the destinations table, because each title names the row at
// the same position.
QStringList destinations()
{
    return texts({word::local, word::international, word::mobile});
}

// Nine columns, in the same order as detailsExportNames(), so a details row can be shown or
// exported with one column index.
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

// Six columns, without direction, pick-up and duration, in the order of missedExportNames().
QStringList missedHeader()
{
    return texts({word::callId, word::date, word::time, word::rings, word::caller, word::dialed});
}

QStringList followUpHeader()
{
    return texts({word::number, word::missedCalls, word::firstMissed, word::lastMissed, word::age,
                  word::returned, word::returnedBy, word::wait});
}

// Ten columns: answered and missed counts with their rate and rings first, then outgoing, the two
// talk times and internal calls.
QStringList byExtensionHeader()
{
    return texts({word::extension, word::answered, word::missed, word::answerRate,
                  word::averageRings, word::rings90, word::outgoing, word::talkIn, word::talkOut,
                  word::internal});
}

// Uses the same word as the by-extension column caption, so the series title and that caption
// share one translation.
QString answerRate()
{
    return QString::fromUtf8(word::answerRate);
}

} // namespace ResultWords

// Spelled as the files' readers expect, "Call_ID" here and "Call ID" in the missed file, so
// changing a name changes the file format.
QStringList detailsExportNames()
{
    return {QStringLiteral("Call_ID"), QStringLiteral("Date"),      QStringLiteral("Time"),
            QStringLiteral("Rings"),   QStringLiteral("Direction"), QStringLiteral("Caller"),
            QStringLiteral("Dialed"),  QStringLiteral("Pick up"),   QStringLiteral("Duration")};
}

QStringList missedExportNames()
{
    return {QStringLiteral("Call ID"), QStringLiteral("Date"),   QStringLiteral("Time"),
            QStringLiteral("Rings"),   QStringLiteral("Caller"), QStringLiteral("Dialed")};
}
