/*
 * Runs the Alerts page of the main window over a grid table. The constructor sets up the list, the
 * radio group and the button connections, then starts in browse mode. LoadAlerts reads every rule
 * from the call log's AlertRuleStore into a GridTable that has two extra columns, the only-missed
 * flag as "1" or "0" and the rule id, which the editor reads back through cell. New and Modify
 * switch to edit mode. Save and a confirmed Delete change the store first and the list after, then
 * send the Alerts control command through TF_Params. An empty phone cell marks the single blank
 * row shown when there are no rules.
 */
#include "windows/alertspage.h"

#include "components/enterkey.h"
#include "components/gridtablemodel.h"
#include "components/messageboxes.h"
#include "settings/tf_params.h"
#include "shared/alertrules.h"
#include "shared/datamod.h"
#include "shared/failure.h"

#include "ui_tf_mainform.h"

#include <QButtonGroup>

namespace {

// The width of the phone number column, whatever the text size.
constexpr int phoneColumnWidth = 115;

// The phone text of the rule that covers every missed call, shown in the
// language of the interface.
const char *const missedCallPhone = QT_TRANSLATE_NOOP("AnalysisResults", "Missed call");

// A rule as a row of the list.
QStringList listRow(const AlertRule &rule)
{
    // The fourth and fifth cells hold the only-missed flag as "1" or "0" and the id, as text that
    // HG_AlertsClick, Save and deleteAlert read back.
    return {rule.phone, rule.mail, rule.latestDate,
            rule.onlyMissed ? QStringLiteral("1") : QStringLiteral("0"), QString::number(rule.id)};
}

// The list with its captions and a row for each rule; an empty list shows
// one empty row.
GridTable alertList(const QList<AlertRule> &rules)
{
    // QT_TRANSLATE_NOOP returns its source text unchanged, so these captions stay untranslated
    // here. The last two captions are empty.
    GridTable table({QStringLiteral(QT_TRANSLATE_NOOP("AnalysisResults", "Phone Number")),
                     QStringLiteral(QT_TRANSLATE_NOOP("AnalysisResults", "E-Mail")),
                     QStringLiteral(QT_TRANSLATE_NOOP("AnalysisResults", "Last date")), QString(),
                     QString()});
    for (const AlertRule &rule : rules)
        table.appendRow(listRow(rule));
    // An empty rule list still yields one blank row, so row 0 always exists for selectRow and
    // cell, and its empty phone tells the handlers there is no rule.
    if (rules.isEmpty())
        table.appendRow();
    return table;
}

} // namespace

AlertsPage::AlertsPage(Ui::TF_MainForm &ui, TF_DataMod &dataMod, TF_Params &params, QObject *parent)
    : QObject(parent)
    , m_ui(ui)
    , m_dataMod(dataMod)
    , m_params(params)
    , m_alerts(new GridTableModel(this))
    , m_ruleKind(new QButtonGroup(this))
{
    // The flag and the id stay in the table for the editor but are not shown.
    m_alerts->setHiddenColumns({OnlyMissedColumn, IdColumn});
    m_alerts->setColumnWords(PhoneColumn, WordCells::All);
    ResultGridView &list = *m_ui.HG_Alerts;
    list.setModel(m_alerts);
    // The page starts with one blank row until LoadAlerts reads the store.
    showList(alertList({}));
    list.setSelectionBehavior(QAbstractItemView::SelectRows);
    list.setSelectionMode(QAbstractItemView::SingleSelection);
    // Only a sort of the details follows a click on a caption.
    list.horizontalHeader()->setSectionsClickable(false);
    m_ruleKind->addButton(m_ui.RB_Alert_Missed);
    m_ruleKind->addButton(m_ui.RB_Alert_Phone);

    // Both a click and a keyboard move of the current row refill the editor fields.
    connect(&list, &QAbstractItemView::clicked, this, &AlertsPage::HG_AlertsClick);
    connect(list.selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &AlertsPage::HG_AlertsClick);
    // Clicks only: a rule shown by the program leaves the other fields alone.
    connect(m_ui.RB_Alert_Missed, &QRadioButton::clicked, this, &AlertsPage::RB_Alert_MissedClick);
    connect(m_ui.RB_Alert_Phone, &QRadioButton::clicked, this, &AlertsPage::RB_Alert_PhoneClick);
    connect(m_ui.B_Alert_New, &QToolButton::clicked, this, &AlertsPage::B_Alert_NewClick);
    connect(m_ui.B_Alert_Modify, &QToolButton::clicked, this, &AlertsPage::B_Alert_ModifyClick);
    connect(m_ui.B_Alert_Del, &QToolButton::clicked, this, &AlertsPage::B_Alert_DelClick);
    connect(m_ui.B_Alert_Save, &QToolButton::clicked, this, &AlertsPage::B_Alert_SaveClick);
    connect(m_ui.B_Alert_Cancel, &QToolButton::clicked, this, &AlertsPage::B_Alert_CancelClick);
    // Enter in the mail field saves only in edit mode, when Save is enabled. In browse mode it
    // does nothing.
    new EnterKeyAction(m_ui.E_Alert_Mail, [this] {
        if (m_ui.B_Alert_Save->isEnabled())
            B_Alert_SaveClick();
    });
    SetAlertBrowseMode(true);
}

