/*
 * Sends queued messages one at a time over SMTP through a single socket, driven by Qt signals.
 * send() and useSettings() hand their work to the client's thread with invokeMethod. There,
 * enqueue() spools and queues the messages, and startNext() opens an exchange for the head of the
 * queue unless one is running, a retry is pending or the line worker is busy. Each reply moves
 * m_step through greeting, HELO or EHLO, optional STARTTLS and AUTH, MAIL FROM, RCPT TO, DATA and
 * the content. endExchange() then drops the socket and either starts the next message or backs off
 * with doubling delays. A message's spool file goes only once the server accepted it or it was
 * dropped.
 */
#include "mail/smtpclient.h"

#include "mail/mailcontent.h"

#include <QSslSocket>

namespace {

// PBXTALLY_SMTP_TIME_LIMIT_MS, when set to a positive number, shortens or
// lengthens every exchange of every client (tests use it).
int initialTimeLimitMs()
{
    // An unset, unparsable, zero or negative value falls back to defaultTimeLimitMs; "500" allows
    // an exchange 500 ms.
    bool set = false;
    const int limit = qEnvironmentVariableIntValue("PBXTALLY_SMTP_TIME_LIMIT_MS", &set);
    return set && limit > 0 ? limit : SmtpClient::defaultTimeLimitMs;
}

const char *stepName(int step)
{
    // Indexed by int(m_step), so the entries must follow the order of the Step values, the four
    // AUTH steps sharing one name; a new step needs its name here at the same place.
    static const char *const names[]
        = {"greeting", "HELO",      "EHLO",    "STARTTLS", "AUTH",    "AUTH", "AUTH",
           "AUTH",     "MAIL FROM", "RCPT TO", "DATA",     "message", "QUIT"};
    return names[step];
}

// Errors that a self-signed certificate gives, and nothing else: a name
// that does not match or an expired certificate still fail.
bool onlySelfSigned(const QList<QSslError> &errors)
{
    // all_of holds for an empty list, so no errors at all also counts as only self-signed.
    return std::all_of(errors.cbegin(), errors.cend(), [](const QSslError &error) {
        return error.error() == QSslError::SelfSignedCertificate
            || error.error() == QSslError::SelfSignedCertificateInChain;
    });
}

// The mechanisms of the "AUTH" line of an EHLO reply ("250-AUTH LOGIN PLAIN",
// or the older "250-AUTH=LOGIN").
QByteArrayList authMechanisms(const QByteArrayList &extensions)
{
    QByteArrayList mechanisms;
    for (const QByteArray &extension : extensions) {
        // The five characters "AUTH " or "AUTH=" are cut off and the rest split on blanks: "AUTH
        // LOGIN PLAIN" gives LOGIN and PLAIN. readReplies has already upper-cased the extensions,
        // so callers compare in capitals.
        if (extension.startsWith("AUTH ") || extension.startsWith("AUTH="))
            mechanisms += extension.sliced(5).simplified().split(' ');
    }
    return mechanisms;
}

} // namespace

SmtpClient::SmtpClient(MailLogCategory log, QObject *parent)
    : QObject(parent)
    , m_log(log)
    , m_timeLimit(this)
    , m_syncLater(this)
    , m_retry(this)
{
    m_timeLimit.setSingleShot(true);
    m_timeLimit.setInterval(initialTimeLimitMs());
    connect(&m_timeLimit, &QTimer::timeout, this, [this] {
        const QString reason = QStringLiteral("no answer within %1 s at %2")
                                   .arg(m_timeLimit.interval() / 1000.0)
                                   .arg(QLatin1StringView(stepName(int(m_step))));
        // At QUIT the message was already accepted and removed, so a server that falls silent then
        // still counts as sent; at any other step the head is retried.
        endExchange(m_step == Step::Quit ? Outcome::Sent : Outcome::Retry, reason);
    });
    m_syncLater.setSingleShot(true);
    // While the line worker is busy, syncSpool re-checks every 10 ms through this timer.
    m_syncLater.setInterval(10);
    connect(&m_syncLater, &QTimer::timeout, this, &SmtpClient::syncSpool);
    m_retry.setSingleShot(true);
    // Goes through startNext so the settings and hold-back checks run again before the next try.
    connect(&m_retry, &QTimer::timeout, this, [this] {
        m_waiting = false;
        startNext();
    });
}

