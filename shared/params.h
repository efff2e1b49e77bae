#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

class QSqlRecord;

class QSqlRecord;

// The parameters record: the single row of Params in the parameters
// database, every setting that is not a user account or an alert rule.
// Members carry the column names.
class Params
{
public:
    // The longest text each limited column takes.
    struct MaxLength
    {
        static constexpr int Internal_Nbr_Asterisk = 2;
        static constexpr int Top_Duration = 3;
        static constexpr int Top_Callers = 3;
        static constexpr int Prefix = 2;
        static constexpr int IntlCode = 2;
        static constexpr int Mail_Port = 5;
    };

    static constexpr int defaultReturnWindow = 24;
    // A week.
    static constexpr int maxNoCallAlertMinutes = 7 * 24 * 60;
    // A year.
    static constexpr int maxReturnWindow = 8760;

    QString LogPath;
    QString Internal_Nbr_Asterisk;
    QString Answering_Machine;
    QString Prefix;
    QString IntlCode;
    QString Top_Duration;
    QString Top_Callers;
    // Hours within which a missed caller counts as called back.
    int Return_Window = defaultReturnWindow;
    bool Show_0_Rings = false;
    QString Country;
    bool Show_Local_Country = false;
    QString Mail_Server;
    QString Mail_Port;
    QString Mail_From;
    QString Mail_To;
    // How the mail server is reached: "none" (plain text), "starttls" or
    // "tls" (TLS from the first byte).
    QString Mail_Security = QStringLiteral("none");
    QString Mail_User;
    // Kept as typed: the mail server needs it so. The parameters database is
    // readable by the service's group only.
    QString Mail_Password;
    // Accepts a mail server's self-signed certificate.
    bool Mail_Accept_Self_Signed = false;
    bool Show_Help = true;
    // Written by neither program: installation data.
    QString Service_Port;
    // The no-call alert: the collector mails Mail_To when no call record has
    // arrived for this many minutes of business hours (0: never), and again
    // when records come back. The hours are "HH:MM", the days ISO weekday
    // digits ("12345": Monday to Friday).
    int No_Call_Alert_Minutes = 0;
    QString Business_Hours_From = QStringLiteral("08:00");
    QString Business_Hours_To = QStringLiteral("18:00");
    QString Business_Days = QStringLiteral("12345");

    bool operator==(const Params &) const = default;

    // Reads the row; an empty table gives the defaults above. Throws Failure.
    static Params load(const QSqlDatabase &db);

    // Writes every column but Service_Port in one statement, or adds the row
    // to an empty table. Refuses values that validate() refuses, and then
    // writes nothing. Throws Failure.
    void save(const QSqlDatabase &db) const;
    // Writes Show_Help alone. Throws Failure.
    static void saveShowHelp(const QSqlDatabase &db, bool showHelp);

    // Throws Failure naming every value that breaks the port rule, its
    // field's length limit or the no-call alert's forms, and mail settings
    // that cannot work.
    void validate() const;
    // The no-call alert's problems, one text naming the field each.
    QStringList noCallAlertProblems() const;

    // The port rule: Service_Port when a mail server is set,
    // defaultCollectorPort otherwise.
    // Throws Failure when Service_Port is then not a port number.
    quint16 collectorPort() const;

private:
    void loadNoCallAlert(const QSqlRecord &row);
};
