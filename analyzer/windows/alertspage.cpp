#include "windows/alertspage.h"

#include "components/enterkey.h"
#include "components/focushighlight.h"
#include "components/messageboxes.h"
#include "shared/alertrules.h"
#include "shared/datamod.h"
#include "shared/failure.h"
#include "windows/alertlistmodel.h"

#include "ui_alertspage.h"

#include <QButtonGroup>
#include <QEvent>
#include <QHeaderView>

namespace {

// The width of the phone number column, whatever the text size.
constexpr int phoneColumnWidth = 115;

} // namespace

AlertsPage::AlertsPage(QWidget *parent)
    : QWidget(parent)
    , m_ui(new Ui::AlertsPage)
    , m_alerts(new AlertListModel(this))
    , m_ruleKind(new QButtonGroup(this))
    , m_focusHighlight(new FocusHighlight(this))
{
    m_ui->setupUi(this);
    ResultGridView &list = *m_ui->HG_Alerts;
    list.setModel(m_alerts);
    list.setSelectionBehavior(QAbstractItemView::SelectRows);
    list.setSelectionMode(QAbstractItemView::SingleSelection);
    // Only a sort of the details follows a click on a caption.
    list.horizontalHeader()->setSectionsClickable(false);
    setGridFontSize(list.gridFontSize());
    fitColumns();
    m_ruleKind->addButton(m_ui->RB_Alert_Missed);
    m_ruleKind->addButton(m_ui->RB_Alert_Phone);
    for (QWidget *field : {m_ui->E_Alert_Phone, m_ui->E_Alert_Mail})
        m_focusHighlight->watch(field);

    connect(&list, &QAbstractItemView::clicked, this, &AlertsPage::HG_AlertsClick);
    connect(list.selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &AlertsPage::HG_AlertsClick);
    // Clicks only: a rule shown by the program leaves the other fields alone.
    connect(m_ui->RB_Alert_Missed, &QRadioButton::clicked, this, &AlertsPage::RB_Alert_MissedClick);
    connect(m_ui->RB_Alert_Phone, &QRadioButton::clicked, this, &AlertsPage::RB_Alert_PhoneClick);
    connect(m_ui->B_Alert_New, &QToolButton::clicked, this, &AlertsPage::B_Alert_NewClick);
    connect(m_ui->B_Alert_Modify, &QToolButton::clicked, this, &AlertsPage::B_Alert_ModifyClick);
    connect(m_ui->B_Alert_Del, &QToolButton::clicked, this, &AlertsPage::B_Alert_DelClick);
    connect(m_ui->B_Alert_Save, &QToolButton::clicked, this, &AlertsPage::B_Alert_SaveClick);
    connect(m_ui->B_Alert_Cancel, &QToolButton::clicked, this, &AlertsPage::B_Alert_CancelClick);
    new EnterKeyAction(m_ui->E_Alert_Mail, [this] {
        if (m_ui->B_Alert_Save->isEnabled())
            B_Alert_SaveClick();
    });
    connect(m_ui->I_Alerts_Collapse, &QAbstractButton::clicked, this, [this] {
        emit collapseImageClicked(m_ui->I_Alerts_Collapse->property("tag").toInt());
    });
    SetAlertBrowseMode(true);
}

AlertsPage::~AlertsPage()
{
    delete m_ui;
}

void AlertsPage::setDataModule(TF_DataMod &dataMod)
{
    m_dataMod = &dataMod;
}

void AlertsPage::LoadAlerts()
{
    const int selected = selectedRow();
    QList<AlertRule> rules;
    try {
        rules = AlertRuleStore(m_dataMod->Conn_Logs()).list();
    } catch (const Failure &failure) {
        showErrorMessage(window(), tr("Alerts"), failure.text());
    }
    m_alerts->setRules(rules);
    fitColumns();
    selectRow(std::min(selected, m_alerts->rowCount() - 1));
    HG_AlertsClick();
}

