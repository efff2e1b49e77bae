/*
 * Drives the import window TF_Import through its own controls against a TPbxtally collector
 * started in this process on a free port, or against a bare QTcpServer where the only question is
 * whether a connection opens. Tests write log files into a temporary folder, choose them in the
 * window's file dialog, click Import or Preview, wait for importEnded or previewEnded, and then
 * check the memo, any message box, the buttons and the Call_IDs the collector stored. setLineGate
 * and setPreviewProgressHook run a callback from the import's side before each line or at each
 * preview progress step. Tests use them to delete a file partway through, or to hold the work on
 * semaphores while a stop is clicked. init() builds a fresh window under a shown parent for each
 * test, and cleanup() deletes both.
 */
#include "collector/tpbxtally.h"
#include "components/interfacelanguage.h"
#include "shared/datamod.h"
#include "support/testdatadir.h"
#include "windows/tf_import.h"

#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTcpServer>
#include <QToolButton>
#include <QTranslator>
#include <QtTest>

#include <memory>

#include <sys/stat.h>

namespace {

// A call record line as the exchange sends it, with its call identifier.
QByteArray callLine(int id)
{
    // The call identifier is the tenth comma-separated field and every other field is fixed, so
    // the Call_IDs the collector stores show exactly which lines arrived.
    return "2026/03/02 09:15:00,00:02:10,3,0612345678,I,101,101,,0," + QByteArray::number(id)
        + ",,,Reception,,";
}

QByteArray callLines(int first, int count, const QByteArray &ending)
{
    QByteArray lines;
    for (int id = first; id < first + count; ++id)
        lines += callLine(id) + ending;
    return lines;
}

// The collector service of a fresh data directory, in this process, on a
// port of its own.
class RunningCollector
{
public:
    RunningCollector()
    {
        // The port is fixed before the parameters are written, so port() can hand the import
        // window the same number the service listens on.
        m_port = freeTcpPort();
        // With a mail server set, Service_Port is the collector port.
        dir.setParams({{"Mail_Server", "localhost"}, {"Service_Port", QString::number(m_port)}});
        // The service is built on the directory whose parameters were just set, in the collector
        // role, and is opened before it is started.
        service = std::make_unique<TPbxtally>(DataLocation(ProgramRole::Collector, dir.path()));
        service->open();
        service->ServiceStart();
    }
    // ServiceStop runs first; members are then destroyed in reverse order of declaration, so the
    // service object goes before the data directory it was built on.
    ~RunningCollector() { service->ServiceStop(); }

    quint16 port() const { return m_port; }
    // The ids come in rowid order, so a comparison checks both which lines were stored and the
    // order they were stored in.
    QStringList callIds() const
    {
        QStringList ids;
        for (const QStringList &row : dir.rows("select Call_ID from Calls order by rowid"))
            ids.append(row[0]);
        return ids;
    }

    TestDataDir dir;
    std::unique_ptr<TPbxtally> service;

private:
    quint16 m_port = 0;
};

// The expected ids as text: ids(1, 3) is {"1", "2", "3"}, and ids(1, 0) is empty.
QStringList ids(int first, int count)
{
    QStringList list;
    for (int id = first; id < first + count; ++id)
        list.append(QString::number(id));
    return list;
}

} // namespace

// The import window replaying files to a real collector.
class TestImport : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void replaysTheLinesOfAFile_data();
    void replaysTheLinesOfAFile();
    void importsSeveralFilesInTheirOrder();
    void cancelledFileDialogOpensNoConnection();
    void refusedConnectionIsShownAndTheWindowStaysClosable_data();
    void refusedConnectionIsShownAndTheWindowStaysClosable();
    void choiceWithAFileThatCannotBeImported_data();
    void choiceWithAFileThatCannotBeImported();
    void unreadableFileEndsTheImportAfterTheFilesBefore();
    void overLongLineIsCutAndSaidSo();
    void stopsBetweenLines();
    void previewThenImport_data();
    void previewThenImport();
    void previewStoppedThenCancelled();

