#pragma once

#include "collector/mailmessage.h"
#include "collector/mailspool.h"

#include <QByteArray>
#include <QDateTime>
#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTimer>

#include <atomic>
#include <deque>
#include <functional>

class QTcpSocket;

// The mail settings of the parameters record that an exchange uses.
struct MailServerSettings
{
    QString server;
    QString port;
    QString from;

    bool operator==(const MailServerSettings &) const = default;
};

// A message is composed on the mail thread, when its turn comes, so that the
// line worker only pays for capturing what the message is made of.
struct OutgoingMail
{
    std::function<MailMessage()> compose;
};

// The SMTP client of the collector, with the habits of a mail relay. Messages
// wait in a bounded queue (first in, first out; the oldest dropped with a log
// line when full) and go out one exchange at a time, each within a time
// limit, with the mail settings current at the moment of the attempt.
// - A temporary failure (no connection, no answer in time, a 4xx reply)
//   keeps the message at the head and the whole queue waits, a few seconds
//   at first, twice as long after each failure, at most 5 minutes.
// - A permanent refusal (5xx) drops that message with a log line.
// - Settings loaded anew (even unchanged) end the wait and the exchange under
//   way at once, and the head message is tried again: an administrator who
//   mended a hung server need not wait for the time limit.
// - A message older than 24 hours is dropped with a log line.
// - A server reply line longer than replyLineLimit, or a reply longer than
//   replyLimit, fails the exchange like a server that does not answer.
// - Each message is in the spool (MailSpool) from the moment it is queued
//   until the server has accepted it, and queued again by the next client on
//   the same spool. The spool is flushed to the disk once lines pause, 2 s
//   after its first new message at most.
// Lives on a thread of its own; send() and useSettings() may be called from
// any thread.
class SmtpClient : public QObject
{
    Q_OBJECT
public:
    static constexpr int defaultTimeLimitMs = 60000;
    static constexpr std::size_t queueLimit = 10000;
    // The longest a message waits for the lines to be stored.
    static constexpr int holdBackLimitMs = 2000;
    static constexpr int firstRetryMs = 5000;
    static constexpr int lastRetryMs = 5 * 60 * 1000;
    static constexpr qint64 maxAgeSeconds = 24 * 60 * 60;
    // SMTP allows 512 octets a reply line; anything near these is no server.
    static constexpr qsizetype replyLineLimit = 4096;
    static constexpr qsizetype replyLimit = 64 * 1024;

    // Queues again the messages a previous client left in the spool.
    SmtpClient(QString spoolDirectory, QString formerSpoolFile, QObject *parent = nullptr);
    ~SmtpClient() override;

    void send(QList<OutgoingMail> mails);
    void useSettings(const MailServerSettings &settings);
    // Messages queued or being sent; may be read from any thread.
    int pending() const { return m_pending; }
    // Waiting after a temporary failure, or for a mail server to be set; may
    // be read from any thread.
    bool isWaiting() const { return m_waiting; }
    // Time limit of one exchange, from connecting to the server's goodbye.
    void setTimeLimit(int milliseconds);
    // Call record lines come first: while busy() says lines are waiting, the
    // next exchange waits too, for a short while at most. Set before use.
    void setPriorityCheck(std::function<bool()> busy);

    // On the mail thread as it ends: the exchange under way is abandoned; its
    // message stays in the spool with the others.
    void shutDown();

private:
    enum class Step { Greeting, Helo, MailFrom, RcptTo, Data, Content, Quit };
    enum class Outcome { Sent, Refused, Retry };

    struct QueuedMail
    {
        QDateTime queued;
        MailMessage message;
        // Empty when the spool could not take the message.
        QString spoolFile;
    };

    void enqueue(QList<OutgoingMail> mails);
    void applySettings(const MailServerSettings &settings);
    void startNext();
    void startExchange();
    void readReplies();
    void SmtpCli1RequestDone(int code, const QByteArray &reply);
    void command(Step step, const QByteArray &text);
    void syncSpool();
    void endExchange(Outcome outcome, const QString &reason);
    void abandonExchange();
    void dropHead(const QString &reason);
    void removeHead();
    QByteArray content() const;

    MailSpool m_spool;
    std::deque<QueuedMail> m_queue;
    MailServerSettings m_settings;
    QTcpSocket *m_socket = nullptr;
    QTimer m_timeLimit;
    // Messages written to the spool and not flushed to the disk since.
    QElapsedTimer m_unsynced;
    QTimer m_syncLater;
    QTimer m_retry;
    int m_retryMs = 0;
    QByteArray m_input;
    QByteArray m_reply;
    Step m_step = Step::Greeting;
    // The settings the exchange under way uses.
    MailServerSettings m_exchangeSettings;
    std::function<bool()> m_linesWaiting;
    QElapsedTimer m_heldBack;
    std::atomic_int m_pending = 0;
    std::atomic_bool m_waiting = false;
};

// The address of "Name <address>", or the whole text otherwise.
QString envelopeAddress(const QString &mailbox);
