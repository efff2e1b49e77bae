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

namespace {

Q_LOGGING_CATEGORY(lcTestMail, "pbxtally.test.mail", QtInfoMsg)

const QString mailFrom = QStringLiteral("Pbxtally <pbx@example.com>");

MailMessage message(const QString &recipient = QStringLiteral("desk@example.com"))
{
    MailMessage mail;
    mail.recipient = recipient;
    mail.subject = QStringLiteral("Missed call");
    mail.bodyLines = {QStringLiteral("<b>A call</b><br>"), QStringLiteral(".dot first")};
    return mail;
}

OutgoingMail outgoing(const MailMessage &mail)
{
    return {[mail] { return mail; }};
}

// Every message the program logs while it lives.
class LogCapture
{
public:
    LogCapture() { s_lines.clear(), m_previous = qInstallMessageHandler(&LogCapture::keep); }
    ~LogCapture() { qInstallMessageHandler(m_previous); }
    QStringList lines() const { return s_lines; }

private:
    static void keep(QtMsgType, const QMessageLogContext &, const QString &text)
    {
        s_lines.append(text);
    }
    static inline QStringList s_lines;
    QtMessageHandler m_previous = nullptr;
};

// A server that plays the plain dialogue's replies and keeps what it got.
class ScriptedServer : public QObject
{
public:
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
    QByteArray received;

private:
    void answer()
    {
        received += m_socket->readAll();
        // One reply per command line; the message's text is answered at its end.
        while (m_answered < received.size()) {
            const qsizetype end = received.indexOf("\r\n", m_answered);
            if (end < 0)
                return;
            const QByteArray line = received.sliced(m_answered, end - m_answered);
            m_answered = end + 2;
            if (m_inData) {
                if (line == ".") {
                    m_inData = false;
                    m_socket->write("250 queued\r\n");
                }
            } else if (line == "DATA") {
                m_inData = true;
                m_socket->write("354 go ahead\r\n");
            } else {
                m_socket->write(line == "QUIT" ? "221 bye\r\n" : "250 ok\r\n");
            }
        }
    }

    QTcpServer m_server;
    QTcpSocket *m_socket = nullptr;
    qsizetype m_answered = 0;
    bool m_inData = false;
};

} // namespace

class TestSmtpClient : public QObject
{
    Q_OBJECT

private slots:
    void plainDialogueIsUnchanged();
    void secureExchanges_data();
    void secureExchanges();
    void spoolKeepsAttachments();
};

void TestSmtpClient::plainDialogueIsUnchanged()
{
    ScriptedServer server;
    SmtpClient client(lcTestMail);
    QSignalSpy sent(&client, &SmtpClient::sent);
    client.useSettings({QStringLiteral("127.0.0.1"), QString::number(server.port()), mailFrom});
    client.send({outgoing(message())});
    QVERIFY(sent.wait(10000));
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
    received.replace(QRegularExpression(QStringLiteral("\r\nDate: [^\r]*")),
                     QStringLiteral("\r\nDate: DATE"));
    received.replace(QRegularExpression(QStringLiteral("\r\nMessage-ID: <[^\r]*>")),
                     QStringLiteral("\r\nMessage-ID: ID"));
    QCOMPARE(received.toLatin1(), expected);
}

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
    QTRY_VERIFY_WITH_TIMEOUT(sent.size() + deferred.size() + dropped.size() > 0, 15000);
    QCOMPARE(dropped.size(), 0);

    if (failure.isEmpty()) {
        QCOMPARE(sent.size(), 1);
        QTRY_COMPARE(server.messages().size(), 1);
        const QVariantMap received = server.messages().constFirst();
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
        QVERIFY(notSent.constFirst().endsWith(QStringLiteral("; 1 messages wait 5 s")));
        QCOMPARE(server.messages().size(), 0);
    }
    // The password is never in a log line, as typed or encoded.
    for (const QString &line : log.lines()) {
        QVERIFY2(!line.contains(QString::fromLatin1(TestSmtpServer::password)), qPrintable(line));
        QVERIFY2(
            !line.contains(QString::fromLatin1(QByteArray(TestSmtpServer::password).toBase64())),
            qPrintable(line));
    }
}

void TestSmtpClient::spoolKeepsAttachments()
{
    QTemporaryDir dir;
    MailMessage report = message();
    report.htmlBody = QStringLiteral("<p>Rapport \u00e9t\u00e9 \u20ac</p>");
    report.attachments
        = {{QStringLiteral("report.pdf"), "application/pdf", QByteArray("%PDF-1.4\0\x01\xff", 11)}};
    {
        MailSpool spool(lcTestMail, dir.filePath(QStringLiteral("spool.d")),
                        dir.filePath(QStringLiteral("former.spool")));
        QVERIFY(spool.load().empty());
        std::vector<MailSpool::Entry> entries {{{}, QDateTime::currentDateTimeUtc(), report}};
        spool.keep(entries);
        QVERIFY(!entries.front().file.isEmpty());
    }
    MailSpool again(lcTestMail, dir.filePath(QStringLiteral("spool.d")),
                    dir.filePath(QStringLiteral("former.spool")));
    const std::vector<MailSpool::Entry> loaded = again.load();
    QCOMPARE(loaded.size(), std::size_t(1));
    QCOMPARE(loaded.front().message, report);
}

QTEST_MAIN(TestSmtpClient)
#include "tst_mail.moc"
