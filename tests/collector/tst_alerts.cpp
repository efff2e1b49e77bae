/*
 * Tests the collector's mail alerts end to end. It covers which rules match a call record, the
 * messages built for them, and delivery through a local SMTP sink, a TLS server, and refusing,
 * silent or over-talkative servers. Most tests run a Collector service inside this process and add
 * Alerts rows and mail parameters to its data directory. They then send record lines and commands
 * such as HX-TEST and HX-PARAMS over the service port and poll what the server received. Other
 * tests run the collector program, to check that its queue survives a stop or a kill, its file
 * modes, its unit file install and uninstall, and its readiness and pause signals.
 */
#include "collector/alertmatching.h"
#include "collector/serviceinstaller.h"
#include "collectorfixture.h"
#include "shared/database.h"

#include <QHostInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTcpServer>
#include <QtTest>

#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

const QString mailFrom = QStringLiteral("Pbxtally <pbx@example.com>");

// An unanswered incoming call from 0612345678 to extension 201.
QByteArray missedLine(const QByteArray &id)
{
    // A zero duration is what makes the call count as missed in the rule tests.
    return incomingLine(id, "2009/03/14 10:22:05", "00:00:00");
}

// Returns the rule's row id, which tests use later to read that rule's Latest_Date.
qint64 addRule(const TestDataDir &dir, const QString &phone, const QString &mail,
               bool onlyMissed = false)
{
    const QSqlQuery query = execStatement(
        dir.callLog(),
        QStringLiteral("insert into Alerts (Phone, E_Mail, Only_Missed) values (?, ?, ?)"),
        {phone, mail, onlyMissed});
    return query.lastInsertId().toLongLong();
}

// Writes the four mail parameters into the collector's data directory. The tests count on them
// taking effect from the next line or command the collector receives.
void useMailServer(Collector &collector, const QString &server, quint16 port,
                   const QString &mailTo = QStringLiteral("admin@example.com"))
{
    collector.dir.setParams({{QStringLiteral("Mail_Server"), server},
                             {QStringLiteral("Mail_Port"), QString::number(port)},
                             {QStringLiteral("Mail_From"), mailFrom},
                             {QStringLiteral("Mail_To"), mailTo}});
}

// Turns CRLF into LF and drops empty lines, so the comparison ignores line endings and blank
// lines.
QStringList bodyLines(const QVariantMap &message)
{
    QString body = message.value(QStringLiteral("body")).toString();
    body.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return body.split(u'\n', Qt::SkipEmptyParts);
}

// The expected alert body, line by line; only the second line, the call fields and the duration
// differ between rules. The sender appears HTML-escaped, e.g. "<" as "&lt;".
QStringList alertBody(const QString &secondLine, const QString &id, const QString &direction,
                      const QString &caller, const QString &dialed, const QString &pickUp,
                      const QString &duration = QStringLiteral("00:00:00"))
{
    return {"<font face=\"Arial, Helvetica\" color=\"#777777\">",
            secondLine,
            "<br>",
            "Call ID: <b>" + id + "</b><br>",
            "Date - Time: <b>2009/03/14 10:22:05</b><br>",
            "Rings: <b>4 seconds</b><br>",
            "Direction: <b>" + direction + "</b><br>",
            "Caller: <b>" + caller + "</b><br>",
            "Dialed: <b>" + dialed + "</b><br>",
            "Pick Up: <b>" + pickUp + "</b><br>",
            "Duration: <b>" + duration + "</b><br>",
            "<br>",
            "----------<br>",
            "E-Mail alert sent by Holvex Call Ringledger<br>",
            "E-Mail: " + mailFrom.toHtmlEscaped() + "<br>",
            "</font>"};
}

// The subjects of the messages in the spool, in the order they are sent.
QStringList spooledSubjects(const TestDataDir &dir)
{
    // Files sorted by name give the order of sending. A file that cannot be opened is skipped and
    // adds no subject.
    const QDir spool(dir.file(QStringLiteral("Pbxtally.spool.d")));
    QStringList subjects;
    for (const QString &name :
         spool.entryList({QStringLiteral("*.mail")}, QDir::Files, QDir::Name)) {
        QFile file(spool.filePath(name));
        if (file.open(QIODevice::ReadOnly))
            subjects.append(QJsonDocument::fromJson(file.readAll())["subject"].toString());
    }
    return subjects;
}

// The permission bits of a file, setgid included.
uint mode(const QString &path)
{
    // Returns 0 when stat fails. The mask 07777 keeps the setuid, setgid and sticky bits with the
    // permissions, e.g. 02770 for a group directory with setgid.
    struct stat status = {};
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_mode & 07777 : 0;
}

QString latestDate(const TestDataDir &dir, qint64 id)
{
    // ifnull turns an unset date into an empty string, and a missing row gives "(no row)", so the
    // two cases stay apart.
    const Rows rows = dir.rows(
        QStringLiteral("select ifnull(Latest_Date, '') from Alerts where ID = %1").arg(id));
    return rows.isEmpty() ? QStringLiteral("(no row)") : rows.constFirst().constFirst();
}

} // namespace

