/*
 * Turns a run's totals and counts into caption strings through tr(), so each call gives the text
 * in the interface language current at that moment. records(), details(), missed() and
 * topDuration() each make one label, and labels() pairs them with their component names. records()
 * passes its summed seconds through duration() so the day word is translated too. followUp() makes
 * a separate line from a FollowUpSummary, formatting the median wait itself.
 */
#include "analysis/resulttexts.h"

#include "analysis/textforms.h"

#include <algorithm>
#include <limits>

QString ResultTexts::records(const RecordTotals &totals)
{
    const qint64 calls = totals.calls();
    // With no calls the average is 0, so roundedAverage is never asked to divide by zero.
    const qint64 averageRings = calls > 0 ? roundedAverage(totals.rings, calls) : 0;
    // tr() takes the plural count as an int, so a call count above INT_MAX is clamped and the
    // plural form still picks a valid case.
    return tr("%n calls  (%1 Incoming / %2 Outgoing / %3 Internal)  -  Total duration: %4  -  "
              "Average seconds of rings: %5 seconds",
              nullptr, int(std::min<qint64>(calls, std::numeric_limits<int>::max())))
        .arg(QString::number(totals.incoming), QString::number(totals.outgoing),
             QString::number(totals.internal), duration(durationText(totals.seconds)),
             QString::number(averageRings));
}

QString ResultTexts::details(std::optional<qsizetype> listed)
{
    return listed ? tr("Calls details: (%1)").arg(*listed) : tr("Calls details:");
}

QString ResultTexts::missed(std::optional<qsizetype> listed)
{
    if (!listed)
        return tr("Missed calls:");
    return *listed > 0 ? tr("Missed incoming calls (%1):").arg(*listed)
                       : tr("Missed incoming calls:");
}

QString ResultTexts::followUp(const FollowUpSummary &summary)
{
    // No median wait means no caller was returned, so the returned count is written as a literal 0
    // and the wait is left out.
    if (!summary.medianWaitSeconds)
        return tr("%n missed callers, 0 returned, %1 unreturned", nullptr,
                  int(summary.missedCallers))
            .arg(summary.unreturned);
    // Seconds beyond the last whole minute are dropped: 7530 s gives 125 minutes, which prints as
    // "2:05".
    const qint64 minutes = *summary.medianWaitSeconds / 60;
    const QString wait
        = QStringLiteral("%1:%2").arg(minutes / 60).arg(minutes % 60, 2, 10, QLatin1Char('0'));
    return tr("%n missed callers, %1 returned (median wait %2), %3 unreturned", nullptr,
              int(summary.missedCallers))
        .arg(summary.returned)
        .arg(wait)
        .arg(summary.unreturned);
}

QString ResultTexts::topDuration(const QString &topDuration)
{
    return tr("Top %1 longest duration calls:").arg(topDuration);
}

QString ResultTexts::duration(const QString &text)
{
    // "<days> day <hh:mm:ss>" or "<days> days <hh:mm:ss>"; a duration under a
    // day has no blank.
    const qsizetype blank = text.indexOf(QLatin1Char(' '));
    // A duration under a day has no blank and needs no translated word, so it is returned as it
    // stands.
    if (blank < 0)
        return text;
    bool isNumber = false;
    const qint64 days = QStringView(text).left(blank).toLongLong(&isNumber);
    // If the text before the first blank is not a number, it is not in the expected form and is
    // passed through unchanged.
    if (!isNumber)
        return text;
    // The time is taken after the last blank, whatever day word sits between: "2 days 07:33:20"
    // gives days 2 and time "07:33:20", so the plural form is chosen.
    const QString time = text.mid(text.lastIndexOf(QLatin1Char(' ')) + 1);
    return (days > 1 ? tr("%1 days %2") : tr("%1 day %2")).arg(days).arg(time);
}

QList<std::pair<QString, QString>> ResultTexts::labels(const AnalysisResults &results)
{
    // A run whose statistics are not yet filled gets an empty L_Records, while the other three
    // labels always have a text.
    return {{QStringLiteral("L_Records"), results.records ? records(*results.records) : QString()},
            {QStringLiteral("L_Details"), details(results.detailsListed)},
            {QStringLiteral("L_Missed"), missed(results.missedListed)},
            {QStringLiteral("L_Top_Duration"), topDuration(results.topDuration)}};
}
