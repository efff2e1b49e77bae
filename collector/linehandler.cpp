/*
 * Turns each received line into a control command, or into a stored call record and its alert
 * checks, inside batches that the line worker opens and closes. beginBatch clears the per-batch
 * state and opens the store's transaction. IdTCPServer1Execute and reject only collect work: fired
 * rule ids, mails to compose, and deferred actions such as reject-file writes and port rebinding.
 * commitBatch writes the fired rules, commits, then runs the deferred actions, updates the
 * rejected count and the no-call watch, and hands the mails to the client. abandonBatch drops all
 * of it and rolls back, so a batch tried again repeats nothing.
 */
#include "collector/linehandler.h"

#include "collector/collectorlog.h"
#include "collector/servercallstore.h"

#include <QCoreApplication>
#include <QDateTime>

LineHandler::LineHandler(const DataLocation &location)
    : m_dataMod(location)
    , m_rejectLog(location.programDir() + QStringLiteral("Pbxtally.rejected"))
{
    m_dataMod.DataModuleCreate();
    // A local store gets a checkpointer that hears, in pages, how far its WAL grew; it is made
    // before the store because the store's callback uses it.
    if (location.store().isServer()) {
        m_store = std::make_unique<ServerCallStore>(location.store());
    } else {
        m_checkpointer = std::make_unique<WalCheckpointerThread>(m_dataMod.callLogFile());
        m_store = std::make_unique<CallStore>(m_dataMod.Conn_Logs(), [this](int pages) {
            m_checkpointer->checkpointer().walGrew(pages);
        });
    }
    // The settings are copied once here; loadServiceSettings and the commands reload them later.
    m_store->setSite(location.site());
    copyLineSettings();
    copyMailSettings();
}

LineHandler::~LineHandler()
{
    // The lines a stop could not store went to the reject file meanwhile.
    countRejectedLines();
    // Saves the last record time and the alert, so the next start resumes the no-call watch from
    // them.
    keepNoCallState();
}

void LineHandler::setRebindRequest(std::function<void(quint16)> request)
{
    m_rebindRequest = std::move(request);
}

void LineHandler::setMailClient(SmtpClient *client)
{
    m_mailClient = client;
}

void LineHandler::setStateFile(CollectorStateFile *stateFile)
{
    m_stateFile = stateFile;
}

void LineHandler::setNoCallMinuteLength(std::chrono::milliseconds length)
{
    m_noCallWatch.setMinuteLength(length);
}

// Called after each commit and on destruction, so the status count follows the reject file.
void LineHandler::countRejectedLines()
{
    if (m_stateFile)
        m_stateFile->addRejected(m_rejectLog.takeKeptCount());
}

void LineHandler::IdTCPServer1Execute(QByteArrayView received, const QueuedInput &from)
{
    // An empty line, such as a bare line ending, does nothing.
    if (received.isEmpty())
        return;
    // The command test and the comma test see the line without its leading field, while a rejected
    // line is kept whole as received.
    const QByteArrayView line = CollectorLine::withoutLeadingField(received);
    const ControlCommand command = controlCommand(line);
    // Commands and call record lines (those with a comma) count; no other line.
    if (command == ControlCommand::None && !line.contains(','))
        return;
    // Commands from a notification pass, because handleNotifiedCommand sets commandsAllowed.
    if (command != ControlCommand::None && !from.commandsAllowed) {
        qCWarning(lcIntake).noquote()
            << QStringLiteral("Ignored the command \"%1\" from %2: commands are taken from this "
                              "machine only")
                   .arg(QString::fromLatin1(line), from.peer);
        return;
    }
    // A StorageFailure leaves the batch so the worker abandons and retries it; a rejected line
    // goes to the reject file only after the commit, so a retry cannot write it twice; any other
    // Failure is only logged, and the batch goes on with the next line.
    try {
        switch (command) {
        case ControlCommand::Params:
            LoadMailSettings();
            break;
        case ControlCommand::Alerts:
            LoadMailSettings();
            LoadAlertRules();
            break;
        case ControlCommand::Test:
            LoadMailSettings();
            SendTestMail();
            break;
        case ControlCommand::Port:
            RebindCollectorPort();
            break;
        case ControlCommand::None: {
            // No command holds a comma, so this is a call record line.
            const CallRecordFields fields(line);
            // Alerts are checked only after the record was stored; if storing throws, no alert
            // fires for the line.
            StoreCallRecord(fields);
            CheckAlerts(line, fields);
            break;
        }
        }
    } catch (const StorageFailure &) {
        throw; // the whole batch is tried again
    } catch (const RejectedLine &rejected) {
        defer([this, line = received.toByteArray(), peer = from.peer, reason = rejected.text()] {
            m_rejectLog.append(line, peer, reason);
        });
    } catch (const Failure &failure) {
        qCWarning(lcIntake).noquote()
            << QStringLiteral("The line \"%1\" from %2 failed: %3")
                   .arg(QString::fromLatin1(line), from.peer, failure.text());
    }
}

