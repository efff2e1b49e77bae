#include "clirun.h"
#include "support/smtpserver.h"
#include "support/testdatadir.h"

#include <QLocale>
#include <QtTest>

namespace {

QStringList report(const TestDataDir &dir, const QStringList &arguments)
{
    return QStringList {"report", "--data-dir", dir.path()} + arguments;
}

QByteArray attachmentStart(const QVariantMap &attachment)
{
    return QByteArray::fromBase64(attachment["start"].toString().toLatin1());
}

} // namespace

// pbxtallyctl report --mail-to: the report mailed through the data
// directory's mail settings to a real SMTP server.
class TestReportMail : public QObject
{
    Q_OBJECT

private slots:
    void reportArrives_data();
    void reportArrives();
    void refusals_data();
    void refusals();
    void periodsFromToday_data();
    void periodsFromToday();
};

void TestReportMail::reportArrives_data()
{
    QTest::addColumn<QString>("serverMode");
    QTest::addColumn<QString>("format");
    // The attachment's type and the first bytes of its content, or nothing
    // for the report in the body.
    QTest::addColumn<QString>("contentType");
    QTest::addColumn<QByteArray>("start");

    QTest::newRow("pdf attached") << "plain"
                                  << "pdf"
                                  << "application/pdf" << QByteArray("%PDF");
    QTest::newRow("pdf over STARTTLS with a login") << "starttls"
                                                    << "pdf"
                                                    << "application/pdf" << QByteArray("%PDF");
    QTest::newRow("html in the body") << "plain"
                                      << "html" << QString() << QByteArray();
    QTest::newRow("csv attached") << "plain"
                                  << "csv"
                                  << "text/csv" << QByteArray("Call_ID;");
    QTest::newRow("json attached") << "plain"
                                   << "json"
                                   << "application/json" << QByteArray("{");
    QTest::newRow("rich text attached") << "plain"
                                        << "rtf"
                                        << "application/rtf" << QByteArray("{\\rtf");
}

void TestReportMail::reportArrives()
{
    QFETCH(QString, serverMode);
    QFETCH(QString, format);
    QFETCH(QString, contentType);
    QFETCH(QByteArray, start);
    const TestCertificate certificate;
    QVERIFY(certificate.isValid());
    TestSmtpServer server(serverMode, &certificate);
    QVERIFY(server.isListening());
    TestDataDir dir;
    useMailServer(dir, server.port(),
                  {{"Mail_From", "Pbxtally <pbx@example.com>"},
                   {"Mail_Security", serverMode == "plain" ? "none" : "starttls"},
                   {"Mail_User", serverMode == "plain" ? "" : TestSmtpServer::user},
                   {"Mail_Password", serverMode == "plain" ? "" : TestSmtpServer::password},
                   {"Mail_Accept_Self_Signed", 1}});

    const Run run
        = pbxtallyctl(report(dir,
                             {"--from", "2026-03-01", "--to", "2026-03-31", "--format", format,
                              "--mail-to", "desk@example.com, boss@example.org,DESK@example.com"}));
    QCOMPARE(run.err, QString());
    QCOMPARE(run.exitCode, 0);
    // Nothing on standard output: the report went by mail.
    QCOMPARE(run.out, QString());

    // One message per address; an address given twice is served once.
    QTRY_COMPARE(server.messages().size(), 2);
    QStringList recipients;
    for (const QVariantMap &message : server.messages()) {
        recipients += message["rcpt_tos"].toStringList();
        QCOMPARE(message["subject"].toString(), "Call report 2026-03-01 to 2026-03-31");
        QCOMPARE(message["mail_from"].toString(), "pbx@example.com");
        const QVariantList attachments = message["attachments"].toList();
        if (contentType.isEmpty()) {
            QVERIFY(attachments.isEmpty());
            QVERIFY(message["body"].toString().startsWith("<!DOCTYPE html>"));
            continue;
        }
        QCOMPARE(attachments.size(), 1);
        const QVariantMap attachment = attachments.constFirst().toMap();
        QCOMPARE(attachment["content_type"].toString(), contentType);
        QCOMPARE(attachment["filename"].toString(),
                 "pbxtally-report-2026-03-01-to-2026-03-31." + format);
        QVERIFY2(attachmentStart(attachment).startsWith(start), attachmentStart(attachment));
        QVERIFY(attachment["size"].toInt() > start.size());
    }
    recipients.sort();
    QCOMPARE(recipients, QStringList({"boss@example.org", "desk@example.com"}));
}