class TestAlerts : public QObject
{
    Q_OBJECT

private slots:
    void ruleFires_data();
    void ruleFires();
    void twoRulesFireOnOneLine();
    void internalCallWithAccentsAndMarkup();
    void refusedRecipientThenNextMessage();
    void alertThroughStartTlsAndLogin();
    void testMessage();
    void deadAndSilentServersKeepTheQueue();
    void spoolKeepsMessagesAcrossAStop();
    void spoolKeepsMessagesAcrossAKill();
    void reloadEndsAHungExchange();
    void overLongServerReplies_data();
    void overLongServerReplies();
    void programFilesAreForItsGroupOnly();
    void noMailServerStillMarksTheRule();
    void ruleWhoseRowIsGoneStillSends();
    void installAndUninstall();
    void unitPaths_data();
    void unitPaths();
    void installCreatesMissingDatabases();
    void programReportsReadinessAndPause();
};

void TestAlerts::ruleFires_data()
{
    QTest::addColumn<QString>("phone");
    QTest::addColumn<bool>("onlyMissed");
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<bool>("fires");

    const QByteArray answered = incomingLine("1");
    const QByteArray missed = missedLine("1");
    // Incoming, zero duration, with field 8 set to 1 as well.
    const QByteArray missedInternal = recordLine({{0, "2009/03/14 10:22:05"},
                                                  {1, "00:00:00"},
                                                  {2, "4"},
                                                  {3, "205"},
                                                  {4, "I"},
                                                  {5, "201"},
                                                  {6, "201"},
                                                  {8, "1"},
                                                  {9, "1"},
                                                  {12, "S"}});
    // Marked O but with field 8 set to 1: from extension 205, with 201 in field 5 and 0201 as the
    // dialed number in field 6.
    const QByteArray internalFrom205 = recordLine({{0, "2009/03/14 10:22:05"},
                                                   {1, "00:01:00"},
                                                   {2, "4"},
                                                   {3, "205"},
                                                   {4, "O"},
                                                   {5, "201"},
                                                   {6, "0201"},
                                                   {8, "1"},
                                                   {9, "1"},
                                                   {12, "S"},
                                                   {14, "R"}});
    const QByteArray outgoing = outgoingLine("1", "201");
    // An outgoing call of zero duration with field 8 at 0.
    const QByteArray missedOutgoing = recordLine({{0, "2009/03/14 10:22:05"},
                                                  {1, "00:00:00"},
                                                  {2, "0"},
                                                  {3, "205"},
                                                  {4, "O"},
                                                  {6, "201"},
                                                  {8, "0"},
                                                  {9, "1"},
                                                  {12, "S"}});

    // The rows pin the rules down. The Missed call rule fires only for a zero-duration incoming
    // call. A phone rule matches the calling number or the dialed number exactly as received, so
    // case and a trailing blank count. Only_Missed also requires zero duration. An O line fires
    // only when field 8 is 1.
    QTest::newRow("missed-call rule, unanswered incoming")
        << "Missed call" << false << missed << true;
    QTest::newRow("missed-call rule, internal flag too")
        << "Missed call" << false << missedInternal << true;
    QTest::newRow("missed-call rule, answered") << "Missed call" << false << answered << false;
    QTest::newRow("missed-call rule, unanswered outgoing")
        << "Missed call" << false << missedOutgoing << false;
    QTest::newRow("phone rule, dialed number, answered") << "201" << false << answered << true;
    QTest::newRow("phone rule, calling number") << "0612345678" << false << answered << true;
    QTest::newRow("only missed, answered") << "201" << true << answered << false;
    QTest::newRow("only missed, unanswered") << "201" << true << missed << true;
    QTest::newRow("internal call from the number, marked O")
        << "205" << false << internalFrom205 << true;
    QTest::newRow("dialed number as received") << "0201" << false << internalFrom205 << true;
    QTest::newRow("not the stripped number") << "201" << false << internalFrom205 << false;
    QTest::newRow("outgoing external never") << "201" << false << outgoing << false;
    QTest::newRow("outgoing external, caller") << "205" << false << outgoing << false;
    QTest::newRow("blank at the end of the rule") << "201 " << false << answered << false;
    QTest::newRow("letter case counts") << "Missed Call" << false << missed << false;
}

void TestAlerts::ruleFires()
{
    QFETCH(QString, phone);
    QFETCH(bool, onlyMissed);
    QFETCH(QByteArray, line);
    QFETCH(bool, fires);
    // Calls the matcher directly on a parsed record; no service, database or mail is involved.
    QCOMPARE(alertFires(AlertRule {1, phone, QStringLiteral("x@example.com"), onlyMissed},
                        CallRecordFields(line)),
             fires);
}

