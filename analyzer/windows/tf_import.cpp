/*
 * Drives the import window: a file dialog that refuses files LogImport will not take, an optional
 * preview that compares the chosen files with the call log, and the import itself on a thread of
 * its own. The dialog's filesSelected feeds chooseFiles, which stores the choice in m_chosen; the
 * preview buttons start ImportPreviewJob, whose four signals all end in endPreview; B_ImportClick
 * hands the choice to importFiles, whose LogImport signals drive the per-file bars and the memo
 * until endImport tears the thread down. Memo lines are kept as functions so that a language
 * change can write them again.
 */
#include "windows/tf_import.h"

#include "collectorclient/logimport.h"
#include "components/messageboxes.h"
#include "shared/collectorprotocol.h"
#include "shared/datamod.h"
#include "windows/importpreviewjob.h"

#include "ui_tf_import.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QThread>

namespace {

// The import goes to the collector of this machine, on its usual port.
const QString collectorHost = QStringLiteral("localhost");
// The bars count in thousandths, whatever the size of the file.
constexpr int progressSteps = 1000;

// The file dialog of the import, which takes only files that can be
// imported: it names the first one it cannot take and stays open until the
// choice is valid.
class LogFileDialog : public QFileDialog
{
public:
    using QFileDialog::QFileDialog;

    // The dialog stays open on the first refused file, because QFileDialog::accept is reached only
    // when every name passes.
    void accept() override
    {
        // The typed names are tested as well as the selection, because the dialog may already have
        // dropped a name from its selection (see typedFiles); a name found in both lists is simply
        // tested twice.
        for (const QString &file : typedFiles() + selectedFiles()) {
            // A folder is opened by the dialog itself.
            if (QFileInfo(file).isDir())
                continue;
            // An empty optional means the file can be imported; a reason is shown as given, under
            // the dialog's title.
            if (const std::optional<QString> reason = LogImport::refusal(file)) {
                showErrorMessage(this, windowTitle(), *reason);
                return;
            }
        }
        QFileDialog::accept();
    }

protected:
    void showEvent(QShowEvent *event) override
    {
        // The dialog makes its controls when it is first shown.
        if (!m_nameBox) {
            // If no line edit is found, m_chosenNames stays empty, typedFiles returns nothing and
            // only the selection is tested.
            m_nameBox = findChild<QLineEdit *>();
            if (m_nameBox)
                connect(m_nameBox, &QLineEdit::textChanged, this,
                        [this](const QString &text) { m_chosenNames = text; });
        }
        QFileDialog::showEvent(event);
    }

private:
    // The names given in the file name box: one name, or several each
    // between double quotes. While the box has no focus, the dialog answers
    // a change of its text by writing there the names it found, which drops
    // a name that does not exist ("a.txt" "nosuch.txt" becomes a.txt); that
    // rewrite runs inside the change it answers, so the text seen last is
    // the one given.
    QStringList typedFiles() const
    {
        QStringList names;
        // Example: a.txt gives one name; "a.txt" "b.txt" splits into "", a.txt, " ", b.txt, "",
        // and the odd indices 1 and 3 are the quoted names.
        if (!m_chosenNames.contains(u'"')) {
            names.append(m_chosenNames);
        } else {
            const QStringList tokens = m_chosenNames.split(u'"');
            for (qsizetype index = 1; index < tokens.size(); index += 2)
                names.append(tokens[index]);
        }
        QStringList files;
        for (QString name : std::as_const(names)) {
            // The dialog reads "~/" as the home folder.
            if (name == u'~' || name.startsWith(QLatin1String("~/")))
                name.replace(0, 1, QDir::homePath());
            if (!name.isEmpty())
                files.append(QDir(directory()).absoluteFilePath(name));
        }
        return files;
    }

    // Becomes null if the dialog destroys its line edit, so the connection is never made to a dead
    // widget.
    QPointer<QLineEdit> m_nameBox;
    QString m_chosenNames;
};

} // namespace

