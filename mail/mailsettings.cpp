#include "mail/mailsettings.h"

#include "shared/params.h"

std::optional<MailSecurity> mailSecurityOf(const QString &word)
{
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
