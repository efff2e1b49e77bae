#pragma once

#include "mail/maillog.h"
#include "mail/mailmessage.h"
#include "mail/mailsettings.h"
#include "mail/mailspool.h"

#include <QByteArray>
#include <QByteArrayList>
#include <QDateTime>
#include <QElapsedTimer>
#include <QObject>
#include <QSslError>
#include <QString>
#include <QTimer>

#include <atomic>
#include <deque>
#include <functional>
#include <optional>

class QSslSocket;

// A message is composed on the mail thread, when its turn comes, so that the
// line worker only pays for capturing what the message is made of.
struct OutgoingMail
{
    std::function<MailMessage()> compose;
};

// An SMTP client with the habits of a mail relay. Messages wait in a
// bounded queue (first in, first out; the oldest dropped with a log line
// when full) and go out one exchange at a time, each within a time limit,
// with the mail settings current at the moment of the attempt.
// - A temporary failure (no connection, no answer in time, a 4xx reply, a
//   refusal before the message is named, a certificate that does not
//   verify, settings that cannot work) keeps the message at the head and
//   the whole queue waits, a few seconds at first, twice as long after each
//   failure, at most 5 minutes.
// - A permanent refusal (5xx) of the message's sender, recipient or text
//   drops that message with a log line.
// - Settings loaded anew (even unchanged) end the wait and the exchange under
//   way at once, and the head message is tried again: an administrator who
//   mended a hung server need not wait for the time limit.
// - A message older than 24 hours is dropped with a log line.
// - A server reply line longer than replyLineLimit, or a reply longer than
//   replyLimit, fails the exchange like a server that does not answer.
// - With a spool, each message is in it (MailSpool) from the moment it is
//   queued until the server has accepted it, and queued again by the next
//   client on the same spool. The spool is flushed to the disk once lines
//   pause, 2 s after its first new message at most.
// With security "none" and no user the dialogue is HELO and plain text.
// Otherwise it is EHLO; "starttls" asks for STARTTLS and "tls" speaks TLS
// from the first byte, the server's certificate verified against the
// system's store (a self-signed one accepted only when the settings say
// so); with a user it logs in by AUTH PLAIN, or AUTH LOGIN when the server
// offers only that. The password is never logged.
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

    // A queue in memory only.
    explicit SmtpClient(MailLogCategory log, QObject *parent = nullptr);
    // Queues again the messages a previous client left in the spool.
    SmtpClient(MailLogCategory log, QString spoolDirectory, QString formerSpoolFile,
               QObject *parent = nullptr);
    ~SmtpClient() override;

    void send(QList<OutgoingMail> mails);
    void useSettings(const MailServerSettings &settings);
    // Messages queued or being sent; may be read from any thread.
    int pending() const { return m_pending; }
    // Waiting after a temporary failure, or for a mail server to be set; may
    // be read from any thread.
    bool isWaiting() const { return m_waiting; }
    // Time limit of one exchange, from connecting to the server's goodbye,
    // started again whenever the server takes a part of the message's text;
    // defaultTimeLimitMs unless PBXTALLY_SMTP_TIME_LIMIT_MS says otherwise.
    void setTimeLimit(int milliseconds);
    // Call record lines come first: while busy() says lines are waiting, the
    // next exchange waits too, for a short while at most. Set before use.
    void setPriorityCheck(std::function<bool()> busy);

    // On the mail thread as it ends: the exchange under way is abandoned; its
    // message stays in the spool with the others.
    void shutDown();

signals:
    // The server accepted the message to recipient.
    void sent(const QString &recipient);
    // The message to recipient was dropped for the reason.
    void dropped(const QString &recipient, const QString &reason);
    // An exchange failed for the reason and the queue waits retryMs.
    void deferred(const QString &reason, int retryMs);

private:
    enum class Step {
        Greeting,
        Helo,
        Ehlo,
        StartTls,
        AuthPlain,
        AuthLogin,
        AuthUser,
        AuthPassword,
        MailFrom,
        RcptTo,
        Data,
        Content,
        Quit
    };
    enum class Outcome { Sent, Retry };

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
    // Why the exchange's settings cannot work, or nothing.
    QString unusableSettings() const;
    void readReplies();
    void SmtpCli1RequestDone(int code, const QByteArray &reply);
    void greeted();
    void extensionsKnown();
    void logIn();
    void sendMailFrom();
    void encrypted();
    void certificateErrors(const QList<QSslError> &errors);
    void command(Step step, const QByteArray &text);
    void syncSpool();
    void endExchange(Outcome outcome, const QString &reason);
    void abandonExchange();
    void dropHead(const QString &reason);
    void drop(std::deque<QueuedMail>::iterator mail, const QString &reason);
    void removeHead();
    void remove(std::deque<QueuedMail>::iterator mail);

    MailLogCategory m_log;
    std::optional<MailSpool> m_spool;
    std::deque<QueuedMail> m_queue;
    MailServerSettings m_settings;
    QSslSocket *m_socket = nullptr;
    QTimer m_timeLimit;
    // Messages written to the spool and not flushed to the disk since.
    QElapsedTimer m_unsynced;
    QTimer m_syncLater;
    QTimer m_retry;
    int m_retryMs = 0;
    QByteArray m_input;
    QByteArray m_reply;
    // The lines of the reply being read, and of the last EHLO reply.
    QByteArrayList m_replyLines;
    QByteArrayList m_extensions;
    Step m_step = Step::Greeting;
    // The settings the exchange under way uses.
    MailServerSettings m_exchangeSettings;
    MailSecurity m_security = MailSecurity::None;
    // Why the server's certificate was refused, for the failure that follows.
    QString m_certificateFailure;
    std::function<bool()> m_linesWaiting;
    QElapsedTimer m_heldBack;
    std::atomic_int m_pending = 0;
    std::atomic_bool m_waiting = false;
};