TF_Import::TF_Import(QWidget *parent)
    : QDialog(parent)
    , m_ui(new Ui::TF_Import)
    , OpenDialog1(new LogFileDialog(this))
    , m_preview(new ImportPreviewJob(this))
    , m_port(defaultCollectorPort)
{
    m_ui->setupUi(this);
    // The progress area appears only once an import starts.
    m_ui->ScrollBox_Progress->hide();

    OpenDialog1->setObjectName(QStringLiteral("OpenDialog1"));
    OpenDialog1->setWindowTitle(tr("Import log file"));
    // Several existing files can be taken at once.
    OpenDialog1->setFileMode(QFileDialog::ExistingFiles);
    OpenDialog1->setAcceptMode(QFileDialog::AcceptOpen);
    OpenDialog1->setNameFilters({tr("Text Files (*.txt)"), tr("Log Files (*.log)")});
    // Sent once the overridden accept has let the choice through.
    connect(OpenDialog1, &QFileDialog::filesSelected, this, &TF_Import::chooseFiles);

    m_ui->PB_Preview->setRange(0, progressSteps);
    connect(m_ui->B_Preview, &QPushButton::clicked, this, &TF_Import::B_PreviewClick);
    connect(m_ui->B_Import, &QPushButton::clicked, this, &TF_Import::B_ImportClick);
    connect(m_ui->B_Cancel_Preview, &QPushButton::clicked, this, &TF_Import::B_Cancel_PreviewClick);
    connect(m_preview, &ImportPreviewJob::progressChanged, this, &TF_Import::showPreviewProgress);
    connect(m_preview, &ImportPreviewJob::finished, this, &TF_Import::previewFinished);
    connect(m_preview, &ImportPreviewJob::failed, this, &TF_Import::previewFailed);
    connect(m_preview, &ImportPreviewJob::cancelled, this, &TF_Import::previewCancelled);

    connect(m_ui->B_Close, &QToolButton::clicked, this, &QDialog::close);
    connect(m_ui->B_Cancel_Import, &QToolButton::clicked, this, &TF_Import::B_Cancel_ImportClick);
}

// The import is cancelled and its thread joined before the members go, so the thread is never
// destroyed while it runs.
TF_Import::~TF_Import()
{
    if (m_import) {
        m_import->cancel();
        m_thread->quit();
        m_thread->wait();
    }
    delete m_ui;
}

void TF_Import::StartImport()
{
    // A second import cannot start while one runs; the window is only brought forward.
    if (isImporting()) {
        show();
        raise();
        activateWindow();
        return;
    }
    // The design's choice each time: the first filter, nothing selected.
    OpenDialog1->selectNameFilter(OpenDialog1->nameFilters().constFirst());
    // open returns at once; the choice arrives later through filesSelected.
    OpenDialog1->open();
}

void TF_Import::setPreviewProgressHook(BackgroundJob::ProgressHook hook)
{
    m_preview->setProgressHook(std::move(hook));
}

void TF_Import::chooseFiles(const QStringList &files)
{
    // An empty choice, or one made while an import runs, changes nothing.
    if (files.isEmpty() || isImporting())
        return;
    // A preview of an earlier choice is stopped and its result dropped, so no result can describe
    // files other than m_chosen.
    m_preview->cancel();
    m_chosen = files;
    m_previewResult.reset();
    m_previewStopped = false;
    showChoice();
    m_ui->P_Preview->show();
    m_ui->PB_Preview->hide();
    // A preview needs the source given by setPreviewSource; without it only the import is offered.
    m_ui->B_Preview->setEnabled(m_dataMod != nullptr);
    m_ui->B_Import->setEnabled(true);
    show();
    raise();
}

void TF_Import::showChoice()
{
    QStringList names;
    for (const QString &file : std::as_const(m_chosen))
        names.append(QFileInfo(file).fileName());
    m_ui->L_Chosen->setText(tr("Files chosen: %1").arg(names.join(QStringLiteral(", "))));
}

void TF_Import::B_PreviewClick()
{
    if (m_chosen.isEmpty() || !m_dataMod || m_preview->isRunning())
        return;
    m_previewResult.reset();
    m_previewStopped = false;
    m_ui->PB_Preview->setValue(0);
    m_ui->PB_Preview->show();
    m_ui->B_Preview->setEnabled(false);
    // Both buttons stay off until endPreview, so neither a second preview nor an import can start
    // during this one.
    m_ui->B_Import->setEnabled(false);
    const Params &params = m_dataMod->T_Params();
    m_preview->start(m_chosen, m_dataMod->callLogFile(), m_dataMod->location().site(),
                     params.Prefix, params.IntlCode);
    // With the stopped flag and the result cleared, the label shows the running text or nothing,
    // depending on isRunning.
    showPreviewResult();
}

void TF_Import::showPreviewProgress(qint64 done, qint64 total)
{
    // The product is taken in qint64 before dividing: 250 bytes of 1000 give 250*1000/1000 = 250,
    // a quarter of the bar; a zero total shows the bar full.
    m_ui->PB_Preview->setValue(total > 0 ? int(done * progressSteps / total) : progressSteps);
}