private:
    QString writeFile(const QString &name, const QByteArray &bytes) const;
    // Chooses the files in the import window's file dialog.
    void chooseFiles(const QStringList &names) const;
    // Chooses the files and imports them without a preview.
    void importFiles(const QStringList &names) const;
    QString memo() const;
    // Searches every descendant of the window by object name. A name not found aborts the whole
    // run with qFatal instead of returning null for a later step to use.
    template<typename T> T *control(const char *name) const
    {
        T *found = m_import->findChild<T *>(QLatin1String(name));
        if (!found)
            qFatal("No control %s", name);
        return found;
    }

    // A new temporary folder per test, removed in cleanup together with the files written into it.
    std::unique_ptr<QTemporaryDir> m_files;
    std::unique_ptr<QWidget> m_mainWindow;
    // Owned by m_mainWindow as its Qt parent, so resetting that window deletes it.
    TF_Import *m_import = nullptr;
};

void TestImport::init()
{
    m_files = std::make_unique<QTemporaryDir>();
    m_mainWindow = std::make_unique<QWidget>();
    // The parent is shown, while the import window itself is left for StartImport and the tests to
    // show.
    m_import = new TF_Import(m_mainWindow.get());
    m_mainWindow->show();
}

void TestImport::cleanup()
{
    // The main window goes first, taking the import window and its dialogs with it, before the
    // folder its files were read from is removed.
    m_mainWindow.reset();
    m_files.reset();
}

QString TestImport::writeFile(const QString &name, const QByteArray &bytes) const
{
    QFile file(m_files->filePath(name));
    // A short write counts as a failure just as a failed open does, and either one ends the run.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("Cannot write %s", qPrintable(file.fileName()));
    return file.fileName();
}

void TestImport::chooseFiles(const QStringList &names) const
{
    // StartImport brings up the window's file dialog. The checks that follow pin its title, its
    // two filters with text files chosen first, and its mode of several existing files.
    m_import->StartImport();
    auto *dialog = control<QFileDialog>("OpenDialog1");
    QVERIFY(dialog->isVisible());
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Import log file"));
    QCOMPARE(dialog->nameFilters(), QStringList({"Text Files (*.txt)", "Log Files (*.log)"}));
    QCOMPARE(dialog->selectedNameFilter(), QStringLiteral("Text Files (*.txt)"));
    QCOMPARE(dialog->fileMode(), QFileDialog::ExistingFiles);
    dialog->setDirectory(m_files->path());
    // Several names are passed as one string of quoted names separated by spaces, the form
    // QFileDialog reads as a multiple choice: {"a.txt", "b.log"} becomes "\"a.txt\" \"b.log\"".
    QStringList quoted;
    for (const QString &name : names)
        quoted.append('"' + name + '"');
    dialog->selectFile(quoted.join(' '));
    // Calling the accept slot by name runs the dialog's own acceptance, including any checks it
    // makes, as if the user had confirmed.
    QMetaObject::invokeMethod(dialog, "accept");
}

void TestImport::importFiles(const QStringList &names) const
{
    chooseFiles(names);
    // After a valid choice the Import button has to be both shown and enabled, and the click
    // starts the replay.
    auto *import = control<QPushButton>("B_Import");
    QVERIFY(import->isVisible());
    QVERIFY(import->isEnabled());
    import->click();
}

QString TestImport::memo() const
{
    return control<QPlainTextEdit>("M_Import")->toPlainText();
}

void TestImport::replaysTheLinesOfAFile_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("lines");
    QTest::addColumn<QStringList>("stored");

    QTest::newRow("LF only") << callLines(1, 3, "\n") << 3 << ids(1, 3);
    QTest::newRow("CR LF, last line without ending")
        << callLines(1, 2, "\r\n") + callLine(3) << 3 << ids(1, 3);
    // Byte 26 stops the reading: the two lines after it are neither counted nor sent, leaving 2
    // lines and ids 1 and 2.
    QTest::newRow("byte 26 ends the file")
        << callLines(1, 2, "\r\n") + '\x1a' + callLines(3, 2, "\r\n") << 2 << ids(1, 2);
    // The two empty lines are sent and counted, giving 4 lines, though only the two call lines are
    // stored.
    QTest::newRow("blank lines are sent and counted")
        << callLines(1, 1, "\n") + "\n\n" + callLines(2, 1, "\n") << 4 << ids(1, 2);
    QTest::newRow("empty file") << QByteArray() << 0 << QStringList();
}

