/*
 * Wires the double clicks of the result grids to the matching Show call of the drill-down window
 * TF_Calls. Each handler reads the clicked row's cells from the GridTableModel behind the grid.
 * The caller grids skip the others row, and several grids skip rows with no calls. A handler then
 * gives the drill-down grid the statistics grid's font size before opening the calls. A country
 * row is first turned into a dialling prefix from the current parameters.
 */
#include "windows/drilldowns.h"

#include "analysis/numberclassifier.h"
#include "analysis/resultwords.h"
#include "components/gridtablemodel.h"
#include "components/resultgridview.h"
#include "settings/currentparams.h"
#include "windows/resultdisplay.h"
#include "windows/tf_calls.h"

namespace {

// In the grids that countsCalls checks, this column holds the row's total calls as text.
constexpr int totalCallsColumn = 1;

} // namespace

DrillDowns::DrillDowns(const ResultDisplay &results, const CurrentParams &params, TF_Calls &calls,
                       QObject *parent)
    : QObject(parent)
    , m_results(results)
    , m_params(params)
    , m_calls(calls)
{
    connect(results.view(ResultGrid::TopOutgoingCallers), &QAbstractItemView::doubleClicked, this,
            &DrillDowns::HG_Top_Outgoing_CallersDblClick);
    connect(results.view(ResultGrid::TopIncomingCallers), &QAbstractItemView::doubleClicked, this,
            &DrillDowns::HG_Top_Incoming_CallersDblClick);
    connect(results.view(ResultGrid::Stats), &QAbstractItemView::doubleClicked, this,
            &DrillDowns::HG_StatsDblClick);
    connect(results.view(ResultGrid::IntlCalls), &QAbstractItemView::doubleClicked, this,
            &DrillDowns::HG_Intl_CallsDblClick);
    // The two country grids share one handler and differ only in the direction word they pass.
    connect(
        results.view(ResultGrid::IntlOutgoingCountries), &QAbstractItemView::doubleClicked, this,
        [this](const QModelIndex &index) { countryDblClick(index, ResultWords::direction(1)); });
    connect(
        results.view(ResultGrid::IntlIncomingCountries), &QAbstractItemView::doubleClicked, this,
        [this](const QModelIndex &index) { countryDblClick(index, ResultWords::direction(0)); });
    for (const ResultGrid calls : {ResultGrid::TopDuration, ResultGrid::Details}) {
        connect(results.view(calls), &QAbstractItemView::doubleClicked, this,
                &DrillDowns::callIdDblClick);
    }
    connect(results.followUpView(), &QAbstractItemView::doubleClicked, this,
            &DrillDowns::HG_Follow_UpDblClick);
    connect(results.byExtensionView(), &QAbstractItemView::doubleClicked, this,
            &DrillDowns::HG_By_ExtensionDblClick);
}

void DrillDowns::HG_Follow_UpDblClick(const QModelIndex &index)
{
    const QString number = cell(index, 0);
    if (number.isEmpty())
        return;
    prepare();
    m_calls.ShowPartyCalls(number);
}

void DrillDowns::HG_By_ExtensionDblClick(const QModelIndex &index)
{
    prepare();
    m_calls.ShowExtensionCalls(cell(index, 0));
}

QString DrillDowns::cell(const QModelIndex &index, int column)
{
    // Each grid wired in the constructor must have a GridTableModel as its model, because the
    // index's model is cast to it without a check.
    const auto *model = static_cast<const GridTableModel *>(index.model());
    return model->table().text(index.row(), column);
}

bool DrillDowns::countsCalls(const QModelIndex &index)
{
    // The test is on the text: only a total shown exactly as "0" means no calls, and any other
    // text, empty included, counts as calls.
    return cell(index, totalCallsColumn) != QLatin1String("0");
}

void DrillDowns::prepare()
{
    m_calls.setGridFontSize(m_results.view(ResultGrid::Stats)->gridFontSize());
}

void DrillDowns::HG_Top_Outgoing_CallersDblClick(const QModelIndex &index)
{
    // The others row names no single caller, so it opens nothing.
    if (cell(index, 0) == ResultWords::others() || !countsCalls(index))
        return;
    prepare();
    m_calls.ShowOutgoingFrom(cell(index, 0));
}

void DrillDowns::HG_Top_Incoming_CallersDblClick(const QModelIndex &index)
{
    if (cell(index, 0) == ResultWords::others() || !countsCalls(index))
        return;
    prepare();
    m_calls.ShowIncomingFrom(cell(index, 0));
}

void DrillDowns::HG_StatsDblClick(const QModelIndex &index)
{
    // The last row of the statistics is the total; it switches the main window to the details page
    // instead of opening a drill-down.
    if (index.row() == index.model()->rowCount() - 1) {
        emit detailsPageWanted();
        return;
    }
    if (!countsCalls(index))
        return;
    prepare();
    m_calls.ShowDirectionCalls(cell(index, 0), cell(index, totalCallsColumn));
}

void DrillDowns::HG_Intl_CallsDblClick(const QModelIndex &index)
{
    if (!countsCalls(index))
        return;
    prepare();
    // The rows are Local, International and Mobile, the kinds 1 to 3.
    m_calls.ShowOutgoingKind(index.row() + 1, cell(index, totalCallsColumn));
}

void DrillDowns::countryDblClick(const QModelIndex &index, const QString &direction)
{
    if (!countsCalls(index))
        return;
    const QString country = cell(index, 0);
    const AnalysisSettings settings = m_params.analysisSettings();
    // Country names and codes are parallel lists in the settings, so a name's position gives its
    // code.
    const qsizetype position = settings.CountryNames.indexOf(country);
    // A row that names no country (the empty row of an empty table) has no
    // code to find its calls by.
    if (position < 0)
        return;
    // The home country is marked only when the settings ask to show it, and it is found by its
    // index from NumberClassifier.
    const bool local
        = settings.Show_Local_Country && position == NumberClassifier(settings).localCountryIndex();
    prepare();
    m_calls.ShowCountryCalls(direction, country, local,
                             settings.IntlCode + settings.CountryCodes.value(position),
                             cell(index, totalCallsColumn));
}

void DrillDowns::callIdDblClick(const QModelIndex &index)
{
    prepare();
    // Both grids wired to this handler give the call id from their first column.
    m_calls.ShowCallId(cell(index, 0));
}