void AlertsPage::LoadAlerts()
{
    // The row is read before the reload so the same position stays selected. The min below brings
    // it back in range when rules went away: row 4 with 3 rules now listed selects row 2.
    const int selected = selectedRow();
    QList<AlertRule> rules;
    try {
        rules = AlertRuleStore(m_dataMod.Conn_Logs()).list();
    } catch (const Failure &failure) {
        showErrorMessage(m_ui.HG_Alerts->window(), tr("Alerts"), failure.text());
    }
    showList(alertList(rules));
    selectRow(std::min(selected, m_alerts->rowCount() - 1));
    // Fills the editor fields from the row now selected.
    HG_AlertsClick();
}

// Every change of the list, single-row writes included, passes through here, so the two widths are
// set again each time.
void AlertsPage::showList(GridTable list)
{
    // A new table gives every column its default width again.
    m_alerts->setTable(std::move(list));
    m_ui.HG_Alerts->setColumnWidth(PhoneColumn, phoneColumnWidth);
    m_ui.HG_Alerts->resizeColumnToContents(MailColumn);
}

void AlertsPage::writeListRow(int row, const AlertRule &rule)
{
    // The table is copied, changed and set anew rather than edited in place, which sends it
    // through showList.
    GridTable list = m_alerts->table();
    list.setRow(row, listRow(rule));
    showList(std::move(list));
}

QString AlertsPage::cell(int row, Column column) const
{
    return m_alerts->table().text(row, column);
}

int AlertsPage::selectedRow() const
{
    // With no current index, row() is -1. It is read as row 0, which exists because the list never
    // drops its last row.
    const int row = m_ui.HG_Alerts->currentIndex().row();
    return row >= 0 ? row : 0;
}

void AlertsPage::selectRow(int row)
{
    m_ui.HG_Alerts->setCurrentIndex(m_alerts->index(row, PhoneColumn));
}

void AlertsPage::clearRuleKind()
{
    // An exclusive group won't let its checked button be unchecked, so exclusivity is lifted while
    // both radios are cleared and then restored.
    m_ruleKind->setExclusive(false);
    m_ui.RB_Alert_Missed->setChecked(false);
    m_ui.RB_Alert_Phone->setChecked(false);
    m_ruleKind->setExclusive(true);
}

void AlertsPage::HG_AlertsClick()
{
    const int row = selectedRow();
    const QString phone = cell(row, PhoneColumn);
    // This is the blank row: no rule kind is checked and every field is emptied.
    if (phone.isEmpty()) {
        clearRuleKind();
        m_ui.E_Alert_Phone->clear();
        m_ui.E_Alert_Mail->clear();
        m_ui.CB_Only_Missed->setChecked(false);
        return;
    }
    // Save stores the missed-call rule with the untranslated phone text "Missed call", so its
    // upper-cased cell matches here. That rule has no number and no only-missed flag.
    if (phone.toUpper() == QLatin1String("MISSED CALL")) {
        m_ui.RB_Alert_Missed->setChecked(true);
        m_ui.E_Alert_Phone->clear();
        m_ui.CB_Only_Missed->setChecked(false);
    } else {
        m_ui.RB_Alert_Phone->setChecked(true);
        m_ui.E_Alert_Phone->setText(phone);
        // The flag cell holds "1" or "0", as listRow writes it.
        m_ui.CB_Only_Missed->setChecked(cell(row, OnlyMissedColumn) == QLatin1String("1"));
    }
    m_ui.E_Alert_Mail->setText(cell(row, MailColumn));
}