SmtpClient::SmtpClient(MailLogCategory log, QString spoolDirectory, QString formerSpoolFile,
                       QObject *parent)
    : SmtpClient(log, parent)
{
    // load() gives the messages oldest first, each with its spool file name, so that sending or
    // dropping one removes its file.
    m_spool.emplace(log, std::move(spoolDirectory), std::move(formerSpoolFile));
    for (MailSpool::Entry &entry : m_spool->load())
        m_queue.push_back({entry.queued, std::move(entry.message), std::move(entry.file)});
    m_pending = int(m_queue.size());
    if (!m_queue.empty())
        qCInfo(m_log).noquote()
            << QStringLiteral("%1 mail messages queued again from the spool").arg(m_queue.size());
}

SmtpClient::~SmtpClient() = default;

void SmtpClient::setTimeLimit(int milliseconds)
{
    // Posted to the client's thread, which owns the timer; the new limit applies from the timer's
    // next start.
    QMetaObject::invokeMethod(this,
                              [this, milliseconds] { m_timeLimit.setInterval(milliseconds); });
}

void SmtpClient::setPriorityCheck(std::function<bool()> busy)
{
    // Asked on the client's thread before each spool flush and each exchange; true holds them back
    // up to holdBackLimitMs.
    m_linesWaiting = std::move(busy);
}

void SmtpClient::send(QList<OutgoingMail> mails)
{
    // m_pending grows here, before the posted enqueue() runs, so it already counts messages not
    // yet in the queue.
    m_pending += int(mails.size());
    QMetaObject::invokeMethod(
        this, [this, mails = std::move(mails)]() mutable { enqueue(std::move(mails)); });
}

void SmtpClient::useSettings(const MailServerSettings &settings)
{
    QMetaObject::invokeMethod(this, [this, settings] { applySettings(settings); });
}

void SmtpClient::applySettings(const MailServerSettings &settings)
{
    m_settings = settings;
    // Settings are loaded when an administrator asks for it: an exchange
    // still under way may be hung on a server just mended, or replaced. Its
    // message is tried again at once; had the server accepted it in that
    // very moment, it goes out twice.
    if (m_socket) {
        qCInfo(m_log).noquote()
            << QStringLiteral("Mail exchange at %1 ended: the mail settings were loaded again")
                   .arg(QLatin1StringView(stepName(int(m_step))));
        abandonExchange();
    }
    // Any back-off is dropped: the new settings get a try at once, and a later failure starts
    // again from firstRetryMs.
    m_retry.stop();
    m_waiting = false;
    m_retryMs = 0;
    startNext();
}

void SmtpClient::enqueue(QList<OutgoingMail> mails)
{
    // In the spool before they count as queued.
    const QDateTime now = QDateTime::currentDateTimeUtc();
    std::vector<MailSpool::Entry> entries;
    // compose() builds each message; all share one queue time, from which their 24-hour limit
    // runs.
    for (const OutgoingMail &mail : std::as_const(mails))
        entries.push_back({{}, now, mail.compose()});
    // keep() sets each entry's file; one that could not be written keeps an empty name, which
    // remove() later skips.
    if (m_spool)
        m_spool->keep(entries);
    for (MailSpool::Entry &entry : entries) {
        // The message of the exchange under way is not the oldest waiting:
        // the exchange goes on with it, and would send another's text to it.
        const bool headInExchange = m_socket && m_step != Step::Quit;
        // At queueLimit one queued message goes for each new one, so the queue never grows past
        // the limit; the dropped one's spool file is removed too.
        if (m_queue.size() >= queueLimit)
            drop(m_queue.begin() + (headInExchange ? 1 : 0),
                 QStringLiteral("the mail queue is full"));
        m_queue.push_back({entry.queued, std::move(entry.message), std::move(entry.file)});
    }
    // Started only when not already running, so the hold-back in syncSpool counts from the oldest
    // unflushed message.
    if (m_spool && !m_unsynced.isValid())
        m_unsynced.start();
    syncSpool();
    startNext();
}

void SmtpClient::syncSpool()
{
    // A flush of the file system holds up the line worker's commits: while
    // lines arrive it waits, as an exchange does, 2 s at most.
    if (!m_unsynced.isValid() || m_syncLater.isActive())
        return;
    // The m_syncLater check above keeps a single timer pending. Once holdBackLimitMs has passed
    // since the first unflushed message, the flush runs even though lines wait.
    if (m_linesWaiting && m_linesWaiting() && m_unsynced.elapsed() < holdBackLimitMs) {
        m_syncLater.start();
        return;
    }
    m_spool->sync();
    m_unsynced.invalidate();
}

