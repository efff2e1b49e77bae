#include "analysis/resultwords.h"

#include <QtGlobal>

namespace {

QStringList texts(std::initializer_list<const char *> words)
{
    QStringList list;
    list.reserve(qsizetype(words.size()));
    for (const char *word : words)
        list.append(QString::fromUtf8(word));
    return list;
}

} // namespace

namespace ResultWords {

QString direction(int code)
{
    static const char *const words[] = {QT_TRANSLATE_NOOP("AnalysisResults", "Incoming"),
                                        QT_TRANSLATE_NOOP("AnalysisResults", "Outgoing"),
                                        QT_TRANSLATE_NOOP("AnalysisResults", "Internal")};
    return code >= 0 && code < 3 ? QString::fromUtf8(words[code]) : QString();
}

QString total()
{
    return QStringLiteral(QT_TRANSLATE_NOOP("AnalysisResults", "Total"));
}

QString others()
{
    return QStringLiteral(QT_TRANSLATE_NOOP("AnalysisResults", "Others..."));
}

QStringList destinations()
{
    return texts({QT_TRANSLATE_NOOP("AnalysisResults", "Local"),
                  QT_TRANSLATE_NOOP("AnalysisResults", "International"),
                  QT_TRANSLATE_NOOP("AnalysisResults", "Mobile")});
}

QStringList detailsHeader()
{
    return texts({QT_TRANSLATE_NOOP("AnalysisResults", "Call ID"),
                  QT_TRANSLATE_NOOP("AnalysisResults", "Date"),
                  QT_TRANSLATE_NOOP("AnalysisResults", "Time"),
                  QT_TRANSLATE_NOOP("AnalysisResults", "Rings"),
                  QT_TRANSLATE_NOOP("AnalysisResults", "Direction"),
                  QT_TRANSLATE_NOOP("AnalysisResults", "Caller"),
                  QT_TRANSLATE_NOOP("AnalysisResults", "Dialed"),
                  QT_TRANSLATE_NOOP("AnalysisResults", "Pick up"),
                  QT_TRANSLATE_NOOP("AnalysisResults", "Duration")});
}

QStringList statsHeader()
{
    return texts({QT_TRANSLATE_NOOP("AnalysisResults", "Direction"),
                  QT_TRANSLATE_NOOP("AnalysisResults", "Total calls"),
                  QT_TRANSLATE_NOOP("AnalysisResults", "%"),
                  QT_TRANSLATE_NOOP("AnalysisResults", "Duration"),
                  QT_TRANSLATE_NOOP("AnalysisResults", "Rings")});
}

QStringList topCallersHeader()
{
    return texts({QT_TRANSLATE_NOOP("AnalysisResults", "Caller"),
                  QT_TRANSLATE_NOOP("AnalysisResults", "Total calls"),
                  QT_TRANSLATE_NOOP("AnalysisResults", "%"),
                  QT_TRANSLATE_NOOP("AnalysisResults", "Duration")});
}

QStringList destinationsHeader()
{
    return texts({QT_TRANSLATE_NOOP("AnalysisResults", "Destination"),
                  QT_TRANSLATE_NOOP("AnalysisResults", "Total calls"),
                  QT_TRANSLATE_NOOP("AnalysisResults", "%"),
                  QT_TRANSLATE_NOOP("AnalysisResults", "Duration")});
}

QStringList countriesHeader()
{
    return texts({QT_TRANSLATE_NOOP("AnalysisResults", "Country"),
                  QT_TRANSLATE_NOOP("AnalysisResults", "Total calls"),
                  QT_TRANSLATE_NOOP("AnalysisResults", "%"),
                  QT_TRANSLATE_NOOP("AnalysisResults", "Duration")});
}

QStringList missedHeader()
{
    return texts({QT_TRANSLATE_NOOP("AnalysisResults", "Call ID"),
                  QT_TRANSLATE_NOOP("AnalysisResults", "Date"),
                  QT_TRANSLATE_NOOP("AnalysisResults", "Time"),
                  QT_TRANSLATE_NOOP("AnalysisResults", "Rings"),
                  QT_TRANSLATE_NOOP("AnalysisResults", "Caller"),
                  QT_TRANSLATE_NOOP("AnalysisResults", "Dialed")});
}

} // namespace ResultWords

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
