/*
 * Reads, checks and writes the single parameters row. load tolerates files made before the newer
 * columns existed: a missing column keeps its default or reads as empty. On PostgreSQL it also
 * selects only the columns the role may read. validate gathers every problem and throws them as
 * one Failure, one per line. save calls validate before opening its transaction, then updates the
 * row, or inserts it into an empty table, and writes the no-call columns, all inside that
 * transaction. Service_Port is read but never written here.
 */
#include "shared/params.h"

#include "shared/businesshours.h"
#include "shared/collectorprotocol.h"
#include "shared/database.h"
#include "shared/failure.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>

#include <utility>

namespace {

// Yes/no columns read as truth values, whatever form the value was written in.
bool flagValue(const QVariant &value)
{
    // Text counts as true when it is "true" in any case or a nonzero number. "false", "0", "" and
    // "yes" all give false.
    if (value.typeId() == QMetaType::QString) {
        const QString text = value.toString().trimmed();
        return text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0
            || text.toLongLong() != 0;
    }
    return value.toLongLong() != 0;
}

// A port number 1 to 65535, or nothing.
std::optional<quint16> portNumber(const QString &text)
{
    bool ok = false;
    // Surrounding spaces are allowed: " 587 " gives 587. "0", "70000" and "abc" give nothing.
    const int port = text.trimmed().toInt(&ok);
    if (!ok || port < 1 || port > 65535)
        return std::nullopt;
    return quint16(port);
}

const QString writtenColumns
    = QStringLiteral("Internal_Nbr_Asterisk, LogPath, Answering_Machine, Prefix, IntlCode, "
                     "Top_Duration, Top_Callers, Show_0_Rings, Country, Show_Local_Country, "
                     "Mail_Server, Mail_Port, Mail_From, Mail_To, Show_Help, Return_Window, "
                     "Mail_Security, Mail_User, Mail_Password, Mail_Accept_Self_Signed");

// One "?" for each written column.
QString writtenPlaceholders()
{
    // Twenty column names joined by 19 commas give 20 marks. Adding a column to writtenColumns
    // adds its mark here, but not its value in save.
    QStringList marks(writtenColumns.count(u',') + 1, QStringLiteral("?"));
    return marks.join(QStringLiteral(", "));
}

// The words of Mail_Security.
const QStringList mailSecurityWords
    = {QStringLiteral("none"), QStringLiteral("starttls"), QStringLiteral("tls")};

// Ports that talk plain text first (SMTP, submission), and the one that
// talks TLS from the first byte (submissions).
bool plainTextMailPort(const QString &port)
{
    const std::optional<quint16> number = portNumber(port);
    // An empty optional compares unequal to a number, so an unreadable port is neither kind.
    return number == 25 || number == 587;
}
bool tlsMailPort(const QString &port)
{
    return portNumber(port) == 465;
}

// The columns of Params that the session may read: on PostgreSQL a limited
// account's role may not read the mail server's password, which then loads
// empty. A role that may read none gets the server's refusal.
QString readableParamsColumns(const QSqlDatabase &db)
{
    if (engineOf(db) != DatabaseEngine::PostgreSQL)
        return QStringLiteral("*");
    // Builds the quoted names of the columns this role may select, in table order. to_regclass
    // takes the lower-case name that PostgreSQL gives Params.
    QSqlQuery columns = execStatement(
        db,
        QStringLiteral("select string_agg(quote_ident(attname), ', ' order by attnum) "
                       "from pg_attribute where attrelid = to_regclass('params') and "
                       "attnum > 0 and not attisdropped and "
                       "has_column_privilege(attrelid, attnum, 'select')"));
    const QString readable = columns.next() ? columns.value(0).toString() : QString();
    // No readable column, or no table, gives "*". The select then fails with the server's own
    // refusal.
    return readable.isEmpty() ? QStringLiteral("*") : readable;
}

} // namespace

