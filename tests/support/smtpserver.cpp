/*
 * Starts the outside programs that mail tests talk to. openssl makes a self-signed certificate and
 * key in a temporary directory. A Python SMTP server is launched on a port, waited on until it
 * prints READY, and then read as one JSON line per message it received. TestSmtpServer gives it a
 * free port, its mode and, when given, the certificate and key files. useMailServer writes the
 * Params columns that point the program at that server. The server stops when its standard input
 * closes, which the destructor does first.
 */
#include "support/smtpserver.h"

#include "support/testdatadir.h"

#include <QDeadlineTimer>
#include <QJsonDocument>

TestCertificate::TestCertificate(const QString &names)
{
    // The common name is the first of the names.
    const QString commonName = names.section(u',', 0, 0).section(u':', 1);
    QProcess openssl;
    // -nodes leaves the key unencrypted, so the server can load it without a passphrase.
    openssl.start(QStringLiteral("openssl"),
                  {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"),
                   QStringLiteral("rsa:2048"), QStringLiteral("-nodes"), QStringLiteral("-days"),
                   QStringLiteral("2"), QStringLiteral("-subj"),
                   QStringLiteral("/CN=") + commonName, QStringLiteral("-addext"),
                   QStringLiteral("subjectAltName=") + names, QStringLiteral("-keyout"), keyFile(),
                   QStringLiteral("-out"), certificateFile()});
    // Valid only when openssl ends within 30 s, exits normally and returns 0. A timeout or crash
    // leaves it false and logs openssl's error output.
    m_valid = openssl.waitForFinished(30000) && openssl.exitStatus() == QProcess::NormalExit
        && openssl.exitCode() == 0;
    if (!m_valid)
        qWarning() << "openssl made no certificate:" << openssl.errorString()
                   << openssl.readAllStandardError();
}

SmtpServerProcess::SmtpServerProcess(const QString &script, quint16 port,
                                     const QStringList &arguments)
    : m_port(port)
{
    m_process.start(QStringLiteral("/usr/bin/python3"),
                    QStringList {script, QString::number(m_port)} + arguments);
    QDeadlineTimer deadline(20000);
    // Output is gathered across reads in 100 ms steps, for up to 20 s, because READY may arrive
    // split. The loop stops early if the process exits.
    while (!deadline.hasExpired() && !m_pending.contains("READY\n")
           && m_process.state() != QProcess::NotRunning) {
        m_process.waitForReadyRead(100);
        m_pending += m_process.readAllStandardOutput();
    }
    m_listening = m_pending.contains("READY\n");
    if (!m_listening)
        qWarning() << "the SMTP server did not start:" << m_process.readAllStandardError();
    // Drops the bytes up to and including "READY\n" (six bytes), so message lines that came in the
    // same read stay pending for messages().
    m_pending.remove(0, m_pending.indexOf("READY\n") + 6);
}

SmtpServerProcess::~SmtpServerProcess()
{
    // Closing standard input asks the server to stop. It gets 5 s, and is otherwise killed and
    // waited for.
    m_process.closeWriteChannel();
    if (!m_process.waitForFinished(5000))
        m_process.kill();
    m_process.waitForFinished();
}

QList<QVariantMap> SmtpServerProcess::messages()
{
    m_pending += m_process.readAllStandardOutput();
    // Only complete lines are parsed. A partial last line stays in m_pending for a later call, and
    // every call returns all messages gathered so far.
    for (qsizetype end = m_pending.indexOf('\n'); end >= 0; end = m_pending.indexOf('\n')) {
        m_messages.append(QJsonDocument::fromJson(m_pending.first(end)).toVariant().toMap());
        m_pending.remove(0, end + 1);
    }
    return m_messages;
}

namespace {

QStringList serverArguments(const QString &mode, const TestCertificate *certificate)
{
    QStringList arguments {mode};
    if (certificate)
        arguments << certificate->certificateFile() << certificate->keyFile();
    return arguments;
}

} // namespace

TestSmtpServer::TestSmtpServer(const QString &mode, const TestCertificate *certificate)
    : SmtpServerProcess(QStringLiteral(PBXTALLY_TEST_SUPPORT_DIR "/smtp_server.py"), freeTcpPort(),
                        serverArguments(mode, certificate))
{ }

void useMailServer(TestDataDir &dir, quint16 port, const QVariantHash &more)
{
    QVariantHash values {{QStringLiteral("Mail_Server"), QStringLiteral("127.0.0.1")},
                         {QStringLiteral("Mail_Port"), QString::number(port)},
                         {QStringLiteral("Mail_From"), QStringLiteral("pbx@example.com")}};
    // Keys in more replace the defaults, so a test can also change Mail_Server, Mail_Port or
    // Mail_From.
    values.insert(more);
    dir.setParams(values);
}
