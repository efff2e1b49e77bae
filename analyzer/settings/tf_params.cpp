#include "settings/tf_params.h"

#include "collectorclient/servicelink.h"
#include "components/focushighlight.h"
#include "components/messageboxes.h"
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

constexpr int normalGridFontSize = 8;
constexpr int bigGridFontSize = 11;

// The choices of CB_Grid_Font_Size: the item data is the point size, the
// shown text follows the interface language.
const char *gridFontSizeText(int pointSize)
{
    return pointSize == normalGridFontSize ? QT_TRANSLATE_NOOP("TF_Params", "Normal")
                                           : QT_TRANSLATE_NOOP("TF_Params", "Big");
}

} // namespace

TF_Params::TF_Params(TF_DataMod &dataMod, QWidget *parent)
    : QDialog(parent)
    , m_dataMod(dataMod)
    , m_ui(new Ui::TF_Params)
    , m_focusHighlight(new FocusHighlight(this))
    , m_serviceLink(new ServiceLink(this))
{
    m_ui->setupUi(this);
    setUpControls();

    RegInit();
    loadParams(m_dataMod.T_Params());
    try {
        LoadMobileCountries();
        LoadCountryList();
    } catch (const Failure &failure) {
        showErrorMessage(parent, windowTitle(), failure.text());
    }
    selectStoredCountry();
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
    for (const auto &field : limited)
        field.edit->setValidator(new MaxLengthValidator(field.maxLength, field.edit));

    for (const int pointSize : {normalGridFontSize, bigGridFontSize})
        m_ui->CB_Grid_Font_Size->addItem(tr(gridFontSizeText(pointSize)), pointSize);
    m_ui->CB_Grid_Font_Size->setCurrentIndex(-1);

    // Every edit but the mail port, and both combo boxes.
    for (QWidget *control : std::initializer_list<QWidget *> {
             m_ui->E_Internal_Numbers, m_ui->E_LogPath, m_ui->E_Answering_Machine,
             m_ui->E_Top_Duration, m_ui->E_Top_Callers, m_ui->E_Prefix, m_ui->E_Intl_Code,
             m_ui->CB_Country, m_ui->CB_Grid_Font_Size, m_ui->E_Mail_Server, m_ui->E_Mail_From,
             m_ui->E_Mail_To})
        m_focusHighlight->watch(control);

    // The space bar opens the folder browser from these fields.
    for (QLineEdit *edit : {m_ui->E_LogPath, m_ui->E_Answering_Machine, m_ui->E_Mail_Port})
        edit->installEventFilter(this);

    const auto logPathChanged = [this] { m_logPathChanged = true; };
    connect(m_ui->E_LogPath, &QLineEdit::textChanged, this, logPathChanged);
    connect(m_ui->E_Answering_Machine, &QLineEdit::textChanged, this, logPathChanged);

    connect(m_ui->B_Save, &QToolButton::clicked, this, &TF_Params::B_SaveClick);
    connect(m_ui->B_Cancel, &QToolButton::clicked, this, &TF_Params::reject);
    connect(m_ui->B_Browse_Path, &QToolButton::clicked, this, &TF_Params::B_Browse_PathClick);
    connect(m_ui->B_Test_Mail, &QPushButton::clicked, this, &TF_Params::B_Test_MailClick);
}

void TF_Params::loadParams(const Params &record)
{
    m_ui->E_Internal_Numbers->setText(record.Internal_Nbr_Asterisk);
    m_ui->E_LogPath->setText(record.LogPath.isEmpty() ? m_dataMod.location().programDir()
                                                      : record.LogPath);
    m_ui->E_Answering_Machine->setText(record.Answering_Machine);
    m_ui->E_Prefix->setText(record.Prefix);
    m_ui->E_Intl_Code->setText(record.IntlCode);
    m_ui->E_Top_Duration->setText(record.Top_Duration);
    m_ui->E_Top_Callers->setText(record.Top_Callers);
    m_ui->CB_Show_0_Rings->setChecked(record.Show_0_Rings);
    m_ui->CB_Country->setEditText(record.Country);
    m_ui->CB_Show_Local_Country->setChecked(record.Show_Local_Country);
    m_ui->E_Mail_Server->setText(record.Mail_Server);
    m_ui->E_Mail_Port->setText(record.Mail_Port);
    m_ui->E_Mail_From->setText(record.Mail_From);
    m_ui->E_Mail_To->setText(record.Mail_To);
    m_ui->CB_Help->setChecked(record.Show_Help);
}

void TF_Params::LoadMobileCountries()
{
    QComboBox &countries = *m_ui->CB_Country;
    const QString stored = countries.currentText();
    const MobileCountries mobile = readMobileCountries(m_dataMod.Conn_Logs(), stored);
    countries.clear();
    countries.addItems(mobile.countries);
    countries.setEditText(stored);
    m_mobilePrefixes = mobile.prefixes;
}

void TF_Params::LoadCountryList()
{
    CountryList list = readCountryList(m_dataMod.Conn_Logs());
    m_countryNames = std::move(list.names);
    m_countryCodes = std::move(list.codes);
}

void TF_Params::selectStoredCountry()
{
    QComboBox &countries = *m_ui->CB_Country;
    if (countries.count() == 0)
        return;
    QStringList names;
    for (int i = 0; i < countries.count(); ++i)
        names.append(countries.itemText(i));
    countries.setCurrentIndex(
        int(names.indexOf(chosenLocalCountry(names, countries.currentText()))));
}