void AlertsPage::SetAlertBrowseMode(bool browse)
{
    // Browse mode enables the list with New, Modify and Delete, and edit mode enables the opposite
    // set: Save, Cancel and the editor fields. The radio handlers then narrow the phone field and
    // the checkbox.
    for (QWidget *control : std::initializer_list<QWidget *> {m_ui.B_Alert_New, m_ui.B_Alert_Modify,
                                                              m_ui.B_Alert_Del, m_ui.HG_Alerts})
        control->setEnabled(browse);
    for (QWidget *control : std::initializer_list<QWidget *> {
             m_ui.B_Alert_Save, m_ui.B_Alert_Cancel, m_ui.RB_Alert_Missed, m_ui.RB_Alert_Phone,
             m_ui.E_Alert_Phone, m_ui.CB_Only_Missed, m_ui.E_Alert_Mail})
        control->setEnabled(!browse);
}

void AlertsPage::RB_Alert_MissedClick()
{
    // A missed-call rule has no number and no only-missed restriction, so both fields are cleared
    // and locked.
    m_ui.E_Alert_Phone->clear();
    m_ui.E_Alert_Phone->setEnabled(false);
    m_ui.CB_Only_Missed->setChecked(false);
    m_ui.CB_Only_Missed->setEnabled(false);
}

void AlertsPage::RB_Alert_PhoneClick()
{
    // A phone rule starts with an empty number and the only-missed box checked.
    m_ui.E_Alert_Phone->clear();
    m_ui.E_Alert_Phone->setEnabled(true);
    m_ui.CB_Only_Missed->setEnabled(true);
    m_ui.CB_Only_Missed->setChecked(true);
    m_ui.E_Alert_Phone->setFocus();
}

void AlertsPage::B_Alert_NewClick()
{
    setEditorTitle(EditorTitle::NewAlert);
    AlertIsNew = true;
    SetAlertBrowseMode(false);
    // setChecked does not emit clicked, so the phone handler is called directly to prepare the
    // fields.
    m_ui.RB_Alert_Phone->setChecked(true);
    RB_Alert_PhoneClick();
    m_ui.E_Alert_Mail->clear();
}

void AlertsPage::B_Alert_ModifyClick()
{
    // Modify on the blank row acts as an add: the empty phone sets AlertIsNew, so Save appends,
    // and the title reads "Add alert".
    AlertIsNew = cell(selectedRow(), PhoneColumn).isEmpty();
    setEditorTitle(AlertIsNew ? EditorTitle::AddAlert : EditorTitle::EditAlert);
    SetAlertBrowseMode(false);
}

void AlertsPage::B_Alert_DelClick()
{
    const int row = selectedRow();
    // The blank row has nothing to delete.
    if (cell(row, PhoneColumn).isEmpty())
        return;
    // deleteAlert runs from the callback only on a yes, with the row taken at the time of the
    // click.
    askYesNo(m_ui.HG_Alerts->window(), tr("Deleting Alert"),
             tr("Are you sure you want to delete the selected alert ?"),
             [this, row] { deleteAlert(row); });
}

