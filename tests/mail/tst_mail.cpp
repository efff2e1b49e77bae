/*
 * Tests SmtpClient and MailSpool end to end over loopback TCP. Three kinds of peer take part:
 * ScriptedServer answers a plain dialogue and can withhold its reply to RCPT TO to keep a message
 * under way; HostilePeer replies from a per-test script, splitting, withholding or cutting
 * replies; TestSmtpServer from the support code speaks TLS and AUTH and reports each message it
 * accepted. Each client test calls send(), waits for the sent, deferred or dropped signal, and
 * checks pending() for how many messages are still queued. LogCapture replaces the Qt message
 * handler so tests can read what was logged, above all that no password ever appears.
 */
#include "mail/mailcontent.h"
#include "mail/mailspool.h"
#include "mail/smtpclient.h"
#include "support/smtpserver.h"
#include "support/testdatadir.h"

#include <QRegularExpression>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>

#include <sys/socket.h>

namespace {

// Passed to every client and spool; enabled from info level, so their info and warning lines reach
// LogCapture.
Q_LOGGING_CATEGORY(lcTestMail, "pbxtally.test.mail", QtInfoMsg)

const QString mailFrom = QStringLiteral("Pbxtally <pbx@example.com>");

// Each call builds an equal message, so one loaded back from the spool can be compared with a
// fresh one; the second body line starts with a dot so that dot-stuffing shows on the wire as
// "..dot first".
MailMessage message(const QString &recipient = QStringLiteral("desk@example.com"))
{
    MailMessage mail;
    mail.recipient = recipient;
    mail.subject = QStringLiteral("Missed call");
    mail.bodyLines = {QStringLiteral("<b>A call</b><br>"), QStringLiteral(".dot first")};
    return mail;
}

// The lambda captures the message by value, so the OutgoingMail carries its own copy and builds it
// on request.
OutgoingMail outgoing(const MailMessage &mail)
{
    return {[mail] { return mail; }};
}

// Every message the program logs while it lives.
class LogCapture
{
public:
    // Clears the shared list first so lines from an earlier test do not count; the comma operator
    // joins the two statements.
    LogCapture() { s_lines.clear(), m_previous = qInstallMessageHandler(&LogCapture::keep); }
    ~LogCapture() { qInstallMessageHandler(m_previous); }
    QStringList lines() const { return s_lines; }

private:
    // Static because a QtMessageHandler is a plain function pointer with no object; message type
    // and context are ignored, only the text is kept.
    static void keep(QtMsgType, const QMessageLogContext &, const QString &text)
    {
        s_lines.append(text);
    }
    // One list for the whole program, filled by the static handler.
    static inline QStringList s_lines;
    // Reinstalled by the destructor, so whatever handler was active before returns after the test.
    QtMessageHandler m_previous = nullptr;
};

// A server that plays the plain dialogue's replies and keeps what it got.
class ScriptedServer : public QObject
{
public:
    // Keeps only the latest accepted socket, so it serves one client connection; the greeting goes
    // out as soon as the client connects.
    ScriptedServer()
    {
        m_server.listen(QHostAddress::LocalHost, 0);
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            m_socket = m_server.nextPendingConnection();
            m_socket->write("220 scripted ready\r\n");
            connect(m_socket, &QTcpSocket::readyRead, this, &ScriptedServer::answer);
        });
    }
    quint16 port() const { return m_server.serverPort(); }
    // Answers the RCPT TO only when release() is called.
    void holdRecipient() { m_holdRecipient = true; }
    // True from the moment a RCPT TO arrives under hold until release().
    bool holdsRecipient() const { return m_held; }
    // Clears both flags, writes the withheld reply to RCPT TO, then calls answer() so commands
    // that arrived while held are answered; they stayed in the socket's buffer because answer()
    // returns at once while held.
    void release()
    {
        m_holdRecipient = m_held = false;
        m_socket->write("250 ok\r\n");
        answer();
    }
    QByteArray received;

private:
    // Appends new bytes to received and walks complete CR LF lines from m_answered; a partial line
    // waits for more bytes. Between DATA and a lone "." no line gets a reply, so only the end of
    // the text is answered with 250.
    void answer()
    {
        if (m_held)
            return;
        received += m_socket->readAll();
        // One reply per command line; the message's text is answered at its end.
        while (m_answered < received.size()) {
            const qsizetype end = received.indexOf("\r\n", m_answered);
            if (end < 0)
                return;
            const QByteArray line = received.sliced(m_answered, end - m_answered);
            // Skips the CR LF: for "QUIT\r\n" at offset 0, end is 4 and the next scan starts at 6.
            m_answered = end + 2;
            if (m_inData) {
                if (line == ".") {
                    m_inData = false;
                    m_socket->write("250 queued\r\n");
                }
            } else if (line == "DATA") {
                m_inData = true;
                m_socket->write("354 go ahead\r\n");
            } else if (m_holdRecipient && line.startsWith("RCPT TO:")) {
                // m_answered is already past the RCPT line, so after release() answers it,
                // scanning resumes at the next command.
                m_held = true;
                return;
            } else {
                m_socket->write(line == "QUIT" ? "221 bye\r\n" : "250 ok\r\n");
            }
        }
    }

    QTcpServer m_server;
    QTcpSocket *m_socket = nullptr;
    // Offset in received of the first byte not yet answered.
    qsizetype m_answered = 0;
    bool m_inData = false;
    bool m_holdRecipient = false;
    bool m_held = false;
};