void TestAlerts::twoRulesFireOnOneLine()
{
    SmtpSink sink;
    qint64 missedRule = 0;
    qint64 phoneRule = 0;
    // Rules in the table when the service starts are loaded with it.
    Collector collector([&](TestDataDir &dir) {
        // Rules inserted in prepare exist before the service starts.
        missedRule
            = addRule(dir, QStringLiteral("Missed call"), QStringLiteral("desk@example.com"));
        phoneRule = addRule(dir, QStringLiteral("201"), QStringLiteral("Boss <boss@example.com>"));
        addRule(dir, QStringLiteral("999"), QStringLiteral("never@example.com"));
        dir.setParams({{QStringLiteral("Mail_Server"), QStringLiteral("127.0.0.1")},
                       {QStringLiteral("Mail_Port"), QString::number(sink.port())},
                       {QStringLiteral("Mail_From"), mailFrom}});
    });
    // One missed line matches two of the three rules and yields one message each; the 999 rule
    // matches nothing.
    collector.send(missedLine("17") + "\r\n");
    QTRY_COMPARE(sink.messages().size(), 2);

    const QList<QVariantMap> messages = sink.messages();
    // The Missed call rule was inserted first, and its message comes first.
    const QVariantMap desk = messages[0];
    QCOMPARE(desk[QStringLiteral("subject")].toString(),
             QStringLiteral("Missed incoming call from 0612345678 to 201"));
    QCOMPARE(bodyLines(desk),
             alertBody("An alert has been reached for a <b>missed incoming call</b><br>", "17",
                       "Incoming", "0612345678", "201", "Reception (201)"));
    QCOMPARE(desk[QStringLiteral("mail_from")].toString(), QStringLiteral("pbx@example.com"));
    QCOMPARE(desk[QStringLiteral("rcpt_tos")].toStringList(),
             QStringList {QStringLiteral("desk@example.com")});
    // The HELO name is the local host name with blanks turned into underscores.
    QString host = QHostInfo::localHostName();
    QCOMPARE(desk[QStringLiteral("helo")].toString(), host.replace(u' ', u'_'));
    const QVariantMap headers = desk[QStringLiteral("headers")].toMap();
    QCOMPARE(headers[QStringLiteral("From")].toString(), mailFrom);
    QCOMPARE(headers[QStringLiteral("Sender")].toString(), mailFrom);
    QCOMPARE(headers[QStringLiteral("To")].toString(), QStringLiteral("desk@example.com"));
    QCOMPARE(headers[QStringLiteral("Mime-Version")].toString(), QStringLiteral("1.0"));
    QCOMPARE(headers[QStringLiteral("Content-Type")].toString(),
             QStringLiteral("text/html; charset=\"iso-8859-1\""));
    for (const char *header : {"Date", "Message-ID", "X-Mailer"})
        QVERIFY2(!headers[QLatin1String(header)].toString().isEmpty(), header);

    // The boss rule's address carries a display name, yet only the bare address becomes the SMTP
    // recipient.
    const QVariantMap boss = messages[1];
    QCOMPARE(boss[QStringLiteral("subject")].toString(),
             QStringLiteral("Missed incoming call: 0612345678 tried to reach you"));
    QCOMPARE(bodyLines(boss),
             alertBody("An alert has been reached for the following phone number: <b>201</b><br>",
                       "17", "Incoming", "0612345678", "201", "Reception (201)"));
    QCOMPARE(boss[QStringLiteral("rcpt_tos")].toStringList(),
             QStringList {QStringLiteral("boss@example.com")});

    // Both matched rules get a Latest_Date stamp of the form "yyyy-MM-dd hh:mm:ss".
    const QRegularExpression stamp(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d$"));
    QVERIFY(stamp.match(latestDate(collector.dir, missedRule)).hasMatch());
    QVERIFY(stamp.match(latestDate(collector.dir, phoneRule)).hasMatch());
}

void TestAlerts::internalCallWithAccentsAndMarkup()
{
    SmtpSink sink;
    Collector collector;
    useMailServer(collector, QStringLiteral("127.0.0.1"), sink.port());
    addRule(collector.dir, QStringLiteral("205"), QStringLiteral("it@example.com"));
    // The call identifier is empty: nothing is stored, the rules are still tested.
    const QByteArray line = recordLine({{0, "2009/03/14 10:22:05"},
                                        {1, "00:01:00"},
                                        {2, "4"},
                                        {3, "205"},
                                        {4, "O"},
                                        {5, "201"},
                                        {6, "0201"},
                                        {8, "1"},
                                        {12, "J\xe9r\xf4me <i>&"},
                                        {14, "Reception"}});
    collector.send("QF-ETPCI\r\n" + line + "\r\n");
    QTRY_COMPARE(sink.messages().size(), 1);
    const QVariantMap message = sink.messages().constFirst();
    // The name with accented characters and markup goes raw into the subject and HTML-escaped into
    // the body. The dialed number stays 0201, as received.
    QCOMPARE(
        message[QStringLiteral("subject")].toString(),
        QStringLiteral("Missed internal call: J\u00e9r\u00f4me <i>& (205) tried to reach you"));
    QCOMPARE(bodyLines(message),
             alertBody("An alert has been reached for the following phone number: <b>205</b><br>",
                       "", "Internal", "J\u00e9r\u00f4me &lt;i&gt;&amp; (205)", "0201",
                       "Reception (201)", "00:01:00"));
    // No call identifier means no row in Calls, even though the rule fired.
    QCOMPARE(collector.calls(), 0);
}

void TestAlerts::refusedRecipientThenNextMessage()
{
    SmtpSink sink;
    Collector collector;
    useMailServer(collector, QStringLiteral("127.0.0.1"), sink.port());
    addRule(collector.dir, QStringLiteral("Missed call"), QStringLiteral("refuse@example.com"));
    addRule(collector.dir, QStringLiteral("Missed call"), QStringLiteral("ok@example.com"));
    // The warning must be logged: QTest::ignoreMessage fails the test if it never appears.
    QTest::ignoreMessage(
        QtWarningMsg,
        QRegularExpression(QStringLiteral("to refuse@example.com dropped: the server refused it: "
                                          "RCPT TO refused: 550")));
    collector.send("QF-ETPCI\r\n" + missedLine("1") + "\r\nHX-TEST\r\n" + incomingLine("2")
                   + "\r\n");
    QTRY_COMPARE(sink.messages().size(), 2);
    QCOMPARE(sink.messages()[0][QStringLiteral("rcpt_tos")].toStringList(),
             QStringList {QStringLiteral("ok@example.com")});
    QCOMPARE(sink.messages()[1][QStringLiteral("subject")].toString(),
             QStringLiteral("Holvex - Call Ringledger TEST e-mail"));
    QTRY_COMPARE(collector.calls(), 2);
}

void TestAlerts::alertThroughStartTlsAndLogin()
{
    const TestCertificate certificate;
    QVERIFY(certificate.isValid());
    TestSmtpServer server(QStringLiteral("starttls"), &certificate);
    QVERIFY(server.isListening());
    Collector collector;
    addRule(collector.dir, QStringLiteral("Missed call"), QStringLiteral("desk@example.com"));
    // The collector takes the secure mail columns of the parameters.
    useMailServer(collector.dir, server.port(),
                  {{QStringLiteral("Mail_Security"), QStringLiteral("starttls")},
                   {QStringLiteral("Mail_User"), QString::fromLatin1(TestSmtpServer::user)},
                   {QStringLiteral("Mail_Password"), QString::fromLatin1(TestSmtpServer::password)},
                   {QStringLiteral("Mail_Accept_Self_Signed"), 1}});
    collector.send("QF-ETPCI\r\n" + missedLine("1") + "\r\n");
    QTRY_COMPARE_WITH_TIMEOUT(server.messages().size(), 1, 10000);
    const QVariantMap message = server.messages().constFirst();
    // The server reports that the exchange was upgraded to TLS and names the login it accepted.
    QVERIFY(message[QStringLiteral("tls")].toBool());
    QCOMPARE(message[QStringLiteral("login")].toString(), QStringLiteral("alerts"));
    QCOMPARE(message[QStringLiteral("rcpt_tos")].toStringList(),
             QStringList {QStringLiteral("desk@example.com")});
}

void TestAlerts::testMessage()
{
    SmtpSink sink;
    Collector collector;
    // An empty Mail_To leaves the first test message with no recipient, so it is dropped with a
    // warning.
    useMailServer(collector, QStringLiteral("127.0.0.1"), sink.port(), QString());
    QTest::ignoreMessage(
        QtWarningMsg, QRegularExpression(QStringLiteral("dropped: the message has no recipient")));
    collector.send("HX-TEST\r\n");
    // Gives the first command time to be handled before the parameters change under it.
    QTest::qWait(300);
    // A new mail server and recipient count from the next command on.
    useMailServer(collector, QStringLiteral("localhost"), sink.port(),
                  QStringLiteral("admin@example.com"));
    collector.send("HX-TEST\r\n");
    QTRY_COMPARE(sink.messages().size(), 1);
    const QVariantMap message = sink.messages().constFirst();
    QCOMPARE(message[QStringLiteral("rcpt_tos")].toStringList(),
             QStringList {QStringLiteral("admin@example.com")});
    QCOMPARE(message[QStringLiteral("subject")].toString(),
             QStringLiteral("Holvex - Call Ringledger TEST e-mail"));
    // The test message has a fixed body with the escaped sender.
    QCOMPARE(bodyLines(message),
             (QStringList {"<font face=\"Arial, Helvetica\" color=\"#777777\">",
                           "This is a test Mail<br>", "<br>", "----------<br>",
                           "Test e-mail sent by Holvex Call Ringledger<br>",
                           "E-Mail: Pbxtally &lt;pbx@example.com&gt;<br>", "</font>"}));
}

void TestAlerts::deadAndSilentServersKeepTheQueue()
{
    // Set only while the Collector is built, so the collector must read it then. It shortens the
    // wait for a silent server to 0.3 s, as the expected warning shows.
    qputenv("PBXTALLY_SMTP_TIME_LIMIT_MS", "300");
    Collector collector;
    qunsetenv("PBXTALLY_SMTP_TIME_LIMIT_MS");
    SmtpSink sink;
    QTcpServer silent; // accepts and never says a word
    QVERIFY(silent.listen(QHostAddress::LocalHost, 0));
    addRule(collector.dir, QStringLiteral("Missed call"), QStringLiteral("desk@example.com"));

    // A refused connection, then a server that never answers: the messages
    // wait, and only the first one is tried.
    QTest::ignoreMessage(
        QtWarningMsg,
        QRegularExpression(QStringLiteral("to desk@example.com not sent: .*refused.*; "
                                          "1 messages wait 5 s")));
    // A free port with no listener, so the connection is refused.
    useMailServer(collector, QStringLiteral("127.0.0.1"), freeTcpPort());
    collector.send("QF-ETPCI\r\n" + missedLine("1") + "\r\n");
    QTest::qWait(300);
    // After the silent server times out, three messages wait; each attempt tries only the first
    // one.
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(QStringLiteral("not sent: no answer within 0.3 s at "
                                                           "greeting; 3 messages wait 5 s")));
    useMailServer(collector, QStringLiteral("127.0.0.1"), silent.serverPort());
    collector.send("HX-PARAMS\r\n" + missedLine("2") + "\r\n" + missedLine("3") + "\r\n");
    // 700 ms covers the 0.3 s limit of the silent exchange; the sink is not configured yet, so it
    // must have nothing.
    QTest::qWait(700);
    QCOMPARE(sink.messages().size(), 0);

    // The working server gets the whole queue at once, in order, each message once.
    useMailServer(collector, QStringLiteral("127.0.0.1"), sink.port());
    // HX-PARAMS makes the collector take the new server and send the queue without any new call.
    collector.send("HX-PARAMS\r\n");
    QTRY_COMPARE_WITH_TIMEOUT(sink.messages().size(), 3, 3000);
    // The extra wait checks that no message comes a second time.
    QTest::qWait(300);
    QCOMPARE(sink.messages().size(), 3);
    for (int i = 0; i < 3; ++i)
        QCOMPARE(bodyLines(sink.messages()[i]).at(3),
                 QStringLiteral("Call ID: <b>%1</b><br>").arg(i + 1));
}

