#pragma once

#include <QDialog>
#include <QString>
#include <QUtf8StringView>

#include <functional>

class GridTableModel;
class CurrentParams;
class ResultGridView;

namespace Ui {
class TF_Calls;
}

// The drill-down window: the calls behind one row of a dashboard table,
// copied from the rows of the details grid in the order it shows them, so
// that a list always agrees with the report on screen and costs no query.
// Each opening operation sets the caption, fills the list, puts the sort
// marker back on Time and opens the window modal to its parent.
class TF_Calls : public QDialog
{
    Q_OBJECT

public:
    // The kinds of outgoing destination, numbered as the destinations
    // table's rows are.
    enum OutgoingKind { Local = 1, International = 2, Mobile = 3 };

    // details: the main window's details grid. params: the international
    // code and the mobile prefixes.
    TF_Calls(const GridTableModel &details, const CurrentParams &params, QWidget *parent = nullptr);
    ~TF_Calls() override;

    // The text size of the main window's grids, copied before showing.
    void setGridFontSize(int pointSize);
    // The list, for the main window's pop-up menu.
    ResultGridView *callsGrid() const;

    // Direction, caller and country arguments are the texts of the result
    // tables (the English words of the directions), counts as they show.
    void ShowOutgoingFrom(const QString &caller);
    void ShowIncomingFrom(const QString &caller);
    void ShowDirectionCalls(const QString &direction, const QString &count);
    void ShowOutgoingKind(int kind, const QString &count);
    // prefix: the international code and the country's calling code. With
    // the local flag, the calls whose number is not international.
    void ShowCountryCalls(const QString &direction, const QString &country, bool local,
                          const QString &prefix, const QString &count);
    void ShowCallId(const QString &callId);
    // The calls from or to a party's number, in any of its writings
    // (NumberClassifier::partyKey): those it made and those made to it.
    void ShowPartyCalls(const QString &number);
    // The calls an extension made, took, or was dialed by.
    void ShowExtensionCalls(const QString &extension);

protected:
    void changeEvent(QEvent *event) override;

private:
    // A test of one details row, given its cells.
    using RowTest = std::function<bool(const QUtf8StringView *cells)>;

    void showCalls(std::function<QString()> caption, const RowTest &passes);
    void ResetSortMarker();
    void HG_CallsFixedCellClick(int column);

    Ui::TF_Calls *m_ui;
    const GridTableModel &m_details;
    const CurrentParams &m_params;
    GridTableModel *m_calls;
    // Made again on a language change.
    std::function<QString()> m_caption;
};
