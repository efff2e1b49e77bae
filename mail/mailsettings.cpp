/*
 * Turns the mail fields of the parameters record into MailServerSettings and checks them before an
 * exchange. mailSecurityOf maps the stored security word to the enumeration. mailSettingsProblem
 * runs its checks in a fixed order (port, security word, sender, login, TLS support) and returns
 * the first failure as a sentence for the log, or an empty string when every check passes.
 */
#include "mail/mailsettings.h"

#include "mail/mailcontent.h"
#include "shared/params.h"

#include <QSslSocket>

std::optional<MailSecurity> mailSecurityOf(const QString &word)
{
    // Trimmed and lowered first, so " StartTLS " gives StartTls; an empty word matches none of the
    // three and gives nothing.
    const QString name = word.trimmed().toLower();
    if (name == QLatin1String("none"))
        return MailSecurity::None;
    if (name == QLatin1String("starttls"))
        return MailSecurity::StartTls;
    if (name == QLatin1String("tls"))
        return MailSecurity::Tls;
    return std::nullopt;
}

MailServerSettings mailServerSettings(const Params &params)
{
    return {params.Mail_Server,
            params.Mail_Port,
            params.Mail_From,
            params.Mail_Security,
            params.Mail_User,
            params.Mail_Password,
            params.Mail_Accept_Self_Signed};
}

QString mailSettingsProblem(const MailServerSettings &settings)
{
    bool portOk = false;
    // toUInt fails on empty or non-numeric text, and "0" or "70000" pass it but lie outside the
    // TCP port range: " 25 " is accepted, "0" refused.
    const uint port = settings.port.trimmed().toUInt(&portOk);
    if (!portOk || port == 0 || port > 65535)
        return QStringLiteral("'%1' is not a valid port").arg(settings.port);
    const std::optional<MailSecurity> security = mailSecurityOf(settings.security);
    if (!security)
        return QStringLiteral("'%1' is not a mail security (none, starttls or tls)")
            .arg(settings.security);
    // Only the address part of "Name <address>" is checked, the part that MAIL FROM carries.
    if (!isEnvelopeAddress(envelopeAddress(settings.from)))
        return QStringLiteral("the sender (Mail_From) is no mail address: it holds a line "
                              "break, a control character or a bracket");
    if (!settings.user.isEmpty() && settings.password.isEmpty())
        return QStringLiteral("the mail user '%1' has no password").arg(settings.user);
    // Comes after the word check, so the optional surely holds a value here; "none" needs no TLS
    // library.
    if (*security != MailSecurity::None && !QSslSocket::supportsSsl())
        return QStringLiteral("this system offers no TLS library for mail security '%1'")
            .arg(settings.security);
    return {};
}