void TestImport::replaysTheLinesOfAFile()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, lines);
    QFETCH(QStringList, stored);
    RunningCollector collector;
    // The window sends to this port instead of the one in its settings.
    m_import->setCollectorPort(collector.port());
    writeFile("calls.txt", bytes);
    QSignalSpy ended(m_import, &TF_Import::importEnded);

    importFiles({"calls.txt"});
    QVERIFY(m_import->isVisible());
    // The window stays non-modal while importing, so the rest of the program is not blocked.
    QVERIFY(!m_import->isModal());
    QVERIFY(ended.wait(10000));
    QCOMPARE(memo(),
             QStringLiteral("Importing 1 file ...\n%1 lines imported from calls.txt.\n"
                            "Importation of 1 file finished.")
                 .arg(lines));
    // Once the import has ended, Close is enabled again, the wait label is hidden, and there is
    // one progress bar per file, at its maximum.
    QVERIFY(control<QToolButton>("B_Close")->isEnabled());
    QVERIFY(!control<QLabel>("L_Wait")->isVisible());
    const QList<QProgressBar *> bars
        = control<QWidget>("P_Progress")->findChildren<QProgressBar *>();
    QCOMPARE(bars.size(), 1);
    QCOMPARE(bars[0]->value(), bars[0]->maximum());
    // The collector stores lines after receiving them, so the ids are polled rather than read
    // once.
    QTRY_COMPARE(collector.callIds(), stored);
}

void TestImport::importsSeveralFilesInTheirOrder()
{
    RunningCollector collector;
    m_import->setCollectorPort(collector.port());
    writeFile("a.txt", callLines(1, 2, "\r\n"));
    writeFile("b.log", callLines(3, 1, "\n"));
    writeFile("c.txt", QByteArray());
    QSignalSpy ended(m_import, &TF_Import::importEnded);

    // The files are sent in the order chosen and the memo gives one count per file; the word
    // "lines" is kept even for 1.
    importFiles({"a.txt", "b.log", "c.txt"});
    QVERIFY(ended.wait(10000));
    QCOMPARE(memo(),
             QStringLiteral("Importing 3 files ...\n"
                            "2 lines imported from a.txt.\n"
                            "1 lines imported from b.log.\n"
                            "0 lines imported from c.txt.\n"
                            "Importation of 3 files finished."));
    // One progress bar per file chosen.
    QCOMPARE(control<QWidget>("P_Progress")->findChildren<QProgressBar *>().size(), 3);
    QTRY_COMPARE(collector.callIds(), ids(1, 3));

    // The memo says it again in the language chosen.
    QTranslator french;
    // Loading a translator from TRANSLATIONS_DIR and installing it causes a language change event;
    // processEvents delivers it, and the window rewrites the memo in French.
    QVERIFY(french.load("windows_fr", TRANSLATIONS_DIR));
    QCoreApplication::installTranslator(&french);
    QCoreApplication::processEvents();
    QVERIFY2(memo().startsWith("Importation de 3 fichiers ...\n2 lignes import"),
             qPrintable(memo()));
    // Removing the translator switches the window back to English before the next import, whose
    // memo is compared in English.
    QCoreApplication::removeTranslator(&french);
    QCoreApplication::processEvents();

    // The next import starts with an empty memo and bars of its own.
    importFiles({"b.log"});
    // The same window imports again: the memo and the bars of the first import are replaced rather
    // than added to.
    QVERIFY(ended.wait(10000));
    QVERIFY(memo().startsWith("Importing 1 file ...\n1 lines imported from b.log."));
    QCOMPARE(control<QWidget>("P_Progress")->findChildren<QProgressBar *>().size(), 1);
}