void AlertsPage::deleteAlert(int row)
{
    try {
        // The rule is removed by the id in its hidden column. On failure the list is left
        // unchanged.
        AlertRuleStore(m_dataMod.Conn_Logs()).remove(cell(row, IdColumn).toLongLong());
    } catch (const Failure &failure) {
        showErrorMessage(m_ui.HG_Alerts->window(), tr("Deleting Alert"), failure.text());
        return;
    }
    GridTable list = m_alerts->table();
    // Deleting the only rule blanks row 0 instead of removing it, so the list keeps its one empty
    // row.
    if (list.rowCount() == 1)
        list.setRow(0, {});
    else
        list.removeRow(row);
    showList(std::move(list));
    // The same row number now shows the next rule. The min moves it up when the last row went:
    // deleting row 2 of 3 selects row 1.
    selectRow(std::min(row, m_alerts->rowCount() - 1));
    HG_AlertsClick();
    // Sent only after the store took the deletion.
    m_params.SendServiceCommand(ControlCommand::Alerts);
}

void AlertsPage::B_Alert_SaveClick()
{
    // Only a phone rule needs a number. A missed-call rule saves without one.
    if (m_ui.RB_Alert_Phone->isChecked() && m_ui.E_Alert_Phone->text().isEmpty()) {
        showErrorMessage(m_ui.HG_Alerts->window(), tr("Saving alert"),
                         tr("You must speficy a phone number !"));
        m_ui.E_Alert_Phone->setFocus();
        return;
    }
    AlertRule rule;
    // The untranslated source text is stored, which is what HG_AlertsClick recognizes whatever the
    // interface language.
    rule.phone = m_ui.RB_Alert_Missed->isChecked() ? QString::fromLatin1(missedCallPhone)
                                                   : m_ui.E_Alert_Phone->text();
    rule.mail = m_ui.E_Alert_Mail->text();
    rule.onlyMissed = m_ui.CB_Only_Missed->isChecked();
    int target = selectedRow();
    // Only an existing rule carries its id. A new one keeps AlertRule's default id.
    if (!AlertIsNew)
        rule.id = cell(target, IdColumn).toLongLong();

    // The list changes only once the database has taken the rule. A rule
    // deleted meanwhile is stored anew, as a new one.
    qint64 stored = 0;
    try {
        stored = AlertRuleStore(m_dataMod.Conn_Logs()).save(rule);
    } catch (const Failure &failure) {
        showErrorMessage(m_ui.HG_Alerts->window(), tr("Saving alert"), failure.text());
        return;
    }
    // A new rule, or one the store saved under a different id, goes at the end. If the last row is
    // the blank one, it is filled. Otherwise a row is appended: with rules in rows 0 to 2, target
    // becomes 3.
    if (AlertIsNew || stored != rule.id) {
        target = m_alerts->rowCount() - 1;
        if (!cell(target, PhoneColumn).isEmpty()) {
            GridTable list = m_alerts->table();
            list.appendRow();
            showList(std::move(list));
            ++target;
        }
    }
    // The row is written with the id the store returned, so later edits and deletes use it.
    rule.id = stored;
    writeListRow(target, rule);
    SetAlertBrowseMode(true);
    AlertIsNew = false;
    selectRow(target);
    m_params.SendServiceCommand(ControlCommand::Alerts);
}

void AlertsPage::B_Alert_CancelClick()
{
    // Cancel refills the fields from the selected row, dropping the edits. The store was never
    // touched.
    HG_AlertsClick();
    SetAlertBrowseMode(true);
    AlertIsNew = false;
}

void AlertsPage::setGridFontSize(int pointSize)
{
    m_ui.HG_Alerts->setGridFontSize(pointSize);
    m_ui.HG_Alerts->setColumnWidth(PhoneColumn, phoneColumnWidth);
}

void AlertsPage::setEditorTitle(EditorTitle title)
{
    // The title is kept so that retranslate can set it again after a language change.
    m_editorTitle = title;
    retranslate();
}

void AlertsPage::retranslate()
{
    switch (m_editorTitle) {
    case EditorTitle::Design:
        break; // the form's own text, which retranslateUi sets
    case EditorTitle::NewAlert:
        m_ui.L_Add_Edit_Alert->setText(tr("New alert"));
        break;
    case EditorTitle::EditAlert:
        m_ui.L_Add_Edit_Alert->setText(tr("Edit alert"));
        break;
    case EditorTitle::AddAlert:
        m_ui.L_Add_Edit_Alert->setText(tr("Add alert"));
        break;
    }
}
