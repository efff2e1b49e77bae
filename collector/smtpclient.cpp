/*
 * Runs SMTP exchanges one at a time as a state machine driven by socket signals. startNext() picks
 * the queue head, startExchange() connects, readReplies() splits the incoming bytes into complete
 * replies, and SmtpCli1RequestDone() answers each reply with the next command, down to QUIT. Every
 * exchange ends in endExchange(), which either arms the backoff timer after a temporary failure or
 * posts the next attempt. Messages reach the spool before they enter the queue and leave it once
 * sent or dropped. The public entry points post their work to the object's thread with
 * invokeMethod, so the queue, the socket and the timers change only on that thread.
 */
#include "collector/smtpclient.h"

#include "collector/collectorlog.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QHostInfo>
#include <QRegularExpression>
#include <QTcpSocket>

namespace {

// The name the messages give for the component that sent them.
constexpr char mailerName[] = "Pbxtally collector mail";

QByteArray heloName()
{
    QString name = QHostInfo::localHostName();
    name.replace(u' ', u'_');
    // Blanks become underscores because HELO takes its name as one word; an empty host name falls
    // back to "localhost".
    return name.isEmpty() ? QByteArrayLiteral("localhost") : name.toLatin1();
}

// A header value on one line: a line break inside would start a new header.
QByteArray headerValue(const QString &value)
{
    QString text = value;
    // Each run of CR and LF becomes one blank, so "a\r\nb" gives "a b"; toLatin1() turns
    // characters outside Latin-1 into '?'.
    text.replace(QRegularExpression(QStringLiteral("[\\r\\n]+")), QStringLiteral(" "));
    return text.toLatin1();
}

// Non-ASCII subjects are encoded so that every server passes them unchanged.
QByteArray subjectHeader(const QString &subject)
{
    const QByteArray latin1 = headerValue(subject);
    const bool ascii
        = std::all_of(latin1.cbegin(), latin1.cend(), [](char c) { return uchar(c) < 0x80; });
    if (ascii)
        return latin1;
    // A non-ASCII subject becomes one encoded word in the form of RFC 2047, holding the Base64 of
    // its Latin-1 bytes.
    return "=?iso-8859-1?B?" + latin1.toBase64() + "?=";
}

QByteArray messageId()
{
    // The time in milliseconds, the process id and the counter keep IDs distinct even when two
    // messages are built in the same millisecond.
    static std::atomic<quint64> counter = 0;
    return '<' + QByteArray::number(QDateTime::currentMSecsSinceEpoch()) + '.'
        + QByteArray::number(QCoreApplication::applicationPid()) + '.'
        + QByteArray::number(++counter) + "@" + heloName() + '>';
}

const char *stepName(int step)
{
    static const char *const names[]
        = {"greeting", "HELO", "MAIL FROM", "RCPT TO", "DATA", "message", "QUIT"};
    // The step's enum value is the index, so the names follow the order of Step.
    return names[step];
}

} // namespace

QString envelopeAddress(const QString &mailbox)
{
    const qsizetype open = mailbox.lastIndexOf(u'<');
    const qsizetype close = mailbox.lastIndexOf(u'>');
    // The last '<' and the last '>' are used, so "Name <a@b>" gives "a@b"; text where '>' comes
    // before '<' is returned whole, trimmed.
    if (open >= 0 && close > open)
        return mailbox.sliced(open + 1, close - open - 1).trimmed();
    return mailbox.trimmed();
}

SmtpClient::SmtpClient(QString spoolDirectory, QString formerSpoolFile, QObject *parent)
    : QObject(parent)
    , m_spool(std::move(spoolDirectory), std::move(formerSpoolFile))
    , m_timeLimit(this)
    , m_syncLater(this)
    , m_retry(this)
{
    m_timeLimit.setSingleShot(true);
    m_timeLimit.setInterval(defaultTimeLimitMs);
    connect(&m_timeLimit, &QTimer::timeout, this, [this] {
        const QString reason = QStringLiteral("no answer within %1 s at %2")
                                   .arg(m_timeLimit.interval() / 1000.0)
                                   .arg(QLatin1StringView(stepName(int(m_step))));
        // At Quit the message has already left the queue, so a timeout then counts as sent and
        // does not start a retry.
        endExchange(m_step == Step::Quit ? Outcome::Sent : Outcome::Retry, reason);
    });
    m_syncLater.setSingleShot(true);
    // When the spool flush is deferred, it is tried again every 10 ms.
    m_syncLater.setInterval(10);
    connect(&m_syncLater, &QTimer::timeout, this, &SmtpClient::syncSpool);
    m_retry.setSingleShot(true);
    // When the backoff wait is over, the head message is tried again.
    connect(&m_retry, &QTimer::timeout, this, [this] {
        m_waiting = false;
        startNext();
    });
    // Messages from the spool keep their first queueing time, so the 24-hour limit counts from
    // that moment; m_pending starts at their count.
    for (MailSpool::Entry &entry : m_spool.load())
        m_queue.push_back({entry.queued, std::move(entry.message), std::move(entry.file)});
    m_pending = int(m_queue.size());
    if (!m_queue.empty())
        qCInfo(lcSmtp).noquote()
            << QStringLiteral("%1 mail messages queued again from the spool").arg(m_queue.size());
}