Params Params::load(const QSqlDatabase &db)
{
    QSqlQuery query = execStatement(
        db, QStringLiteral("select %1 from Params limit 1").arg(readableParamsColumns(db)));
    Params params;
    // An empty table gives the member defaults unchanged.
    if (!query.next())
        return params;
    const QSqlRecord row = query.record();
    // A column left out of the select reads as an invalid value. text() then gives an empty string
    // and flag() gives false.
    const auto text
        = [&row](const char *column) { return row.value(QLatin1StringView(column)).toString(); };
    const auto flag
        = [&row](const char *column) { return flagValue(row.value(QLatin1StringView(column))); };
    params.LogPath = text("LogPath");
    params.Internal_Nbr_Asterisk = text("Internal_Nbr_Asterisk");
    params.Answering_Machine = text("Answering_Machine");
    params.Prefix = text("Prefix");
    params.IntlCode = text("IntlCode");
    params.Top_Duration = text("Top_Duration");
    params.Top_Callers = text("Top_Callers");
    params.Show_0_Rings = flag("Show_0_Rings");
    params.Country = text("Country");
    params.Show_Local_Country = flag("Show_Local_Country");
    params.Mail_Server = text("Mail_Server");
    params.Mail_Port = text("Mail_Port");
    params.Mail_From = text("Mail_From");
    params.Mail_To = text("Mail_To");
    params.Show_Help = flag("Show_Help");
    params.Service_Port = text("Service_Port");
    // A file that no writer has opened since the mail columns came reads as
    // plain mail without a login.
    if (const QString security = text("Mail_Security"); !security.isEmpty())
        params.Mail_Security = security;
    params.Mail_User = text("Mail_User");
    params.Mail_Password = text("Mail_Password");
    params.Mail_Accept_Self_Signed = flag("Mail_Accept_Self_Signed");
    // A file that no writer has opened since the column came keeps the default.
    bool isWindow = false;
    // A missing, non-numeric or zero column keeps the default of 24 hours.
    const int window = row.value(QStringLiteral("Return_Window")).toInt(&isWindow);
    if (isWindow && window >= 1)
        params.Return_Window = window;
    params.loadNoCallAlert(row);
    return params;
}

void Params::validate() const
{
    QStringList problems;
    // Labels are only marked for translation here and are translated when a message is built.
    const struct
    {
        const char *label;
        const QString &value;
        int limit;
    } limited[] = {
        {QT_TRANSLATE_NOOP("Params", "Internal numbers"), Internal_Nbr_Asterisk,
         MaxLength::Internal_Nbr_Asterisk},
        {QT_TRANSLATE_NOOP("Params", "Top duration"), Top_Duration, MaxLength::Top_Duration},
        {QT_TRANSLATE_NOOP("Params", "Top callers"), Top_Callers, MaxLength::Top_Callers},
        {QT_TRANSLATE_NOOP("Params", "Outgoing calls prefix"), Prefix, MaxLength::Prefix},
        {QT_TRANSLATE_NOOP("Params", "International code"), IntlCode, MaxLength::IntlCode},
        {QT_TRANSLATE_NOOP("Params", "Mail port"), Mail_Port, MaxLength::Mail_Port},
    };
    for (const auto &field : limited) {
        // For example, Top_Duration "1000" has 4 characters against a limit of 3.
        if (field.value.size() > field.limit)
            problems.append(
                QCoreApplication::translate("Params", "%1: \"%2\" is longer than %3 characters.")
                    .arg(QCoreApplication::translate("Params", field.label), field.value)
                    .arg(field.limit));
    }
    if (Return_Window < 1 || Return_Window > maxReturnWindow)
        problems.append(QCoreApplication::translate(
                            "Params", "Return window: %1 hours is not between 1 and %2.")
                            .arg(Return_Window)
                            .arg(maxReturnWindow));
    // The length check keeps a port that is already too long from getting a second message.
    // "99999" passes length and fails as a port.
    if (!Mail_Port.isEmpty() && Mail_Port.size() <= MaxLength::Mail_Port && !portNumber(Mail_Port))
        problems.append(QCoreApplication::translate(
                            "Params", "Mail port: \"%1\" is not a port number (1 to 65535).")
                            .arg(Mail_Port));
    // A port mismatch is checked only for a known word. Mail_Security "tls" with port 25 or 587 is
    // refused, as is "starttls" with 465. An empty port passes.
    if (!mailSecurityWords.contains(Mail_Security))
        problems.append(
            QCoreApplication::translate("Params", "Mail security: \"%1\" is not one of %2.")
                .arg(Mail_Security, mailSecurityWords.join(QStringLiteral(", "))));
    else if (Mail_Security == QLatin1String("tls") && plainTextMailPort(Mail_Port))
        problems.append(
            QCoreApplication::translate("Params",
                                        "Mail security: port %1 talks plain text first; TLS "
                                        "on connect cannot work there (choose starttls).")
                .arg(Mail_Port));
    else if (Mail_Security == QLatin1String("starttls") && tlsMailPort(Mail_Port))
        problems.append(
            QCoreApplication::translate("Params",
                                        "Mail security: port %1 talks TLS from the first byte; "
                                        "STARTTLS cannot work there (choose tls).")
                .arg(Mail_Port));
    if (!Mail_User.isEmpty() && Mail_Password.isEmpty())
        problems.append(QCoreApplication::translate(
                            "Params", "Mail password: the mail user \"%1\" needs a password.")
                            .arg(Mail_User));
    try {
        // collectorPort's Failure becomes one more line instead of ending the checks.
        collectorPort();
    } catch (const Failure &failure) {
        problems.append(
            QCoreApplication::translate("Params", "Collector port: %1").arg(failure.text()));
    }
    problems += noCallAlertProblems();
    if (!problems.isEmpty())
        throw Failure(problems.join(u'\n'));
}