// Runs the command word as if this machine had sent it, in a batch of its own; anything it throws
// abandons that batch before it is rethrown.
void LineHandler::handleNotifiedCommand(ControlCommand command, const QString &sender)
{
    QueuedInput from;
    from.peer = QStringLiteral("%1 through the database").arg(sender);
    from.commandsAllowed = true;
    beginBatch();
    try {
        IdTCPServer1Execute(controlCommandWord(command), from);
        commitBatch();
    } catch (...) {
        abandonBatch();
        throw;
    }
}

void LineHandler::reject(const QueuedInput &refused)
{
    // The refused input is copied into the action, which runs only after the commit.
    defer([this, refused] { m_rejectLog.append(refused.lines, refused.peer, refused.rejection); });
}

void LineHandler::StoreCallRecord(const CallRecordFields &fields)
{
    // When composeCallRecord gives false, nothing is stored and the batch does not count as having
    // stored records.
    if (composeCallRecord(fields, m_prefix, m_intlCode, m_record)) {
        m_store->store(m_record);
        m_batchStoredRecords = true;
    }
}

void LineHandler::CheckAlerts(QByteArrayView line, const CallRecordFields &fields)
{
    for (const AlertRule &rule : std::as_const(m_alertRules)) {
        if (!alertFires(rule, fields))
            continue;
        // A rule is listed once per batch, but it mails once for each line it fires on.
        if (!m_firedRules.contains(rule.id))
            m_firedRules.append(rule.id);
        SendAlertMail(line, rule);
    }
}

void LineHandler::LoadAlertRules()
{
    // If list() throws, the rules stay empty rather than keeping the old ones.
    m_alertRules.clear();
    m_alertRules = AlertRuleStore(m_dataMod.Conn_Logs()).list();
}

void LineHandler::LoadMailSettings()
{
    // refreshParams also copies the prefix and the international code again.
    refreshParams();
    copyMailSettings();
}

void LineHandler::refreshParams()
{
    m_dataMod.refreshParams();
    copyLineSettings();
}

void LineHandler::copyLineSettings()
{
    // Kept as Latin-1 bytes, so they compare directly with the raw line bytes.
    m_prefix = m_dataMod.T_Params().Prefix.toLatin1();
    m_intlCode = m_dataMod.T_Params().IntlCode.toLatin1();
}

void LineHandler::copyMailSettings()
{
    const Params &params = m_dataMod.T_Params();
    MailServer = params.Mail_Server;
    MailPort = params.Mail_Port;
    MailFrom = params.Mail_From;
    MailTo = params.Mail_To;
    if (m_mailClient)
        m_mailClient->useSettings(mailServerSettings(params));
    copyNoCallSettings();
}

void LineHandler::copyNoCallSettings()
{
    const Params &params = m_dataMod.T_Params();
    const QStringList problems = params.noCallAlertProblems();
    const bool wasAlerted = m_noCallWatch.alerted().isValid();
    // Settings with problems turn the watch off: zero minutes and no business hours.
    if (problems.isEmpty()) {
        QStringList none;
        m_noCallWatch.useSettings(params.No_Call_Alert_Minutes,
                                  BusinessHours::parse(params.Business_Hours_From,
                                                       params.Business_Hours_To,
                                                       params.Business_Days, none));
    } else {
        m_noCallWatch.useSettings(0, std::nullopt);
        qCWarning(lcCollector).noquote()
            << QStringLiteral("The no-call alert is off: %1").arg(problems.join(u' '));
    }
    // When the new settings cleared an earlier alert, the cleared state is saved, so a restart
    // does not resume it.
    if (wasAlerted && !m_noCallWatch.alerted().isValid())
        keepNoCallState();
}

void LineHandler::checkNoCalls()
{
    const QDateTime now = QDateTime::currentDateTime();
    // Only a Silence event mails.
    if (m_noCallWatch.check(now) != NoCallWatch::Event::Silence)
        return;
    const QDateTime since = m_noCallWatch.lastHeardOf();
    qCWarning(lcCollector).noquote()
        << QStringLiteral("No call record has arrived for %1 minutes of business hours, since %2")
               .arg(m_noCallWatch.minutes())
               .arg(since.toString(Qt::ISODate));
    sendMail([since, minutes = m_noCallWatch.minutes(), to = MailTo, from = MailFrom] {
        return noCallMessage(since, minutes, to, from);
    });
    // This mail is sent at once, rather than waiting for a commit.
    if (!m_mails.isEmpty() && m_mailClient)
        m_mailClient->send(std::exchange(m_mails, {}));
    keepNoCallState();
}