// A peer that plays a server as a test's script says, for the replies no
// honest server gives. Each command line is answered by the script's entry
// for its first word ("greeting", "EHLO", "RCPT", "DATA", "." for the end of
// the text, "content" for the text's first line), or as a plain server
// would. A reply "<silent>" says nothing, "<close>" hangs up, and "<pause>"
// inside a reply sends the rest 100 ms later, so that it arrives in another
// read.
class HostilePeer : public QObject
{
public:
    // With a read limit set, the socket's read buffer is capped and readyRead is not connected, so
    // answer() runs only on the slow-read timer; otherwise every arrival is answered at once.
    explicit HostilePeer(const QVariantMap &script)
        : m_script(script)
    {
        m_server.listen(QHostAddress::LocalHost, 0);
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            m_socket = m_server.nextPendingConnection();
            // m_readLimit is set only by readSlowly(), which must run before the client connects
            // for this branch to apply.
            if (m_readLimit > 0)
                m_socket->setReadBufferSize(m_readLimit);
            else
                connect(m_socket, &QTcpSocket::readyRead, this, &HostilePeer::answer);
            // The greeting is scripted like any reply, so it too can be withheld, refused or
            // split.
            reply("greeting", "220 hostile ready\r\n");
        });
    }
    // Takes at most bytes every 20 ms, as a server on a slow line would.
    void readSlowly(qint64 bytes)
    {
        // Small kernel buffers, so that the client feels the pace.
        const int small = 16 * 1024;
        ::setsockopt(int(m_server.socketDescriptor()), SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
        m_readLimit = bytes;
        // Each 20 ms tick drains at most the capped buffer: 32 KiB per tick is about 1.6 MB/s, so
        // a 6 MiB attachment needs over 3.8 s. The timer may tick before any connection; answer()
        // returns while there is no socket.
        m_slowRead.start(20);
        connect(&m_slowRead, &QTimer::timeout, this, &HostilePeer::answer);
    }
    quint16 port() const { return m_server.serverPort(); }
    QByteArray received;

private:
    // A script entry replaces the plain reply. "<silent>" writes nothing and "<close>" hangs up;
    // otherwise the text is cut at each "<pause>" and part n goes out after n × 100 ms on
    // single-shot timers tied to the socket. Example: "250 o<pause>k\r<pause>\n" sends "250 o" at
    // 0 ms, "k\r" at 100 ms and "\n" at 200 ms.
    void reply(const QString &key, const QByteArray &plain)
    {
        const QByteArray text = m_script.value(key, plain).toByteArray();
        if (text == "<silent>")
            return;
        if (text == "<close>") {
            m_socket->disconnectFromHost();
            return;
        }
        const QByteArray pause = "<pause>";
        int delayMs = 0;
        // After the last part, at jumps to size + 1 to end the loop; the <= runs once more when
        // the text ends in a pause, sending an empty last part.
        for (qsizetype at = 0; at <= text.size(); delayMs += 100) {
            const qsizetype next = text.indexOf(pause, at);
            const QByteArray part = text.sliced(at, (next < 0 ? text.size() : next) - at);
            QTimer::singleShot(delayMs, m_socket,
                               [socket = m_socket, part] { socket->write(part); });
            at = next < 0 ? text.size() + 1 : next + pause.size();
        }
    }

    // Same CR LF walk as ScriptedServer. Outside the text a line's reply key is its first word
    // before a space or colon: "RCPT TO:<x>" gives "RCPT", "MAIL FROM:<x>" gives "MAIL".
    void answer()
    {
        if (!m_socket)
            return;
        received += m_socket->readAll();
        for (qsizetype end = received.indexOf("\r\n", m_answered); end >= 0 && m_socket;
             end = received.indexOf("\r\n", m_answered)) {
            const QByteArray line = received.sliced(m_answered, end - m_answered);
            m_answered = end + 2;
            if (m_inData) {
                if (line == ".") {
                    m_inData = false;
                    reply(QStringLiteral("."), "250 queued\r\n");
                } else if (m_firstContentLine) {
                    m_firstContentLine = false;
                    reply(QStringLiteral("content"), "<silent>");
                }
                continue;
            }
            const QString word
                = QString::fromLatin1(line.split(' ').constFirst().split(':').constFirst());
            if (word == QLatin1String("DATA"))
                m_inData = m_firstContentLine = true;
            const QByteArray plain = word == QLatin1String("DATA") ? "354 go ahead\r\n"
                : word == QLatin1String("QUIT")                    ? "221 bye\r\n"
                                                                   : "250 ok\r\n";
            reply(word, plain);
        }
    }

    const QVariantMap m_script;
    QTcpServer m_server;
    QTcpSocket *m_socket = nullptr;
    qsizetype m_answered = 0;
    bool m_inData = false;
    bool m_firstContentLine = false;
    // Zero means no limit, and readyRead drives answer() instead of the timer.
    qint64 m_readLimit = 0;
    QTimer m_slowRead;
};

} // namespace

class TestSmtpClient : public QObject
{
    Q_OBJECT

private slots:
    void plainDialogueIsUnchanged();
    void secureExchanges_data();
    void secureExchanges();
    void certificateMustNameTheServer_data();
    void certificateMustNameTheServer();
    void spoolKeepsAttachments();
    void spoolAfterACrash();
    void hostilePeers_data();
    void hostilePeers();
    void slowServerTakesALargeMessage();
    void fullQueueKeepsTheMessageUnderWay();
    void longLinesArriveWhole_data();
    void longLinesArriveWhole();
    void addressesCannotAddCommands_data();
    void addressesCannotAddCommands();
};