void SmtpClient::dropHead(const QString &reason)
{
    drop(m_queue.begin(), reason);
}

void SmtpClient::drop(std::deque<QueuedMail>::iterator mail, const QString &reason)
{
    const MailMessage &message = mail->message;
    qCWarning(m_log).noquote() << QStringLiteral("Mail \"%1\" to %2 dropped: %3")
                                      .arg(message.subject, message.recipient, reason);
    // Copied because remove() erases the queued message that this reference points into.
    const QString recipient = message.recipient;
    remove(mail);
    emit dropped(recipient, reason);
}

void SmtpClient::removeHead()
{
    remove(m_queue.begin());
}

void SmtpClient::remove(std::deque<QueuedMail>::iterator mail)
{
    if (m_spool)
        m_spool->remove(mail->spoolFile);
    m_queue.erase(mail);
    // Falls with every message that leaves the queue, sent or dropped, matching the rise in send()
    // and the constructor.
    --m_pending;
}

void SmtpClient::startNext()
{
    if (m_socket || m_queue.empty() || m_retry.isActive())
        return;
    // Without a mail server the messages wait for one.
    m_waiting = m_settings.server.isEmpty();
    // With no server, m_waiting marks the queue as held; a later useSettings() with a server
    // starts it.
    if (m_waiting)
        return;
    // startNext polls every 10 ms while lines wait; m_heldBack, started at the first poll, lets
    // the exchange go ahead once holdBackLimitMs has passed.
    if (m_linesWaiting && m_linesWaiting()) {
        if (!m_heldBack.isValid())
            m_heldBack.start();
        if (m_heldBack.elapsed() < holdBackLimitMs) {
            QTimer::singleShot(10, this, &SmtpClient::startNext);
            return;
        }
    }
    m_heldBack.invalidate();
    // startExchange may drop the head without opening a socket (too old, no recipient, not an
    // address), so the loop goes on until a socket is open, a retry is set or the queue is empty.
    while (!m_socket && !m_retry.isActive() && !m_queue.empty())
        startExchange();
}

QString SmtpClient::unusableSettings() const
{
    return mailSettingsProblem(m_exchangeSettings);
}

void SmtpClient::startExchange()
{
    const QueuedMail &head = m_queue.front();
    // Counted in seconds from the UTC queue time; past maxAgeSeconds the message is dropped
    // instead of tried.
    if (head.queued.secsTo(QDateTime::currentDateTimeUtc()) > maxAgeSeconds) {
        dropHead(QStringLiteral("not sent within 24 hours"));
        return;
    }
    const QString recipient = envelopeAddress(head.message.recipient);
    if (recipient.isEmpty()) {
        dropHead(QStringLiteral("the message has no recipient"));
        return;
    }
    if (!isEnvelopeAddress(recipient)) {
        dropHead(QStringLiteral("the recipient is no mail address: it holds a line break, a "
                                "control character or a bracket"));
        return;
    }
    // Copied per exchange, so a settings change cannot alter an exchange under way; applySettings
    // ends such an exchange instead.
    m_exchangeSettings = m_settings;
    if (const QString unusable = unusableSettings(); !unusable.isEmpty()) {
        // Unusable settings back off like an unreachable server, leaving the message at the head
        // until useSettings() brings others.
        endExchange(Outcome::Retry, unusable);
        return;
    }
    // mailSettingsProblem has just refused any word mailSecurityOf does not know, so the optional
    // holds a value.
    m_security = *mailSecurityOf(m_exchangeSettings.security);
    m_step = Step::Greeting;
    m_input.clear();
    m_reply.clear();
    m_replyLines.clear();
    m_extensions.clear();
    m_certificateFailure.clear();
    m_socket = new QSslSocket(this);
    // Capped at replyLimit, so a server that floods replies cannot make the buffer grow without
    // bound.
    m_socket->setReadBufferSize(replyLimit);
    connect(m_socket, &QSslSocket::readyRead, this, &SmtpClient::readReplies);
    // A large message to a server on a slow line takes longer than the time
    // limit while the server keeps taking it: each part taken starts the
    // limit again, so that only a server that stops counts as gone.
    const auto textTaken = [this] {
        if (m_step == Step::Content)
            m_timeLimit.start();
    };
    connect(m_socket, &QSslSocket::bytesWritten, this, textTaken);
    connect(m_socket, &QSslSocket::encryptedBytesWritten, this, textTaken);
    connect(m_socket, &QSslSocket::encrypted, this, &SmtpClient::encrypted);
    connect(m_socket, &QSslSocket::sslErrors, this, &SmtpClient::certificateErrors);
    connect(m_socket, &QSslSocket::errorOccurred, this, [this](QAbstractSocket::SocketError error) {
        // A certificate failure recorded by certificateErrors comes first, as it says why the
        // handshake failed.
        QString reason = m_certificateFailure;
        if (reason.isEmpty() && error == QAbstractSocket::SslHandshakeFailedError)
            reason = QStringLiteral("the TLS handshake with %1 failed (does it talk TLS on port "
                                    "%2?): %3")
                         .arg(m_exchangeSettings.server, m_exchangeSettings.port,
                              m_socket->errorString());
        else if (reason.isEmpty())
            reason = m_socket->errorString();
        // After QUIT a dropped connection changes nothing: the message is already accepted and
        // removed.
        endExchange(m_step == Step::Quit ? Outcome::Sent : Outcome::Retry, reason);
    });
    m_timeLimit.start();
    // mailSettingsProblem has checked that the port lies in 1 to 65535, so the cast keeps its
    // value.
    const quint16 port = quint16(m_exchangeSettings.port.trimmed().toUInt());
    if (m_security == MailSecurity::Tls)
        m_socket->connectToHostEncrypted(m_exchangeSettings.server, port);
    else
        m_socket->connectToHost(m_exchangeSettings.server, port);
}

