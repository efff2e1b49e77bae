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
    return name.isEmpty() ? QByteArrayLiteral("localhost") : name.toLatin1();
}

// A header value on one line: a line break inside would start a new header.
QByteArray headerValue(const QString &value)
{
    QString text = value;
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
    return "=?iso-8859-1?B?" + latin1.toBase64() + "?=";
}

QByteArray messageId()
{
    static std::atomic<quint64> counter = 0;
    return '<' + QByteArray::number(QDateTime::currentMSecsSinceEpoch()) + '.'
        + QByteArray::number(QCoreApplication::applicationPid()) + '.'
        + QByteArray::number(++counter) + "@" + heloName() + '>';
}

const char *stepName(int step)
{
    static const char *const names[]
        = {"greeting", "HELO", "MAIL FROM", "RCPT TO", "DATA", "message", "QUIT"};
    return names[step];
}

} // namespace

QString envelopeAddress(const QString &mailbox)
{
    const qsizetype open = mailbox.lastIndexOf(u'<');
    const qsizetype close = mailbox.lastIndexOf(u'>');
    if (open >= 0 && close > open)
        return mailbox.sliced(open + 1, close - open - 1).trimmed();
    return mailbox.trimmed();
}

SmtpClient::SmtpClient(QObject *parent)
    : QObject(parent)
    , m_timeLimit(this)
{
    m_timeLimit.setSingleShot(true);
    m_timeLimit.setInterval(defaultTimeLimitMs);
    connect(&m_timeLimit, &QTimer::timeout, this, [this] {
        refuse(QStringLiteral("no answer within %1 s at %2")
                   .arg(m_timeLimit.interval() / 1000.0)
                   .arg(QLatin1StringView(stepName(int(m_step)))));
        finishExchange();
    });
}

SmtpClient::~SmtpClient() = default;

void SmtpClient::setTimeLimit(int milliseconds)
{
    QMetaObject::invokeMethod(this,
                              [this, milliseconds] { m_timeLimit.setInterval(milliseconds); });
}

void SmtpClient::setPriorityCheck(std::function<bool()> busy)
{
    m_linesWaiting = std::move(busy);
}

void SmtpClient::send(QList<OutgoingMail> mails)
{
    m_pending += int(mails.size());
    QMetaObject::invokeMethod(
        this, [this, mails = std::move(mails)]() mutable { enqueue(std::move(mails)); });
}

void SmtpClient::enqueue(QList<OutgoingMail> mails)
{
    for (OutgoingMail &mail : mails) {
        if (m_queue.size() >= queueLimit) {
            const MailMessage dropped = m_queue.front().compose();
            qCWarning(lcCollector).noquote()
                << QStringLiteral("Mail queue full: dropped the message \"%1\" to %2")
                       .arg(dropped.subject, dropped.recipient);
            m_queue.pop_front();
            --m_pending;
        }
        m_queue.push_back(std::move(mail));
    }
    startNext();
}

void SmtpClient::startNext()
{
    if (m_busy || m_queue.empty())
        return;
    if (m_linesWaiting && m_linesWaiting()) {
        if (!m_heldBack.isValid())
            m_heldBack.start();
        if (m_heldBack.elapsed() < holdBackLimitMs) {
            QTimer::singleShot(10, this, &SmtpClient::startNext);
            return;
        }
    }
    m_heldBack.invalidate();
    while (!m_busy && !m_queue.empty()) {
        m_settings = m_queue.front().settings;
        m_message = m_queue.front().compose();
        m_queue.pop_front();
        m_error.clear();
        if (envelopeAddress(m_message.recipient).isEmpty()) {
            m_error = QStringLiteral("the message has no recipient");
            finishExchange();
            continue;
        }
        bool portOk = false;
        const uint port = m_settings.port.trimmed().toUInt(&portOk);
        if (!portOk || port == 0 || port > 65535) {
            m_error = QStringLiteral("'%1' is not a valid port").arg(m_settings.port);
            finishExchange();
            continue;
        }
        m_busy = true;
        m_step = Step::Greeting;
        m_input.clear();
        m_reply.clear();
        m_socket = new QTcpSocket(this);
        connect(m_socket, &QTcpSocket::readyRead, this, &SmtpClient::readReplies);
        connect(m_socket, &QTcpSocket::errorOccurred, this, [this] {
            if (m_step != Step::Quit)
                refuse(m_socket->errorString());
            finishExchange();
        });
        m_timeLimit.start();
        m_socket->connectToHost(m_settings.server, quint16(port));
    }
}

