#pragma once

#include "shared/collectorprotocol.h"

#include <QString>
#include <QWidget>

class AlertListModel;
class FocusHighlight;
class QButtonGroup;
class TF_DataMod;
struct AlertRule;

namespace Ui {
class AlertsPage;
}

// The "Alerts" page of the main window: the alert rules of the call log in
// a list, and an editor that adds, changes and deletes them. Browse mode
// lets the user pick a rule and press New, Modify or Delete; edit mode
// enables the fields with Save and Cancel. Every save and every confirmed
// delete asks for the command that makes the collector service reload its
// rules ("QF-ETPCI").
class AlertsPage : public QWidget
{
    Q_OBJECT

public:
    explicit AlertsPage(QWidget *parent = nullptr);
    ~AlertsPage() override;

    // The data module whose call log holds the rules; set before the page
    // is shown.
    void setDataModule(TF_DataMod &dataMod);
    // Rereads the rules, as each showing of the page does. The mode stays:
    // a page left in the middle of an edit comes back in edit mode.
    void LoadAlerts();
    // The text size of the list, as the result grids have it.
    void setGridFontSize(int pointSize);

signals:
    // A control command for the collector service.
    void serviceCommand(ControlCommand command);
    // The collapse image of the title, tag 0, which folds the dashboard's
    // statistics, as designed.
    void collapseImageClicked(int tag);

protected:
    void changeEvent(QEvent *event) override;

private:
    // What the editor's label says.
    enum class EditorTitle { Design, NewAlert, EditAlert, AddAlert };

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
    // The list's own column widths, after its rows changed.
    void fitColumns();
    int selectedRow() const;
    void selectRow(int row);
    void clearRuleKind();
    void setEditorTitle(EditorTitle title);
    void showEditorTitle();

    Ui::AlertsPage *m_ui;
    TF_DataMod *m_dataMod = nullptr;
    AlertListModel *m_alerts;
    QButtonGroup *m_ruleKind;
    FocusHighlight *m_focusHighlight;
    EditorTitle m_editorTitle = EditorTitle::Design;
    // Save appends a new rule rather than updating the selected one.
    bool AlertIsNew = false;
};