void SmtpClient::certificateErrors(const QList<QSslError> &errors)
{
    // Ignoring the errors within the sslErrors handler lets the handshake go on; otherwise it
    // fails and errorOccurred ends the exchange, giving m_certificateFailure as the reason.
    if (m_exchangeSettings.acceptSelfSigned && onlySelfSigned(errors)) {
        m_socket->ignoreSslErrors();
        return;
    }
    QStringList causes;
    for (const QSslError &error : errors)
        causes.append(error.errorString());
    m_certificateFailure = QStringLiteral("the certificate of %1 does not verify: %2")
                               .arg(m_exchangeSettings.server, causes.join(QStringLiteral("; ")));
}

// With security tls the handshake ends during Greeting and nothing is sent here; the server's
// greeting then drives the dialogue as usual.
void SmtpClient::encrypted()
{
    // After STARTTLS the dialogue starts again, and what the server said
    // before in plain text counts no more.
    if (m_step == Step::StartTls) {
        m_extensions.clear();
        command(Step::Ehlo, "EHLO " + localMailHostName());
    }
}

void SmtpClient::readReplies()
{
    m_input += m_socket->readAll();
    // Each pass takes one complete line; m_socket is tested because a reply handler may have ended
    // the exchange and dropped the socket.
    for (qsizetype end = m_input.indexOf('\n'); end >= 0 && m_socket; end = m_input.indexOf('\n')) {
        // An overlong line stops parsing here; the check after the loop ends the exchange.
        if (end > replyLineLimit)
            break;
        const QByteArray line = m_input.first(end).trimmed();
        m_input.remove(0, end + 1);
        // m_reply joins all lines of a reply with blanks for the log, while m_replyLines keeps
        // them apart for the EHLO extensions.
        m_reply += line + ' ';
        m_replyLines.append(line);
        if (m_reply.size() > replyLimit) {
            endExchange(Outcome::Retry,
                        QStringLiteral("the server's reply at %1 is longer than %2 bytes")
                            .arg(QLatin1StringView(stepName(int(m_step))))
                            .arg(replyLimit));
            return;
        }
        // "250-..." continues a reply, "250 ..." ends it.
        if (line.size() >= 3 && (line.size() == 3 || line[3] != '-')) {
            // Reached for "250 OK" or a bare "250", not for "250-STARTTLS"; a line shorter than
            // three characters ends nothing. The code is the first three characters.
            const QByteArray reply = m_reply.trimmed();
            m_reply.clear();
            if (m_step == Step::Ehlo) {
                // mid(4) drops the code and its separator: "250-AUTH LOGIN PLAIN" gives "AUTH
                // LOGIN PLAIN". The first line, the server's greeting, goes in as well.
                for (const QByteArray &replyLine : std::as_const(m_replyLines))
                    m_extensions.append(replyLine.mid(4).trimmed().toUpper());
            }
            m_replyLines.clear();
            SmtpCli1RequestDone(line.first(3).toInt(), reply);
        }
    }
    const qsizetype lineEnd = m_input.indexOf('\n');
    // Without a newline the whole remainder counts, so an endless line with no line break is
    // stopped too.
    if (m_socket && (lineEnd < 0 ? m_input.size() : lineEnd) > replyLineLimit)
        endExchange(Outcome::Retry,
                    QStringLiteral("a reply line of the server at %1 is longer than %2 bytes")
                        .arg(QLatin1StringView(stepName(int(m_step))))
                        .arg(replyLineLimit));
}

