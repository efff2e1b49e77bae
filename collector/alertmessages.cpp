/*
 * Builds the HTML mail messages the collector sends: a rule's alert on a call record line, a test
 * mail, and the pair of no-call alerts for a gap in call records and for its end. Each message
 * opens with the same grey font tag and adds its body as HTML fragments that end in <br>. It
 * closes with the shared footer, whose last line closes the font tag. The alert reads the line's
 * Latin-1 fields through the same call record functions that compose the stored row, so the mail
 * and the row agree.
 */
#include "collector/alertmessages.h"

#include "shared/alertrules.h"

namespace {

// The first body line of every message; its tag stays open until the footer's last line.
const QLatin1StringView fontStart("<font face=\"Arial, Helvetica\" color=\"#777777\">");

// Values are escaped, so that an address in angle brackets shows as typed
// and no value carries markup into the reader's mail program.
QString html(QStringView value)
{
    return value.toString().toHtmlEscaped();
}

// Only the value is escaped, not the label or unit: label "Rings: ", value "12" and unit "
// seconds" give Rings: <b>12 seconds</b><br>.
QString bold(const char *label, QStringView value, QLatin1StringView unit = {})
{
    return QLatin1StringView(label) % u"<b>" % html(value) % unit % u"</b><br>";
}

// The lines that close every message: who sent it and the sender's address.
QStringList footer(QLatin1StringView kind, const QString &mailFrom)
{
    return {QStringLiteral("<br>"), QStringLiteral("----------<br>"),
            kind % u" sent by Holvex Call Ringledger<br>", u"E-Mail: " % html(mailFrom) % u"<br>",
            QStringLiteral("</font>")};
}

// A field of the line, taken as Latin-1.
QString field(const CallRecordFields &fields, qsizetype index)
{
    return QString::fromLatin1(fields.at(index));
}

} // namespace

MailMessage alertMessage(const CallRecordFields &fields, const QString &rulePhone,
                         const QString &recipient, const QString &mailFrom)
{
    // Every field is read through fields.at, so a line that lacks field 4, 8 or any later one used
    // here throws RejectedLine before a message is built.
    const QString direction = QLatin1StringView(directionWord(callDirection(fields)));
    const QString lowerDirection = direction.toLower();
    // One buffer serves both composed texts, and each compose call overwrites it, so the caller
    // text must be copied out before the pick-up text is composed.
    std::string composed;
    composeCallerText(fields, composed);
    const QString caller = QString::fromLatin1(composed);
    composePickUpText(fields, composed);
    const QString pickUp = QString::fromLatin1(composed);
    const QString dialed = field(fields, 6);
    // A missed-call rule watches no number, so its subject names both ends of the call and its
    // opening line names the direction instead of a phone.
    const bool missedCallRule = rulePhone == AlertRule::missedCallPhone;

    MailMessage message;
    message.recipient = recipient;
    message.subject = missedCallRule
        ? QString(u"Missed " % lowerDirection % u" call from " % caller % u" to " % dialed)
        : QString(u"Missed " % lowerDirection % u" call: " % caller % u" tried to reach you");
    message.bodyLines = {
        QString(fontStart),
        missedCallRule ? QString(u"An alert has been reached for a <b>missed " % lowerDirection
                                 % u" call</b><br>")
                       : QString(u"An alert has been reached for the following phone number: <b>"
                                 % html(rulePhone) % u"</b><br>"),
        QStringLiteral("<br>"),
        bold("Call ID: ", field(fields, 9)),
        bold("Date - Time: ", field(fields, 0)),
        bold("Rings: ", field(fields, 2), QLatin1StringView(" seconds")),
        bold("Direction: ", direction),
        bold("Caller: ", caller),
        bold("Dialed: ", dialed),
        bold("Pick Up: ", pickUp),
        bold("Duration: ", field(fields, 1)),
    };
    message.bodyLines += footer(QLatin1StringView("E-Mail alert"), mailFrom);
    return message;
}

MailMessage testMessage(const QString &mailTo, const QString &mailFrom)
{
    MailMessage message;
    message.recipient = mailTo;
    message.subject = QStringLiteral("Holvex - Call Ringledger TEST e-mail");
    message.bodyLines = {
        QString(fontStart),
        QStringLiteral("This is a test Mail<br>"),
    };
    message.bodyLines += footer(QLatin1StringView("Test e-mail"), mailFrom);
    return message;
}

namespace {

QString shownTime(const QDateTime &time)
{
    return time.toString(u"yyyy/MM/dd hh:mm:ss");
}

} // namespace

MailMessage noCallMessage(const QDateTime &since, int minutes, const QString &mailTo,
                          const QString &mailFrom)
{
    MailMessage message;
    message.recipient = mailTo;
    message.subject = QStringLiteral("No call record for %1 minutes").arg(minutes);
    message.bodyLines = {
        QString(fontStart),
        QStringLiteral("No call record has arrived since <b>%1</b>, for <b>%2</b> minutes of "
                       "business hours.<br>")
            .arg(shownTime(since))
            .arg(minutes),
        QStringLiteral("Calls made meanwhile are not logged: check the telephone exchange and "
                       "its link to the collector.<br>"),
    };
    message.bodyLines += footer(QLatin1StringView("No-call alert"), mailFrom);
    return message;
}

MailMessage callsAgainMessage(const QDateTime &since, const QDateTime &arrived,
                              const QString &mailTo, const QString &mailFrom)
{
    MailMessage message;
    message.recipient = mailTo;
    // Whole minutes between the two records, truncated by integer division and held at 0 when
    // arrived is earlier than since: 125 seconds gives 2.
    message.subject = QStringLiteral("Call records arrive again after %1 minutes")
                          .arg(std::max<qint64>(0, since.secsTo(arrived) / 60));
    message.bodyLines = {
        QString(fontStart),
        QStringLiteral("Call records arrive again since <b>%1</b>.<br>").arg(shownTime(arrived)),
        QStringLiteral("The record before them arrived at <b>%1</b>.<br>").arg(shownTime(since)),
    };
    message.bodyLines += footer(QLatin1StringView("No-call alert"), mailFrom);
    return message;
}