AnalysisSettings TF_Params::analysisSettings() const
{
    AnalysisSettings settings;
    settings.Show_0_Rings = m_ui->CB_Show_0_Rings->isChecked();
    settings.IntlCode = m_ui->E_Intl_Code->text();
    settings.Country = m_ui->CB_Country->currentText();
    settings.Show_Local_Country = m_ui->CB_Show_Local_Country->isChecked();
    settings.Answering_Machine = m_ui->E_Answering_Machine->text();
    settings.Top_Duration = m_ui->E_Top_Duration->text();
    settings.Top_Callers = m_ui->E_Top_Callers->text();
    settings.CountryNames = m_countryNames;
    settings.CountryCodes = m_countryCodes;
    settings.MobilePrefixes = m_mobilePrefixes;
    return settings;
}

QString TF_Params::topDuration() const
{
    return m_ui->E_Top_Duration->text();
}

bool TF_Params::showHelp() const
{
    return m_ui->CB_Help->isChecked();
}

void TF_Params::setShowHelp(bool on)
{
    m_ui->CB_Help->setChecked(on);
}

QString TF_Params::intlCode() const
{
    return m_ui->E_Intl_Code->text();
}

bool TF_Params::showLocalCountry() const
{
    return m_ui->CB_Show_Local_Country->isChecked();
}

void TF_Params::setMainGridFontSize(int pointSize)
{
    m_ui->CB_Grid_Font_Size->setCurrentIndex(m_ui->CB_Grid_Font_Size->findData(
        pointSize == normalGridFontSize ? normalGridFontSize : bigGridFontSize));
}

void TF_Params::SendServiceCommand(ControlCommand command)
{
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
        showErrorMessage(isVisible() ? this : parentWidget(), windowTitle(), failure.text());
    }
}

void TF_Params::writeShowHelp()
{
    const bool showHelp = m_ui->CB_Help->isChecked();
    Params::saveShowHelp(m_dataMod.Conn_Params(), showHelp);
    m_dataMod.T_Params().Show_Help = showHelp;
}

Params TF_Params::paramsFromControls() const
{
    // Show_Help is written on its own, after the record; Service_Port is
    // written by neither program.
    Params record = m_dataMod.T_Params();
    record.Internal_Nbr_Asterisk = m_ui->E_Internal_Numbers->text();
    record.LogPath = m_ui->E_LogPath->text();
    record.Answering_Machine = m_ui->E_Answering_Machine->text();
    record.Prefix = m_ui->E_Prefix->text();
    record.IntlCode = m_ui->E_Intl_Code->text();
    record.Top_Duration = m_ui->E_Top_Duration->text();
    record.Top_Callers = m_ui->E_Top_Callers->text();
    record.Show_0_Rings = m_ui->CB_Show_0_Rings->isChecked();
    record.Country = m_ui->CB_Country->currentText();
    record.Show_Local_Country = m_ui->CB_Show_Local_Country->isChecked();
    record.Mail_Server = m_ui->E_Mail_Server->text();
    record.Mail_Port = m_ui->E_Mail_Port->text();
    record.Mail_From = m_ui->E_Mail_From->text();
    record.Mail_To = m_ui->E_Mail_To->text();
    return record;
}

void TF_Params::SaveParams()
{
    m_ui->E_LogPath->setFocus();
    // Refuses a value out of its limits before anything is written.
    const Params record = paramsFromControls();
    record.save(m_dataMod.Conn_Params());
    m_dataMod.T_Params() = record;
    writeShowHelp();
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
        showErrorMessage(this, tr("Save Parameters"), failure.text());
        return;
    }
    accept();
}

void TF_Params::B_Test_MailClick()
{
    if (m_ui->E_Mail_From->text().isEmpty() || m_ui->E_Mail_To->text().isEmpty()
        || m_ui->E_Mail_Server->text().isEmpty()) {
        showErrorMessage(this, tr("Send Test Mail"),
                         tr("You must fill in \"Mail Server\", \"Mail From\" & \"Mail To\" "
                            "fields."));
        return;
    }
    try {
        SaveParams();
    } catch (const Failure &failure) {
        showErrorMessage(this, tr("Send Test Mail"), failure.text());
        return;
    }
    SendServiceCommand(ControlCommand::Test);
}

void TF_Params::B_Browse_PathClick()
{
    if (!m_folderBrowser) {
        m_folderBrowser = new QFileDialog(this);
        m_folderBrowser->setFileMode(QFileDialog::Directory);
        m_folderBrowser->setOptions(QFileDialog::ShowDirsOnly | QFileDialog::DontUseNativeDialog);
        connect(m_folderBrowser, &QFileDialog::fileSelected, this, &TF_Params::folderChosen);
    }
    // Titled when opened, so that it speaks the language of the moment.
    m_folderBrowser->setWindowTitle(tr("Select Folder to log files"));
    m_folderBrowser->setLabelText(QFileDialog::LookIn, tr("Plase select folder"));
    m_folderBrowser->setDirectory(QDir::rootPath());
    m_folderBrowser->open();
}

void TF_Params::folderChosen(const QString &folder)
{
    m_ui->E_LogPath->setText(withClosingSeparator(folder));
}

void TF_Params::retranslateGridFontSizes()
{
    QComboBox &sizes = *m_ui->CB_Grid_Font_Size;
    for (int i = 0; i < sizes.count(); ++i)
        sizes.setItemText(i, tr(gridFontSizeText(sizes.itemData(i).toInt())));
}

void TF_Params::showEvent(QShowEvent *event)
{
    if (!event->spontaneous())
        m_logPathChanged = false;
    QDialog::showEvent(event);
}

void TF_Params::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        m_ui->retranslateUi(this);
        retranslateGridFontSizes();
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