void TestAlerts::spoolKeepsMessagesAcrossAStop()
{
    SmtpSink sink;
    // The first attempt may come as soon as the service starts.
    QTest::ignoreMessage(
        QtWarningMsg,
        QRegularExpression(QStringLiteral("^Mail \"Old\" to old@example.com dropped: not sent "
                                          "within 24 hours$")));
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(QStringLiteral("Mail \"Recent\" .* not sent: ")));
    // The spool file of an earlier version: a message left more than a day
    // ago, and a recent one.
    Collector collector([&](TestDataDir &dir) {
        QFile file(dir.file(QStringLiteral("Pbxtally.spool")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        const QDateTime now = QDateTime::currentDateTimeUtc();
        // Old was queued 25 hours ago, past the 24-hour limit, so it is dropped. Recent, from one
        // hour ago, stays in the queue.
        file.write(
            QJsonDocument(
                QJsonArray {QJsonObject {{"queued", now.addSecs(-25 * 3600).toString(Qt::ISODate)},
                                         {"recipient", "old@example.com"},
                                         {"subject", "Old"},
                                         {"body", QJsonArray {"x<br>"}}},
                            QJsonObject {{"queued", now.addSecs(-3600).toString(Qt::ISODate)},
                                         {"recipient", "recent@example.com"},
                                         {"subject", "Recent"},
                                         {"body", QJsonArray {"y<br>"}}}})
                .toJson());
        // A mail server that refuses: the messages wait.
        addRule(dir, QStringLiteral("Missed call"), QStringLiteral("desk@example.com"));
        // A free port with no listener: every attempt is refused and the messages wait.
        dir.setParams({{QStringLiteral("Mail_Server"), QStringLiteral("127.0.0.1")},
                       {QStringLiteral("Mail_Port"), QString::number(freeTcpPort())},
                       {QStringLiteral("Mail_From"), mailFrom}});
    });
    // The former file is read once: its messages move into the spool.
    QVERIFY(!QFile::exists(collector.dir.file(QStringLiteral("Pbxtally.spool"))));
    const QString alert = QStringLiteral("Missed incoming call from 0612345678 to 201");
    collector.send(missedLine("1") + "\r\n");
    // Recent was queued first and is sent before the new alert.
    QTRY_COMPARE(spooledSubjects(collector.dir), (QStringList {"Recent", alert}));
    // Stopping the service leaves the spooled files as they were.
    collector.service->ServiceStop();
    QCOMPARE(spooledSubjects(collector.dir), (QStringList {"Recent", alert}));

    // The next start sends what the spool kept, in order, and removes it.
    const auto restart = [&collector] {
        collector.service = std::make_unique<TPbxtally>(
            DataLocation(ProgramRole::Collector, collector.dir.path()));
        collector.service->open();
        collector.service->ServiceStart();
    };
    // With the sink now set as mail server, a fresh service on the same directory sends the kept
    // messages.
    useMailServer(collector, QStringLiteral("127.0.0.1"), sink.port());
    restart();
    QTRY_COMPARE(sink.messages().size(), 2);
    QCOMPARE(sink.messages()[0][QStringLiteral("subject")].toString(), QStringLiteral("Recent"));
    QCOMPARE(sink.messages()[1][QStringLiteral("subject")].toString(), alert);
    // Sent messages are removed from the spool.
    QTRY_COMPARE(spooledSubjects(collector.dir), QStringList());
    collector.service->ServiceStop();

    // A later start sends none of them again.
    restart();
    // A third start finds the spool empty; the sink still holds only two messages.
    QTest::qWait(500);
    QCOMPARE(sink.messages().size(), 2);
}

void TestAlerts::spoolKeepsMessagesAcrossAKill()
{
    TestDataDir dir;
    const QStringList arguments {QStringLiteral("--data-dir"), dir.path()};
    const quint16 port = freeTcpPort();
    addRule(dir, QStringLiteral("Missed call"), QStringLiteral("desk@example.com"));
    // A mail server that refuses: the alerts wait in the queue.
    dir.setParams({{QStringLiteral("Mail_Server"), QStringLiteral("127.0.0.1")},
                   {QStringLiteral("Mail_Port"), QString::number(freeTcpPort())},
                   {QStringLiteral("Mail_From"), mailFrom},
                   {QStringLiteral("Service_Port"), QString::number(port)}});
    {
        CollectorProcess collector(arguments);
        QVERIFY(collector.waitUntilListening());
        QTcpSocket sender;
        sender.connectToHost(QHostAddress::LocalHost, port);
        QVERIFY(sender.waitForConnected(5000));
        sender.write(missedLine("1") + "\r\n" + missedLine("2") + "\r\n" + missedLine("3")
                     + "\r\n");
        // All three alerts are on disk before SIGKILL. The killed program runs no exit code, so
        // only what it had already written survives.
        QTRY_COMPARE(spooledSubjects(dir).size(), 3);
        ::kill(collector.process.processId(), SIGKILL);
        collector.finish();
    }

    // Started again with a working server: every queued alert goes out once.
    SmtpSink sink;
    // Only the port changes; the server and sender stay as set above.
    dir.setParams({{QStringLiteral("Mail_Port"), QString::number(sink.port())}});
    // The first start sends and empties the spool, and the second must send nothing. Each ends
    // with SIGTERM and must exit with code 0.
    for (int start = 0; start < 2; ++start) {
        CollectorProcess collector(arguments);
        QVERIFY(collector.waitUntilListening());
        if (start == 0) {
            QTRY_COMPARE(sink.messages().size(), 3);
            QTRY_COMPARE(spooledSubjects(dir), QStringList());
        } else {
            QTest::qWait(500);
        }
        QCOMPARE(sink.messages().size(), 3);
        for (int i = 0; i < 3; ++i)
            QCOMPARE(bodyLines(sink.messages()[i]).at(3),
                     QStringLiteral("Call ID: <b>%1</b><br>").arg(i + 1));
        ::kill(collector.process.processId(), SIGTERM);
        collector.finish();
        QCOMPARE(collector.process.exitCode(), 0);
    }
}

void TestAlerts::reloadEndsAHungExchange()
{
    // A server that accepts and never says a word, within the time limit of 60 s.
    const quint16 port = freeTcpPort();
    QTcpServer hung;
    QVERIFY(hung.listen(QHostAddress::LocalHost, port));
    Collector collector;
    addRule(collector.dir, QStringLiteral("Missed call"), QStringLiteral("desk@example.com"));
    useMailServer(collector, QStringLiteral("127.0.0.1"), port);
    collector.send("QF-ETPCI\r\n" + missedLine("1") + "\r\n");
    // The collector has connected and is waiting for a greeting that never comes.
    QTRY_VERIFY(hung.hasPendingConnections());
    // The exchange stays open, unanswered, while the server is mended at the
    // same address; the settings do not change.
    QTcpSocket *const unanswered = hung.nextPendingConnection();
    // Closing the listener keeps the accepted connection open, and the sink can take over the same
    // port.
    hung.close();
    SmtpSink sink(port);
    // HX-PARAMS with unchanged settings must still end the hung exchange and retry, long before
    // its 60 s limit.
    collector.send("HX-PARAMS\r\n");
    QTRY_COMPARE_WITH_TIMEOUT(sink.messages().size(), 1, 5000);
    // The collector, not the server, ended the unanswered exchange.
    QTRY_COMPARE(unanswered->state(), QAbstractSocket::UnconnectedState);
}

void TestAlerts::overLongServerReplies_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QString>("failure");
    // One megabyte with no line end, well over the 4096-byte line limit.
    QTest::newRow("a line without end")
        << "220 " + QByteArray(1024 * 1024, 'x')
        << "a reply line of the server at greeting is longer than 4096 bytes";
    // Each line is 106 bytes ("220-", 100 bytes, CRLF). The loop stops at the first size above
    // 131072, after 1237 lines or 131122 bytes, about twice the 65536-byte reply limit.
    QByteArray continued;
    while (continued.size() <= 128 * 1024)
        continued += "220-" + QByteArray(100, 'y') + "\r\n";
    QTest::newRow("a reply of endless lines")
        << continued << "the server's reply at greeting is longer than 65536 bytes";
}

