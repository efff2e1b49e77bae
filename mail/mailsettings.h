#pragma once

#include <QString>

#include <optional>

class Params;

// How the mail server is reached.
enum class MailSecurity { None, StartTls, Tls };

// "none", "starttls" or "tls", in any letter case; nothing for another word.
std::optional<MailSecurity> mailSecurityOf(const QString &word);

// The mail settings of the parameters record that an exchange uses.
struct MailServerSettings
{
    QString server;
    QString port;
    QString from;
    // As stored: a word mailSecurityOf() does not know fails every exchange.
    QString security = QStringLiteral("none");
    QString user;
    QString password;
    bool acceptSelfSigned = false;

    bool operator==(const MailServerSettings &) const = default;
};

MailServerSettings mailServerSettings(const Params &params);

// Why an exchange with these settings cannot work (a port, a security word,
// a sender or a login that is none), or nothing.
QString mailSettingsProblem(const MailServerSettings &settings);