void TF_Import::previewFinished(const ImportPreviewResult &result)
{
    m_previewResult = result;
    endPreview();
}

void TF_Import::previewFailed(const QString &error)
{
    m_ui->L_Preview_Result->clear();
    // The label is cleared again by endPreview, since the result was reset when the preview
    // started.
    endPreview();
    showErrorMessage(this, tr("Import log file"), error);
}

void TF_Import::previewCancelled()
{
    m_previewStopped = true;
    endPreview();
}

// The one ending shared by finish, failure and cancel; previewEnded goes out only after the
// buttons and the label are back.
void TF_Import::endPreview()
{
    m_ui->PB_Preview->hide();
    m_ui->B_Preview->setEnabled(true);
    m_ui->B_Import->setEnabled(true);
    showPreviewResult();
    emit previewEnded();
}

void TF_Import::showPreviewResult()
{
    // The stopped flag is tested first, so a cancelled preview never shows the running text.
    if (m_previewStopped) {
        m_ui->L_Preview_Result->setText(tr("Preview stopped: nothing was compared."));
        return;
    }
    if (m_preview->isRunning()) {
        m_ui->L_Preview_Result->setText(tr("Comparing the files with the call log ..."));
        return;
    }
    if (!m_previewResult) {
        m_ui->L_Preview_Result->clear();
        return;
    }
    const ImportPreviewResult &result = *m_previewResult;
    QStringList lines = {
        tr("New calls: %1").arg(result.newCalls),
        tr("Calls updated: %1").arg(result.updatedCalls),
        tr("Calls identical: %1").arg(result.identicalCalls),
        tr("Lines rejected: %1").arg(result.rejectedLines()),
    };
    for (const ImportRejections &rejections : result.rejections) {
        QStringList where;
        for (const ImportLine &line : rejections.first)
            where.append(tr("%1 line %2")
                             .arg(QFileInfo(result.files.value(line.file)).fileName())
                             .arg(line.line));
        if (rejections.lines > rejections.first.size())
            where.append(QStringLiteral("..."));
        lines.append(tr("    %1: %2 (%3)")
                         .arg(lineRejectionText(rejections.reason))
                         .arg(rejections.lines)
                         .arg(where.join(QStringLiteral(", "))));
    }
    lines.append(tr("Lines that hold no call: %1").arg(result.ignoredLines));
    m_ui->L_Preview_Result->setText(lines.join(u'\n'));
}

void TF_Import::B_ImportClick()
{
    // An import needs no preview, but waits for one that is running.
    if (m_chosen.isEmpty() || m_preview->isRunning())
        return;
    m_ui->P_Preview->hide();
    // The choice is emptied as it is handed over, so the same files are not offered again.
    importFiles(std::exchange(m_chosen, {}));
}

void TF_Import::B_Cancel_PreviewClick()
{
    // While a preview runs, Cancel stops only the preview; otherwise it drops the choice and
    // closes the window.
    if (m_preview->isRunning()) {
        m_preview->cancel();
        return;
    }
    m_chosen.clear();
    m_previewResult.reset();
    m_ui->P_Preview->hide();
    close();
}

void TF_Import::importFiles(const QStringList &files)
{
    // Kept for the final memo line, since the file list is not stored.
    m_fileCount = int(files.size());
    // The bars of an earlier import are removed before the new ones are made.
    qDeleteAll(m_fileBars);
    m_fileBars.clear();
    for (const QString &file : files) {
        auto *bar = new QProgressBar(m_ui->P_Progress);
        bar->setRange(0, progressSteps);
        bar->setValue(0);
        // The name is the file's; "%p%" is the bar's own percent.
        bar->setFormat(QFileInfo(file).fileName() + QStringLiteral("  %p%"));
        m_ui->P_Progress->layout()->addWidget(bar);
        m_fileBars.append(bar);
    }
    m_ui->ScrollBox_Progress->show();
    setImporting(true);
    show();
    raise();

    m_thread = std::make_unique<QThread>();
    m_thread->setObjectName(QStringLiteral("Log import"));
    m_import = std::make_unique<LogImport>(collectorHost, m_port, files);
    m_import->setLineGate(m_lineGate);
    // After the move, run executes on the new thread, and the import's signals reach this window
    // queued on the GUI thread.
    m_import->moveToThread(m_thread.get());
    // The import is one blocking loop, run from the thread's start.
    connect(m_thread.get(), &QThread::started, m_import.get(), &LogImport::run);
    connect(m_import.get(), &LogImport::connected, this, &TF_Import::importConnected);
    connect(m_import.get(), &LogImport::fileProgress, this, &TF_Import::showFileProgress);
    connect(m_import.get(), &LogImport::lineCut, this, &TF_Import::lineCut);
    connect(m_import.get(), &LogImport::fileImported, this, &TF_Import::fileImported);
    connect(m_import.get(), &LogImport::completed, this, &TF_Import::importCompleted);
    connect(m_import.get(), &LogImport::failed, this, &TF_Import::importFailed);
    connect(m_import.get(), &LogImport::cancelled, this, &TF_Import::importCancelled);
    m_thread->start();
}