void LineHandler::noCallRecordsStored()
{
    // Read before recordsStored, which moves the last-heard time to now.
    const QDateTime since = m_noCallWatch.lastHeardOf();
    const QDateTime now = QDateTime::currentDateTime();
    if (m_noCallWatch.recordsStored(now) != NoCallWatch::Event::RecordsAgain)
        return;
    qCInfo(lcCollector).noquote() << QStringLiteral("Call records arrive again, the first since %1")
                                         .arg(since.toString(Qt::ISODate));
    sendMail([since, now, to = MailTo, from = MailFrom] {
        return callsAgainMessage(since, now, to, from);
    });
    keepNoCallState();
}

void LineHandler::keepNoCallState()
{
    if (!m_stateFile)
        return;
    m_stateFile->change([this](CollectorState &state) {
        state.lastRecord = m_noCallWatch.lastRecord();
        state.noCallAlerted = m_noCallWatch.alerted();
    });
}

void LineHandler::SendAlertMail(QByteArrayView line, const AlertRule &rule)
{
    sendMail(
        [line = line.toByteArray(), phone = rule.phone, recipient = rule.mail, from = MailFrom] {
            return alertMessage(CallRecordFields(line), phone, recipient, from);
        });
}

void LineHandler::SendTestMail()
{
    sendMail([to = MailTo, from = MailFrom] { return testMessage(to, from); });
}

void LineHandler::sendMail(std::function<MailMessage()> compose)
{
    // Without a mail server, mails are dropped.
    if (!MailServer.isEmpty())
        m_mails.append({std::move(compose)});
}

void LineHandler::loadServiceSettings()
{
    m_alertRules.clear();
    LoadMailSettings();
    LoadAlertRules();
    // An alert sent before a restart is not sent again while the silence lasts.
    const CollectorState previous = m_stateFile ? m_stateFile->state() : CollectorState();
    // The watch starts from the saved last record and alert.
    m_noCallWatch.resume(previous.lastRecord, previous.noCallAlerted, QDateTime::currentDateTime());
}

void LineHandler::RebindCollectorPort()
{
    try {
        refreshParams();
        const quint16 port = collectorPort();
        // Only the port is read now; the rebind waits for the commit.
        defer([this, port] {
            if (m_rebindRequest)
                m_rebindRequest(port);
        });
    } catch (const Failure &failure) {
        qCWarning(lcCollector).noquote()
            << QStringLiteral("The collector port stays as it is: %1").arg(failure.text());
    }
}

void LineHandler::defer(std::function<void()> action)
{
    m_deferred.push_back(std::move(action));
}

void LineHandler::reconnectIfLost()
{
    // A server restarted under the collector took the data module's
    // connections with it; the call store makes its own again.
    if (!m_dataMod.location().store().isServer())
        return;
    try {
        // A trivial query tests the connection; if it fails, the module reconnects, and a failure
        // to reconnect becomes a StorageFailure that makes the worker retry the batch.
        execStatement(m_dataMod.Conn_Logs(), QStringLiteral("select 1"));
    } catch (const Failure &) {
        try {
            m_dataMod.DataModuleCreate();
        } catch (const Failure &failure) {
            throw StorageFailure(failure.text());
        }
    }
}

void LineHandler::beginBatch()
{
    // Reconnecting comes first, so that begin() runs on a live connection.
    reconnectIfLost();
    m_batchStoredRecords = false;
    m_deferred.clear();
    m_firedRules.clear();
    m_mails.clear();
    m_store->begin();
}

void LineHandler::commitBatch()
{
    // The fired rules get one time each, written before the store commits; a failure is raised as
    // a StorageFailure, so the batch is abandoned and retried.
    if (!m_firedRules.isEmpty()) {
        const QString now = QDateTime::currentDateTime().toString(u"yyyy-MM-dd hh:mm:ss");
        try {
            const AlertRuleStore rules(m_dataMod.Conn_Logs());
            for (const qint64 id : std::as_const(m_firedRules))
                rules.markFired(id, now);
        } catch (const Failure &failure) {
            throw StorageFailure(failure.text());
        }
    }
    m_store->commit();
    // The actions are swapped out, so m_deferred is empty before any of them runs.
    std::vector<std::function<void()>> actions;
    actions.swap(m_deferred);
    for (const auto &action : actions)
        action();
    // Counted after the deferred actions, so this batch's rejected lines are included.
    countRejectedLines();
    if (std::exchange(m_batchStoredRecords, false))
        noCallRecordsStored();
    // Sent last, so they include any mail that noCallRecordsStored added.
    if (!m_mails.isEmpty() && m_mailClient)
        m_mailClient->send(std::exchange(m_mails, {}));
}

void LineHandler::abandonBatch()
{
    m_batchStoredRecords = false;
    m_deferred.clear();
    m_firedRules.clear();
    m_mails.clear();
    m_store->rollback();
}