void TestAlerts::overLongServerReplies()
{
    QFETCH(QByteArray, reply);
    QFETCH(QString, failure);
    QTcpServer talker; // greets with the reply and keeps the connection open
    QVERIFY(talker.listen(QHostAddress::LocalHost, 0));
    // Writes the reply to each new connection and never closes it, so only the collector's own
    // limits end the exchange.
    connect(&talker, &QTcpServer::newConnection, &talker,
            [&] { talker.nextPendingConnection()->write(reply); });
    Collector collector;
    addRule(collector.dir, QStringLiteral("Missed call"), QStringLiteral("desk@example.com"));
    useMailServer(collector, QStringLiteral("127.0.0.1"), talker.serverPort());

    // The exchange fails at once, as with a server that does not answer.
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(QStringLiteral("to desk@example.com not sent: %1; 1 "
                                                           "messages wait 5 s$")
                                                .arg(QRegularExpression::escape(failure))));
    collector.send("QF-ETPCI\r\n" + missedLine("1") + "\r\n");
    // One second for the failure to be logged and the message to go back in the queue.
    QTest::qWait(1000);
    // The message waited for a working server.
    SmtpSink sink;
    useMailServer(collector, QStringLiteral("127.0.0.1"), sink.port());
    collector.send("HX-PARAMS\r\n");
    QTRY_COMPARE(sink.messages().size(), 1);
}