void TestSmtpClient::plainDialogueIsUnchanged()
{
    ScriptedServer server;
    SmtpClient client(lcTestMail);
    QSignalSpy sent(&client, &SmtpClient::sent);
    client.useSettings({QStringLiteral("127.0.0.1"), QString::number(server.port()), mailFrom});
    client.send({outgoing(message())});
    QVERIFY(sent.wait(10000));
    // sent can come before QUIT reaches the server, so the test waits again for it.
    QTRY_VERIFY(server.received.endsWith("QUIT\r\n"));

    // Security "none" and no user: HELO, no extension asked for, the alert's
    // Latin-1 HTML as the collector has always sent it.
    QByteArray expected = "HELO " + localMailHostName()
        + "\r\nMAIL FROM:<pbx@example.com>\r\nRCPT TO:<desk@example.com>\r\nDATA\r\n"
          "From: Pbxtally <pbx@example.com>\r\nTo: desk@example.com\r\nSubject: Missed call\r\n"
          "Sender: Pbxtally <pbx@example.com>\r\nDate: DATE\r\nMessage-ID: ID\r\n"
          "Mime-Version: 1.0\r\nContent-Type: text/html; charset=\"iso-8859-1\"\r\n"
          "Content-Transfer-Encoding: 8bit\r\nX-Mailer: Pbxtally collector mail\r\n\r\n"
          "<b>A call</b><br>\r\n..dot first\r\n.\r\nQUIT\r\n";
    // The date and the identifier change with every message.
    QString received = QString::fromLatin1(server.received);
    // Date and Message-ID change per message and are swapped for fixed tokens; [^\r]* stops at the
    // header's line end.
    received.replace(QRegularExpression(QStringLiteral("\r\nDate: [^\r]*")),
                     QStringLiteral("\r\nDate: DATE"));
    received.replace(QRegularExpression(QStringLiteral("\r\nMessage-ID: <[^\r]*>")),
                     QStringLiteral("\r\nMessage-ID: ID"));
    QCOMPARE(received.toLatin1(), expected);
}

// Each row gives the test server's mode, the client's security word, password and self-signed
// acceptance, then either the AUTH mechanism the server must report or a text the deferral reason
// must contain. "STARTTLS" in upper case is expected to work like "starttls".
void TestSmtpClient::secureExchanges_data()
{
    QTest::addColumn<QString>("serverMode");
    QTest::addColumn<QString>("security");
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("acceptSelfSigned");
    // The login mechanism used, or the failure that keeps the message.
    QTest::addColumn<QString>("mechanism");
    QTest::addColumn<QString>("failure");

    const QString password = QString::fromLatin1(TestSmtpServer::password);
    QTest::newRow("starttls, AUTH PLAIN") << "starttls"
                                          << "starttls" << password << true << "PLAIN"
                                          << "";
    QTest::newRow("starttls, AUTH LOGIN only") << "starttls-login"
                                               << "STARTTLS" << password << true << "LOGIN"
                                               << "";
    QTest::newRow("tls on connect") << "tls"
                                    << "tls" << password << true << "PLAIN"
                                    << "";
    QTest::newRow("wrong password") << "starttls"
                                    << "starttls"
                                    << "wrong pass" << true << ""
                                    << "AUTH refused: 535 5.7.8 Authentication credentials invalid";
    QTest::newRow("starttls, certificate not trusted")
        << "starttls"
        << "starttls" << password << false << ""
        << "the certificate of 127.0.0.1 does not verify: The certificate is self-signed, and "
           "untrusted";
    QTest::newRow("tls, certificate not trusted")
        << "tls"
        << "tls" << password << false << ""
        << "the certificate of 127.0.0.1 does not verify: The certificate is self-signed, and "
           "untrusted";
    QTest::newRow("server without STARTTLS")
        << "plain"
        << "starttls" << password << true << ""
        << "the server does not offer STARTTLS, which mail security 'starttls' requires";
    // Only "TLS" is required here, since the words of a handshake failure against plain text can
    // vary.
    QTest::newRow("tls against plain text") << "plain"
                                            << "tls" << password << true << ""
                                            << "TLS";
    QTest::newRow("unknown security word")
        << "starttls"
        << "ssl" << password << true << ""
        << "'ssl' is not a mail security (none, starttls or tls)";
    QTest::newRow("user without password") << "starttls"
                                           << "starttls"
                                           << "" << true << ""
                                           << "the mail user 'alerts' has no password";
}

