#pragma once

#include "settings/currentparams.h"
#include "shared/datamod.h"

#include <QCoreApplication>

#include <memory>
#include <optional>

class InterfaceLanguage;
class TF_AboutBox;
class TF_Calls;
class TF_Import;
class TF_Login;
class TF_MainForm;
class TF_Params;
class TF_Preview;
class TF_Print_Options;
class TF_Report;
class TF_Users;

// The analyzer from its start to its end: the interface language first, the
// data module, the main window, then the windows it opens, created once, on
// it, and handed to it; the main window is shown centred at its designed
// size. Closing the main window ends the program.
class AnalyzerProgram
{
    Q_DECLARE_TR_FUNCTIONS(AnalyzerProgram)

public:
    // Needs the application object. translationsDir: where the language
    // files are, InterfaceLanguage::translationsDirOf the program when empty.
    explicit AnalyzerProgram(DataLocation location, const QString &translationsDir = {});
    ~AnalyzerProgram();

    // Chooses the call log of this start as StoreChoice does, before
    // start(), which keeps the choice once the store opened. Throws Failure
    // when the text names no store.
    void chooseStore(const std::optional<QString> &databaseOption);
    // Opens the databases, creates the windows and shows the main window.
    // Throws Failure with the database's message when the data module
    // cannot open.
    void start();

    TF_MainForm *mainForm() const { return m_mainForm.get(); }

    // The application's title until the main window gives it its own: the
    // title of a failure to start. No window caption carries it, so a
    // desktop shows every caption as it stands.
    static QString startTitle();
    // The text of --help, in the interface language.
    static QString usage();
    InterfaceLanguage &language() const { return *m_language; }

private:
    // In the order of the program's start; the parameters dialog loads the
    // current parameters.
    void createWindows();

    std::unique_ptr<InterfaceLanguage> m_language;
    DataLocation m_location;
    bool m_storeChosen = false;
    // Made at the start, on the store chosen by then.
    std::unique_ptr<TF_DataMod> m_dataMod;
    CurrentParams m_params;
    std::unique_ptr<TF_MainForm> m_mainForm;
    // The windows are the main window's children on the screen, modal to it
    // and centred on it; they go before it.
    std::unique_ptr<TF_AboutBox> m_aboutBox;
    std::unique_ptr<TF_Params> m_paramsDialog;
    std::unique_ptr<TF_Report> m_report;
    // The preview reads the print options, and goes before them.
    std::unique_ptr<TF_Print_Options> m_printOptions;
    std::unique_ptr<TF_Preview> m_preview;
    std::unique_ptr<TF_Calls> m_calls;
    std::unique_ptr<TF_Users> m_users;
    std::unique_ptr<TF_Login> m_login;
    std::unique_ptr<TF_Import> m_import;
};