void TestAlerts::programFilesAreForItsGroupOnly()
{
    TestDataDir dir;
    const quint16 port = freeTcpPort();
    addRule(dir, QStringLiteral("Missed call"), QStringLiteral("desk@example.com"));
    dir.setParams({{QStringLiteral("Mail_Server"), QStringLiteral("127.0.0.1")},
                   {QStringLiteral("Mail_Port"), QString::number(freeTcpPort())},
                   {QStringLiteral("Service_Port"), QString::number(port)}});
    // Started with a umask that would let everybody read and write.
    CollectorProcess collector({QStringLiteral("--data-dir"), dir.path()},
                               QProcessEnvironment::systemEnvironment(), [] { ::umask(0); });
    QVERIFY(collector.waitUntilListening());
    QTcpSocket sender;
    sender.connectToHost(QHostAddress::LocalHost, port);
    QVERIFY(sender.waitForConnected(5000));
    // A missed call queues an alert, and a three-field line is rejected; so, under umask 0, the
    // rejected file and a spool file are both created.
    sender.write(missedLine("1") + "\r\n" + "2009/03/14 10:22:05,00:01:10,4\r\n");
    QTRY_VERIFY(QFile::exists(dir.file(QStringLiteral("Pbxtally.rejected"))));
    QTRY_COMPARE(spooledSubjects(dir).size(), 1);
    ::kill(collector.process.processId(), SIGTERM);
    collector.finish();

    const QDir spool(dir.file(QStringLiteral("Pbxtally.spool.d")));
    const QStringList spooled = spool.entryList(QDir::Files);
    QCOMPARE(spooled.size(), 1);
    // Files are 0660 and the spool directory 0770 despite umask 0, so the program sets these modes
    // itself.
    QCOMPARE(mode(dir.file(QStringLiteral("Pbxtally.rejected"))), 0660u);
    QCOMPARE(mode(dir.file(QStringLiteral("Pbxtally.txt"))), 0660u);
    QCOMPARE(mode(spool.path()), 0770u);
    QCOMPARE(mode(spool.filePath(spooled.constFirst())), 0660u);
}