void SmtpClient::SmtpCli1RequestDone(int code, const QByteArray &reply)
{
    if (m_step == Step::Quit) {
        endExchange(Outcome::Sent, {});
        return;
    }
    // DATA needs 354 and the AUTH LOGIN prompts need 334, where a 2xx is not accepted; example:
    // 334 after "AUTH LOGIN" asks for the user name.
    bool accepted = code >= 200 && code < 300;
    if (m_step == Step::Data)
        accepted = code == 354;
    else if (m_step == Step::AuthLogin || m_step == Step::AuthUser)
        accepted = code == 334;
    if (!accepted) {
        const QString reason
            = QStringLiteral("%1 refused: %2")
                  .arg(QLatin1StringView(stepName(int(m_step))), QString::fromLatin1(reply));
        // Before the message is named the refusal is the server's, not the
        // message's: a login refused keeps the queue as a dead server does.
        const bool aboutTheMessage = m_step >= Step::MailFrom;
        // A permanent 5xx refusal drops the message and ends with QUIT, and the next one starts
        // without delay; a 4xx, or any refusal before MAIL FROM, keeps it and backs off.
        if (code >= 500 && code < 600 && aboutTheMessage) {
            dropHead(QStringLiteral("the server refused it: %1").arg(reason));
            m_retryMs = 0;
            command(Step::Quit, "QUIT");
        } else {
            endExchange(Outcome::Retry, reason);
        }
        return;
    }
    // This is the message of this exchange: enqueue() never drops the head while the exchange is
    // under way.
    const MailMessage &message = m_queue.front().message;
    switch (m_step) {
    case Step::Greeting:
        greeted();
        break;
    case Step::Ehlo:
        extensionsKnown();
        break;
    case Step::StartTls:
        // The server's words before the handshake are dropped unread.
        m_input.clear();
        m_socket->startClientEncryption();
        break;
    case Step::AuthLogin:
        // Each of user and password goes base64 on its own line after a 334 prompt; the reply to
        // the password then leads to MAIL FROM.
        command(Step::AuthUser, m_exchangeSettings.user.toUtf8().toBase64());
        break;
    case Step::AuthUser:
        command(Step::AuthPassword, m_exchangeSettings.password.toUtf8().toBase64());
        break;
    case Step::Helo:
    case Step::AuthPlain:
    case Step::AuthPassword:
        sendMailFrom();
        break;
    case Step::MailFrom:
        command(Step::RcptTo, "RCPT TO:<" + envelopeAddress(message.recipient).toLatin1() + '>');
        break;
    case Step::RcptTo:
        command(Step::Data, "DATA");
        break;
    case Step::Data:
        // The content is no command, so m_step moves here by hand, and the server's reply to the
        // closing dot arrives at Content.
        m_step = Step::Content;
        m_socket->write(mailContent(message, m_exchangeSettings.from));
        break;
    case Step::Content: {
        qCInfo(m_log).noquote()
            << QStringLiteral("Mail \"%1\" sent to %2").arg(message.subject, message.recipient);
        const QString recipient = message.recipient;
        // Removed before QUIT: the server has taken the message, so a failure after this still
        // counts as sent.
        removeHead();
        m_retryMs = 0;
        emit sent(recipient);
        command(Step::Quit, "QUIT");
        break;
    }
    case Step::Quit:
        break;
    }
}

