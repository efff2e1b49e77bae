#include "cli/reportmail.h"

#include "mail/mailcontent.h"
#include "mail/smtpclient.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QRegularExpression>
#include <QSet>

namespace {

// Its warnings (an attempt that failed, a message dropped) go to standard
// error, and so to the journal under a timer; what was sent is not said.
Q_LOGGING_CATEGORY(lcReportMail, "pbxtally.ctl.mail", QtWarningMsg)

// local-part@domain: the dot-atom forms of RFC 5322, no display name, no
// quoted local part.
const QRegularExpression addressForm(QStringLiteral(
    "^[A-Za-z0-9!#$%&'*+/=?^_`{|}~-]+(\\.[A-Za-z0-9!#$%&'*+/=?^_`{|}~-]+)*"
    "@[A-Za-z0-9]([A-Za-z0-9-]*[A-Za-z0-9])?(\\.[A-Za-z0-9]([A-Za-z0-9-]*[A-Za-z0-9])?)*$"));

} // namespace

QStringList mailAddresses(const QString &list, QString &error)
{
    QStringList addresses;
    for (const QString &entry : list.split(u',')) {
        const QString address = entry.trimmed();
        if (!addressForm.match(address).hasMatch()) {
            error = QStringLiteral("\"%1\" is not a mail address.").arg(address);
            return {};
        }
        // An address given twice gets the report once.
        if (!addresses.contains(address, Qt::CaseInsensitive))
            addresses.append(address);
    }
    return addresses;
}

QString reportMailProblem(const MailServerSettings &settings)
{
    if (settings.server.trimmed().isEmpty())
        return QStringLiteral("no mail server is set in the parameters (Mail_Server).");
    if (envelopeAddress(settings.from).isEmpty())
        return QStringLiteral("no sender is set in the parameters (Mail_From).");
    // The settings are read once: waiting cannot mend them.
    if (const QString problem = mailSettingsProblem(settings); !problem.isEmpty())
        return QStringLiteral("the mail settings of the parameters cannot work: %1.").arg(problem);
    return {};
}

QStringList sendToEach(const MailServerSettings &settings, const QStringList &recipients,
                       const MailMessage &message, std::chrono::milliseconds retryFor)
{
    SmtpClient client(lcReportMail);
    QSet<QString> waiting(recipients.cbegin(), recipients.cend());
    QStringList failures;
    QEventLoop loop;
    QElapsedTimer started;
    started.start();
    const auto settled = [&](const QString &recipient) {
        waiting.remove(recipient);
        if (waiting.isEmpty())
            loop.quit();
    };
    QObject::connect(&client, &SmtpClient::sent, &loop, settled);
    QObject::connect(&client, &SmtpClient::dropped, &loop,
                     [&](const QString &recipient, const QString &reason) {
                         failures.append(QStringLiteral("%1: %2").arg(recipient, reason));
                         settled(recipient);
                     });
    QObject::connect(&client, &SmtpClient::deferred, &loop,
                     [&](const QString &reason, int retryMs) {
                         if (started.elapsed() + retryMs <= retryFor.count())
                             return;
                         // The queue would wait beyond the time given: what
                         // is still queued is not sent, for the last cause.
                         for (const QString &recipient : recipients) {
                             if (waiting.contains(recipient))
                                 failures.append(QStringLiteral("%1: %2").arg(recipient, reason));
                         }
                         loop.quit();
                     });

    QList<OutgoingMail> mails;
    for (const QString &recipient : recipients) {
        MailMessage addressed = message;
        addressed.recipient = recipient;
        mails.append({[addressed] { return addressed; }});
    }
    client.useSettings(settings);
    client.send(std::move(mails));
    loop.exec();
    return failures;
}