void SmtpClient::readReplies()
{
    m_input += m_socket->readAll();
    for (qsizetype end = m_input.indexOf('\n'); end >= 0 && m_busy; end = m_input.indexOf('\n')) {
        const QByteArray line = m_input.first(end).trimmed();
        m_input.remove(0, end + 1);
        m_reply += line + ' ';
        // "250-..." continues a reply, "250 ..." ends it.
        if (line.size() >= 3 && (line.size() == 3 || line[3] != '-')) {
            const QByteArray reply = m_reply.trimmed();
            m_reply.clear();
            SmtpCli1RequestDone(line.first(3).toInt(), reply);
        }
    }
}

void SmtpClient::SmtpCli1RequestDone(int code, const QByteArray &reply)
{
    const bool accepted = m_step == Step::Data ? code == 354 : code >= 200 && code < 300;
    if (m_step == Step::Quit) {
        finishExchange();
        return;
    }
    if (!accepted) {
        // Going on after a refusal would send the message text as commands.
        refuse(QStringLiteral("%1 refused: %2")
                   .arg(QLatin1StringView(stepName(int(m_step))), QString::fromLatin1(reply)));
        command(Step::Quit, "QUIT");
        return;
    }
    const MailMessage &message = m_message;
    switch (m_step) {
    case Step::Greeting:
        command(Step::Helo, "HELO " + heloName());
        break;
    case Step::Helo:
        command(Step::MailFrom, "MAIL FROM:<" + envelopeAddress(m_settings.from).toLatin1() + '>');
        break;
    case Step::MailFrom:
        command(Step::RcptTo, "RCPT TO:<" + envelopeAddress(message.recipient).toLatin1() + '>');
        break;
    case Step::RcptTo:
        command(Step::Data, "DATA");
        break;
    case Step::Data:
        m_step = Step::Content;
        m_socket->write(content());
        break;
    case Step::Content:
        qCInfo(lcCollector).noquote()
            << QStringLiteral("Mail \"%1\" sent to %2").arg(message.subject, message.recipient);
        command(Step::Quit, "QUIT");
        break;
    case Step::Quit:
        break;
    }
}

QByteArray SmtpClient::content() const
{
    const MailMessage &message = m_message;
    const QByteArray from = headerValue(m_settings.from);
    QByteArray text = "From: " + from + "\r\nTo: " + headerValue(message.recipient)
        + "\r\nSubject: " + subjectHeader(message.subject) + "\r\nSender: " + from
        + "\r\nDate: " + QDateTime::currentDateTime().toString(Qt::RFC2822Date).toLatin1()
        + "\r\nMessage-ID: " + messageId()
        + "\r\nMime-Version: 1.0"
          "\r\nContent-Type: text/html; charset=\"iso-8859-1\""
          "\r\nContent-Transfer-Encoding: 8bit"
          "\r\nX-Mailer: "
        + mailerName + "\r\n\r\n";
    for (const QString &line : message.bodyLines) {
        QByteArray bytes = headerValue(line);
        if (bytes.startsWith('.'))
            bytes.prepend('.');
        text += bytes + "\r\n";
    }
    return text + ".\r\n";
}

void SmtpClient::command(Step step, const QByteArray &text)
{
    m_step = step;
    m_socket->write(text + "\r\n");
}

void SmtpClient::refuse(const QString &error)
{
    if (m_error.isEmpty())
        m_error = error;
}

void SmtpClient::finishExchange()
{
    m_timeLimit.stop();
    if (m_socket) {
        m_socket->disconnect(this);
        m_socket->abort();
        m_socket->deleteLater();
        m_socket = nullptr;
    }
    if (!m_error.isEmpty())
        qCWarning(lcCollector).noquote()
            << QStringLiteral("Mail \"%1\" to %2 not sent: %3")
                   .arg(m_message.subject, m_message.recipient, m_error);
    const bool wasBusy = m_busy;
    m_busy = false;
    --m_pending;
    if (wasBusy)
        QMetaObject::invokeMethod(this, &SmtpClient::startNext, Qt::QueuedConnection);
}
