/*
 * Runs pbxtallyctl status, which tells whether a data directory's collector runs and how its call
 * log, rejected lines and mail queue stand, without writing anything. run parses the options and
 * resolves the directory. gather then builds one CollectorHealth snapshot from the state file, the
 * chosen store, readCalls' call figures, the rejected-line count and the spool summary. writeText
 * or toJson renders that one snapshot as text or JSON. A Failure thrown while gathering becomes
 * exit code 1 with its text on standard error.
 */
#include "cli/commands.h"

#include "analysis/textforms.h"
#include "collector/collectorstate.h"
#include "mail/mailspool.h"
#include "shared/datalocation.h"
#include "shared/datamod.h"
#include "shared/failure.h"
#include "shared/schemaupgrade.h"

#include <QCommandLineParser>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>

namespace {

// The collector of a data directory as pbxtallyctl status tells it.
struct CollectorHealth
{
    CollectorStateFile::Reading collector;
    // Chosen by gather: a store named by option, else the collector's server store from its state
    // file, else the directory's own file store.
    StoreLocation store;
    QString storeDescription;
    // The collector's site; when set, the call figures count only that site's calls.
    QString site;
    // "yyyy/MM/dd" and "hh:mm:ss" as stored; empty without calls.
    QString lastCallDate;
    QString lastCallTime;
    qint64 callsToday = 0;
    qint64 rejectedToday = 0;
    QString rejectedFile;
    MailSpool::Summary mail;
    // The one instant behind "today" and the mail age, so all figures refer to the same moment.
    QDateTime now;
};

class StatusCommand
{
    Q_DECLARE_TR_FUNCTIONS(StatusCommand)

public:
    static int run(const QStringList &arguments);

private:
    // Throws Failure when dir is not a directory, or lacks Pbxtally.dat when no server store
    // applies.
    static CollectorHealth gather(const QString &dir, const QString &databaseOption);
    static void readCalls(const QSqlDatabase &db, CollectorHealth &health);
    static void writeText(const CollectorHealth &health, QTextStream &out);
    static QJsonObject toJson(const CollectorHealth &health);
    static QString collectorText(const CollectorHealth &health);
};

QString shownTime(const QDateTime &time)
{
    return time.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

// With the offset from UTC, so that a monitor elsewhere reads the right instant.
QJsonValue isoTime(const QDateTime &time)
{
    if (!time.isValid())
        return QJsonValue::Null;
    // Converting to a fixed offset makes the ISO text carry "+hh:mm" rather than depend on the
    // reader's zone.
    return time.toOffsetFromUtc(time.offsetFromUtc()).toString(Qt::ISODate);
}

std::optional<qint64> oldestMailAge(const CollectorHealth &health)
{
    if (health.mail.messages == 0 || !health.mail.oldestQueued.isValid())
        return std::nullopt;
    // Clamped at zero, so a queued time later than now, as after a clock change, shows as age 0.
    return std::max<qint64>(0, health.mail.oldestQueued.secsTo(health.now));
}

CollectorHealth StatusCommand::gather(const QString &dir, const QString &databaseOption)
{
    CollectorHealth health;
    health.now = QDateTime::currentDateTime();
    const QFileInfo directory(dir);
    if (!directory.isDir())
        throw Failure(tr("%1 is not a data directory: no such directory.").arg(dir));
    // Read first, because the store choice below depends on what the collector recorded.
    health.collector = CollectorStateFile::read(dir + QStringLiteral("Pbxtally.state"));
    const CollectorState &state = health.collector.state;
    health.site = state.site;

    // The store that the collector uses, unless one is named here.
    health.store = StoreLocation::ofRunningProgram(databaseOption);
    // A store named on the command line takes precedence; only without one does the collector's
    // recorded server store apply.
    if (!health.store.isServer() && state.serverStore)
        health.store = StoreLocation::fromText(state.store);

    DatabaseConnection callLog;
    if (health.store.isServer()) {
        health.storeDescription = health.store.textWithoutPassword();
        callLog = connectInstallation(health.store, DatabaseAccess::ReadOnly);
    } else {
        // The file-store check runs only here, so a directory served by a PostgreSQL store needs
        // no Pbxtally.dat.
        if (!QFileInfo::exists(dir + QStringLiteral("Pbxtally.dat")))
            throw Failure(tr("%1 is not a data directory: it holds no Pbxtally.dat.").arg(dir));
        health.storeDescription = dir + QStringLiteral("Pbxtally.mdb");
        callLog = DatabaseConnection(health.storeDescription, DatabaseAccess::ReadOnly);
    }
    readCalls(callLog.database(), health);

    health.rejectedFile = dir + QStringLiteral("Pbxtally.rejected");
    health.rejectedToday = state.rejectedOn(health.now.date());
    health.mail = MailSpool::summary(dir + QStringLiteral("Pbxtally.spool.d"));
    return health;
}

void StatusCommand::readCalls(const QSqlDatabase &db, CollectorHealth &health)
{
    // A call log copied before sites came reads every call as of no site.
    const QString siteColumn = columnOrDefault(db, QStringLiteral("Calls"), QStringLiteral("Site"));
    // An empty site means no site filter, so siteValue stays empty and the placeholders match the
    // bound values.
    const bool oneSite = !health.site.isEmpty();
    const QString siteCondition = oneSite ? QStringLiteral("%1 = ?").arg(siteColumn) : QString();
    const QVariantList siteValue = oneSite ? QVariantList {health.site} : QVariantList {};

    // The stored "yyyy/MM/dd" and "hh:mm:ss" texts sort in time order as plain text, so the
    // descending sort with limit 1 gives the latest call.
    QSqlQuery last = execStatement(
        db,
        QStringLiteral("select Call_Date, Call_Time from Calls %1 order by Call_Date desc, "
                       "Call_Time desc limit 1")
            .arg(oneSite ? u"where " + siteCondition : QString()),
        siteValue);
    if (last.next()) {
        health.lastCallDate = last.value(0).toString();
        health.lastCallTime = last.value(1).toString();
    }
    QSqlQuery today = execStatement(
        db,
        QStringLiteral("select count(*) from Calls where Call_Date = ? %1")
            .arg(oneSite ? u"and " + siteCondition : QString()),
        QVariantList {callDateText(health.now.date())} + siteValue);
    // count(*) always returns one row, so next() is not checked.
    today.next();
    health.callsToday = today.value(0).toLongLong();
}

QString StatusCommand::collectorText(const CollectorHealth &health)
{
    const CollectorStateFile::Reading &collector = health.collector;
    const CollectorState &state = collector.state;
    // Order matters: a held state file means running even when the file cannot be parsed, and only
    // an unheld file with no valid stop time counts as a crash.
    if (!collector.exists)
        return tr("never started in this data directory");
    if (!collector.error.isEmpty())
        return collector.held
            ? tr("running; its state file cannot be read: %1").arg(collector.error)
            : tr("not running; its state file cannot be read: %1").arg(collector.error);
    if (collector.held)
        return tr("running since %1 (process %2)").arg(shownTime(state.started)).arg(state.pid);
    if (state.stopped.isValid())
        return tr("not running; it stopped at %1").arg(shownTime(state.stopped));
    return tr("not running; it started at %1 (process %2) and ended without a stop: it "
              "crashed or was killed")
        .arg(shownTime(state.started))
        .arg(state.pid);
}

void StatusCommand::writeText(const CollectorHealth &health, QTextStream &out)
{
    const QString site = health.site.isEmpty() ? QString() : tr(", site %1").arg(health.site);
    // Turns the stored "yyyy/MM/dd hh:mm:ss" into "yyyy-MM-dd hh:mm:ss"; "none" when the log has
    // no calls for the site.
    const QString lastCall = health.lastCallDate.isEmpty()
        ? tr("none")
        : QString(health.lastCallDate + u' ' + health.lastCallTime).replace(u'/', u'-');
    const std::optional<qint64> mailAge = oldestMailAge(health);
    const int queued = health.mail.messages;
    QString mail = queued == 1 ? tr("1 message") : tr("%1 messages").arg(queued);
    if (mailAge)
        mail += tr(", the oldest queued %1 s ago").arg(*mailAge);
    out << tr("Collector: %1").arg(collectorText(health)) << '\n'
        << tr("Store: %1%2").arg(health.storeDescription, site) << '\n'
        << tr("Last call: %1").arg(lastCall) << '\n'
        << tr("Calls today: %1").arg(health.callsToday) << '\n'
        << tr("Lines rejected today: %1 (kept in %2)")
               .arg(health.rejectedToday)
               .arg(health.rejectedFile)
        << '\n'
        << tr("Mail queue: %1").arg(mail) << '\n';
}

QJsonObject StatusCommand::toJson(const CollectorHealth &health)
{
    const bool running = health.collector.held;
    const std::optional<qint64> mailAge = oldestMailAge(health);
    QJsonValue lastCall = QJsonValue::Null;
    if (!health.lastCallDate.isEmpty())
        lastCall = QString(health.lastCallDate + u'T' + health.lastCallTime).replace(u'/', u'-');
    return {
        {QStringLiteral("collector_running"), running},
        {QStringLiteral("running_since"),
         running ? isoTime(health.collector.state.started) : QJsonValue::Null},
        {QStringLiteral("last_call"), lastCall},
        {QStringLiteral("calls_today"), health.callsToday},
        {QStringLiteral("rejected_today"), health.rejectedToday},
        {QStringLiteral("rejected_file"), health.rejectedFile},
        {QStringLiteral("mail_queue_depth"), health.mail.messages},
        {QStringLiteral("oldest_mail_age_s"), mailAge ? QJsonValue(*mailAge) : QJsonValue::Null},
        {QStringLiteral("store"),
         QJsonObject {
             {QStringLiteral("engine"),
              health.store.isServer() ? QStringLiteral("postgresql") : QStringLiteral("sqlite")},
             {QStringLiteral("description"), health.storeDescription},
             {QStringLiteral("site"), health.site}}},
    };
}

int StatusCommand::run(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        tr("Tells whether the collector of a data directory runs, and how its calls, rejected "
           "lines and mail queue stand. Writes nothing."));
    parser.addHelpOption();
    const QCommandLineOption dataDir(QStringLiteral("data-dir"), tr("The data directory."),
                                     QStringLiteral("DIR"));
    const QCommandLineOption database(
        QStringLiteral("database"),
        tr("Read the call figures from this PostgreSQL database (PBXTALLY_DATABASE when "
           "omitted; else the collector's own store)."),
        QStringLiteral("URL"));
    const QCommandLineOption json(QStringLiteral("json"), tr("Write the status as JSON."));
    parser.addOptions({dataDir, database, json});
    // QCommandLineParser takes the first entry as the program name, so a name is prepended.
    // process() itself exits for --help or an unknown option.
    parser.process(QStringList(QStringLiteral("pbxtallyctl status")) + arguments);
    QTextStream err(stderr);
    if (!parser.positionalArguments().isEmpty()) {
        err << tr("Unexpected argument %1.").arg(parser.positionalArguments().constFirst()) << '\n';
        // Exit code 2 marks misuse of the command line, apart from 1 for a failed status read.
        return 2;
    }

    // An empty --data-dir leaves the choice to DataLocation for the collector role.
    const QString dir
        = DataLocation::ofRunningProgram(ProgramRole::Collector, parser.value(dataDir))
              .programDir();
    try {
        const CollectorHealth health = gather(dir, parser.value(database));
        QTextStream out(stdout);
        if (parser.isSet(json))
            out << QJsonDocument(toJson(health)).toJson(QJsonDocument::Indented);
        else
            writeText(health, out);
        return 0;
    } catch (const Failure &failure) {
        err << tr("pbxtallyctl status: %1").arg(failure.text()) << '\n';
        return 1;
    }
}

} // namespace

int runStatus(const QStringList &arguments)
{
    return StatusCommand::run(arguments);
}
