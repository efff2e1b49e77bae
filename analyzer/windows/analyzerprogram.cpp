#include "windows/analyzerprogram.h"

#include "components/interfacelanguage.h"
#include "windows/tf_mainform.h"

#include <QGuiApplication>
#include <QScreen>

AnalyzerProgram::AnalyzerProgram(DataLocation location, const QString &translationsDir)
    : m_language(std::make_unique<InterfaceLanguage>(translationsDir))
    , m_dataMod(std::move(location))
{ }

AnalyzerProgram::~AnalyzerProgram() = default;

QString AnalyzerProgram::startTitle()
{
    return tr("Holvex Calls Ringledger");
}

QString AnalyzerProgram::usage()
{
    return tr("Usage: Pbxtally [--data-dir DIR]\n"
              "\n"
              "The data directory holds Pbxtally.dat and Pbxtally.mdb: DIR, or else\n"
              "PBXTALLY_DATA_DIR, or else the directory of the program.\n");
}

void AnalyzerProgram::start()
{
    m_dataMod.DataModuleCreate();
    m_mainForm = std::make_unique<TF_MainForm>(m_dataMod, *m_language, m_params);
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        m_mainForm->move(screen->availableGeometry().center() - m_mainForm->rect().center());
    m_mainForm->show();
}
