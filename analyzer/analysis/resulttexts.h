#pragma once

#include "analysis/analysisresults.h"

#include <QCoreApplication>
#include <QString>

// The captions that a run's results are made into, in the interface
// language at the moment they are asked for.
class ResultTexts
{
    Q_DECLARE_TR_FUNCTIONS(ResultTexts)

public:
    // L_Records: "N calls  (...)  -  Total duration: ...  -  Average seconds
    // of rings: A seconds".
    static QString records(const RecordTotals &totals);
    // L_Details: "Calls details: (N)" once the call pass has listed N records,
    // "Calls details:" before.
    static QString details(std::optional<qsizetype> listed);
    // L_Missed: "Missed incoming calls (N):", "Missed incoming calls:" when
    // none is listed, "Missed calls:" before the run has ended.
    static QString missed(std::optional<qsizetype> listed);
    // L_Top_Duration, of the Top_Duration parameter as stored.
    static QString topDuration(const QString &topDuration);
    // A summed duration as the results hold it ("2 days 07:33:20", "01:02:05")
    // with its day word in the interface language.
    static QString duration(const QString &text);
    // The follow-up line: "N missed callers, M returned (median wait H:MM),
    // K unreturned"; without a return, no median.
    static QString followUp(const FollowUpSummary &summary);

    // The four labels of a run by component name, L_Records empty until the
    // statistics are filled.
    static QList<std::pair<QString, QString>> labels(const AnalysisResults &results);
};