void TF_Import::importConnected(int files)
{
    // The memo restarts only once the collector has answered, so a refused connection leaves the
    // previous memo in place.
    m_memo.clear();
    m_ui->M_Import->clear();
    addMemoLine([files] {
        return files == 1 ? tr("Importing 1 file ...")
                          : tr("Importing %n files ...", nullptr, files);
    });
}

void TF_Import::showFileProgress(int file, qint64 bytesRead, qint64 size)
{
    // A file index beyond the bars is ignored.
    if (file < m_fileBars.size())
        m_fileBars[file]->setValue(size > 0 ? int(bytesRead * progressSteps / size)
                                            : progressSteps);
}

void TF_Import::lineCut(int, const QString &fileName, qint64 line)
{
    addMemoLine([line, fileName] {
        return tr("Line %1 of %2 is longer than %3 bytes: its first %3 bytes were sent, the rest "
                  "was skipped.")
            .arg(line)
            .arg(fileName)
            .arg(LogLineReader::maxLineLength);
    });
}

void TF_Import::fileImported(int file, const QString &fileName, qint64 lines)
{
    if (file < m_fileBars.size())
        m_fileBars[file]->setValue(progressSteps);
    // "lines" whatever the count, as the window has always said it.
    addMemoLine(
        [lines, fileName] { return tr("%1 lines imported from %2.").arg(lines).arg(fileName); });
}

void TF_Import::importCompleted()
{
    // The count is captured by value, so a later retranslation gives the same number.
    addMemoLine([files = m_fileCount] {
        return files == 1 ? tr("Importation of 1 file finished.")
                          : tr("Importation of %n files finished.", nullptr, files);
    });
    endImport();
}

void TF_Import::importFailed(const QString &error)
{
    // A failure adds no memo line; the error box comes after the window is usable again.
    endImport();
    showErrorMessage(this, tr("Import log file"), error);
}

void TF_Import::importCancelled()
{
    addMemoLine(
        [] { return tr("Importation stopped: the lines sent before stay in the call log."); });
    endImport();
}

void TF_Import::addMemoLine(std::function<QString()> line)
{
    // The line is made now in the current language and kept for changeEvent.
    m_ui->M_Import->appendPlainText(line());
    m_memo.push_back(std::move(line));
}

void TF_Import::endImport()
{
    // The import's last signal: its loop has returned, the thread ends at once.
    m_thread->quit();
    // The import and its thread are destroyed only after the thread has finished; setImporting
    // then enables Close again, and importEnded releases a pending reject.
    m_thread->wait();
    m_import.reset();
    m_thread.reset();
    setImporting(false);
    emit importEnded();
}

void TF_Import::setImporting(bool importing)
{
    m_ui->B_Close->setEnabled(!importing);
    m_ui->B_Cancel_Import->setEnabled(importing);
    m_ui->L_Wait->setVisible(importing);
}

void TF_Import::B_Cancel_ImportClick()
{
    if (m_import)
        m_import->cancel();
}

void TF_Import::reject()
{
    m_preview->cancel();
    // Closing the window (frame, Escape) while lines go out stops the
    // import; the window closes once it has stopped.
    if (m_import) {
        m_import->cancel();
        // The single-shot connection calls reject once more after the end, when m_import is null
        // and the window closes.
        connect(this, &TF_Import::importEnded, this, &TF_Import::reject, Qt::SingleShotConnection);
        return;
    }
    QDialog::reject();
}

void TF_Import::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        m_ui->retranslateUi(this);
        QStringList lines;
        // The memo is written again from the stored functions, in the new language.
        for (const std::function<QString()> &line : m_memo)
            lines.append(line());
        m_ui->M_Import->setPlainText(lines.join(u'\n'));
        OpenDialog1->setWindowTitle(tr("Import log file"));
        // The file dialog is no child form of the design, so its title and filters are set again
        // by hand.
        OpenDialog1->setNameFilters({tr("Text Files (*.txt)"), tr("Log Files (*.log)")});
        showChoice();
        showPreviewResult();
    }
    QDialog::changeEvent(event);
}
