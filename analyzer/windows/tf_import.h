#pragma once

#include "collectorclient/logimport.h"

#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class QFileDialog;
class QProgressBar;
class QThread;

namespace Ui {
class TF_Import;
}

// The import window: replays the lines of old log files to the collector
// port on this machine, as the exchange sends them, so that the collector
// stores them like live calls. The lines go out on a thread of their own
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

    // Asks for the files; choosing them starts the import in this window,
    // shown beside the main window. While an import runs it only raises
    // the window.
    void StartImport();
    bool isImporting() const { return m_import != nullptr; }

    // The collector port lines go to: 9000 on "localhost", unless a test
    // or a benchmark sets another.
    void setCollectorPort(quint16 port) { m_port = port; }
    // For tests: the imports started from now on call gate before each line.
    void setLineGate(LogImport::LineGate gate) { m_lineGate = std::move(gate); }

signals:
    // The import came to its end, failed or was stopped.
    void importEnded();

public slots:
    void reject() override;

protected:
    void changeEvent(QEvent *event) override;

private:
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
    QList<QProgressBar *> m_fileBars;
    quint16 m_port;
    LogImport::LineGate m_lineGate;
    int m_fileCount = 0;
    std::vector<std::function<QString()>> m_memo;
    std::unique_ptr<QThread> m_thread;
    std::unique_ptr<LogImport> m_import;
};
