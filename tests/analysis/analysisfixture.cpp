/*
 * Helpers for the analysis tests: default settings with four countries and two mobile prefixes, a
 * filter for March 2026, and grid readers. CallLog writes given calls into its data directory's
 * call log and runs the analysis against that same log.
 */
#include "analysisfixture.h"

#include "shared/database.h"

AnalysisSettings defaultSettings()
{
    AnalysisSettings settings;
    settings.Show_0_Rings = true;
    settings.IntlCode = QStringLiteral("00");
    settings.Country = QStringLiteral("France");
    settings.Show_Local_Country = true;
    settings.Top_Duration = QStringLiteral("10");
    settings.Top_Callers = QStringLiteral("5");
    // CountryNames and CountryCodes pair by position: France 33, Luxembourg 352, United States 1,
    // Bahamas 1242. Both lists must stay the same length and order.
    settings.CountryNames = {QStringLiteral("France"), QStringLiteral("Luxembourg"),
                             QStringLiteral("United States"), QStringLiteral("Bahamas")};
    settings.CountryCodes = {QStringLiteral("33"), QStringLiteral("352"), QStringLiteral("1"),
                             QStringLiteral("1242")};
    settings.MobilePrefixes = {QStringLiteral("06"), QStringLiteral("07")};
    return settings;
}

ReportFilter marchFilter()
{
    ReportFilter filter;
    // The filter runs from the first to the last day of March.
    filter.dateFrom = QDate(2026, 3, 1);
    filter.dateTo = QDate(2026, 3, 31);
    return filter;
}

void CallLog::add(const QList<Call> &calls)
{
    // All the calls of one add() are committed together.
    TransactionGuard transaction(m_dir.callLog());
    for (const Call &call : calls) {
        execStatement(m_dir.callLog(),
                      QStringLiteral("insert into Calls (Call_ID, Call_Date, Call_Time, "
                                     "Call_Rings, Call_Direction, Call_Caller, Call_Dialed, "
                                     "Call_Pick_Up, Call_Duration, Site) "
                                     "values (?, ?, ?, ?, ?, ?, ?, ?, ?, coalesce(?, ''))"),
                      {call.id, call.date, call.time, call.rings, call.direction, call.caller,
                       call.dialed, call.pickUp, call.duration, call.site});
    }
    transaction.commit();
}

AnalysisResults CallLog::run(const ReportFilter &filter, const AnalysisSettings &settings,
                             RunControl *control) const
{
    return runAnalysis(filter, settings, m_dir.callLog(), control);
}

QList<QStringList> rowsOf(const GridTable &grid)
{
    QList<QStringList> rows;
    for (qsizetype row = 0; row < grid.rowCount(); ++row)
        rows.append(grid.rowTexts(row));
    return rows;
}

QStringList column(const GridTable &grid, int index)
{
    QStringList texts;
    // The index picks the column; the result has one text per grid row, in row order.
    for (qsizetype row = 0; row < grid.rowCount(); ++row)
        texts.append(grid.text(row, index));
    return texts;
}
