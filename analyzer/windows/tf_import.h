#pragma once

#include "analysis/backgroundjob.h"
#include "collectorclient/importpreview.h"
#include "collectorclient/logimport.h"

#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class ImportPreviewJob;
class QFileDialog;
class QProgressBar;
class QThread;
class TF_DataMod;

namespace Ui {
class TF_Import;
}

// The import window: replays the lines of old log files to the collector
// port on this machine, as the exchange sends them, so that the collector
// stores them like live calls. Once the files are chosen, a preview tells
// what they would change in the call log (new, updated and identical calls,
// the lines the collector would reject and why) without sending anything;
// the user then imports them or cancels. The lines go out on a thread of their own
// while the window shows a progress bar per file; the import can be stopped
// between two lines, and a refused connection or an unreadable file is shown
// with its cause, the window staying closable.
class TF_Import : public QDialog
{
    Q_OBJECT

public:
    explicit TF_Import(QWidget *parent = nullptr);
    // Stops an import still going and waits for its thread.
    ~TF_Import() override;

    // Asks for the files; once they are chosen this window, shown beside
    // the main window, offers their preview, their import and a cancel.
    // While an import runs it only raises the window.
    void StartImport();
    bool isImporting() const { return m_import != nullptr; }

    // The call log and the parameters a preview reads: the data module's
    // file, opened read-only by the preview itself.
    void setPreviewSource(const TF_DataMod &dataMod) { m_dataMod = &dataMod; }
    // For tests: the previews started from now on call hook at each progress.
    void setPreviewProgressHook(BackgroundJob::ProgressHook hook);

    // The collector port lines go to: 9000 on "localhost", unless a test
    // or a benchmark sets another.
    void setCollectorPort(quint16 port) { m_port = port; }
    // For tests: the imports started from now on call gate before each line.
    void setLineGate(LogImport::LineGate gate) { m_lineGate = std::move(gate); }

signals:
    // The import came to its end, failed or was stopped.
    void importEnded();
    // The preview came to its end, failed or was stopped.
    void previewEnded();

public slots:
    void reject() override;

protected:
    void changeEvent(QEvent *event) override;

private:
    void chooseFiles(const QStringList &files);
    void B_PreviewClick();
    void B_ImportClick();
    void B_Cancel_PreviewClick();
    void showPreviewProgress(qint64 done, qint64 total);
    void previewFinished(const ImportPreviewResult &result);
    void previewFailed(const QString &error);
    void previewCancelled();
    void endPreview();
    void showPreviewResult();
    void showChoice();
    void importFiles(const QStringList &files);
    void importConnected(int files);
    void showFileProgress(int file, qint64 bytesRead, qint64 size);
    void lineCut(int file, const QString &fileName, qint64 line);
    void fileImported(int file, const QString &fileName, qint64 lines);
    void importCompleted();
    void importFailed(const QString &error);
    void importCancelled();
    void endImport();
    void setImporting(bool importing);
    // A line of the memo, made again in the language of a language change.
    void addMemoLine(std::function<QString()> line);
    void B_Cancel_ImportClick();

    Ui::TF_Import *m_ui;
    QFileDialog *OpenDialog1;
    ImportPreviewJob *m_preview;
    const TF_DataMod *m_dataMod = nullptr;
    // The files chosen and not yet imported.
    QStringList m_chosen;
    std::optional<ImportPreviewResult> m_previewResult;
    bool m_previewStopped = false;
    QList<QProgressBar *> m_fileBars;
    quint16 m_port;
    LogImport::LineGate m_lineGate;
    int m_fileCount = 0;
    std::vector<std::function<QString()>> m_memo;
    std::unique_ptr<QThread> m_thread;
    std::unique_ptr<LogImport> m_import;
};
