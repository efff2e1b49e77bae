/*
 * Edits the working parameters in a dialog. Construction sets up the controls, loads the record
 * and country tables into CurrentParams and shows them. Every close, by Save or Cancel, copies
 * what the controls show back into CurrentParams. Saving writes the record and then Show_Help to
 * the params database and updates the data module's copy. It reopens the call log when its path
 * fields changed, sends a Params command to the service and reports a chosen grid font size. The
 * mail test saves the same way first, then sends a Test command.
 */
#include "settings/tf_params.h"

#include "collectorclient/servicelink.h"
#include "components/focushighlight.h"
#include "components/messageboxes.h"
#include "settings/currentparams.h"
#include "settings/fieldvalidators.h"
#include "shared/datalocation.h"
#include "shared/datamod.h"
#include "shared/failure.h"
#include "shared/params.h"
#include "shared/registry.h"

#include "ui_tf_params.h"

#include <QDir>
#include <QFileDialog>
#include <QKeyEvent>

namespace {

// The point sizes stored as item data of CB_Grid_Font_Size; setMainGridFontSize maps any other
// size to bigGridFontSize.
constexpr int normalGridFontSize = 8;
constexpr int bigGridFontSize = 11;

// The choices of CB_Grid_Font_Size: the item data is the point size, the
// shown text follows the interface language.
const char *gridFontSizeText(int pointSize)
{
    // QT_TRANSLATE_NOOP returns the untranslated text and only marks it in the TF_Params context.
    // Callers pass it through tr(), which lets retranslateChoices redo the texts from the item
    // data alone.
    return pointSize == normalGridFontSize ? QT_TRANSLATE_NOOP("TF_Params", "Normal")
                                           : QT_TRANSLATE_NOOP("TF_Params", "Big");
}

// The choices of CB_Mail_Security: the item data is the stored word.
const struct
{
    // The stored spelling, which showMailSecurity matches with findData and shownParams reads back
    // as the item data.
    const char *word;
    const char *text;
} mailSecurities[] = {
    {"none", QT_TRANSLATE_NOOP("TF_Params", "None (plain text)")},
    {"starttls", QT_TRANSLATE_NOOP("TF_Params", "STARTTLS")},
    {"tls", QT_TRANSLATE_NOOP("TF_Params", "TLS on connect")},
};

} // namespace

TF_Params::TF_Params(TF_DataMod &dataMod, CurrentParams &current, QWidget *parent)
    : QDialog(parent)
    , m_dataMod(dataMod)
    , m_current(current)
    , m_ui(new Ui::TF_Params)
    , m_focusHighlight(new FocusHighlight(this))
    , m_serviceLink(new ServiceLink(this))
{
    m_ui->setupUi(this);
    // Controls and combo box entries are set up before loading, so showCurrent can select among
    // them.
    setUpControls();

    RegInit();
    // Shown over the parent, since this dialog is not visible yet during construction.
    if (const QString failure = m_current.load(m_dataMod); !failure.isEmpty())
        showErrorMessage(parent, windowTitle(), failure);
    showCurrent();
    // Reset after showCurrent, because its setText calls on E_LogPath and E_Answering_Machine
    // fired the textChanged handler.
    m_logPathChanged = false;
}

TF_Params::~TF_Params()
{
    delete m_ui;
}

