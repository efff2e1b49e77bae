#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <QVariantHash>
#include <QVariantMap>

class TestDataDir;

// A self-signed certificate, by default for 127.0.0.1 and localhost, made by
// openssl in a directory of its own; names as openssl's subjectAltName takes
// them ("DNS:mail.example.org").
class TestCertificate
{
public:
    explicit TestCertificate(const QString &names = QStringLiteral("DNS:localhost,IP:127.0.0.1"));

    bool isValid() const { return m_valid; }
    QString certificateFile() const { return m_dir.filePath(QStringLiteral("cert.pem")); }
    QString keyFile() const { return m_dir.filePath(QStringLiteral("key.pem")); }

private:
    QTemporaryDir m_dir;
    bool m_valid = false;
};

// A real SMTP server of the tests: a Python script of aiosmtpd run by
// /usr/bin/python3 with the port and its arguments, which prints READY once
// it listens, then one JSON object per message it took, and stops when its
// standard input closes.
class SmtpServerProcess
{
public:
    SmtpServerProcess(const QString &script, quint16 port, const QStringList &arguments = {});
    ~SmtpServerProcess();

    bool isListening() const { return m_listening; }
    quint16 port() const { return m_port; }
    // The messages received so far, as the server parsed them.
    QList<QVariantMap> messages();

private:
    QProcess m_process;
    QByteArray m_pending;
    QList<QVariantMap> m_messages;
    quint16 m_port = 0;
    bool m_listening = false;
};

// tests/support/smtp_server.py on a free loopback port: "plain", "starttls"
// (STARTTLS and a login required), "starttls-login" (the same offering AUTH
// LOGIN only) or "tls" (TLS from the first byte, a login required). Its one
// account is user with password.
class TestSmtpServer : public SmtpServerProcess
{
public:
    static constexpr char user[] = "alerts";
    static constexpr char password[] = "s3cret pass";

    // certificate is needed for every mode but "plain".
    explicit TestSmtpServer(const QString &mode, const TestCertificate *certificate = nullptr);
};

// The data directory's mail settings name the server on 127.0.0.1 at port,
// with the sender pbx@example.com; more sets other columns of Params too.
void useMailServer(TestDataDir &dir, quint16 port, const QVariantHash &more = {});