SmtpClient::~SmtpClient() = default;

void SmtpClient::setTimeLimit(int milliseconds)
{
    // The interval is set on the object's thread, where the timer lives.
    QMetaObject::invokeMethod(this,
                              [this, milliseconds] { m_timeLimit.setInterval(milliseconds); });
}

void SmtpClient::setPriorityCheck(std::function<bool()> busy)
{
    m_linesWaiting = std::move(busy);
}

void SmtpClient::send(QList<OutgoingMail> mails)
{
    // m_pending rises at once, on the caller's thread, so pending() counts the mails before
    // enqueue() runs; enqueue() does not count them again.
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
        qCInfo(lcSmtp).noquote()
            << QStringLiteral("Mail exchange at %1 ended: the mail settings were loaded again")
                   .arg(QLatin1StringView(stepName(int(m_step))));
        abandonExchange();
    }
    m_retry.stop();
    m_waiting = false;
    // The backoff is reset, so the next failure waits firstRetryMs again.
    m_retryMs = 0;
    startNext();
}

void SmtpClient::enqueue(QList<OutgoingMail> mails)
{
    // In the spool before they count as queued.
    const QDateTime now = QDateTime::currentDateTimeUtc();
    // Each message is composed here, on the mail thread, and the whole batch goes to keep() before
    // any of it enters the queue.
    std::vector<MailSpool::Entry> entries;
    for (const OutgoingMail &mail : std::as_const(mails))
        entries.push_back({{}, now, mail.compose()});
    m_spool.keep(entries);
    for (MailSpool::Entry &entry : entries) {
        // The oldest message is dropped before each push, so the queue never grows past
        // queueLimit.
        if (m_queue.size() >= queueLimit)
            dropHead(QStringLiteral("the mail queue is full"));
        m_queue.push_back({entry.queued, std::move(entry.message), std::move(entry.file)});
    }
    // The timer starts at the first unflushed write and later writes do not restart it, so the 2 s
    // limit counts from the oldest unflushed message.
    if (!m_unsynced.isValid())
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
    // While lines wait, the flush is deferred in 10 ms steps until 2 s have passed since that
    // first unflushed write.
    if (m_linesWaiting && m_linesWaiting() && m_unsynced.elapsed() < holdBackLimitMs) {
        m_syncLater.start();
        return;
    }
    m_spool.sync();
    m_unsynced.invalidate();
}

void SmtpClient::dropHead(const QString &reason)
{
    const MailMessage &message = m_queue.front().message;
    qCWarning(lcSmtp).noquote() << QStringLiteral("Mail \"%1\" to %2 dropped: %3")
                                       .arg(message.subject, message.recipient, reason);
    removeHead();
}

void SmtpClient::removeHead()
{
    // The message leaves the spool when it leaves the queue, whether it was sent or dropped.
    m_spool.remove(m_queue.front().spoolFile);
    m_queue.pop_front();
    --m_pending;
}

void SmtpClient::startNext()
{
    // Only one exchange runs at a time, and none starts during a backoff wait.
    if (m_socket || m_queue.empty() || m_retry.isActive())
        return;
    // Without a mail server the messages wait for one.
    m_waiting = m_settings.server.isEmpty();
    if (m_waiting)
        return;
    // startNext is polled every 10 ms while lines wait; m_heldBack counts from the first held-back
    // attempt, and after 2 s the exchange starts anyway.
    if (m_linesWaiting && m_linesWaiting()) {
        if (!m_heldBack.isValid())
            m_heldBack.start();
        if (m_heldBack.elapsed() < holdBackLimitMs) {
            QTimer::singleShot(10, this, &SmtpClient::startNext);
            return;
        }
    }
    m_heldBack.invalidate();
    // This is a loop because startExchange() may drop the head without opening a socket (too old
    // or no recipient); the next head is then tried at once. A bad port arms the retry timer and
    // so ends the loop.
    while (!m_socket && !m_retry.isActive() && !m_queue.empty())
        startExchange();
}