void TF_Params::setUpControls()
{
    using MaxLength = Params::MaxLength;
    const struct
    {
        QLineEdit *edit;
        int maxLength;
    } limited[] = {{m_ui->E_Internal_Numbers, MaxLength::Internal_Nbr_Asterisk},
                   {m_ui->E_Top_Duration, MaxLength::Top_Duration},
                   {m_ui->E_Top_Callers, MaxLength::Top_Callers},
                   {m_ui->E_Prefix, MaxLength::Prefix},
                   {m_ui->E_Intl_Code, MaxLength::IntlCode},
                   {m_ui->E_Mail_Port, MaxLength::Mail_Port}};
    // Each validator is parented to its edit and is deleted with it.
    for (const auto &field : limited)
        field.edit->setValidator(new MaxLengthValidator(field.maxLength, field.edit));
    // Out-of-range values are clamped by the spin boxes. Return_Window starts at 1 and the alert
    // minutes at 0.
    m_ui->E_Return_Window->setRange(1, Params::maxReturnWindow);
    m_ui->E_No_Call_Alert_Minutes->setRange(0, Params::maxNoCallAlertMinutes);

    for (const int pointSize : {normalGridFontSize, bigGridFontSize})
        m_ui->CB_Grid_Font_Size->addItem(tr(gridFontSizeText(pointSize)), pointSize);
    // No size is selected until setMainGridFontSize picks one. With index -1, currentData is
    // invalid and SaveParams emits no gridFontSizeChosen.
    m_ui->CB_Grid_Font_Size->setCurrentIndex(-1);
    for (const auto &security : mailSecurities)
        m_ui->CB_Mail_Security->addItem(tr(security.text), QLatin1StringView(security.word));

    // Every edit but the mail port, and the combo boxes.
    for (QWidget *control : std::initializer_list<QWidget *> {m_ui->E_Internal_Numbers,
                                                              m_ui->E_LogPath,
                                                              m_ui->E_Answering_Machine,
                                                              m_ui->E_Top_Duration,
                                                              m_ui->E_Top_Callers,
                                                              m_ui->E_Return_Window,
                                                              m_ui->E_Prefix,
                                                              m_ui->E_Intl_Code,
                                                              m_ui->CB_Country,
                                                              m_ui->CB_Grid_Font_Size,
                                                              m_ui->E_Mail_Server,
                                                              m_ui->E_Mail_From,
                                                              m_ui->E_Mail_To,
                                                              m_ui->CB_Mail_Security,
                                                              m_ui->E_Mail_User,
                                                              m_ui->E_Mail_Password,
                                                              m_ui->E_No_Call_Alert_Minutes,
                                                              m_ui->E_Business_Hours_From,
                                                              m_ui->E_Business_Hours_To,
                                                              m_ui->E_Business_Days})
        m_focusHighlight->watch(control);

    // The space bar opens the folder browser from these fields.
    for (QLineEdit *edit : {m_ui->E_LogPath, m_ui->E_Answering_Machine, m_ui->E_Mail_Port})
        edit->installEventFilter(this);

    // Any text change in either field, typed or set from the browser, marks the call log for
    // reopening on the next save.
    const auto logPathChanged = [this] { m_logPathChanged = true; };
    connect(m_ui->E_LogPath, &QLineEdit::textChanged, this, logPathChanged);
    connect(m_ui->E_Answering_Machine, &QLineEdit::textChanged, this, logPathChanged);

    connect(m_ui->B_Save, &QToolButton::clicked, this, &TF_Params::B_SaveClick);
    // Cancel goes through reject, which reaches done just as accept does, so the shown values are
    // kept in either case.
    connect(m_ui->B_Cancel, &QToolButton::clicked, this, &TF_Params::reject);
    connect(m_ui->B_Browse_Path, &QToolButton::clicked, this, &TF_Params::B_Browse_PathClick);
    connect(m_ui->B_Test_Mail, &QPushButton::clicked, this, &TF_Params::B_Test_MailClick);
}

