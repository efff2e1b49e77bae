/*
 * Builds the analyzer's data module on a temporary directory after the test's own preparation, and
 * finds whichever message box a window currently shows.
 */
#include "settingsfixture.h"

#include <QMessageBox>

AnalyzerData::AnalyzerData(const std::function<void(TestDataDir &)> &prepare)
    : dataMod(DataLocation(ProgramRole::Analyzer, dir.path()))
{
    if (prepare)
        prepare(dir);
    dataMod.DataModuleCreate();
}

QMessageBox *openMessageBox(const QWidget &window)
{
    const QList<QMessageBox *> boxes = window.findChildren<QMessageBox *>();
    for (QMessageBox *box : boxes) {
        if (box->isVisible())
            return box;
    }
    return nullptr;
}