void SmtpClient::startExchange()
{
    const QueuedMail &head = m_queue.front();
    // Age is checked when the message's turn comes, not when it is queued.
    if (head.queued.secsTo(QDateTime::currentDateTimeUtc()) > maxAgeSeconds) {
        dropHead(QStringLiteral("not sent within 24 hours"));
        return;
    }
    if (envelopeAddress(head.message.recipient).isEmpty()) {
        dropHead(QStringLiteral("the message has no recipient"));
        return;
    }
    // The exchange copies the settings, so later changes do not mix into it halfway.
    m_exchangeSettings = m_settings;
    bool portOk = false;
    const uint port = m_exchangeSettings.port.trimmed().toUInt(&portOk);
    // A bad port is a temporary failure: the message stays, and the queue waits with backoff until
    // the settings are fixed.
    if (!portOk || port == 0 || port > 65535) {
        endExchange(Outcome::Retry,
                    QStringLiteral("'%1' is not a valid port").arg(m_exchangeSettings.port));
        return;
    }
    m_step = Step::Greeting;
    m_input.clear();
    m_reply.clear();
    m_socket = new QTcpSocket(this);
    // Capping the read buffer bounds the memory a server that talks too much can take.
    m_socket->setReadBufferSize(replyLimit);
    connect(m_socket, &QTcpSocket::readyRead, this, &SmtpClient::readReplies);
    connect(m_socket, &QTcpSocket::errorOccurred, this, [this] {
        endExchange(m_step == Step::Quit ? Outcome::Sent : Outcome::Retry, m_socket->errorString());
    });
    m_timeLimit.start();
    m_socket->connectToHost(m_exchangeSettings.server, quint16(port));
}

void SmtpClient::readReplies()
{
    m_input += m_socket->readAll();
    // m_socket is checked on each pass because handling a reply can end the exchange and clear the
    // socket.
    for (qsizetype end = m_input.indexOf('\n'); end >= 0 && m_socket; end = m_input.indexOf('\n')) {
        // A too-long complete line stops the parsing here; the check after the loop then fails the
        // exchange.
        if (end > replyLineLimit)
            break;
        const QByteArray line = m_input.first(end).trimmed();
        m_input.remove(0, end + 1);
        // Each reply line is appended with a trailing blank, so a multiline reply reads as one
        // text.
        m_reply += line + ' ';
        if (m_reply.size() > replyLimit) {
            endExchange(Outcome::Retry,
                        QStringLiteral("the server's reply at %1 is longer than %2 bytes")
                            .arg(QLatin1StringView(stepName(int(m_step))))
                            .arg(replyLimit));
            return;
        }
        // "250-..." continues a reply, "250 ..." ends it.
        if (line.size() >= 3 && (line.size() == 3 || line[3] != '-')) {
            // The code comes from the last line, e.g. "250" from "250 OK" after "250-SIZE".
            const QByteArray reply = m_reply.trimmed();
            m_reply.clear();
            SmtpCli1RequestDone(line.first(3).toInt(), reply);
        }
    }
    const qsizetype lineEnd = m_input.indexOf('\n');
    // A partial line with no '\n' counts its whole length, so a server that never ends its line
    // still fails once it passes the limit.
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
    // DATA expects the intermediate reply 354; every other step needs a 2xx reply.
    const bool accepted = m_step == Step::Data ? code == 354 : code >= 200 && code < 300;
    if (!accepted) {
        const QString reason
            = QStringLiteral("%1 refused: %2")
                  .arg(QLatin1StringView(stepName(int(m_step))), QString::fromLatin1(reply));
        // Before the message is named the refusal is the server's, not the message's.
        const bool aboutTheMessage = m_step >= Step::MailFrom;
        // A 5xx reply from MAIL FROM onward drops the message; a 4xx reply, or any refusal of the
        // greeting or HELO, keeps it for a retry.
        if (code >= 500 && code < 600 && aboutTheMessage) {
            dropHead(QStringLiteral("the server refused it: %1").arg(reason));
            m_retryMs = 0;
            // The goodbye's reply then ends the exchange as Sent, and the next message is started
            // without a wait.
            command(Step::Quit, "QUIT");
        } else {
            endExchange(Outcome::Retry, reason);
        }
        return;
    }
    const MailMessage &message = m_queue.front().message;
    switch (m_step) {
    case Step::Greeting:
        command(Step::Helo, "HELO " + heloName());
        break;
    case Step::Helo:
        command(Step::MailFrom,
                "MAIL FROM:<" + envelopeAddress(m_exchangeSettings.from).toLatin1() + '>');
        break;
    case Step::MailFrom:
        command(Step::RcptTo, "RCPT TO:<" + envelopeAddress(message.recipient).toLatin1() + '>');
        break;
    case Step::RcptTo:
        command(Step::Data, "DATA");
        break;
    case Step::Data:
        // After 354 the whole message goes out at once; the server's reply to its final dot
        // arrives at Step::Content.
        m_step = Step::Content;
        m_socket->write(content());
        break;
    case Step::Content:
        qCInfo(lcSmtp).noquote()
            << QStringLiteral("Mail \"%1\" sent to %2").arg(message.subject, message.recipient);
        // The message leaves the queue and the spool only once the server has accepted the final
        // dot.
        removeHead();
        m_retryMs = 0;
        command(Step::Quit, "QUIT");
        break;
    case Step::Quit:
        break;
    }
}