void TF_Params::showCurrent()
{
    const Params &shown = m_current.params();
    m_ui->E_Internal_Numbers->setText(shown.Internal_Nbr_Asterisk);
    m_ui->E_LogPath->setText(shown.LogPath);
    m_ui->E_Answering_Machine->setText(shown.Answering_Machine);
    m_ui->E_Prefix->setText(shown.Prefix);
    m_ui->E_Intl_Code->setText(shown.IntlCode);
    m_ui->E_Top_Duration->setText(shown.Top_Duration);
    m_ui->E_Top_Callers->setText(shown.Top_Callers);
    m_ui->E_Return_Window->setValue(shown.Return_Window);
    m_ui->CB_Show_0_Rings->setChecked(shown.Show_0_Rings);
    m_ui->CB_Show_Local_Country->setChecked(shown.Show_Local_Country);
    m_ui->E_Mail_Server->setText(shown.Mail_Server);
    m_ui->E_Mail_Port->setText(shown.Mail_Port);
    m_ui->E_Mail_From->setText(shown.Mail_From);
    m_ui->E_Mail_To->setText(shown.Mail_To);
    showMailSecurity(shown.Mail_Security);
    m_ui->E_Mail_User->setText(shown.Mail_User);
    m_ui->E_Mail_Password->setText(shown.Mail_Password);
    m_ui->CHB_Mail_Accept_Self_Signed->setChecked(shown.Mail_Accept_Self_Signed);
    m_ui->CB_Help->setChecked(shown.Show_Help);
    m_ui->E_No_Call_Alert_Minutes->setValue(shown.No_Call_Alert_Minutes);
    m_ui->E_Business_Hours_From->setText(shown.Business_Hours_From);
    m_ui->E_Business_Hours_To->setText(shown.Business_Hours_To);
    m_ui->E_Business_Days->setText(shown.Business_Days);

    // The local country is the entry of the list that stands for it, or the
    // stored text when the Mobile table gave no list.
    QComboBox &countries = *m_ui->CB_Country;
    // Cleared first so the list holds only the countries of the last load, without duplicates.
    countries.clear();
    countries.addItems(m_current.countryTables().mobile.countries);
    // findText matches exactly and case-sensitively. A stored spelling that differs from the list,
    // even only in case, goes into the edit text as it stands.
    if (const int listed = countries.findText(shown.Country); listed >= 0)
        countries.setCurrentIndex(listed);
    else
        countries.setEditText(shown.Country);
}

void TF_Params::showMailSecurity(const QString &word)
{
    QComboBox &securities = *m_ui->CB_Mail_Security;
    // Drops an unknown word that an earlier call appended, leaving only the three listed choices.
    while (securities.count() > int(std::size(mailSecurities)))
        securities.removeItem(securities.count() - 1);
    // Trimmed and lowercased before matching. For example, a stored " STARTTLS " selects the
    // starttls entry, and saving then writes "starttls".
    const int listed = securities.findData(word.trimmed().toLower());
    if (listed >= 0) {
        securities.setCurrentIndex(listed);
        return;
    }
    // A word written by another program shows as it stands, and saving
    // refuses it until a choice of the list replaces it.
    securities.addItem(word, word);
    securities.setCurrentIndex(securities.count() - 1);
}

Params TF_Params::shownParams() const
{
    // Service_Port is written by neither program: it stays as stored.
    Params shown = m_dataMod.T_Params();
    shown.Internal_Nbr_Asterisk = m_ui->E_Internal_Numbers->text();
    shown.LogPath = m_ui->E_LogPath->text();
    shown.Answering_Machine = m_ui->E_Answering_Machine->text();
    shown.Prefix = m_ui->E_Prefix->text();
    shown.IntlCode = m_ui->E_Intl_Code->text();
    shown.Top_Duration = m_ui->E_Top_Duration->text();
    shown.Top_Callers = m_ui->E_Top_Callers->text();
    shown.Return_Window = m_ui->E_Return_Window->value();
    shown.Show_0_Rings = m_ui->CB_Show_0_Rings->isChecked();
    // currentText, so a country typed in the edit field is taken as typed even when it is not in
    // the list.
    shown.Country = m_ui->CB_Country->currentText();
    shown.Show_Local_Country = m_ui->CB_Show_Local_Country->isChecked();
    shown.Mail_Server = m_ui->E_Mail_Server->text();
    shown.Mail_Port = m_ui->E_Mail_Port->text();
    shown.Mail_From = m_ui->E_Mail_From->text();
    shown.Mail_To = m_ui->E_Mail_To->text();
    // The item data, never the translated text shown in the box.
    shown.Mail_Security = m_ui->CB_Mail_Security->currentData().toString();
    shown.Mail_User = m_ui->E_Mail_User->text();
    shown.Mail_Password = m_ui->E_Mail_Password->text();
    shown.Mail_Accept_Self_Signed = m_ui->CHB_Mail_Accept_Self_Signed->isChecked();
    shown.Show_Help = m_ui->CB_Help->isChecked();
    shown.No_Call_Alert_Minutes = m_ui->E_No_Call_Alert_Minutes->value();
    shown.Business_Hours_From = m_ui->E_Business_Hours_From->text();
    shown.Business_Hours_To = m_ui->E_Business_Hours_To->text();
    shown.Business_Days = m_ui->E_Business_Days->text();
    return shown;
}

