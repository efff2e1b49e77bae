#pragma once

#include <QObject>

class GridTable;
class GridTableModel;
class QButtonGroup;
class TF_DataMod;
class TF_Params;
struct AlertRule;

namespace Ui {
class TF_MainForm;
}

// The "Alerts" page of the main window: the alert rules of the call log in
// a list, and an editor that adds, changes and deletes them. Browse mode
// lets the user pick a rule and press New, Modify or Delete; edit mode
// enables the fields with Save and Cancel. Every save and every confirmed
// delete tells the collector service to reload its rules ("QF-ETPCI").
class AlertsPage : public QObject
{
    Q_OBJECT

public:
    // params: the sender of the service commands.
    AlertsPage(Ui::TF_MainForm &ui, TF_DataMod &dataMod, TF_Params &params, QObject *parent);

    // Rereads the rules, as each showing of the page does. The mode stays:
    // a page left in the middle of an edit comes back in edit mode.
    void LoadAlerts();
    // The editor's label in the language now in use.
    void retranslate();
    // The text size of the list, as the result grids have it.
    void setGridFontSize(int pointSize);

private:
    // What the editor's label says.
    enum class EditorTitle { Design, NewAlert, EditAlert, AddAlert };

    // The columns of the list: the two last are hidden.
    enum Column { PhoneColumn, MailColumn, LatestDateColumn, OnlyMissedColumn, IdColumn };

    void HG_AlertsClick();
    void SetAlertBrowseMode(bool browse);
    void RB_Alert_MissedClick();
    void RB_Alert_PhoneClick();
    void B_Alert_NewClick();
    void B_Alert_ModifyClick();
    void B_Alert_DelClick();
    void B_Alert_SaveClick();
    void B_Alert_CancelClick();

    void deleteAlert(int row);
    // Shows the rules with the list's own column widths.
    void showList(GridTable list);
    void writeListRow(int row, const AlertRule &rule);
    QString cell(int row, Column column) const;
    int selectedRow() const;
    void selectRow(int row);
    void clearRuleKind();
    void setEditorTitle(EditorTitle title);

    Ui::TF_MainForm &m_ui;
    TF_DataMod &m_dataMod;
    TF_Params &m_params;
    GridTableModel *m_alerts;
    QButtonGroup *m_ruleKind;
    EditorTitle m_editorTitle = EditorTitle::Design;
    // Save appends a new rule rather than updating the selected one.
    bool AlertIsNew = false;
};
