#pragma once

#include "collector/mailmessage.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTimer>

#include <atomic>
#include <deque>
#include <functional>

class QTcpSocket;

// The server a message goes to and its sender, taken from the mail settings
// when the message was made, so that every message is set up from one
// consistent set of settings.
struct MailServerSettings
{
    QString server;
    QString port;
    QString from;
};

// A message is composed on the mail thread, when its turn comes, so that the
// line worker only pays for capturing what the message is made of.
struct OutgoingMail
{
    MailServerSettings settings;
    std::function<MailMessage()> compose;
};

// The SMTP client of the collector. It keeps the messages in a bounded queue
// (first in, first out; the oldest dropped with a log entry when full) and
// sends them one exchange at a time, each within a time limit. A refused
// step or a dead server is logged and the next message goes on. Lives on a
// thread of its own; send() may be called from any thread.
class SmtpClient : public QObject
{
    Q_OBJECT
public:
    static constexpr int defaultTimeLimitMs = 60000;
    static constexpr std::size_t queueLimit = 10000;
    // The longest a message waits for the lines to be stored.
    static constexpr int holdBackLimitMs = 2000;

    explicit SmtpClient(QObject *parent = nullptr);
    ~SmtpClient() override;

    void send(QList<OutgoingMail> mails);
    // Messages queued or being sent; may be read from any thread.
    int pending() const { return m_pending; }
    // Time limit of one exchange, from connecting to the server's goodbye.
    void setTimeLimit(int milliseconds);
    // Call record lines come first: while busy() says lines are waiting, the
    // next exchange waits too, for a short while at most. Set before use.
    void setPriorityCheck(std::function<bool()> busy);

private:
    enum class Step { Greeting, Helo, MailFrom, RcptTo, Data, Content, Quit };

    void enqueue(QList<OutgoingMail> mails);
    void startNext();
    void readReplies();
    void SmtpCli1RequestDone(int code, const QByteArray &reply);
    void command(Step step, const QByteArray &text);
    void refuse(const QString &error);
    void finishExchange();
    QByteArray content() const;

    std::deque<OutgoingMail> m_queue;
    QTcpSocket *m_socket = nullptr;
    QTimer m_timeLimit;
    QByteArray m_input;
    QByteArray m_reply;
    Step m_step = Step::Greeting;
    MailServerSettings m_settings;
    MailMessage m_message;
    QString m_error;
    bool m_busy = false;
    std::function<bool()> m_linesWaiting;
    QElapsedTimer m_heldBack;
    std::atomic_int m_pending = 0;
};

// The address of "Name <address>", or the whole text otherwise.
QString envelopeAddress(const QString &mailbox);
