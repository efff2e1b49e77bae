#pragma once

#include "settings/currentparams.h"
#include "shared/datamod.h"

#include <QCoreApplication>

#include <memory>

class InterfaceLanguage;
class TF_MainForm;

// The analyzer from its start to its end: the interface language first, the
// data module, then the windows, created once, and the main window shown
// centred at its designed size. Closing the main window ends the program.
class AnalyzerProgram
{
    Q_DECLARE_TR_FUNCTIONS(AnalyzerProgram)

public:
    // Needs the application object. translationsDir: where the language
    // files are, the translations folder beside the program when empty.
    explicit AnalyzerProgram(DataLocation location, const QString &translationsDir = {});
    ~AnalyzerProgram();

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
    std::unique_ptr<InterfaceLanguage> m_language;
    TF_DataMod m_dataMod;
    CurrentParams m_params;
    std::unique_ptr<TF_MainForm> m_mainForm;
};
