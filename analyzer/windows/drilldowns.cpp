#include "windows/drilldowns.h"

#include "analysis/numberclassifier.h"
#include "analysis/resultwords.h"
#include "components/gridtablemodel.h"
#include "settings/tf_params.h"
#include "windows/tf_calls.h"

#include "ui_tf_mainform.h"

namespace {

constexpr int totalCallsColumn = 1;

} // namespace

DrillDowns::DrillDowns(Ui::TF_MainForm &ui, const TF_Params &params, TF_Calls &calls,
                       QObject *parent)
    : QObject(parent)
    , m_ui(ui)
    , m_params(params)
    , m_calls(calls)
{
    connect(m_ui.HG_Top_Outgoing_Callers, &QAbstractItemView::doubleClicked, this,
            &DrillDowns::HG_Top_Outgoing_CallersDblClick);
    connect(m_ui.HG_Top_Incoming_Callers, &QAbstractItemView::doubleClicked, this,
            &DrillDowns::HG_Top_Incoming_CallersDblClick);
    connect(m_ui.HG_Stats, &QAbstractItemView::doubleClicked, this, &DrillDowns::HG_StatsDblClick);
    connect(m_ui.HG_Intl_Calls, &QAbstractItemView::doubleClicked, this,
            &DrillDowns::HG_Intl_CallsDblClick);
    connect(
        m_ui.HG_Intl_Outgoing_Countries, &QAbstractItemView::doubleClicked, this,
        [this](const QModelIndex &index) { countryDblClick(index, ResultWords::direction(1)); });
    connect(
        m_ui.HG_Intl_Incoming_Countries, &QAbstractItemView::doubleClicked, this,
        [this](const QModelIndex &index) { countryDblClick(index, ResultWords::direction(0)); });
    connect(m_ui.HG_Top_Duration, &QAbstractItemView::doubleClicked, this,
            &DrillDowns::callIdDblClick);
    connect(m_ui.HG_Details, &QAbstractItemView::doubleClicked, this, &DrillDowns::callIdDblClick);
}

QString DrillDowns::cell(const QModelIndex &index, int column)
{
    const auto *model = static_cast<const GridTableModel *>(index.model());
    return model->table().text(index.row(), column);
}

bool DrillDowns::countsCalls(const QModelIndex &index)
{
    return cell(index, totalCallsColumn) != QLatin1String("0");
}

void DrillDowns::prepare()
{
    m_calls.setGridFontSize(m_ui.HG_Stats->gridFontSize());
}

void DrillDowns::HG_Top_Outgoing_CallersDblClick(const QModelIndex &index)
{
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
    if (index.row() == index.model()->rowCount() - 1) {
        m_ui.PageControl1->setCurrentWidget(m_ui.TS_Details);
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
    const qsizetype position = m_params.CountryNames().indexOf(country);
    // A row that names no country (the empty row of an empty table) has no
    // code to find its calls by.
    if (position < 0)
        return;
    const bool local = m_params.showLocalCountry()
        && position == NumberClassifier(m_params.analysisSettings()).localCountryIndex();
    prepare();
    m_calls.ShowCountryCalls(direction, country, local,
                             m_params.intlCode() + m_params.CountryCodes().value(position),
                             cell(index, totalCallsColumn));
}

void DrillDowns::callIdDblClick(const QModelIndex &index)
{
    prepare();
    m_calls.ShowCallId(cell(index, 0));
}