void TestImport::cancelledFileDialogOpensNoConnection()
{
    // A listening server that accepts nothing: the test only asks whether a connection ever
    // arrives.
    QTcpServer collector;
    QVERIFY(collector.listen(QHostAddress::LocalHost));
    m_import->setCollectorPort(collector.serverPort());
    m_import->StartImport();
    control<QFileDialog>("OpenDialog1")->reject();
    // The short wait gives a connection opened by mistake time to reach the server before
    // hasPendingConnections is read.
    QTest::qWait(100);
    QVERIFY(!m_import->isVisible());
    QVERIFY(!m_import->isImporting());
    QVERIFY(!collector.hasPendingConnections());
}

void TestImport::refusedConnectionIsShownAndTheWindowStaysClosable_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("message");
    // Each expected message stops at the port and the colon after it; the system's reason that
    // follows is not compared.
    QTest::newRow("English") << "en"
                             << "Import log file"
                             << "Cannot connect to localhost port %1: ";
    QTest::newRow("French") << "fr"
                            << "Importer un fichier de journal"
                            << "Impossible de se connecter à localhost, port %1 : ";
    QTest::newRow("German") << "de"
                            << "Protokolldatei importieren"
                            << "Keine Verbindung zu localhost, Port %1: ";
}

void TestImport::refusedConnectionIsShownAndTheWindowStaysClosable()
{
    QFETCH(QString, language);
    QFETCH(QString, title);
    QFETCH(QString, message);
    // The analyzer's languages, the import's own texts among them.
    InterfaceLanguage languages(TRANSLATIONS_DIR);
    // The InterfaceLanguage object switches the whole program, the import window's texts included,
    // for the rest of the test.
    languages.setLanguage(language);
    // A free port with nothing listening on it, so the connection is refused.
    const quint16 port = freeTcpPort();
    m_import->setCollectorPort(port);
    writeFile("calls.txt", callLines(1, 3, "\n"));
    QSignalSpy ended(m_import, &TF_Import::importEnded);

    m_import->StartImport();
    auto *dialog = control<QFileDialog>("OpenDialog1");
    dialog->setDirectory(m_files->path());
    dialog->selectFile("calls.txt");
    QMetaObject::invokeMethod(dialog, "accept");
    control<QPushButton>("B_Import")->click();
    QVERIFY(ended.wait(10000));
    // The error box is a child of the import window, still shown after importEnded, with the title
    // and text in the chosen language.
    QMessageBox *box = m_import->findChild<QMessageBox *>();
    QVERIFY(box && box->isVisible());
    QCOMPARE(box->windowTitle(), title);
    QCOMPARE(box->icon(), QMessageBox::Critical);
    QVERIFY2(box->text().startsWith(message.arg(port)), qPrintable(box->text()));
    // Back to English before the box is closed, so later texts are in English again.
    languages.setLanguage("en");
    box->close();
    QVERIFY(control<QToolButton>("B_Close")->isEnabled());
    // After a refused connection Close still works, and it hides the window.
    control<QToolButton>("B_Close")->click();
    QVERIFY(!m_import->isVisible());
}

void TestImport::choiceWithAFileThatCannotBeImported_data()
{
    QTest::addColumn<QString>("refused");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<bool>("typed");
    // The reason is given with %1 replaced by the full path of the refused file.
    const QString notRegular = "%1 is not a regular file: only log files can be imported.";
    // Each refused file is tried twice: once typed into the name box, once through selectFile.
    for (const bool typed : {true, false}) {
        const char *how = typed ? "typed" : "selected";
        QTest::addRow("missing, %s", how) << "nosuch.txt"
                                          << "%1 does not exist." << typed;
        QTest::addRow("FIFO, %s", how) << "pipe.txt" << notRegular << typed;
    }
}