void TF_Params::done(int result)
{
    // setParams emits changed only when a value differs, so closing without edits notifies no one.
    m_current.setParams(shownParams());
    QDialog::done(result);
}

void TF_Params::setShowHelp(bool on)
{
    m_ui->CB_Help->setChecked(on);
    // Only Show_Help changes; any other unsaved edits held in CurrentParams stay as they are.
    Params current = m_current.params();
    current.Show_Help = on;
    m_current.setParams(current);
}

void TF_Params::setMainGridFontSize(int pointSize)
{
    // The size is mapped to one of the two item sizes before findData, so a match is always found.
    // For example, 10 selects the 11-point "Big" entry.
    m_ui->CB_Grid_Font_Size->setCurrentIndex(m_ui->CB_Grid_Font_Size->findData(
        pointSize == normalGridFontSize ? normalGridFontSize : bigGridFontSize));
}

void TF_Params::SendServiceCommand(ControlCommand command)
{
    // The store of the moment: the call log may have been opened again.
    m_serviceLink->useStore(m_dataMod.Conn_Params());
    m_serviceLink->send(command);
}

void TF_Params::setServicePort(quint16 port)
{
    m_serviceLink->setPort(port);
}

void TF_Params::SaveShowHelp()
{
    try {
        writeShowHelp();
    } catch (const Failure &failure) {
        // When the dialog is hidden, the message goes over its parent so that it does not belong
        // to an invisible window.
        showErrorMessage(isVisible() ? this : parentWidget(), windowTitle(), failure.text());
    }
}

void TF_Params::writeShowHelp()
{
    // Writes the checkbox state, not CurrentParams, and changes the data module's copy only after
    // the database write has succeeded.
    const bool showHelp = m_ui->CB_Help->isChecked();
    Params::saveShowHelp(m_dataMod.Conn_Params(), showHelp);
    m_dataMod.T_Params().Show_Help = showHelp;
}

void TF_Params::SaveParams()
{
    m_ui->E_LogPath->setFocus();
    Params record = shownParams();
    // Show_Help is written on its own, after the record.
    record.Show_Help = m_dataMod.T_Params().Show_Help;
    // Refuses a value out of its limits before anything is written.
    record.save(m_dataMod.Conn_Params());
    // Reached only when save did not throw, so the in-memory record matches what was written.
    m_dataMod.T_Params() = record;
    writeShowHelp();
    // A failure in any earlier step throws past this point, so the log is not reopened and the
    // service is not told.
    if (m_logPathChanged)
        m_dataMod.OpenCallLog();
    SendServiceCommand(ControlCommand::Params);
    if (const QVariant pointSize = m_ui->CB_Grid_Font_Size->currentData(); pointSize.isValid())
        emit gridFontSizeChosen(pointSize.toInt());
}

