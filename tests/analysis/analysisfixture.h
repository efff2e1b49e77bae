#pragma once

#include "analysis/analysisrun.h"
#include "support/testdatadir.h"

#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>

// One row of Calls, with the texts a test does not care about filled in.
struct Call
{
    QString id;
    QString caller;
    QString direction = QStringLiteral("0");
    QString duration = QStringLiteral("00:01:00");
    QString rings = QStringLiteral("3");
    QString date = QStringLiteral("2026/03/01");
    QString time = QStringLiteral("10:00:00");
    QString dialed;
    QString pickUp;
    QString site;
};

// Local country France, codes of France, Luxembourg, the United States and
// the Bahamas, mobile prefixes 06 and 07, top 5 callers, 10 longest calls.
AnalysisSettings defaultSettings();
// Every call of March 2026.
ReportFilter marchFilter();

// A call log holding exactly the given calls, in the given stored order.
class CallLog
{
public:
    void add(const QList<Call> &calls);
    AnalysisResults run(const ReportFilter &filter = marchFilter(),
                        const AnalysisSettings &settings = defaultSettings(),
                        RunControl *control = nullptr) const;
    TestDataDir &dir() { return m_dir; }

private:
    TestDataDir m_dir;
};

// The data rows of a grid, each as its texts.
QList<QStringList> rowsOf(const GridTable &grid);
// One column of the data rows.
QStringList column(const GridTable &grid, int index);

Q_DECLARE_METATYPE(Call)
Q_DECLARE_METATYPE(ReportFilter)
Q_DECLARE_METATYPE(PhoneSelection)
Q_DECLARE_METATYPE(ResultGrids)