void AlertsPage::fitColumns()
{
    // The phone numbers' column keeps its width whatever the list holds.
    m_ui->HG_Alerts->resizeColumnsToContents();
    m_ui->HG_Alerts->setColumnWidth(AlertListModel::PhoneColumn, phoneColumnWidth);
}

int AlertsPage::selectedRow() const
{
    const int row = m_ui->HG_Alerts->currentIndex().row();
    return row >= 0 ? row : 0;
}

void AlertsPage::selectRow(int row)
{
    m_ui->HG_Alerts->setCurrentIndex(m_alerts->index(row, AlertListModel::PhoneColumn));
}

void AlertsPage::clearRuleKind()
{
    m_ruleKind->setExclusive(false);
    m_ui->RB_Alert_Missed->setChecked(false);
    m_ui->RB_Alert_Phone->setChecked(false);
    m_ruleKind->setExclusive(true);
}

void AlertsPage::HG_AlertsClick()
{
    const AlertRule &rule = m_alerts->row(selectedRow());
    if (rule.phone.isEmpty()) {
        clearRuleKind();
        m_ui->E_Alert_Phone->clear();
        m_ui->E_Alert_Mail->clear();
        m_ui->CB_Only_Missed->setChecked(false);
        return;
    }
    if (rule.phone.toUpper() == QLatin1String("MISSED CALL")) {
        m_ui->RB_Alert_Missed->setChecked(true);
        m_ui->E_Alert_Phone->clear();
        m_ui->CB_Only_Missed->setChecked(false);
    } else {
        m_ui->RB_Alert_Phone->setChecked(true);
        m_ui->E_Alert_Phone->setText(rule.phone);
        m_ui->CB_Only_Missed->setChecked(rule.onlyMissed);
    }
    m_ui->E_Alert_Mail->setText(rule.mail);
}

void AlertsPage::SetAlertBrowseMode(bool browse)
{
    for (QWidget *control : std::initializer_list<QWidget *> {
             m_ui->B_Alert_New, m_ui->B_Alert_Modify, m_ui->B_Alert_Del, m_ui->HG_Alerts})
        control->setEnabled(browse);
    for (QWidget *control : std::initializer_list<QWidget *> {
             m_ui->B_Alert_Save, m_ui->B_Alert_Cancel, m_ui->RB_Alert_Missed, m_ui->RB_Alert_Phone,
             m_ui->E_Alert_Phone, m_ui->CB_Only_Missed, m_ui->E_Alert_Mail})
        control->setEnabled(!browse);
}

void AlertsPage::RB_Alert_MissedClick()
{
    m_ui->E_Alert_Phone->clear();
    m_ui->E_Alert_Phone->setEnabled(false);
    m_ui->CB_Only_Missed->setChecked(false);
    m_ui->CB_Only_Missed->setEnabled(false);
}

void AlertsPage::RB_Alert_PhoneClick()
{
    m_ui->E_Alert_Phone->clear();
    m_ui->E_Alert_Phone->setEnabled(true);
    m_ui->CB_Only_Missed->setEnabled(true);
    m_ui->CB_Only_Missed->setChecked(true);
    m_ui->E_Alert_Phone->setFocus();
}

void AlertsPage::B_Alert_NewClick()
{
    setEditorTitle(EditorTitle::NewAlert);
    AlertIsNew = true;
    SetAlertBrowseMode(false);
    m_ui->RB_Alert_Phone->setChecked(true);
    RB_Alert_PhoneClick();
    m_ui->E_Alert_Mail->clear();
}

void AlertsPage::B_Alert_ModifyClick()
{
    AlertIsNew = m_alerts->isEmptyRow(selectedRow());
    setEditorTitle(AlertIsNew ? EditorTitle::AddAlert : EditorTitle::EditAlert);
    SetAlertBrowseMode(false);
}