void TestImport::choiceWithAFileThatCannotBeImported()
{
    QFETCH(QString, refused);
    QFETCH(QString, reason);
    QFETCH(bool, typed);
    QTcpServer collector;
    QVERIFY(collector.listen(QHostAddress::LocalHost));
    m_import->setCollectorPort(collector.serverPort());
    writeFile("a.txt", callLines(1, 2, "\n"));
    // mkfifo makes a named pipe, an entry that exists but is not a regular file. The choice has to
    // be refused before anything tries to read it.
    QVERIFY(::mkfifo(QFile::encodeName(m_files->filePath("pipe.txt")).constData(), 0600) == 0);
    // filesSelected is emitted when the dialog accepts a choice; here it has to stay silent.
    QSignalSpy chosen(control<QFileDialog>("OpenDialog1"), &QFileDialog::filesSelected);

    m_import->StartImport();
    auto *dialog = control<QFileDialog>("OpenDialog1");
    dialog->setDirectory(m_files->path());
    const QString names = "\"a.txt\" \"" + refused + '"';
    if (typed) {
        // Into the file name box, as a user gives several names.
        auto *nameBox = dialog->findChild<QLineEdit *>();
        // The dialog is made the active window, and the name box given the focus, before the key
        // clicks are sent to it.
        dialog->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(dialog));
        nameBox->setFocus();
        QTest::keyClicks(nameBox, names);
    } else {
        // The dialog's own list of names, without the box having the focus.
        dialog->selectFile(names);
    }
    QMetaObject::invokeMethod(dialog, "accept");
    // The refusal box belongs to the dialog, which stays open behind it.
    auto *box = dialog->findChild<QMessageBox *>();
    QVERIFY(box && box->isVisible());
    // The text names the refused entry by its full path in the test folder.
    QCOMPARE(box->text(), reason.arg(m_files->filePath(refused)));
    QCOMPARE(box->icon(), QMessageBox::Critical);
    box->close();
    // The dialog waits for a valid choice; nothing is imported meanwhile.
    QVERIFY(dialog->isVisible());
    QCOMPARE(chosen.size(), 0);
    // No import started and, after the short wait, no connection reached the server.
    QVERIFY(!m_import->isImporting());
    QTest::qWait(100);
    QVERIFY(!collector.hasPendingConnections());
    // The dialog is dismissed so that nothing stays open for cleanup.
    dialog->reject();
}

void TestImport::unreadableFileEndsTheImportAfterTheFilesBefore()
{
    RunningCollector collector;
    m_import->setCollectorPort(collector.port());
    writeFile("a.txt", callLines(1, 2, "\n"));
    const QString gone = writeFile("b.txt", callLines(3, 2, "\n"));
    QSignalSpy ended(m_import, &TF_Import::importEnded);
    // The second file goes away after the choice was found valid, before its turn.
    m_import->setLineGate([gone](int file, qint64 sent) {
        if (file == 0 && sent == 0)
            QFile::remove(gone);
    });

    importFiles({"a.txt", "b.txt"});
    QVERIFY(ended.wait(10000));
    QMessageBox *box = m_import->findChild<QMessageBox *>();
    QVERIFY(box && box->isVisible());
    // The box ends with the system's text for a missing file, after the full path.
    QCOMPARE(box->text(), "Cannot open " + gone + ": No such file or directory");
    box->close();
    // The memo stops after a.txt: there is no count for b.txt and no line saying the import
    // finished.
    QCOMPARE(memo(), QStringLiteral("Importing 2 files ...\n2 lines imported from a.txt."));
    QVERIFY(control<QToolButton>("B_Close")->isEnabled());
    QTRY_COMPARE(collector.callIds(), ids(1, 2));
}

void TestImport::overLongLineIsCutAndSaidSo()
{
    RunningCollector collector;
    m_import->setCollectorPort(collector.port());
    // The limit taken from LogLineReader plus 10 bytes; the expected memo gives that limit as
    // 1048576.
    const QByteArray overLong(LogLineReader::maxLineLength + 10, 'x');
    writeFile("long.txt", callLines(1, 1, "\n") + overLong + "\n" + callLines(2, 1, "\n"));
    QSignalSpy ended(m_import, &TF_Import::importEnded);

    importFiles({"long.txt"});
    QVERIFY(ended.wait(10000));
    // The cut line still counts as one of the file's lines, so 3 lines are reported for two stored
    // calls.
    QCOMPARE(memo(),
             QStringLiteral("Importing 1 file ...\n"
                            "Line 2 of long.txt is longer than 1048576 bytes: its first 1048576 "
                            "bytes were sent, the rest was skipped.\n"
                            "3 lines imported from long.txt.\n"
                            "Importation of 1 file finished."));
    // The collector refuses the cut line and stores the lines around it.
    QTRY_COMPARE(collector.callIds(), ids(1, 2));
}