// Every failure row ends in a deferral, never a drop: the message stays pending for the next
// attempt.
void TestSmtpClient::secureExchanges()
{
    QFETCH(QString, serverMode);
    QFETCH(QString, security);
    QFETCH(QString, password);
    QFETCH(bool, acceptSelfSigned);
    QFETCH(QString, mechanism);
    QFETCH(QString, failure);
    const TestCertificate certificate;
    QVERIFY(certificate.isValid());
    TestSmtpServer server(serverMode, &certificate);
    QVERIFY(server.isListening());

    LogCapture log;
    SmtpClient client(lcTestMail);
    client.setTimeLimit(10000);
    QSignalSpy sent(&client, &SmtpClient::sent);
    QSignalSpy deferred(&client, &SmtpClient::deferred);
    QSignalSpy dropped(&client, &SmtpClient::dropped);
    MailServerSettings settings {QStringLiteral("127.0.0.1"), QString::number(server.port()),
                                 mailFrom};
    settings.security = security;
    settings.user = QString::fromLatin1(TestSmtpServer::user);
    settings.password = password;
    settings.acceptSelfSigned = acceptSelfSigned;
    client.useSettings(settings);
    client.send({outgoing(message())});
    // Waits for whichever outcome comes first; no row may drop the message.
    QTRY_VERIFY_WITH_TIMEOUT(sent.size() + deferred.size() + dropped.size() > 0, 15000);
    QCOMPARE(dropped.size(), 0);

    if (failure.isEmpty()) {
        QCOMPARE(sent.size(), 1);
        QTRY_COMPARE(server.messages().size(), 1);
        const QVariantMap received = server.messages().constFirst();
        // The map comes from TestSmtpServer and records whether TLS was on, the login, the
        // mechanism and the recipients.
        QVERIFY(received[QStringLiteral("tls")].toBool());
        QCOMPARE(received[QStringLiteral("login")].toString(), QStringLiteral("alerts"));
        QCOMPARE(received[QStringLiteral("mechanism")].toString(), mechanism);
        QCOMPARE(received[QStringLiteral("rcpt_tos")].toStringList(),
                 QStringList {QStringLiteral("desk@example.com")});
        QCOMPARE(client.pending(), 0);
    } else {
        // The message waits for the next attempt; the cause is logged once.
        QCOMPARE(sent.size(), 0);
        QCOMPARE(client.pending(), 1);
        QVERIFY2(deferred.constFirst().at(0).toString().contains(failure),
                 qPrintable(deferred.constFirst().at(0).toString()));
        const QStringList notSent = log.lines().filter(
            QStringLiteral("Mail \"Missed call\" to desk@example.com not sent: "));
        QCOMPARE(notSent.size(), 1);
        // The log line ends with the queue size and the retry delay: one message, 5 s.
        QVERIFY(notSent.constFirst().endsWith(QStringLiteral("; 1 messages wait 5 s")));
        QCOMPARE(server.messages().size(), 0);
    }
    // The password is never in a log line, as typed or encoded.
    for (const QString &line : log.lines()) {
        // Checks the plain password and its base64 form, the encoding AUTH puts on the wire.
        QVERIFY2(!line.contains(QString::fromLatin1(TestSmtpServer::password)), qPrintable(line));
        QVERIFY2(
            !line.contains(QString::fromLatin1(QByteArray(TestSmtpServer::password).toBase64())),
            qPrintable(line));
    }
}

// names is given to TestCertificate; with acceptSelfSigned set, a name that does not match the
// dialled host must still fail. The last row names localhost while the client dials 127.0.0.1.
void TestSmtpClient::certificateMustNameTheServer_data()
{
    QTest::addColumn<QString>("serverMode");
    QTest::addColumn<QString>("names");

    // A self-signed certificate is accepted here, but only for the server
    // it names: the chain alone is not enough.
    QTest::newRow("starttls, certificate of another host") << "starttls"
                                                           << "DNS:mail.example.org";
    QTest::newRow("tls, certificate of another host") << "tls"
                                                      << "DNS:mail.example.org";
    QTest::newRow("certificate of the name, server dialled by address") << "tls"
                                                                        << "DNS:localhost";
}

void TestSmtpClient::certificateMustNameTheServer()
{
    QFETCH(QString, serverMode);
    QFETCH(QString, names);
    const TestCertificate certificate(names);
    QVERIFY(certificate.isValid());
    TestSmtpServer server(serverMode, &certificate);
    QVERIFY(server.isListening());
    SmtpClient client(lcTestMail);
    client.setTimeLimit(10000);
    QSignalSpy sent(&client, &SmtpClient::sent);
    QSignalSpy deferred(&client, &SmtpClient::deferred);
    MailServerSettings settings {QStringLiteral("127.0.0.1"), QString::number(server.port()),
                                 mailFrom};
    settings.security = serverMode;
    settings.user = QString::fromLatin1(TestSmtpServer::user);
    settings.password = QString::fromLatin1(TestSmtpServer::password);
    settings.acceptSelfSigned = true;
    client.useSettings(settings);
    client.send({outgoing(message())});
    QTRY_VERIFY_WITH_TIMEOUT(sent.size() + deferred.size() > 0, 15000);
    QCOMPARE(sent.size(), 0);
    const QString reason = deferred.constFirst().at(0).toString();
    QVERIFY2(reason.contains(QStringLiteral("the certificate of 127.0.0.1 does not verify: "))
                 && reason.contains(QStringLiteral("host name did not match")),
             qPrintable(reason));
    // Waits so that a message delivered late would still show in messages().
    QTest::qWait(200);
    QCOMPARE(server.messages().size(), 0);
}