// HELO is sent only when neither TLS nor a login needs the extensions that EHLO lists.
void SmtpClient::greeted()
{
    // The plain dialogue of old, unless TLS or a login needs the extensions.
    if (m_security == MailSecurity::None && m_exchangeSettings.user.isEmpty())
        command(Step::Helo, "HELO " + localMailHostName());
    else
        command(Step::Ehlo, "EHLO " + localMailHostName());
}

void SmtpClient::extensionsKnown()
{
    // The EHLO after the handshake comes back here encrypted and goes on to the login or MAIL
    // FROM.
    if (m_security == MailSecurity::StartTls && !m_socket->isEncrypted()) {
        if (!m_extensions.contains("STARTTLS")) {
            endExchange(Outcome::Retry,
                        QStringLiteral("the server does not offer STARTTLS, which mail security "
                                       "'starttls' requires"));
            return;
        }
        command(Step::StartTls, "STARTTLS");
        return;
    }
    if (m_exchangeSettings.user.isEmpty())
        sendMailFrom();
    else
        logIn();
}

void SmtpClient::logIn()
{
    const QByteArrayList mechanisms = authMechanisms(m_extensions);
    // PLAIN comes first, as it needs one round trip: NUL, user, NUL, password, all base64 in a
    // single command.
    if (mechanisms.contains("PLAIN")) {
        const QByteArray credentials
            = '\0' + m_exchangeSettings.user.toUtf8() + '\0' + m_exchangeSettings.password.toUtf8();
        command(Step::AuthPlain, "AUTH PLAIN " + credentials.toBase64());
    } else if (mechanisms.contains("LOGIN")) {
        command(Step::AuthLogin, "AUTH LOGIN");
    } else {
        endExchange(Outcome::Retry,
                    QStringLiteral("the server offers no login by AUTH PLAIN or LOGIN (it offers: "
                                   "%1)")
                        .arg(mechanisms.isEmpty() ? QStringLiteral("none")
                                                  : QString::fromLatin1(mechanisms.join(' '))));
    }
}

void SmtpClient::sendMailFrom()
{
    command(Step::MailFrom,
            "MAIL FROM:<" + envelopeAddress(m_exchangeSettings.from).toLatin1() + '>');
}

void SmtpClient::command(Step step, const QByteArray &text)
{
    m_step = step;
    // m_step is set before the write, so the reply is read against the command it answers.
    m_socket->write(text + "\r\n");
}

void SmtpClient::abandonExchange()
{
    m_timeLimit.stop();
    m_input.clear();
    m_reply.clear();
    m_replyLines.clear();
    if (m_socket) {
        // Disconnected first, so that abort() signals nothing back into the client; deleteLater
        // because this may run inside one of the socket's own signals.
        m_socket->disconnect(this);
        m_socket->abort();
        m_socket->deleteLater();
        m_socket = nullptr;
    }
}

void SmtpClient::endExchange(Outcome outcome, const QString &reason)
{
    abandonExchange();
    if (outcome == Outcome::Retry && !m_queue.empty()) {
        // A first failure waits firstRetryMs and each further one twice the last, up to
        // lastRetryMs: the third in a row waits four times firstRetryMs unless lastRetryMs is
        // lower.
        m_retryMs = m_retryMs == 0 ? firstRetryMs : std::min(m_retryMs * 2, lastRetryMs);
        const MailMessage &message = m_queue.front().message;
        qCWarning(m_log).noquote()
            << QStringLiteral("Mail \"%1\" to %2 not sent: %3; %4 messages wait %5 s")
                   .arg(message.subject, message.recipient, reason)
                   .arg(m_queue.size())
                   .arg(m_retryMs / 1000.0);
        m_waiting = true;
        m_retry.start(m_retryMs);
        emit deferred(reason, m_retryMs);
        return;
    }
    // Queued, so the next exchange starts only after the current handler has returned.
    QMetaObject::invokeMethod(this, &SmtpClient::startNext, Qt::QueuedConnection);
}

void SmtpClient::shutDown()
{
    m_retry.stop();
    abandonExchange();
    // Flushed at once, without waiting for the line worker, so messages queued but not yet synced
    // are on disk before the stop.
    if (m_unsynced.isValid())
        m_spool->sync();
    if (!m_queue.empty())
        qCInfo(m_log).noquote()
            << QStringLiteral("%1 unsent mail messages wait in the spool").arg(m_queue.size());
}