void TestAlerts::noMailServerStillMarksTheRule()
{
    SmtpSink sink;
    Collector collector;
    // An empty Mail_Server.
    useMailServer(collector, QString(), sink.port());
    const qint64 rule
        = addRule(collector.dir, QStringLiteral("Missed call"), QStringLiteral("desk@example.com"));
    // With no server set, neither the alert nor the test mail goes anywhere, yet the call is
    // stored and the rule's Latest_Date is set.
    collector.send("QF-ETPCI\r\n" + missedLine("1") + "\r\nHX-TEST\r\n");
    QTRY_COMPARE(collector.calls(), 1);
    QVERIFY(!latestDate(collector.dir, rule).isEmpty());
    // Mail goes again once a server is set: only that test message arrives.
    useMailServer(collector, QStringLiteral("127.0.0.1"), sink.port());
    collector.send("HX-TEST\r\n");
    QTRY_COMPARE(sink.messages().size(), 1);
    // Nothing from before the server was set arrives late.
    QTest::qWait(200);
    QCOMPARE(sink.messages().size(), 1);
    QCOMPARE(sink.messages()[0][QStringLiteral("subject")].toString(),
             QStringLiteral("Holvex - Call Ringledger TEST e-mail"));
}

void TestAlerts::ruleWhoseRowIsGoneStillSends()
{
    SmtpSink sink;
    Collector collector;
    useMailServer(collector, QStringLiteral("127.0.0.1"), sink.port());
    const qint64 rule
        = addRule(collector.dir, QStringLiteral("Missed call"), QStringLiteral("desk@example.com"));
    // The first command and the wait come before the delete, so the rule is already with the
    // collector when its row goes. The alert is still sent, and no row is recreated to hold its
    // date.
    collector.send("QF-ETPCI\r\n");
    QTest::qWait(200);
    execStatement(collector.dir.callLog(), QStringLiteral("delete from Alerts"));
    collector.send(missedLine("1") + "\r\n");
    QTRY_COMPARE(sink.messages().size(), 1);
    QCOMPARE(latestDate(collector.dir, rule), QStringLiteral("(no row)"));
    QCOMPARE(collector.dir.count(QStringLiteral("Alerts")), 0);
}

void TestAlerts::installAndUninstall()
{
    TestDataDir dir;
    QTemporaryDir units;
    const QStringList where {QStringLiteral("--data-dir"), dir.path(), QStringLiteral("--unit-dir"),
                             units.path()};
    {
        // With /silent the install prints nothing at all.
        CollectorProcess install(QStringList {QStringLiteral("/install"), QStringLiteral("/silent")}
                                 + where);
        const QString output = install.finish();
        QCOMPARE(install.process.exitCode(), 0);
        QCOMPARE(output, QString());
    }
    QFile unit(units.filePath(QStringLiteral("Pbxtally.service")));
    QVERIFY(unit.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(unit.readAll());
    // Each line must appear whole, followed by a newline.
    for (const QString &line :
         {QStringLiteral("Description=Holvex Calls Ringledger"),
          QStringLiteral("X-Pbxtally-Description=Holvex Ringledger for phone systems"),
          QStringLiteral("ExecStart=%1 --data-dir %2")
              .arg(QFileInfo(QStringLiteral(PBXTALLY_SRV_PATH)).absoluteFilePath(), dir.path()),
          QStringLiteral("User=pbxtally"), QStringLiteral("Restart=on-failure"),
          QStringLiteral("TimeoutStopSec=40"), QStringLiteral("LimitNOFILE=16384"),
          QStringLiteral("NoNewPrivileges=yes"), QStringLiteral("ProtectSystem=strict"),
          QStringLiteral("ReadWritePaths=%1").arg(dir.path()),
          QStringLiteral("WantedBy=multi-user.target")})
        QVERIFY2(text.contains(line + u'\n'), qPrintable(line));

    // The install option is also accepted as -INSTALL. A second install reports that the unit file
    // already exists and exits with code 1.
    CollectorProcess again(QStringList {QStringLiteral("-INSTALL")} + where);
    QCOMPARE(again.finish().trimmed(),
             QStringLiteral("Service \"Holvex Calls Ringledger\" failed to install with error: "
                            "\"The service already exists (%1).\"")
                 .arg(unit.fileName()));
    QCOMPARE(again.process.exitCode(), 1);

    CollectorProcess uninstall(QStringList {QStringLiteral("/Uninstall")} + where);
    QCOMPARE(uninstall.finish().trimmed(), QStringLiteral("Service uninstalled successfully"));
    QCOMPARE(uninstall.process.exitCode(), 0);
    QVERIFY(!unit.exists());

    // A second uninstall fails with code 1, since the unit file is gone.
    CollectorProcess twice(QStringList {QStringLiteral("/uninstall")} + where);
    QVERIFY(twice.finish().startsWith(
        QLatin1String("Service \"Holvex Calls Ringledger\" failed to uninstall with error: ")));
    QCOMPARE(twice.process.exitCode(), 1);
}

// The program and the data directory go into the unit as they are, quoted
// when they hold blanks, whatever else they hold.
void TestAlerts::unitPaths_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("dataDir");
    QTest::addColumn<QString>("execStart");
    QTest::addColumn<QString>("writable");

    QTest::newRow("plain") << "/usr/bin/Pbxtally_srv"
                           << "/var/lib/pbxtally"
                           << "/usr/bin/Pbxtally_srv --data-dir /var/lib/pbxtally"
                           << "/var/lib/pbxtally";
    QTest::newRow("blanks") << "/opt/call log/Pbxtally_srv"
                            << "/srv/call data"
                            << "\"/opt/call log/Pbxtally_srv\" --data-dir \"/srv/call data\""
                            << "\"/srv/call data\"";
    // Braces in the paths are copied as they stand, not replaced by the other value.
    QTest::newRow("braces") << "/opt/{dataDir}/Pbxtally_srv"
                            << "/srv/{program}"
                            << "/opt/{dataDir}/Pbxtally_srv --data-dir /srv/{program}"
                            << "/srv/{program}";
}