void TestSmtpClient::spoolKeepsAttachments()
{
    QTemporaryDir dir;
    MailMessage report = message();
    // One character here lies outside Latin-1, so the stored HTML must survive more than the
    // alerts' encoding.
    report.htmlBody = QStringLiteral("<p>Rapport \u00e9t\u00e9 \u20ac</p>");
    // An explicit length of 11 keeps the NUL and the bytes after it, which a C-string literal
    // alone would cut off.
    report.attachments
        = {{QStringLiteral("report.pdf"), "application/pdf", QByteArray("%PDF-1.4\0\x01\xff", 11)}};
    {
        // The first spool is destroyed at the block's end before a second one loads the same
        // directory, as after a restart.
        MailSpool spool(lcTestMail, dir.filePath(QStringLiteral("spool.d")),
                        dir.filePath(QStringLiteral("former.spool")));
        QVERIFY(spool.load().empty());
        // The entry's file starts empty; keep() fills it with the file it wrote.
        std::vector<MailSpool::Entry> entries {{{}, QDateTime::currentDateTimeUtc(), report}};
        spool.keep(entries);
        QVERIFY(!entries.front().file.isEmpty());
    }
    MailSpool again(lcTestMail, dir.filePath(QStringLiteral("spool.d")),
                    dir.filePath(QStringLiteral("former.spool")));
    const std::vector<MailSpool::Entry> loaded = again.load();
    QCOMPARE(loaded.size(), std::size_t(1));
    // Equality covers the HTML body and the attachment bytes.
    QCOMPARE(loaded.front().message, report);
}

void TestSmtpClient::spoolAfterACrash()
{
    QTemporaryDir dir;
    const QString spoolDir = dir.filePath(QStringLiteral("spool.d"));
    const QString former = dir.filePath(QStringLiteral("former.spool"));
    QString keptFile;
    {
        MailSpool spool(lcTestMail, spoolDir, former);
        QVERIFY(spool.load().empty());
        std::vector<MailSpool::Entry> entries {{{}, QDateTime::currentDateTimeUtc(), message()},
                                               {{}, QDateTime::currentDateTimeUtc(), message()}};
        spool.keep(entries);
        keptFile = entries.front().file;
        QVERIFY(!keptFile.isEmpty());
        // The process died while writing a third message, and a power cut
        // left the second one's file cut short.
        QFile second(entries.back().file);
        QVERIFY(second.open(QIODevice::ReadWrite));
        // Halving the second file leaves a record that cannot be parsed.
        QVERIFY(second.resize(second.size() / 2));
    }
    // A leftover ".writing" file with only the start of a record, as left by an interrupted write.
    const QString writing
        = QDir(spoolDir).filePath(QStringLiteral("queued-00000000000000000003.mail.writing"));
    QFile partial(writing);
    QVERIFY(partial.open(QIODevice::WriteOnly));
    partial.write("{\"queued\":\"2026");
    partial.close();

    LogCapture log;
    MailSpool spool(lcTestMail, spoolDir, former);
    std::vector<MailSpool::Entry> loaded = spool.load();
    // The whole message is queued again once; the cut one is set aside and
    // named, never sent half; the unfinished write was never queued.
    QCOMPARE(loaded.size(), std::size_t(1));
    QCOMPARE(loaded.front().file, keptFile);
    QCOMPARE(loaded.front().message, message());
    // load() deletes the unfinished write instead of queuing it.
    QVERIFY(!QFile::exists(writing));
    // The cut file is renamed with ".unreadable" and its new name is logged.
    const QStringList setAside = QDir(spoolDir).entryList({QStringLiteral("*.unreadable")});
    QCOMPARE(setAside.size(), 1);
    QVERIFY(!log.lines().filter(setAside.constFirst()).isEmpty());

    // Cut short again under the same name, it is set aside beside the first.
    const QString secondName = QDir(spoolDir).filePath(
        setAside.constFirst().chopped(QStringLiteral(".unreadable").size()));
    // Recreates a cut file under the original name; the next load must set it aside under a
    // different name, giving two, while the whole message still loads.
    QFile again(secondName);
    QVERIFY(again.open(QIODevice::WriteOnly));
    again.write("{\"queued\":");
    again.close();
    QCOMPARE(MailSpool(lcTestMail, spoolDir, former).load().size(), std::size_t(1));
    QCOMPARE(QDir(spoolDir).entryList({QStringLiteral("*.unreadable")}).size(), 2);

    // A message queued now takes a file of its own, after the one kept.
    std::vector<MailSpool::Entry> more {{{}, QDateTime::currentDateTimeUtc(), message()}};
    // New file names compare as strings; the new one must sort after the kept one.
    spool.keep(more);
    QVERIFY(!more.front().file.isEmpty());
    QVERIFY(more.front().file > keptFile);
    // The kept message plus the one just queued.
    QCOMPARE(MailSpool(lcTestMail, spoolDir, former).load().size(), std::size_t(2));
}

