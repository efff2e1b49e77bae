/*
 * Builds and starts the analyzer. The constructor keeps the data location and an InterfaceLanguage
 * for the translations directory. chooseStore, when called, sets the call log's store from the
 * command-line option. start opens the data module, tries to keep the store choice, creates the
 * main form and then the secondary windows parented to it, and shows the form centered on the
 * primary screen. The windows are owned here by unique_ptr, and the main form gets plain pointers
 * to them through takeWindows.
 */
#include "windows/analyzerprogram.h"

#include "components/interfacelanguage.h"
#include "reporting/tf_preview.h"
#include "reporting/tf_print_options.h"
#include "reporting/tf_report.h"
#include "settings/tf_params.h"
#include "settings/tf_users.h"
#include "windows/storechoice.h"
#include "windows/tf_aboutbox.h"
#include "windows/tf_calls.h"
#include "windows/tf_import.h"
#include "windows/tf_login.h"
#include "windows/tf_mainform.h"

#include <QGuiApplication>
#include <QLoggingCategory>
#include <QScreen>

// Holds the program's warnings, such as a store choice that could not be kept.
Q_LOGGING_CATEGORY(lcProgram, "pbxtally.analyzer.program")

AnalyzerProgram::AnalyzerProgram(DataLocation location, const QString &translationsDir)
    : m_language(std::make_unique<InterfaceLanguage>(translationsDir))
    , m_location(std::move(location))
{ }

AnalyzerProgram::~AnalyzerProgram() = default;

QString AnalyzerProgram::startTitle()
{
    return tr("Holvex Calls Ringledger");
}

QString AnalyzerProgram::usage()
{
    return tr("Usage: Pbxtally [--data-dir DIR] [--database URL]\n"
              "\n"
              "The data directory holds Pbxtally.dat and Pbxtally.mdb: DIR, or else\n"
              "PBXTALLY_DATA_DIR, or else the directory of the program.\n"
              "\n"
              "--database opens a PostgreSQL database instead, by a postgresql:// URL\n"
              "or a connection string (passwords from ~/.pgpass); PBXTALLY_DATABASE\n"
              "chooses it too. The choice is kept for the next start; --database \"\"\n"
              "goes back to the data directory's files.\n");
}

void AnalyzerProgram::chooseStore(const std::optional<QString> &databaseOption)
{
    m_location.setStore(StoreChoice::ofStart(databaseOption));
    // start writes the choice back only when it was made here. Otherwise the settings stay as they
    // are.
    m_storeChosen = true;
}

void AnalyzerProgram::start()
{
    // The data module comes first, because the main form and the parameters, users and login
    // windows take it by reference.
    m_dataMod = std::make_unique<TF_DataMod>(m_location);
    m_dataMod->DataModuleCreate();
    if (m_storeChosen && !StoreChoice::keep(m_location.store()))
        qCWarning(lcProgram) << "The choice of the call log cannot be kept in the settings";
    m_mainForm = std::make_unique<TF_MainForm>(*m_dataMod, *m_language, m_params);
    createWindows();
    // Centering subtracts the form's own center from the screen's. With no primary screen, the
    // form stays where the system puts it.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        m_mainForm->move(screen->availableGeometry().center() - m_mainForm->rect().center());
    m_mainForm->show();
}

void AnalyzerProgram::createWindows()
{
    TF_MainForm *main = m_mainForm.get();
    m_aboutBox = std::make_unique<TF_AboutBox>(main);
    m_paramsDialog = std::make_unique<TF_Params>(*m_dataMod, m_params, main);
    m_report = std::make_unique<TF_Report>(main);
    // The print options before the preview, which reads them.
    m_printOptions = std::make_unique<TF_Print_Options>(main);
    m_preview = std::make_unique<TF_Preview>(*m_report, *m_printOptions, main);
    m_calls = std::make_unique<TF_Calls>(main->details(), m_params, main);
    m_users = std::make_unique<TF_Users>(*m_dataMod, main);
    m_login = std::make_unique<TF_Login>(*m_dataMod, main);
    m_import = std::make_unique<TF_Import>(main);
    m_import->setPreviewSource(*m_dataMod);
    main->takeWindows({m_aboutBox.get(), m_paramsDialog.get(), m_report.get(), m_preview.get(),
                       m_calls.get(), m_printOptions.get(), m_users.get(), m_login.get(),
                       m_import.get()});
}