void TestImport::stopsBetweenLines()
{
    RunningCollector collector;
    m_import->setCollectorPort(collector.port());
    // 20000 lines, so the import is far from done when it is stopped.
    writeFile("big.txt", callLines(1, 20000, "\r\n"));
    QSignalSpy ended(m_import, &TF_Import::importEnded);
    // The import is held before its line 1001 until the stop was pressed.
    constexpr qint64 sentBeforeTheStop = 1000;
    QSemaphore held;
    QSemaphore released;
    // At 1000 lines sent, the gate signals held and then blocks on released. The test waits on
    // held from its own thread, so the import is stopped with exactly 1000 lines sent.
    m_import->setLineGate([&](int, qint64 sent) {
        if (sent == sentBeforeTheStop) {
            held.release();
            released.acquire();
        }
    });

    importFiles({"big.txt"});
    auto *stop = control<QToolButton>("B_Cancel_Import");
    QVERIFY(stop->isEnabled());
    QVERIFY(!control<QToolButton>("B_Close")->isEnabled());
    QVERIFY(control<QLabel>("L_Wait")->isVisible());
    QVERIFY(held.tryAcquire(1, 10000));
    stop->click();
    released.release();
    QVERIFY(ended.wait(10000));
    QVERIFY2(memo().endsWith("Importation stopped: the lines sent before stay in the call log."),
             qPrintable(memo()));
    QVERIFY(!stop->isEnabled());
    QVERIFY(control<QToolButton>("B_Close")->isEnabled());
    // Every line sent before the stop is stored, and nothing after it: the
    // count settles at the lines sent.
    QStringList stored;
    // The count is read twice, 300 ms apart, until both reads agree or 10 s pass; the stored ids
    // must then be exactly 1 to 1000.
    const QDeadlineTimer deadline(10000);
    do {
        stored = collector.callIds();
        QTest::qWait(300);
    } while (collector.callIds().size() != stored.size() && !deadline.hasExpired());
    QCOMPARE(stored, ids(1, int(sentBeforeTheStop)));
}

void TestImport::previewThenImport_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("counts");
    QTest::newRow("English") << "en"
                             << "New calls: 2\nCalls updated: 1\nCalls identical: 1\n"
                                "Lines rejected: 1\n";
    QTest::newRow("French") << "fr"
                            << "Nouveaux appels : 2\nAppels mis à jour : 1\n"
                               "Appels identiques : 1\nLignes rejetées : 1\n";
    QTest::newRow("German") << "de"
                            << "Neue Anrufe: 2\nGeänderte Anrufe: 1\nUnveränderte Anrufe: 1\n"
                               "Abgewiesene Zeilen: 1\n";
}