void TestSmtpClient::hostilePeers_data()
{
    QTest::addColumn<QVariantMap>("script");
    QTest::addColumn<QString>("security");
    // "sent", "deferred" or "dropped", and the cause named then.
    QTest::addColumn<QString>("outcome");
    QTest::addColumn<QString>("cause");

    const QString none = QStringLiteral("none");
    // Continuation lines ("220-") spread over three reads; only the line with a space after the
    // code ends the reply.
    QTest::newRow("multi-line greeting over three reads")
        << QVariantMap {{"greeting",
                         "220-hostile<pause>\r\n220-still<pause> greeting\r\n220 ok\r\n"}}
        << none << "sent"
        << "";
    // A pause falls between CR and LF, so the reply line is complete only when the LF arrives.
    QTest::newRow("reply split inside its line end")
        << QVariantMap {{"RCPT", "250 o<pause>k\r<pause>\n"}} << none << "sent"
        << "";
    QTest::newRow("multi-line reply to MAIL FROM")
        << QVariantMap {{"MAIL", "250-one\r\n250-two\r\n250 ok\r\n"}} << none << "sent"
        << "";
    // A single 5000-byte line passes the 4096-byte line limit.
    QTest::newRow("reply line too long")
        << QVariantMap {{"RCPT", QByteArray("250 " + QByteArray(5000, 'x') + "\r\n")}} << none
        << "deferred"
        << "a reply line of the server at RCPT TO is longer than 4096 bytes";
    // Each line is 102 bytes, each under the line limit, but 1000 of them make 102,000 bytes, over
    // the 65536-byte limit for one reply.
    QTest::newRow("endless multi-line reply")
        << QVariantMap {{"RCPT", QByteArray("250-" + QByteArray(96, 'x') + "\r\n").repeated(1000)}}
        << none << "deferred"
        << "the server's reply at RCPT TO is longer than 65536 bytes";
    // "1 s" follows from the 1000 ms time limit set in hostilePeers().
    QTest::newRow("never answers") << QVariantMap {{"greeting", "<silent>"}} << none << "deferred"
                                   << "no answer within 1 s at greeting";
    QTest::newRow("silent after the text") << QVariantMap {{".", "<silent>"}} << none << "deferred"
                                           << "no answer within 1 s at message";
    QTest::newRow("hangs up during the text")
        << QVariantMap {{"content", "<close>"}} << none << "deferred"
        << "The remote host closed the connection";
    QTest::newRow("hangs up after the text") << QVariantMap {{".", "<close>"}} << none << "deferred"
                                             << "The remote host closed the connection";
    QTest::newRow("4xx to the greeting")
        << QVariantMap {{"greeting", "421 busy\r\n"}} << none << "deferred"
        << "greeting refused: 421 busy";
    QTest::newRow("5xx to the greeting")
        << QVariantMap {{"greeting", "554 go away\r\n"}} << none << "deferred"
        << "greeting refused: 554 go away";
    QTest::newRow("4xx to RCPT TO")
        << QVariantMap {{"RCPT", "451 4.3.0 try later\r\n"}} << none << "deferred"
        << "RCPT TO refused: 451 4.3.0 try later";
    // A 5xx to RCPT TO drops the message for good, while a 4xx defers it, as SMTP treats 5xx as
    // permanent and 4xx as transient.
    QTest::newRow("5xx to RCPT TO")
        << QVariantMap {{"RCPT", "550 5.1.1 no such user\r\n"}} << none << "dropped"
        << "the server refused it: RCPT TO refused: 550 5.1.1 no such user";
    QTest::newRow("4xx to the text")
        << QVariantMap {{".", "452 4.3.1 full\r\n"}} << none << "deferred"
        << "message refused: 452 4.3.1 full";
    QTest::newRow("5xx to the text")
        << QVariantMap {{".", "554 5.6.0 rejected\r\n"}} << none << "dropped"
        << "message refused: 554 5.6.0 rejected";
    QTest::newRow("5xx to DATA") << QVariantMap {{"DATA", "554 no data\r\n"}} << none << "dropped"
                                 << "DATA refused: 554 no data";
    // A reply without a code counts as a refusal and defers the message.
    QTest::newRow("no reply code")
        << QVariantMap {{"MAIL", "hello there\r\n"}} << none << "deferred"
        << "MAIL FROM refused: hello there";

    // The password goes out only inside TLS, whatever the server says.
    const QString starttls = QStringLiteral("starttls");
    // An EHLO reply that offers AUTH without STARTTLS must not lead the client to log in over
    // plain text.
    QTest::newRow("STARTTLS stripped, login offered")
        << QVariantMap {{"EHLO", "250-hostile\r\n250 AUTH PLAIN LOGIN\r\n"}} << starttls
        << "deferred"
        << "the server does not offer STARTTLS";
    // After the 220 the client starts a handshake; plain text 100 ms later breaks it.
    QTest::newRow("220 to STARTTLS, then plain text")
        << QVariantMap {{"EHLO", "250-hostile\r\n250-STARTTLS\r\n250 AUTH PLAIN\r\n"},
                        {"STARTTLS", "220 go ahead\r\n<pause>250-hostile\r\n250 AUTH PLAIN\r\n"}}
        << starttls << "deferred"
        << "the TLS handshake with 127.0.0.1 failed";
    // Plain lines in the same read as the 220 are not taken as replies; the client waits for the
    // handshake and runs out of time at STARTTLS.
    QTest::newRow("plain replies behind the 220 to STARTTLS")
        << QVariantMap {{"EHLO", "250-hostile\r\n250-STARTTLS\r\n250 AUTH PLAIN\r\n"},
                        {"STARTTLS", "220 go ahead\r\n250-hostile\r\n250 AUTH PLAIN\r\n"}}
        << starttls << "deferred"
        << "no answer within 1 s at STARTTLS";
}

