#include "support/testdatadir.h"

#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>

#include <sys/stat.h>

namespace {

struct Run
{
    int exitCode = -1;
    QString out;
    QString err;
};

// Runs pbxtallyctl, letting this thread's event loop serve a test server meanwhile.
Run pbxtallyctl(const QStringList &arguments)
{
    QProcess process;
    process.start(QStringLiteral(PBXTALLYCTL_PATH), arguments);
    Run run;
    if (!process.waitForStarted())
        return run;
    QDeadlineTimer deadline(30000);
    while (process.state() != QProcess::NotRunning && !deadline.hasExpired()) {
        QCoreApplication::processEvents();
        process.waitForFinished(10);
    }
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = QString::fromLocal8Bit(process.readAllStandardOutput());
    run.err = QString::fromLocal8Bit(process.readAllStandardError());
    return run;
}

// A stand-in for the collector port that keeps every byte it receives.
class Receiver : public QObject
{
public:
    Receiver()
    {
        server.listen(QHostAddress::LocalHost, 0);
        connect(&server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = server.nextPendingConnection()) {
                ++connections;
                connect(socket, &QTcpSocket::readyRead, this,
                        [this, socket] { received += socket->readAll(); });
            }
        });
    }
    QString port() const { return QString::number(server.serverPort()); }

    QTcpServer server;
    QByteArray received;
    int connections = 0;
};

QString writeFile(const QTemporaryDir &dir, const QString &name, const QByteArray &content)
{
    QFile file(dir.filePath(name));
    file.open(QIODevice::WriteOnly);
    file.write(content);
    return file.fileName();
}

} // namespace

class TestCli : public QObject
{
    Q_OBJECT

private slots:
    void initCreatesAndNeverOverwrites();
    void initWithUnknownCountry();
    void importReplaysLines();
    void importSingleFile();
    void importWithoutCollector();
    void importMissingFile();
};

void TestCli::initCreatesAndNeverOverwrites()
{
    QTemporaryDir dir;
    const QString data = dir.filePath(QStringLiteral("new/data"));
    const Run first = pbxtallyctl(
        {QStringLiteral("init"), data, QStringLiteral("--country"), QStringLiteral("fr")});
    QCOMPARE(first.exitCode, 0);
    QVERIFY(first.out.contains(QLatin1String("Local country: France")));
    QVERIFY2(first.out.contains(QLatin1String("Administrator: ADMIN, password: ")),
             qPrintable(first.out));
    for (const char *name : {"/Pbxtally.dat", "/Pbxtally.mdb"}) {
        struct stat status = {};
        QCOMPARE(::stat(qPrintable(data + QLatin1String(name)), &status), 0);
        QCOMPARE(status.st_mode & 0777, mode_t(0660));
    }

    const Run second = pbxtallyctl(
        {QStringLiteral("init"), data, QStringLiteral("--admin-password"), QStringLiteral("x")});
    QCOMPARE(second.exitCode, 1);
    QVERIFY2(
        second.err.contains(QLatin1String("Pbxtally.dat already exists; nothing was changed.")),
        qPrintable(second.err));
}

void TestCli::initWithUnknownCountry()
{
    QTemporaryDir dir;
    const Run run = pbxtallyctl({QStringLiteral("init"), dir.path(), QStringLiteral("--country"),
                                 QStringLiteral("Atlantis")});
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.contains(QLatin1String("Unknown country \"Atlantis\"")), qPrintable(run.err));
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("Pbxtally.dat"))));
}

void TestCli::importReplaysLines()
{
    QTemporaryDir dir;
    const QString lf = writeFile(dir, QStringLiteral("a.log"), "one\ntwo\n\nthree");
    const QString empty = writeFile(dir, QStringLiteral("empty.txt"), QByteArray());
    const QString stop = writeFile(dir, QStringLiteral("c.log"),
                                   "x\r\ny\rz\r\n\x1a"
                                   "after\r\n");
    Receiver receiver;
    const Run run = pbxtallyctl({QStringLiteral("import"), QStringLiteral("--host"),
                                 QStringLiteral("127.0.0.1"), QStringLiteral("--port"),
                                 receiver.port(), lf, empty, stop});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.out,
             QStringLiteral("Importing 3 files ...\n"
                            "4 lines imported from a.log.\n"
                            "0 lines imported from empty.txt.\n"
                            "2 lines imported from c.log.\n"
                            "Importation of 3 files finished.\n"));
    QTRY_COMPARE(receiver.received, QByteArray("one\r\ntwo\r\n\r\nthree\r\nx\r\nyz\r\n"));
    QCOMPARE(receiver.connections, 1);
}

void TestCli::importSingleFile()
{
    QTemporaryDir dir;
    const QString file = writeFile(dir, QStringLiteral("one.log"), "a\n");
    Receiver receiver;
    const Run run
        = pbxtallyctl({QStringLiteral("import"), QStringLiteral("--port"), receiver.port(), file});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.out,
             QStringLiteral("Importing 1 file ...\n1 lines imported from one.log.\n"
                            "Importation of 1 file finished.\n"));
}

void TestCli::importWithoutCollector()
{
    QTemporaryDir dir;
    const QString file = writeFile(dir, QStringLiteral("one.log"), "a\n");
    const Run run = pbxtallyctl(
        {QStringLiteral("import"), QStringLiteral("--port"), QString::number(freeTcpPort()), file});
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.contains(QLatin1String("Cannot connect to localhost port")),
             qPrintable(run.err));
    QVERIFY2(run.err.contains(QLatin1String("refused")), qPrintable(run.err));
}

void TestCli::importMissingFile()
{
    QTemporaryDir dir;
    const QString good = writeFile(dir, QStringLiteral("good.log"), "a\nb\n");
    Receiver receiver;
    const Run run = pbxtallyctl({QStringLiteral("import"), QStringLiteral("--port"),
                                 receiver.port(), good, dir.filePath(QStringLiteral("gone.log"))});
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.contains(QLatin1String("Cannot open")), qPrintable(run.err));
    // What was sent before the failure stays sent.
    QTRY_COMPARE(receiver.received, QByteArray("a\r\nb\r\n"));
}

QTEST_GUILESS_MAIN(TestCli)
#include "tst_cli.moc"