// The preview of the real collector's call log tells what the import then
// does: two calls added, one changed, one left as it was, one line refused.
void TestImport::previewThenImport()
{
    QFETCH(QString, language);
    QFETCH(QString, counts);
    InterfaceLanguage languages(TRANSLATIONS_DIR);
    languages.setLanguage(language);
    RunningCollector collector;
    m_import->setCollectorPort(collector.port());
    for (const int id : {1, 2})
        execStatement(collector.dir.callLog(),
                      "insert into Calls (Call_ID, Call_Date, Call_Time, Call_Rings, "
                      "Call_Direction, Call_Caller, Call_Dialed, Call_Pick_Up, Call_Duration) "
                      "values (?, '2026/03/02', '09:15:00', 3, 0, '0612345678', "
                      "'101', 'Reception (101)', ?)",
                      {QString::number(id), id == 1 ? "00:02:10" : "00:00:01"});
    const QList<QStringList> before = collector.dir.rows("select * from Calls order by Call_ID");
    // The preview reads the existing calls through a TF_DataMod in the analyzer role on the same
    // data directory.
    TF_DataMod dataMod(DataLocation(ProgramRole::Analyzer, collector.dir.path()));
    dataMod.DataModuleCreate();
    m_import->setPreviewSource(dataMod);
    // Five lines: ids 1 to 4, plus a fifth with call id 5 whose rings field is "many", the line
    // the preview and the collector refuse.
    writeFile("calls.txt",
              callLines(1, 4, "\r\n")
                  + "2026/03/02 09:15:00,00:02:10,many,0612345678,I,101,101,,0,5,,,"
                    "Reception,,\r\n");
    QSignalSpy previewed(m_import, &TF_Import::previewEnded);
    QSignalSpy ended(m_import, &TF_Import::importEnded);

    chooseFiles({"calls.txt"});
    QVERIFY(m_import->isVisible());
    QVERIFY(!m_import->isImporting());
    control<QPushButton>("B_Preview")->click();
    QVERIFY(previewed.wait(10000));
    // The result label begins with the four counts in the chosen language and names the file
    // previewed.
    const QString shown = control<QLabel>("L_Preview_Result")->text();
    QVERIFY2(shown.startsWith(counts), qPrintable(shown));
    QVERIFY2(shown.contains("calls.txt"), qPrintable(shown));
    // Nothing was sent, nothing written.
    QTest::qWait(200);
    // After the wait, which gives any line sent by mistake time to be stored, the Calls table must
    // match the rows read before the preview.
    QCOMPARE(collector.dir.rows("select * from Calls order by Call_ID"), before);
    QVERIFY(!m_import->isImporting());

    languages.setLanguage("en");
    // The counts are written again in the new language.
    QTRY_VERIFY2(control<QLabel>("L_Preview_Result")->text().startsWith("New calls: 2\n"),
                 qPrintable(control<QLabel>("L_Preview_Result")->text()));
    control<QPushButton>("B_Import")->click();
    QVERIFY(ended.wait(10000));
    // Four calls: the two stored before and the two new ones, with the refused line left out.
    QTRY_COMPARE(collector.callIds().size(), 4);
    const QList<QStringList> after = collector.dir.rows("select * from Calls order by Call_ID");
    QCOMPARE(after[0], before[0]);
    // Call 2 now carries the line's duration of 00:02:10 in its ninth column.
    QCOMPARE(after[1][8], QStringLiteral("00:02:10"));
}

void TestImport::previewStoppedThenCancelled()
{
    // A preview only needs a data directory for its source. The bare server only shows whether
    // anything connects.
    TestDataDir dir;
    TF_DataMod dataMod(DataLocation(ProgramRole::Analyzer, dir.path()));
    dataMod.DataModuleCreate();
    m_import->setPreviewSource(dataMod);
    QTcpServer collector;
    QVERIFY(collector.listen(QHostAddress::LocalHost));
    m_import->setCollectorPort(collector.serverPort());
    writeFile("calls.txt", callLines(1, 3, "\n"));
    // The preview is held at its first progress until the stop was pressed.
    QSemaphore held;
    QSemaphore released;
    // The first progress call blocks until the test releases it. release(100) then leaves enough
    // permits for later calls to pass without waiting.
    m_import->setPreviewProgressHook([&](qint64) {
        held.release();
        released.acquire();
    });
    QSignalSpy previewed(m_import, &TF_Import::previewEnded);

    chooseFiles({"calls.txt"});
    control<QPushButton>("B_Preview")->click();
    QVERIFY(held.tryAcquire(1, 10000));
    // Import is disabled while the preview runs.
    QVERIFY(!control<QPushButton>("B_Import")->isEnabled());
    control<QPushButton>("B_Cancel_Preview")->click();
    released.release(100);
    QVERIFY(previewed.wait(10000));
    QCOMPARE(control<QLabel>("L_Preview_Result")->text(),
             QStringLiteral("Preview stopped: nothing was compared."));
    QVERIFY(m_import->isVisible());

    // Cancel once more drops the choice: the window closes, nothing is sent.
    control<QPushButton>("B_Cancel_Preview")->click();
    // The second Cancel drops the chosen files and hides the window without connecting.
    QTRY_VERIFY(!m_import->isVisible());
    QVERIFY(!m_import->isImporting());
    QTest::qWait(100);
    QVERIFY(!collector.hasPendingConnections());
}

// Creates the test object, whose class is declared only in this file.
std::unique_ptr<QObject> newTestImport()
{
    return std::make_unique<TestImport>();
}

#include "tst_import.moc"