void TestSmtpClient::hostilePeers()
{
    QFETCH(QVariantMap, script);
    QFETCH(QString, security);
    QFETCH(QString, outcome);
    QFETCH(QString, cause);
    HostilePeer peer(script);
    SmtpClient client(lcTestMail);
    // Matches the "within 1 s" causes in the data rows.
    client.setTimeLimit(1000);
    QSignalSpy sent(&client, &SmtpClient::sent);
    QSignalSpy deferred(&client, &SmtpClient::deferred);
    QSignalSpy dropped(&client, &SmtpClient::dropped);
    MailServerSettings settings {QStringLiteral("127.0.0.1"), QString::number(peer.port()),
                                 mailFrom};
    settings.security = security;
    // Credentials only for the TLS rows, where a wrong turn could put AUTH on the wire in plain
    // text.
    if (security != QLatin1String("none")) {
        settings.user = QString::fromLatin1(TestSmtpServer::user);
        settings.password = QString::fromLatin1(TestSmtpServer::password);
    }
    client.useSettings(settings);
    client.send({outgoing(message())});
    QTRY_VERIFY_WITH_TIMEOUT(sent.size() + deferred.size() + dropped.size() > 0, 10000);

    QCOMPARE(sent.size(), outcome == QLatin1String("sent") ? 1 : 0);
    QCOMPARE(deferred.size(), outcome == QLatin1String("deferred") ? 1 : 0);
    QCOMPARE(dropped.size(), outcome == QLatin1String("dropped") ? 1 : 0);
    QCOMPARE(client.pending(), outcome == QLatin1String("deferred") ? 1 : 0);
    if (!cause.isEmpty()) {
        // deferred carries the reason as argument 0; dropped carries the recipient at 0 and the
        // reason at 1.
        const QString reason = outcome == QLatin1String("deferred")
            ? deferred.constFirst().at(0).toString()
            : dropped.constFirst().at(1).toString();
        QVERIFY2(reason.contains(cause), qPrintable(reason));
    }
    // No row may ever get an AUTH command to the peer.
    QVERIFY2(!peer.received.contains("AUTH"), peer.received.constData());
}

void TestSmtpClient::slowServerTakesALargeMessage()
{
    // A large report to a server on a slow line takes longer than the time
    // limit to go out, while the server takes every part of it.
    HostilePeer peer({});
    // 32 KiB per 20 ms tick.
    peer.readSlowly(32 * 1024);
    SmtpClient client(lcTestMail);
    // The send must still succeed, so this limit cannot run out while the server is still taking
    // the text.
    client.setTimeLimit(3000);
    QSignalSpy sent(&client, &SmtpClient::sent);
    QSignalSpy deferred(&client, &SmtpClient::deferred);
    MailMessage report = message();
    report.attachments
        = {{QStringLiteral("report.pdf"), "application/pdf", QByteArray(6 * 1024 * 1024, 'p')}};
    client.useSettings({QStringLiteral("127.0.0.1"), QString::number(peer.port()), mailFrom});
    client.send({outgoing(report)});
    QTRY_VERIFY_WITH_TIMEOUT(sent.size() + deferred.size() > 0, 20000);
    QVERIFY2(deferred.isEmpty(), qPrintable(deferred.value(0).value(0).toString()));
    QCOMPARE(sent.size(), 1);
}

void TestSmtpClient::fullQueueKeepsTheMessageUnderWay()
{
    ScriptedServer server;
    // The RCPT TO reply is withheld, so message 0 stays under way while the queue fills.
    server.holdRecipient();
    SmtpClient client(lcTestMail);
    QSignalSpy sent(&client, &SmtpClient::sent);
    QSignalSpy dropped(&client, &SmtpClient::dropped);
    client.useSettings({QStringLiteral("127.0.0.1"), QString::number(server.port()), mailFrom});
    const auto addressed = [](std::size_t number) {
        MailMessage mail = message(QStringLiteral("desk%1@example.com").arg(number));
        mail.subject = QStringLiteral("Message %1").arg(number);
        return outgoing(mail);
    };
    client.send({addressed(0)});
    QTRY_VERIFY_WITH_TIMEOUT(server.holdsRecipient(), 10000);

    // The queue fills up while the first message is under way.
    QList<OutgoingMail> more;
    // queueLimit more messages on top of the one under way; the oldest waiting one, desk1, is
    // dropped, not the one already in the dialogue.
    for (std::size_t number = 1; number <= SmtpClient::queueLimit; ++number)
        more.append(addressed(number));
    client.send(more);
    QTRY_COMPARE(dropped.size(), 1);
    QCOMPARE(dropped.constFirst().at(0).toString(), QStringLiteral("desk1@example.com"));
    // Lets message 0 finish its dialogue.
    server.release();

    // The first message went out whole, to its own recipient.
    QTRY_VERIFY_WITH_TIMEOUT(!sent.isEmpty(), 10000);
    QCOMPARE(sent.constFirst().at(0).toString(), QStringLiteral("desk0@example.com"));
    QTRY_VERIFY(server.received.contains("\r\n.\r\n"));
    QVERIFY(server.received.contains("RCPT TO:<desk0@example.com>\r\n"));
    QVERIFY(server.received.contains("\r\nTo: desk0@example.com\r\nSubject: Message 0\r\n"));
    // Message 1 was dropped, so its subject never reaches the server.
    QVERIFY(!server.received.contains("Message 1\r\n"));
}

void TestSmtpClient::longLinesArriveWhole_data()
{
    QTest::addColumn<QString>("subject");
    QTest::addColumn<QString>("bodyLine");
    // An HTML document, so the MIME form rather than the alerts' one.
    QTest::addColumn<bool>("document");

    // A caller's name from a call record has any length.
    const QString longName = QStringLiteral("Caller ") + QString(1500, u'x');
    // Latin-1 characters outside ASCII.
    const QString longLatin1 = QStringLiteral("Appel ") + QString(1200, u'\u00e9');
    // Characters outside Latin-1, including ones outside the Basic Multilingual Plane, which take
    // 4 bytes each in UTF-8.
    const QString longUtf8 = QStringLiteral("Call ") + QString(300, u'\u20ac')
        + QStringLiteral("\U0001F4DE").repeated(200);
    QTest::newRow("long body line") << "Missed call"
                                    << "<b>Caller: " + longName + "</b>" << false;
    // Exactly 998 dots; dot-stuffing doubles the first, pushing the line to 999.
    QTest::newRow("long body line of dots") << "Missed call" << QString(998, u'.') << false;
    QTest::newRow("long ASCII subject") << "Missed call from " + longName << "<br>" << false;
    QTest::newRow("long Latin-1 subject") << longLatin1 << "<br>" << false;
    QTest::newRow("long UTF-8 subject") << longUtf8 << "<br>" << false;
    QTest::newRow("long subject, document") << longUtf8 << "<p>report</p>" << true;
}