void TestReportMail::refusals_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("serverAlive");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("error");
    // Mail settings of the parameters beside the server's.
    QTest::addColumn<QVariantHash>("settings");

    const QStringList pdfTo {"--format", "pdf", "--mail-to"};
    QTest::newRow("not an address")
        << QStringList {"--period", "yesterday"} + pdfTo + QStringList {"desk@example.com,desk"}
        << true << 2 << "--mail-to: \"desk\" is not a mail address." << QVariantHash();
    QTest::newRow("an empty entry")
        << QStringList {"--period", "yesterday"} + pdfTo + QStringList {"desk@example.com,"} << true
        << 2 << "--mail-to: \"\" is not a mail address." << QVariantHash();
    QTest::newRow("a display name")
        << QStringList {"--period", "yesterday"} + pdfTo + QStringList {"Desk <desk@example.com>"}
        << true << 2 << "--mail-to: \"Desk <desk@example.com>\" is not a mail address."
        << QVariantHash();
    QTest::newRow("unknown period")
        << QStringList {"--period", "fortnight"} + pdfTo + QStringList {"desk@example.com"} << true
        << 2
        << "Unknown period \"fortnight\" for --period; the periods are: yesterday, last-week, "
           "last-month, this-month."
        << QVariantHash();
    QTest::newRow("period and dates")
        << QStringList {"--period", "yesterday", "--from", "2026-03-01"} + pdfTo
            + QStringList {"desk@example.com"}
        << true << 2 << "--period and --from/--to exclude each other." << QVariantHash();
    QTest::newRow("dead server") << QStringList {"--period", "yesterday"} + pdfTo
            + QStringList {"desk@example.com", "--mail-retry-for", "0"}
                                 << false << 1
                                 << "pbxtallyctl report: the report was not mailed to "
                                    "desk@example.com: Connection refused"
                                 << QVariantHash();
    // Settings that no wait can mend fail at once, not after --mail-retry-for.
    const QStringList yesterdayTo
        = QStringList {"--period", "yesterday"} + pdfTo + QStringList {"desk@example.com"};
    QTest::newRow("unknown mail security")
        << yesterdayTo << true << 1
        << "pbxtallyctl report: cannot mail the report: the mail settings of the parameters "
           "cannot work: 'ssl' is not a mail security (none, starttls or tls)."
        << QVariantHash {{"Mail_Security", "ssl"}};
    QTest::newRow("mail port no number")
        << yesterdayTo << true << 1 << "cannot work: 'smtp' is not a valid port."
        << QVariantHash {{"Mail_Port", "smtp"}};
    QTest::newRow("user without password")
        << yesterdayTo << true << 1 << "cannot work: the mail user 'alerts' has no password."
        << QVariantHash {{"Mail_User", "alerts"}};
}

void TestReportMail::refusals()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, serverAlive);
    QFETCH(int, exitCode);
    QFETCH(QString, error);
    QFETCH(QVariantHash, settings);
    TestDataDir dir;
    std::optional<TestSmtpServer> server;
    if (serverAlive)
        server.emplace(QStringLiteral("plain"));
    useMailServer(dir, serverAlive ? server->port() : freeTcpPort(), settings);

    const Run run = pbxtallyctl(report(dir, arguments));
    QCOMPARE(run.exitCode, exitCode);
    QVERIFY2(run.err.contains(error), qPrintable(run.err));
    if (server) {
        QTest::qWait(200);
        QCOMPARE(server->messages().size(), 0);
    }
}

void TestReportMail::periodsFromToday_data()
{
    QTest::addColumn<QString>("period");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QDate>("to");

    const QDate today = QDate::currentDate();
    const QDate monthStart(today.year(), today.month(), 1);
    // The week before this one, by the locale's first day of the week.
    const auto lastWeek = [&today](Qt::DayOfWeek first) {
        const QDate start = today.addDays(-((today.dayOfWeek() - first + 7) % 7) - 7);
        return std::pair {start, start.addDays(6)};
    };
    QTest::newRow("yesterday") << "yesterday"
                               << "C" << today.addDays(-1) << today.addDays(-1);
    QTest::newRow("last week from Monday")
        << "last-week"
        << "fr_FR.UTF-8" << lastWeek(Qt::Monday).first << lastWeek(Qt::Monday).second;
    QTest::newRow("last week from Sunday")
        << "last-week"
        << "en_US.UTF-8" << lastWeek(Qt::Sunday).first << lastWeek(Qt::Sunday).second;
    QTest::newRow("last month") << "last-month"
                                << "C" << monthStart.addMonths(-1) << monthStart.addDays(-1);
    QTest::newRow("this month") << "this-month"
                                << "C" << monthStart << today;
}

void TestReportMail::periodsFromToday()
{
    QFETCH(QString, period);
    QFETCH(QString, locale);
    QFETCH(QDate, from);
    QFETCH(QDate, to);
    TestSmtpServer server(QStringLiteral("plain"));
    QVERIFY(server.isListening());
    TestDataDir dir;
    useMailServer(dir, server.port());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("LC_ALL", locale);

    const Run run = pbxtallyctl(
        report(dir, {"--period", period, "--format", "json", "--mail-to", "desk@example.com"}),
        environment);
    QCOMPARE(run.exitCode, 0);
    QTRY_COMPARE(server.messages().size(), 1);
    const QString days = from == to
        ? from.toString(Qt::ISODate)
        : from.toString(Qt::ISODate) + " to " + to.toString(Qt::ISODate);
    QCOMPARE(server.messages().constFirst()["subject"].toString(), "Call report " + days);
}

QTEST_GUILESS_MAIN(TestReportMail)
#include "tst_reportmail.moc"
