#include "windows/analyzerprogram.h"

#include "components/interfacelanguage.h"
#include "windows/tf_mainform.h"

#include <QGuiApplication>
#include <QScreen>

AnalyzerProgram::AnalyzerProgram(DataLocation location, const QString &translationsDir)
    : m_language(std::make_unique<InterfaceLanguage>(translationsDir))
    , m_dataMod(std::move(location))
{
    QGuiApplication::setApplicationDisplayName(tr("Holvex Calls Ringledger"));
}

AnalyzerProgram::~AnalyzerProgram() = default;

void AnalyzerProgram::start()
{
    m_dataMod.DataModuleCreate();
    m_mainForm = std::make_unique<TF_MainForm>(m_dataMod, *m_language);
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        m_mainForm->move(screen->availableGeometry().center() - m_mainForm->rect().center());
    m_mainForm->show();
}