void TF_Params::B_SaveClick()
{
    try {
        SaveParams();
    } catch (const Failure &failure) {
        // The dialog stays open with the typed values when saving fails.
        showErrorMessage(this, tr("Save Parameters"), failure.text());
        return;
    }
    // accept reaches done, which also copies the shown values into CurrentParams.
    accept();
}

void TF_Params::B_Test_MailClick()
{
    // Only emptiness is checked here; the values themselves are checked by the save.
    if (m_ui->E_Mail_From->text().isEmpty() || m_ui->E_Mail_To->text().isEmpty()
        || m_ui->E_Mail_Server->text().isEmpty()) {
        showErrorMessage(this, tr("Send Test Mail"),
                         tr("You must fill in \"Mail Server\", \"Mail From\" & \"Mail To\" "
                            "fields."));
        return;
    }
    try {
        // The service reads the stored parameters, so they are saved before the test. A failed
        // save sends no Test command.
        SaveParams();
    } catch (const Failure &failure) {
        showErrorMessage(this, tr("Send Test Mail"), failure.text());
        return;
    }
    SendServiceCommand(ControlCommand::Test);
}

void TF_Params::B_Browse_PathClick()
{
    // Built once and reused. The QPointer reads null if the browser was destroyed, and it is then
    // rebuilt.
    if (!m_folderBrowser) {
        m_folderBrowser = new QFileDialog(this);
        m_folderBrowser->setFileMode(QFileDialog::Directory);
        m_folderBrowser->setOptions(QFileDialog::ShowDirsOnly | QFileDialog::DontUseNativeDialog);
        connect(m_folderBrowser, &QFileDialog::fileSelected, this, &TF_Params::folderChosen);
    }
    // Titled when opened, so that it speaks the language of the moment.
    m_folderBrowser->setWindowTitle(tr("Select Folder to log files"));
    m_folderBrowser->setLabelText(QFileDialog::LookIn, tr("Plase select folder"));
    // Always starts at the root folder, not at the path currently shown.
    m_folderBrowser->setDirectory(QDir::rootPath());
    // open shows the browser window-modally and returns at once; the choice arrives later through
    // fileSelected in folderChosen.
    m_folderBrowser->open();
}

void TF_Params::folderChosen(const QString &folder)
{
    // Setting the text fires textChanged, so the log path counts as changed for the next save.
    m_ui->E_LogPath->setText(withClosingSeparator(folder));
}

void TF_Params::retranslateChoices()
{
    QComboBox &sizes = *m_ui->CB_Grid_Font_Size;
    // Each text is rebuilt from the item's point size, so the order of the items does not matter.
    for (int i = 0; i < sizes.count(); ++i)
        sizes.setItemText(i, tr(gridFontSizeText(sizes.itemData(i).toInt())));
    // Only the listed entries are retranslated; an unknown word appended by showMailSecurity keeps
    // its stored text.
    for (int i = 0; i < int(std::size(mailSecurities)); ++i)
        m_ui->CB_Mail_Security->setItemText(i, tr(mailSecurities[i].text));
}

void TF_Params::showEvent(QShowEvent *event)
{
    // Only a show the program asks for resets the flag. A spontaneous show from the window system,
    // such as restoring the window, keeps a pending path change.
    if (!event->spontaneous())
        m_logPathChanged = false;
    QDialog::showEvent(event);
}

void TF_Params::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        m_ui->retranslateUi(this);
        retranslateChoices();
        // A spin box drops its size for a new special text without telling
        // the layout: French "Désactivée" would show as "activée".
        m_ui->E_No_Call_Alert_Minutes->updateGeometry();
    }
    QDialog::changeEvent(event);
}

bool TF_Params::eventFilter(QObject *watched, QEvent *event)
{
    // The key goes on into the field; a folder chosen in the browser then
    // replaces the whole path.
    if (event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Space)
        B_Browse_PathClick();
    return QDialog::eventFilter(watched, event);
}
