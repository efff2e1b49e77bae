#pragma once

#include <QModelIndex>
#include <QObject>

class CurrentParams;
class ResultDisplay;
class TF_Calls;

// The double clicks on the main window's result grids that open the
// drill-down window: each grid's row opens the calls behind it, unless it
// counts none or sums up others. The "Total" row of the statistics shows
// the "Calls details" page instead.
class DrillDowns : public QObject
{
    Q_OBJECT

public:
    // results: the grids double-clicked. params: the international code and
    // the countries of a country's calls.
    DrillDowns(const ResultDisplay &results, const CurrentParams &params, TF_Calls &calls,
               QObject *parent);

signals:
    // The "Total" row of the statistics: the "Calls details" page is to show.
    void detailsPageWanted();

private:
    void HG_Top_Outgoing_CallersDblClick(const QModelIndex &index);
    void HG_Top_Incoming_CallersDblClick(const QModelIndex &index);
    void HG_StatsDblClick(const QModelIndex &index);
    void HG_Intl_CallsDblClick(const QModelIndex &index);
    void countryDblClick(const QModelIndex &index, const QString &direction);
    void callIdDblClick(const QModelIndex &index);
    void HG_Follow_UpDblClick(const QModelIndex &index);
    void HG_By_ExtensionDblClick(const QModelIndex &index);

    // The cell as the results hold it: words in English, as the details are.
    static QString cell(const QModelIndex &index, int column);
    // A row with calls behind it: its "Total calls" is not "0".
    static bool countsCalls(const QModelIndex &index);
    void prepare();

    const ResultDisplay &m_results;
    const CurrentParams &m_params;
    TF_Calls &m_calls;
};