void TestAlerts::unitPaths()
{
    QFETCH(QString, program);
    QFETCH(QString, dataDir);
    QFETCH(QString, execStart);
    QFETCH(QString, writable);

    const QString text = ServiceInstaller(program, dataDir, QStringLiteral("/tmp")).unitText();
    QVERIFY2(text.contains(u"\nExecStart=" + execStart + u'\n'), qPrintable(text));
    QVERIFY2(text.contains(u"\nReadWritePaths=" + writable + u'\n'), qPrintable(text));
    // The unit holds no '@' anywhere.
    QVERIFY2(!text.contains(u'@'), qPrintable(text));
}

void TestAlerts::installCreatesMissingDatabases()
{
    QTemporaryDir parent;
    // The data directory does not exist yet; the install creates it along with the databases.
    const QString data = parent.filePath(QStringLiteral("data"));
    QTemporaryDir units;
    CollectorProcess install({QStringLiteral("/INSTALL"), QStringLiteral("--data-dir"), data,
                              QStringLiteral("--unit-dir"), units.path()});
    const QString output = install.finish();
    QCOMPARE(install.process.exitCode(), 0);
    // The output gives the administrator account and password it created, then ends with the
    // success line.
    QVERIFY2(output.contains(QLatin1String("administrator ADMIN, password ")), qPrintable(output));
    QVERIFY(output.endsWith(QLatin1String("Service installed successfully\n")));
    QVERIFY(QFile::exists(data + QStringLiteral("/Pbxtally.mdb")));
    // The directory made is its group's, and so is every file made in it.
    QCOMPARE(mode(data), 02770u);
}

void TestAlerts::programReportsReadinessAndPause()
{
    TestDataDir dir;
    const quint16 port = freeTcpPort();
    dir.setParams({{QStringLiteral("Mail_Server"), QStringLiteral("localhost")},
                   {QStringLiteral("Service_Port"), QString::number(port)}});

    // The service manager's notification socket.
    QTemporaryDir sockets;
    const QByteArray socketPath = sockets.filePath(QStringLiteral("notify")).toLocal8Bit();
    // A datagram socket bound at the path passed to the program as NOTIFY_SOCKET, the way a
    // service manager provides one.
    const int notify = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    qstrncpy(address.sun_path, socketPath.constData(), sizeof(address.sun_path));
    QCOMPARE(::bind(notify, reinterpret_cast<sockaddr *>(&address), sizeof(address)), 0);
    // recv waits at most ten seconds for the first notification.
    timeval wait = {10, 0};
    ::setsockopt(notify, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof(wait));

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("NOTIFY_SOCKET"), QString::fromLocal8Bit(socketPath));
    CollectorProcess collector({QStringLiteral("--data-dir"), dir.path()}, environment);
    char state[256] = {};
    const ssize_t received = ::recv(notify, state, sizeof(state) - 1, 0);
    ::close(notify);
    QVERIFY(received > 0);
    // The first datagram must begin with READY=1.
    QVERIFY2(QByteArray(state).startsWith("READY=1"), state);

    ::kill(collector.process.processId(), SIGUSR1);
    // SIGUSR1 pauses the service, yet a call sent while paused is still stored.
    QTRY_VERIFY((collector.output += collector.process.readAll()).contains("Service paused"));
    QTcpSocket sender;
    sender.connectToHost(QHostAddress::LocalHost, port);
    QVERIFY(sender.waitForConnected(5000));
    sender.write(incomingLine("while paused") + "\r\n");
    QVERIFY(sender.waitForBytesWritten(5000));
    QTRY_COMPARE(dir.count(QStringLiteral("Calls")), 1);
    ::kill(collector.process.processId(), SIGUSR2);
    // SIGUSR2 resumes it, and SIGTERM then ends it with exit code 0.
    QTRY_VERIFY((collector.output += collector.process.readAll()).contains("Service continued"));
    ::kill(collector.process.processId(), SIGTERM);
    collector.finish();
    QCOMPARE(collector.process.exitCode(), 0);
}

std::unique_ptr<QObject> newTestAlerts()
{
    // The factory that main uses to run this class along with the other collector tests.
    return std::make_unique<TestAlerts>();
}

#include "tst_alerts.moc"