void TestSmtpClient::longLinesArriveWhole()
{
    QFETCH(QString, subject);
    QFETCH(QString, bodyLine);
    QFETCH(bool, document);
    TestSmtpServer server(QStringLiteral("plain"));
    QVERIFY(server.isListening());
    SmtpClient client(lcTestMail);
    client.setTimeLimit(10000);
    QSignalSpy sent(&client, &SmtpClient::sent);
    QSignalSpy dropped(&client, &SmtpClient::dropped);
    MailMessage mail = message();
    mail.subject = subject;
    // document selects the MIME form through htmlBody; otherwise the alert form through bodyLines.
    if (document)
        mail.htmlBody = bodyLine;
    else
        mail.bodyLines = {QStringLiteral("<html>"), bodyLine, QStringLiteral("</html>")};
    client.useSettings({QStringLiteral("127.0.0.1"), QString::number(server.port()), mailFrom});
    client.send({outgoing(mail)});
    QTRY_VERIFY_WITH_TIMEOUT(sent.size() + dropped.size() > 0, 15000);
    QVERIFY2(dropped.isEmpty(), qPrintable(dropped.value(0).value(1).toString()));
    QTRY_COMPARE(server.messages().size(), 1);
    const QVariantMap received = server.messages().constFirst();
    // The server hands back the decoded subject, so it must equal the original exactly.
    QCOMPARE(received[QStringLiteral("subject")].toString(), subject);
    QVERIFY(received[QStringLiteral("body")].toString().contains(bodyLine));
}

void TestSmtpClient::addressesCannotAddCommands_data()
{
    QTest::addColumn<QString>("recipient");
    QTest::addColumn<QString>("from");
    // The message is dropped, or (a sender that cannot work) every message
    // waits; either way for this cause.
    QTest::addColumn<bool>("dropped");
    QTest::addColumn<QString>("cause");

    // Copied unchecked into the dialogue, this recipient would add a second RCPT TO command.
    const QString extraRecipient
        = QStringLiteral("desk@example.com>\r\nRCPT TO:<extra@example.com");
    QTest::newRow("line break in the recipient")
        << extraRecipient << mailFrom << true
        << "the recipient is no mail address: it holds a line break";
    // The ">" would close the address and let the rest pass as command parameters.
    QTest::newRow("bracket in the recipient") << "desk@example.com> NOTIFY=NEVER" << mailFrom
                                              << true << "the recipient is no mail address";
    // A bad sender comes from the settings, so every message waits instead of one being dropped.
    QTest::newRow("line break in the sender")
        << "desk@example.com"
        << "pbx@example.com>\r\nRCPT TO:<extra@example.com" << false
        << "the sender (Mail_From) is no mail address: it holds a line break";
}

void TestSmtpClient::addressesCannotAddCommands()
{
    QFETCH(QString, recipient);
    QFETCH(QString, from);
    QFETCH(bool, dropped);
    QFETCH(QString, cause);
    TestSmtpServer server(QStringLiteral("plain"));
    QVERIFY(server.isListening());
    SmtpClient client(lcTestMail);
    client.setTimeLimit(10000);
    QSignalSpy sent(&client, &SmtpClient::sent);
    QSignalSpy deferred(&client, &SmtpClient::deferred);
    QSignalSpy droppedSpy(&client, &SmtpClient::dropped);
    client.useSettings({QStringLiteral("127.0.0.1"), QString::number(server.port()), from});
    // The message behind it still goes out, to its own recipient alone.
    client.send({outgoing(message(recipient)), outgoing(message())});

    // A bad recipient drops only its own message; the clean one behind it is still sent.
    if (dropped) {
        QTRY_COMPARE_WITH_TIMEOUT(sent.size(), 1, 15000);
        QCOMPARE(droppedSpy.size(), 1);
        QVERIFY2(droppedSpy.constFirst().at(1).toString().contains(cause),
                 qPrintable(droppedSpy.constFirst().at(1).toString()));
        QTRY_COMPARE(server.messages().size(), 1);
        QCOMPARE(server.messages().constFirst()[QStringLiteral("rcpt_tos")].toStringList(),
                 QStringList {QStringLiteral("desk@example.com")});
        QCOMPARE(client.pending(), 0);
    } else {
        QTRY_VERIFY_WITH_TIMEOUT(!deferred.isEmpty(), 15000);
        QVERIFY2(deferred.constFirst().at(0).toString().contains(cause),
                 qPrintable(deferred.constFirst().at(0).toString()));
        QCOMPARE(sent.size(), 0);
        // Both messages stay queued.
        QCOMPARE(client.pending(), 2);
        // Waits so a late delivery would show.
        QTest::qWait(200);
        QCOMPARE(server.messages().size(), 0);
    }
}

QTEST_MAIN(TestSmtpClient)
#include "tst_mail.moc"