void Params::save(const QSqlDatabase &db) const
{
    validate();
    // Must stay in the order of writtenColumns, since values bind to the placeholders by position.
    const QVariantList values {Internal_Nbr_Asterisk,
                               LogPath,
                               Answering_Machine,
                               Prefix,
                               IntlCode,
                               Top_Duration,
                               Top_Callers,
                               Show_0_Rings,
                               Country,
                               Show_Local_Country,
                               Mail_Server,
                               Mail_Port,
                               Mail_From,
                               Mail_To,
                               Show_Help,
                               Return_Window,
                               Mail_Security,
                               Mail_User,
                               Mail_Password,
                               Mail_Accept_Self_Signed};
    TransactionGuard transaction(db);
    // With no where clause the update sets every row. Zero rows affected means an empty table, so
    // the row is inserted instead.
    const QSqlQuery update = execStatement(
        db,
        QStringLiteral("update Params set (%1) = (%2)").arg(writtenColumns, writtenPlaceholders()),
        values);
    if (update.numRowsAffected() == 0)
        execStatement(db,
                      QStringLiteral("insert into Params (%1) values (%2)")
                          .arg(writtenColumns, writtenPlaceholders()),
                      values);
    // Written after the update or insert, once a row surely exists, and in the same transaction.
    execStatement(db,
                  QStringLiteral("update Params set (No_Call_Alert_Minutes, Business_Hours_From, "
                                 "Business_Hours_To, Business_Days) = (?, ?, ?, ?)"),
                  {No_Call_Alert_Minutes, Business_Hours_From, Business_Hours_To, Business_Days});
    transaction.commit();
}

void Params::loadNoCallAlert(const QSqlRecord &row)
{
    // A file that no writer has opened since the columns came keeps the defaults.
    bool isMinutes = false;
    const int minutes = row.value(QStringLiteral("No_Call_Alert_Minutes")).toInt(&isMinutes);
    if (isMinutes)
        No_Call_Alert_Minutes = minutes;
    for (auto [column, value] : {std::pair {"Business_Hours_From", &Business_Hours_From},
                                 std::pair {"Business_Hours_To", &Business_Hours_To},
                                 std::pair {"Business_Days", &Business_Days}}) {
        // Checked with contains, so a missing column keeps its default rather than becoming the
        // empty text that load's text() would give.
        if (row.contains(QLatin1StringView(column)))
            *value = row.value(QLatin1StringView(column)).toString();
    }
}

QStringList Params::noCallAlertProblems() const
{
    QStringList problems;
    // 0 turns the alert off, and the upper limit is 10080 minutes. The mail requirement is checked
    // only for a value in range.
    if (No_Call_Alert_Minutes < 0 || No_Call_Alert_Minutes > maxNoCallAlertMinutes)
        problems.append(QCoreApplication::translate(
                            "Params", "No-call alert: %1 minutes is not between 0 (off) and %2.")
                            .arg(No_Call_Alert_Minutes)
                            .arg(maxNoCallAlertMinutes));
    else if (No_Call_Alert_Minutes > 0 && (Mail_Server.isEmpty() || Mail_To.isEmpty()))
        problems.append(QCoreApplication::translate(
            "Params",
            "No-call alert: it is mailed to \"Mail to\" through the mail server; "
            "fill in both or set the alert to 0 (off)."));
    // Gets the list, so the business-hours problems go on the same list.
    BusinessHours::parse(Business_Hours_From, Business_Hours_To, Business_Days, problems);
    return problems;
}

void Params::saveShowHelp(const QSqlDatabase &db, bool showHelp)
{
    // Writes only this column, to every row, and validates nothing.
    execStatement(db, QStringLiteral("update Params set Show_Help = ?"), {showHelp});
}

quint16 Params::collectorPort() const
{
    // Without a mail server Service_Port is ignored, even when it is malformed.
    if (Mail_Server.isEmpty())
        return defaultCollectorPort;
    bool isInteger = false;
    // Two checks, two messages: "abc" is not an integer, while "70000" is an integer but not a
    // port.
    Service_Port.trimmed().toInt(&isInteger);
    if (!isInteger)
        throw Failure(QCoreApplication::translate("Params", "'%1' is not a valid integer value")
                          .arg(Service_Port));
    const std::optional<quint16> port = portNumber(Service_Port);
    if (!port)
        throw Failure(QCoreApplication::translate("Params", "'%1' is not a valid port number")
                          .arg(Service_Port));
    return *port;
}