QByteArray SmtpClient::content() const
{
    const MailMessage &message = m_queue.front().message;
    const QByteArray from = headerValue(m_exchangeSettings.from);
    QByteArray text = "From: " + from + "\r\nTo: " + headerValue(message.recipient)
        + "\r\nSubject: " + subjectHeader(message.subject) + "\r\nSender: " + from
        + "\r\nDate: " + QDateTime::currentDateTime().toString(Qt::RFC2822Date).toLatin1()
        + "\r\nMessage-ID: " + messageId()
        + "\r\nMime-Version: 1.0"
          "\r\nContent-Type: text/html; charset=\"iso-8859-1\""
          "\r\nContent-Transfer-Encoding: 8bit"
          "\r\nX-Mailer: "
        + mailerName + "\r\n\r\n";
    // Body lines also go through headerValue(), so line breaks inside a line become blanks; a line
    // starting with '.' gets a second dot, so ".x" is sent as "..x" and cannot end the data early.
    for (const QString &line : message.bodyLines) {
        QByteArray bytes = headerValue(line);
        if (bytes.startsWith('.'))
            bytes.prepend('.');
        text += bytes + "\r\n";
    }
    // A line holding only a dot ends the DATA section.
    return text + ".\r\n";
}

void SmtpClient::command(Step step, const QByteArray &text)
{
    m_step = step;
    m_socket->write(text + "\r\n");
}

void SmtpClient::abandonExchange()
{
    m_timeLimit.stop();
    m_input.clear();
    m_reply.clear();
    if (m_socket) {
        // The socket is disconnected first, so the error that abort() raises does not call
        // endExchange() again; deleteLater() is used because this may run inside one of the
        // socket's own signals.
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
        // The waits run 5, 10, 20, 40, 80 and 160 s, then stay at 300 s, the cap.
        m_retryMs = m_retryMs == 0 ? firstRetryMs : std::min(m_retryMs * 2, lastRetryMs);
        const MailMessage &message = m_queue.front().message;
        qCWarning(lcSmtp).noquote()
            << QStringLiteral("Mail \"%1\" to %2 not sent: %3; %4 messages wait %5 s")
                   .arg(message.subject, message.recipient, reason)
                   .arg(m_queue.size())
                   .arg(m_retryMs / 1000.0);
        m_waiting = true;
        m_retry.start(m_retryMs);
        return;
    }
    // The post is queued, so the next exchange starts after the socket signal now being handled
    // has returned; a retry with an empty queue also ends here.
    QMetaObject::invokeMethod(this, &SmtpClient::startNext, Qt::QueuedConnection);
}

void SmtpClient::shutDown()
{
    m_retry.stop();
    abandonExchange();
    // The spool is flushed only if writes are still unflushed; the queued messages stay in the
    // spool for the next client.
    if (m_unsynced.isValid())
        m_spool.sync();
    if (!m_queue.empty())
        qCInfo(lcSmtp).noquote()
            << QStringLiteral("%1 unsent mail messages wait in the spool").arg(m_queue.size());
}