void AlertsPage::B_Alert_DelClick()
{
    const int row = selectedRow();
    if (m_alerts->isEmptyRow(row))
        return;
    askYesNo(window(), tr("Deleting Alert"),
             tr("Are you sure you want to delete the selected alert ?"),
             [this, row] { deleteAlert(row); });
}

void AlertsPage::deleteAlert(int row)
{
    try {
        AlertRuleStore(m_dataMod->Conn_Logs()).remove(m_alerts->row(row).id);
    } catch (const Failure &failure) {
        showErrorMessage(window(), tr("Deleting Alert"), failure.text());
        return;
    }
    m_alerts->removeListRow(row);
    fitColumns();
    selectRow(std::min(row, m_alerts->rowCount() - 1));
    HG_AlertsClick();
    emit serviceCommand(ControlCommand::Alerts);
}

void AlertsPage::B_Alert_SaveClick()
{
    if (m_ui->RB_Alert_Phone->isChecked() && m_ui->E_Alert_Phone->text().isEmpty()) {
        showErrorMessage(window(), tr("Saving alert"), tr("You must speficy a phone number !"));
        m_ui->E_Alert_Phone->setFocus();
        return;
    }
    AlertRule rule;
    rule.phone = m_ui->RB_Alert_Missed->isChecked() ? QString(AlertRule::missedCallPhone)
                                                    : m_ui->E_Alert_Phone->text();
    rule.mail = m_ui->E_Alert_Mail->text();
    rule.onlyMissed = m_ui->CB_Only_Missed->isChecked();
    int target = selectedRow();
    if (!AlertIsNew)
        rule.id = m_alerts->row(target).id;

    // The list changes only once the database has taken the rule. A rule
    // deleted meanwhile is stored anew, as a new one.
    qint64 stored = 0;
    try {
        stored = AlertRuleStore(m_dataMod->Conn_Logs()).save(rule);
    } catch (const Failure &failure) {
        showErrorMessage(window(), tr("Saving alert"), failure.text());
        return;
    }
    if (AlertIsNew || stored != rule.id) {
        target = m_alerts->rowCount() - 1;
        if (!m_alerts->isEmptyRow(target)) {
            m_alerts->appendEmptyRow();
            ++target;
        }
    }
    rule.id = stored;
    m_alerts->setRow(target, rule);
    fitColumns();
    SetAlertBrowseMode(true);
    AlertIsNew = false;
    // The editor shows the rule as stored.
    selectRow(target);
    HG_AlertsClick();
    emit serviceCommand(ControlCommand::Alerts);
}

void AlertsPage::B_Alert_CancelClick()
{
    HG_AlertsClick();
    SetAlertBrowseMode(true);
    AlertIsNew = false;
}

void AlertsPage::setGridFontSize(int pointSize)
{
    ResultGridView &list = *m_ui->HG_Alerts;
    list.setGridFontSize(pointSize);
    // The heading row is bold, as in every grid of the analyzer.
    QFont captions = list.horizontalHeader()->font();
    captions.setBold(true);
    list.horizontalHeader()->setFont(captions);
    list.setColumnWidth(AlertListModel::PhoneColumn, phoneColumnWidth);
}

void AlertsPage::setEditorTitle(EditorTitle title)
{
    m_editorTitle = title;
    showEditorTitle();
}

void AlertsPage::showEditorTitle()
{
    switch (m_editorTitle) {
    case EditorTitle::Design:
        break; // the form's own text, which retranslateUi sets
    case EditorTitle::NewAlert:
        m_ui->L_Add_Edit_Alert->setText(tr("New alert"));
        break;
    case EditorTitle::EditAlert:
        m_ui->L_Add_Edit_Alert->setText(tr("Edit alert"));
        break;
    case EditorTitle::AddAlert:
        m_ui->L_Add_Edit_Alert->setText(tr("Add alert"));
        break;
    }
}

void AlertsPage::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        m_ui->retranslateUi(this);
        m_alerts->retranslate();
        showEditorTitle();
    }
    QWidget::changeEvent(event);
}
