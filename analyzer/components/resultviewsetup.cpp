/*
 * Sets up a grid model or a pie control for one named result component by comparing the name with
 * fixed component names. An unknown grid name leaves the model untouched, while an unknown chart
 * name sets its labels to WordCells::None. For grids it chooses per-column sort keys, which
 * columns hold translated words or summed durations, which columns are searched, and where the
 * sort marker starts.
 */
#include "components/resultviewsetup.h"

#include "analysis/detailscolumns.h"
#include "components/gridtablemodel.h"
#include "components/piechartcontrol.h"

namespace {

// The "Duration" column of the tables of counts: a sum that may exceed a day.
constexpr int summedDurationColumn = 3;

} // namespace

void setUpResultGrid(GridTableModel &model, const QString &gridName)
{
    if (gridName == QLatin1String("HG_Details")) {
        // Every column from 0 to DetailsColumn::Count - 1 takes its sort key from detailsSortKey.
        for (int column = 0; column < DetailsColumn::Count; ++column)
            model.setSortKey(column, detailsSortKey(column));
        model.setColumnWords(DetailsColumn::Direction, WordCells::All);
        model.setSearchColumns(
            {DetailsColumn::Caller, DetailsColumn::Dialed, DetailsColumn::PickUp});
        // As designed, Date and Time both carry the marker at first.
        model.setSortState(DetailsColumn::Time, Qt::AscendingOrder,
                           {DetailsColumn::Date, DetailsColumn::Time});
    } else if (gridName == QLatin1String("HG_Calls")) {
        model.setSortKey(DetailsColumn::Rings, GridSortKey::Numeric);
        model.setColumnWords(DetailsColumn::Direction, WordCells::All);
        // Here only Time carries the initial marker, unlike HG_Details where Date and Time both
        // do.
        model.setSortState(DetailsColumn::Time, Qt::AscendingOrder, {DetailsColumn::Time});
    } else if (gridName == QLatin1String("HG_Top_Duration")) {
        model.setColumnWords(DetailsColumn::Direction, WordCells::All);
    } else if (gridName == QLatin1String("HG_Stats")
               || gridName == QLatin1String("HG_Intl_Calls")) {
        // Column 0 holds row titles that are all translated, and column 3 holds summed durations
        // whose day word follows the interface language.
        model.setColumnWords(0, WordCells::All);
        model.setColumnWords(summedDurationColumn, WordCells::Durations);
    } else if (gridName == QLatin1String("HG_Top_Outgoing_Callers")
               || gridName == QLatin1String("HG_Top_Incoming_Callers")) {
        // Callers, and "Others..." below them.
        model.setColumnWords(0, WordCells::LastOnly);
        model.setColumnWords(summedDurationColumn, WordCells::Durations);
    } else if (gridName == QLatin1String("HG_Follow_Up")) {
        // Number, missed calls, first and last missed, age, returned, by, wait.
        model.setSortKey(1, GridSortKey::Numeric);
        // Columns 4 and 7 sort as amounts and are shown as summed durations.
        for (const int column : {4, 7}) {
            model.setSortKey(column, GridSortKey::Amount);
            model.setColumnWords(column, WordCells::Durations);
        }
        model.setSearchColumns({0});
    } else if (gridName == QLatin1String("HG_By_Extension")) {
        // The extension, six counts and rates, two summed talk times, a count.
        for (const int column : {1, 2, 4, 5, 6, 9})
            model.setSortKey(column, GridSortKey::Numeric);
        // Column 3 sorts as an amount, while the other counts in columns 1 to 6 and 9 sort
        // numerically.
        model.setSortKey(3, GridSortKey::Amount);
        for (const int column : {7, 8}) {
            model.setSortKey(column, GridSortKey::Amount);
            model.setColumnWords(column, WordCells::Durations);
        }
        model.setSearchColumns({0});
    } else if (gridName == QLatin1String("HG_Intl_Outgoing_Countries")
               || gridName == QLatin1String("HG_Intl_Incoming_Countries")) {
        // Only the duration column is set up for these lists. Column 0 gets no word setting here.
        model.setColumnWords(summedDurationColumn, WordCells::Durations);
    }
}

void setUpResultPie(PieChartControl &pie, const QString &chartName)
{
    // The pies use the same word cells as their grids: Stats and Intl_Calls translate every label,
    // and the top-caller pies translate only the last one.
    if (chartName == QLatin1String("Chart_Stats") || chartName == QLatin1String("Chart_Intl_Calls"))
        pie.setLabelWords(WordCells::All);
    else if (chartName == QLatin1String("Chart_Top_Outgoing_Callers")
             || chartName == QLatin1String("Chart_Top_Incoming_Callers"))
        pie.setLabelWords(WordCells::LastOnly);
    else
        pie.setLabelWords(WordCells::None);
}
