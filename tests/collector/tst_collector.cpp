/*
 * Exercises the call-record collector at three levels. The first level calls the parsing and
 * prefix-stripping functions directly. The second drives an in-process Collector fixture over
 * loopback TCP and reads back its database and reject file. The third starts the collector as a
 * separate program to check its arguments, signals, resource limits and start failures. Many tests
 * hold the call log with "begin exclusive" from another connection so that lines back up in the
 * queue and readers, and later release it with "rollback". The helpers at the top build test
 * lines, and ForeignPeer and IdlePeer stand in for remote and idle peers.
 */
#include "collector/collectorlistener.h"
#include "collector/connectionreader.h"
#include "collector/readerloop.h"
#include "collectorfixture.h"
#include "shared/callrecord.h"
#include "shared/database.h"

#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTime>
#include <QTimer>
#include <QtTest>

#include <arpa/inet.h>
#include <cerrno>
#include <fcntl.h>
#include <memory>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Quotes, a statement and an accented name: stored exactly as received.
QByteArray awkwardLine()
{
    // Field 3 holds a single quote, field 9 (the call identifier) holds SQL text, and field 12
    // holds a non-ASCII byte and double quotes. A row comes out intact only if every value is
    // bound as data and never spliced into a statement.
    return recordLine({{0, "2009/03/14 10:22:05"},
                       {1, "00:01:10"},
                       {2, "4"},
                       {3, "0612'345"},
                       {4, "I"},
                       {5, "201"},
                       {6, "201"},
                       {8, "0"},
                       {9, "x'); drop table Calls; --"},
                       {12, "O'Neil \xe9\"q\""}});
}

// The line with one field replaced.
QByteArray withField(const QByteArray &line, int index, const QByteArray &value)
{
    // Splits on every comma, so a replacement value containing a comma would shift the fields
    // after it. The index must be within the line's field count, or QList's index check fails.
    QList<QByteArray> fields = line.split(',');
    // For example, withField(incomingLine("35"), 2, "+5") replaces only the ring time and leaves
    // the other fields byte for byte.
    fields[index] = value;
    // Joining with commas rebuilds a line of the same field count, which the parser then reads
    // like any other.
    return fields.join(',');
}

// Lines of about 16 KB, numbered from 0 after the sender's name: a few
// hundred fill the line queue while the call log is held.
QByteArray paddedLines(const QByteArray &sender, int count)
{
    // Line i gets the identifier sender+i and a start time of midnight plus i seconds, so every
    // line is distinct. For example, sender "a" and i = 75 give "a75" at "00:01:15"; counts stay
    // far below a day's worth of seconds.
    QByteArray lines;
    for (int i = 0; i < count; ++i) {
        const QByteArray time = QTime(0, 0).addSecs(i).toString(u"hh:mm:ss").toLatin1();
        // The 16000 'p' bytes form an extra trailing field that makes each line large while
        // keeping it under the line length limit. A few hundred lines are then megabytes of data.
        lines += incomingLine(sender + QByteArray::number(i), "2009/03/14 " + time) + ','
            + QByteArray(16000, 'p') + "\r\n";
    }
    return lines;
}

// Whether each sender's call identifiers, in the order stored, are its
// numbers from 0 without a gap; adds up the lines stored.
bool storedInOrderWithoutGaps(const TestDataDir &dir, const QList<QByteArray> &senders, int &stored)
{
    // The count starts at zero here, so a caller's earlier value never leaks into the total.
    stored = 0;
    for (const QByteArray &sender : senders) {
        // glob is case-sensitive and '[0-9]*' requires a digit right after the sender's name.
        // SQLite's substr is 1-based, so for sender "a" and Call_ID "a12", substr(Call_ID, 2)
        // gives "12".
        const Rows ids = dir.rows(QStringLiteral("select substr(Call_ID, %1) from Calls "
                                                 "where Call_ID glob '%2[0-9]*' order by rowid")
                                      .arg(sender.size() + 1)
                                      .arg(QLatin1String(sender)));
        // Compared as text with QString::number(i), so the i-th row by rowid must carry exactly
        // number i. A gap, a reorder or a duplicate makes the function return false at once.
        for (qsizetype i = 0; i < ids.size(); ++i) {
            if (ids[i].constFirst() != QString::number(i))
                return false;
        }
        // A sender's rows are added to the total only after all of them passed the order check.
        stored += int(ids.size());
    }
    return true;
}

} // namespace

// Each private slot is one QtTest case, run in declaration order. Slots ending in _data feed rows
// to the slot of the same name without the suffix.
class TestCollector : public QObject
{
    Q_OBJECT

private slots:
    void parsesRecordLines_data();
    void parsesRecordLines();
    void storesAwkwardValuesAsReceived();
    void stripsOutgoingPrefix_data();
    void stripsOutgoingPrefix();
    void lastLineOfACallWins();
    void lineFraming();
    void commands_data();
    void commands();
    void badLinesAreKeptAndTheConnectionGoesOn();
    void parallelSenders();
    void linesWaitWhileTheDatabaseIsLocked();
    void heldSendersGoOnOnceThereIsRoom();
    void servicePortCommand();
    void servicePortCommandRefreshesTheParameters();
    void commandsOnlyFromThisMachine_data();
    void commandsOnlyFromThisMachine();
    void commandsOnlyFromThisMachineAcrossANetwork();
    void overLongLineIsKeptCut();
    void aStopStoresWhatWasRead();
    void linesReadBeforeAStopAreKept();
    void secondStopWhileTheFirstWaits();
    void floodOfIdleConnections();
    void acceptOutOfDescriptors();
    void programWithoutDatabasesFails();
    void programStopsOnSigterm();
    void programLogsByCategory();
    void programArguments_data();
    void programArguments();
    void programStartFailures_data();
    void programStartFailures();
    void portOptionWinsOverTheParameters();
};

// The Rows column lists the fields as parsesRecordLines extracts them: id, date, time, rings,
// direction code, caller, dialed, pick-up and duration. The rejection column holds a substring the
// RejectedLine text must contain.
void TestCollector::parsesRecordLines_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<Rows>("rows");
    QTest::addColumn<QString>("rejection"); // empty when the line must not be rejected

    // Field 8 "0" with field 4 "I" gives direction code 0. The pick-up is the field 12 name
    // followed by the extension in parentheses, and the dialed number is kept whole.
    QTest::newRow("incoming") << incomingLine("17")
                              << Rows {{"17", "2009/03/14", "10:22:05", "4", "0", "0612345678",
                                        "201", "Reception (201)", "00:01:10"}}
                              << QString();
    // Field 8 "0" with "O" gives code 1. The caller is the name plus the extension, and the
    // leading "0" of the dialed number goes because parsesRecordLines passes "0" as the prefix.
    QTest::newRow("outgoing, prefix stripped")
        << outgoingLine("18", "0145678901")
        << Rows {{"18", "2009/03/14", "11:00:00", "0", "1", "Sales (205)", "145678901", "",
                  "00:02:00"}}
        << QString();
    // Field 8 "1" makes the call internal (code 2) whatever letter field 4 holds. The dialed
    // "0201" keeps its "0", so prefix stripping applies only to outgoing calls. Fields 12 and 14
    // name the caller and the pick-up.
    QTest::newRow("internal marked O keeps the dialed number")
        << recordLine({{0, "2009/03/14 12:00:00"},
                       {1, "00:00:30"},
                       {2, "2"},
                       {3, "205"},
                       {4, "O"},
                       {5, "201"},
                       {6, "0201"},
                       {8, "1"},
                       {9, "19"},
                       {12, "Sales"},
                       {14, "Reception"}})
        << Rows {{"19", "2009/03/14", "12:00:00", "2", "2", "Sales (205)", "0201",
                  "Reception (201)", "00:00:30"}}
        << QString();
    // With "I" and only 13 fields, field 12 names the pick-up side, "Sales (201)", while the
    // caller stays the bare extension "205".
    QTest::newRow("internal marked I") << recordLine({{0, "2009/03/14 12:00:00"},
                                                      {1, "00:00:30"},
                                                      {2, "2"},
                                                      {3, "205"},
                                                      {4, "I"},
                                                      {5, "201"},
                                                      {6, "201"},
                                                      {8, "1"},
                                                      {9, "20"},
                                                      {12, "Sales"}},
                                                     13)
                                       << Rows {{"20", "2009/03/14", "12:00:00", "2", "2", "205",
                                                 "201", "Sales (201)", "00:00:30"}}
                                       << QString();
    QTest::newRow("internal with another letter")
        << recordLine({{0, "2009/03/14 12:00:00"},
                       {1, "00:00:30"},
                       {2, "2"},
                       {3, "205"},
                       {4, "T"},
                       {5, "201"},
                       {6, "201"},
                       {8, "1"},
                       {9, "21"},
                       {14, "Hall"}})
        << Rows {{"21", "2009/03/14", "12:00:00", "2", "2", "205", "201", "Hall (201)", "00:00:30"}}
        << QString();
    // Blanks around each field are trimmed before any check. The result equals the plain incoming
    // row except for the identifier.
    QTest::newRow("blanks around fields")
        << QByteArray(" 2009/03/14 10:22:05 , 00:01:10 ,4 , 0612345678 ,I, 201,201,,0, 22 ,,, "
                      "Reception ,,")
        << Rows {{"22", "2009/03/14", "10:22:05", "4", "0", "0612345678", "201", "Reception (201)",
                  "00:01:10"}}
        << QString();
    // The text lambda in parsesRecordLines reads the bytes as Latin-1, so the byte in the name
    // compares equal to this QString::fromLatin1 value.
    QTest::newRow("quotes and accents stored as received")
        << awkwardLine()
        << Rows {{"x'); drop table Calls; --", "2009/03/14", "10:22:05", "4", "0", "0612'345",
                  "201", QString::fromLatin1("O'Neil \xe9\"q\" (201)"), "00:01:10"}}
        << QString();
    // Field 12 is the last one an outgoing line needs, so 13 fields are enough. Here "0145" is
    // stored as "145".
    QTest::newRow("outgoing with exactly 13 fields")
        << recordLine({{0, "2009/03/14 11:00:00"},
                       {1, "00:02:00"},
                       {2, "0"},
                       {3, "205"},
                       {4, "O"},
                       {6, "0145"},
                       {8, "0"},
                       {9, "23"},
                       {12, "Sales"}},
                      13)
        << Rows {{"23", "2009/03/14", "11:00:00", "0", "1", "Sales (205)", "145", "", "00:02:00"}}
        << QString();
    // A missing call identifier is no rejection: composeCallRecord returns false, nothing is
    // thrown and nothing is stored.
    QTest::newRow("empty call identifier stores nothing") << recordLine({{0, "2009/03/14 11:00:00"},
                                                                         {1, "00:02:00"},
                                                                         {2, "0"},
                                                                         {3, "205"},
                                                                         {4, "O"},
                                                                         {6, "0145"},
                                                                         {8, "0"},
                                                                         {12, "Sales"}})
                                                          << Rows {} << QString();
    // An outgoing line must reach field 12, so with 12 fields (indices 0 to 11) it is rejected and
    // names that field.
    QTest::newRow("outgoing with 12 fields") << recordLine({{0, "2009/03/14 11:00:00"},
                                                            {1, "00:02:00"},
                                                            {2, "0"},
                                                            {3, "205"},
                                                            {4, "O"},
                                                            {6, "0145"},
                                                            {8, "0"},
                                                            {9, "24"}},
                                                           12)
                                             << Rows {} << "field 12 is missing";
    // The trailing comma does not add a thirteenth field, so the line is rejected exactly like the
    // 12-field line.
    QTest::newRow("a final comma is no field") << recordLine({{0, "2009/03/14 11:00:00"},
                                                              {1, "00:02:00"},
                                                              {2, "0"},
                                                              {3, "205"},
                                                              {4, "O"},
                                                              {6, "0145"},
                                                              {8, "0"},
                                                              {9, "25"}},
                                                             12)
            + ',' << Rows {} << "field 12 is missing";
    // 14 fields stop short of field 14, which a line with another letter reads the pick-up name
    // from.
    QTest::newRow("internal with another letter needs 15 fields")
        << recordLine({{0, "2009/03/14 12:00:00"},
                       {1, "00:00:30"},
                       {2, "2"},
                       {3, "205"},
                       {4, "T"},
                       {5, "201"},
                       {6, "201"},
                       {8, "1"},
                       {9, "26"}},
                      14)
        << Rows {} << "field 14 is missing";
    // Field 8 values other than "0" and "1" give no direction, and the line is rejected.
    QTest::newRow("no direction code") << recordLine({{0, "2009/03/14 11:00:00"},
                                                      {1, "00:02:00"},
                                                      {2, "0"},
                                                      {3, "205"},
                                                      {4, "O"},
                                                      {6, "0145"},
                                                      {8, "2"},
                                                      {9, "27"},
                                                      {12, "Sales"}})
                                       << Rows {} << "no direction code";
    // Whole-number parsing takes the entire field, so a trailing letter rejects the line instead
    // of reading 4.
    QTest::newRow("ring time not a number") << recordLine({{0, "2009/03/14 11:00:00"},
                                                           {1, "00:02:00"},
                                                           {2, "4s"},
                                                           {3, "205"},
                                                           {4, "I"},
                                                           {5, "201"},
                                                           {6, "201"},
                                                           {8, "0"},
                                                           {9, "28"},
                                                           {12, "R"}})
                                            << Rows {} << "\"4s\" is not a whole number";
    // The length 6 keeps the NUL and the bytes after it. The number check must see the full field
    // rather than stop at the NUL.
    QTest::newRow("NUL inside the ring time") << recordLine({{0, "2009/03/14 11:00:00"},
                                                             {1, "00:02:00"},
                                                             {2, QByteArray("7\0junk", 6)},
                                                             {3, "205"},
                                                             {4, "I"},
                                                             {5, "201"},
                                                             {6, "201"},
                                                             {8, "0"},
                                                             {9, "31"},
                                                             {12, "R"}})
                                              << Rows {} << "is not a whole number";
    // A leading plus sign is accepted, and the ring time is stored as 5.
    QTest::newRow("plus sign on the ring time")
        << withField(incomingLine("35"), 2, "+5")
        << Rows {{"35", "2009/03/14", "10:22:05", "5", "0", "0612345678", "201", "Reception (201)",
                  "00:01:10"}}
        << QString();
    // A minus sign parses as a number but is refused with its own message.
    QTest::newRow("negative ring time")
        << withField(incomingLine("32"), 2, "-5") << Rows {} << "the ring time \"-5\" is negative";
    // The rejection text shows the NUL as the two characters backslash and zero, so the message
    // stays printable.
    QTest::newRow("NUL inside the call identifier")
        << incomingLine(QByteArray("33\0x", 4)) << Rows {}
        << "Call_ID holds a NUL byte: \"33\\0x\"";
    // The check runs on the composed value, so the message quotes the name with " (201)" already
    // appended.
    QTest::newRow("NUL inside a name")
        << withField(incomingLine("34"), 12, QByteArray("Recep\0tion", 10)) << Rows {}
        << "Call_Pick_Up holds a NUL byte: \"Recep\\0tion (201)\"";
    // Nothing would be stored, but the name would go into an alert message.
    QTest::newRow("NUL inside a name, no call identifier")
        << withField(outgoingLine("", "0145"), 12, QByteArray("Sa\0les", 6)) << Rows {}
        << "Call_Caller holds a NUL byte";
    // A day-first date is refused, so the start must be in year/month/day order.
    QTest::newRow("start not a date")
        << incomingLine("29", "14/03/2009 10:22:05") << Rows {} << "is not a date and time";
    // The connected time needs two-digit hours, minutes and seconds, so "1:10" is refused.
    QTest::newRow("connected time not hh:mm:ss")
        << incomingLine("30", "2009/03/14 10:22:05", "1:10") << Rows {} << "is not hh:mm:ss";
}

// CallRecordFields may throw RejectedLine while splitting, and composeCallRecord may throw while
// checking. Either throw goes to the catch, which passes only if a rejection was expected and its
// text contains the expected substring.
void TestCollector::parsesRecordLines()
{
    QFETCH(QByteArray, line);
    QFETCH(Rows, rows);
    QFETCH(QString, rejection);
    try {
        const CallRecordFields fields(line);
        ComposedCallRecord record;
        // The prefix "0" and international code "00" are fixed here, which the dialed values in
        // the outgoing rows rely on.
        const bool stored = composeCallRecord(fields, "0", "00", record);
        // Reached only when nothing was thrown, so an expected rejection that did not happen fails
        // here.
        QVERIFY2(rejection.isEmpty(), "the line was taken");
        Rows parsed;
        const auto text = [](QByteArrayView latin1) { return QString::fromLatin1(latin1); };
        // When composeCallRecord returns false, parsed stays empty and must equal an empty
        // expected Rows.
        if (stored)
            parsed.append({text(record.id), text(record.date), text(record.time),
                           QString::number(record.rings),
                           directionCode(record.direction).toString(), text(record.caller),
                           text(record.dialed), text(record.pickUp), text(record.duration)});
        QCOMPARE(parsed, rows);
    } catch (const RejectedLine &rejected) {
        QVERIFY2(!rejection.isEmpty() && rejected.text().contains(rejection),
                 qPrintable(rejected.text()));
    }
}

// The same awkward line goes through a real connection and the database. A second line that
// arrives intact after it, with nothing rejected, shows the SQL text in the identifier was stored
// and never run.
void TestCollector::storesAwkwardValuesAsReceived()
{
    Collector collector;
    collector.send(awkwardLine() + "\r\n" + incomingLine("17") + "\r\n");
    // QTRY_COMPARE polls while processing events, because the line worker stores asynchronously.
    QTRY_COMPARE(collector.calls(), 2);
    QCOMPARE(collector.dir.rows(selectCalls),
             (Rows {{"x'); drop table Calls; --", "2009/03/14", "10:22:05", "4", "0", "0612'345",
                     "201", QString::fromLatin1("O'Neil \xe9\"q\" (201)"), "00:01:10"},
                    {"17", "2009/03/14", "10:22:05", "4", "0", "0612345678", "201",
                     "Reception (201)", "00:01:10"}}));
    QCOMPARE(collector.rejected(), QByteArray());
}

// The rows show the rules. A prefix directly before the international code is removed
// ("000331234567" becomes "00331234567"). A number that begins with the international code alone
// is kept whole, however short. An empty prefix changes nothing, and with no international code
// the prefix is always removed.
void TestCollector::stripsOutgoingPrefix_data()
{
    QTest::addColumn<QString>("dialed");
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QString>("intlCode");
    QTest::addColumn<QString>("stored");
    QTest::newRow("national") << "0123456"
                              << "0"
                              << "00"
                              << "123456";
    QTest::newRow("prefix then international") << "000331234567"
                                               << "0"
                                               << "00"
                                               << "00331234567";
    QTest::newRow("international without prefix") << "00331234567"
                                                  << "0"
                                                  << "00"
                                                  << "00331234567";
    QTest::newRow("short international") << "0012345"
                                         << "0"
                                         << "00"
                                         << "0012345";
    QTest::newRow("no prefix set") << "0123"
                                   << ""
                                   << "00"
                                   << "0123";
    QTest::newRow("no international code") << "0012"
                                           << "0"
                                           << ""
                                           << "012";
    QTest::newRow("other beginning") << "9123"
                                     << "0"
                                     << "00"
                                     << "9123";
    QTest::newRow("two-digit prefix") << "90123"
                                      << "90"
                                      << "00"
                                      << "123";
}

// stripOutgoingPrefix works on Latin-1 bytes, so the QString columns are converted both ways
// around the call.
void TestCollector::stripsOutgoingPrefix()
{
    QFETCH(QString, dialed);
    QFETCH(QString, prefix);
    QFETCH(QString, intlCode);
    QFETCH(QString, stored);
    QCOMPARE(QString::fromLatin1(
                 stripOutgoingPrefix(dialed.toLatin1(), prefix.toLatin1(), intlCode.toLatin1())),
             stored);
}

// Lines with the same identifier and start replace one another, and the last duration stays. A
// different start for "17" makes a second row. "ab" and "AB" share one row that keeps the
// identifier as first stored.
void TestCollector::lastLineOfACallWins()
{
    Collector collector;
    collector.send(incomingLine("17", "2009/03/14 10:22:05", "00:01:10") + "\r\n"
                   + incomingLine("17", "2009/03/14 10:22:05", "00:03:00") + "\r\n"
                   + incomingLine("17", "2009/03/14 10:30:00", "00:00:20")
                   + "\r\n"
                   // The identifier compares without regard to case.
                   + incomingLine("ab", "2009/03/14 10:22:05", "00:00:01") + "\r\n"
                   + incomingLine("AB", "2009/03/14 10:22:05", "00:00:02") + "\r\n");
    // The third distinct call can appear before the "AB" update lands, so the row contents are
    // polled again.
    QTRY_COMPARE(collector.calls(), 3);
    QTRY_COMPARE(collector.dir.rows(QStringLiteral(
                     "select Call_ID, Call_Time, Call_Duration from Calls order by rowid")),
                 (Rows {{"17", "10:22:05", "00:03:00"},
                        {"17", "10:30:00", "00:00:20"},
                        {"ab", "10:22:05", "00:00:02"}}));
}

// "\n" followed by "\r\n" makes an empty line that is skipped, not rejected. The "0001," in front
// is dropped as a sequence number. The line with no terminator is never complete, so it must never
// be stored.
void TestCollector::lineFraming()
{
    Collector collector;
    // Three lines in one segment, LF and CR LF mixed, an empty line, a sequence
    // number in front of one line; then a line without its terminator.
    collector.send(incomingLine("1") + "\n" + "\r\n" + "0001," + incomingLine("2") + "\r\n"
                   + incomingLine("3") + "\n" + incomingLine("lost"));
    QTRY_COMPARE(collector.calls(), 3);
    // Gives the unterminated line time to show up wrongly before the final check.
    QTest::qWait(200);
    QCOMPARE(collector.dir.rows(QStringLiteral("select Call_ID from Calls order by rowid")),
             (Rows {{"1"}, {"2"}, {"3"}}));
    QCOMPARE(collector.rejected(), QByteArray());
}

// "145" means the line was taken as a command and the parameters with Prefix "0" were reloaded.
// "0145" means it was not recognised, so the parameters read at start, without that prefix, stayed
// in use. A short leading number is skipped like a sequence number; a 19-digit one is not.
void TestCollector::commands_data()
{
    QTest::addColumn<QByteArray>("command");
    QTest::addColumn<QString>("dialed"); // as stored after the command
    QTest::newRow("CR LF") << QByteArray("HX-PARAMS\r\n") << "145";
    QTest::newRow("LF") << QByteArray("HX-PARAMS\n") << "145";
    QTest::newRow("rules command reloads too") << QByteArray("QF-ETPCI\r\n") << "145";
    QTest::newRow("short leading field") << QByteArray("12,HX-PARAMS\r\n") << "145";
    QTest::newRow("lower case") << QByteArray("hx-params\r\n") << "0145";
    QTest::newRow("blank before") << QByteArray(" HX-PARAMS\r\n") << "0145";
    QTest::newRow("blank after") << QByteArray("HX-PARAMS \r\n") << "0145";
    QTest::newRow("long leading field")
        << QByteArray("1234567890123456789,HX-PARAMS\r\n") << "0145";
}

// The command and the record line go in one write, so the reload must happen before the record
// line is composed.
void TestCollector::commands()
{
    QFETCH(QByteArray, command);
    QFETCH(QString, dialed);
    Collector collector;
    // The prefix is written to the parameter record after the collector has started, so only a
    // reload can bring it into use.
    collector.dir.setParams({{QStringLiteral("Prefix"), QStringLiteral("0")}});
    collector.send(command + outgoingLine("1", "0145") + "\r\n");
    QTRY_COMPARE(collector.calls(), 1);
    QCOMPARE(collector.dir.rows(QStringLiteral("select Call_Dialed from Calls")),
             (Rows {{dialed}}));
}

void TestCollector::badLinesAreKeptAndTheConnectionGoesOn()
{
    Collector collector;
    // Only six fields, far short of what any direction needs.
    const QByteArray tooFew = "0007,2009/03/14 10:22:05,00:01:10,4,0612345678,I";
    // A 15th field of 16400 bytes pushes the line past ConnectionReader::maxLineLength.
    const QByteArray tooLong
        = recordLine({{0, "2009/03/14 10:22:05"}, {15, QByteArray(16400, 'x')}}, 16);
    QByteArray longest = incomingLine("longest") + ',';
    // Pads the line to exactly maxLineLength bytes, which must still be accepted: the limit is
    // inclusive.
    longest += QByteArray(ConnectionReader::maxLineLength - longest.size(), 'y');
    QCOMPARE(longest.size(), ConnectionReader::maxLineLength);

    const std::unique_ptr<QTcpSocket> socket = collector.connect();
    socket->write(incomingLine("1") + "\r\n" + tooFew + "\r\n" + tooLong + "\r\n" + longest + "\r\n"
                  + incomingLine("2") + "\r\n");
    QVERIFY(socket->waitForBytesWritten(5000));
    QTRY_COMPARE(collector.calls(), 3);
    QCOMPARE(collector.dir.rows(QStringLiteral("select Call_ID from Calls order by rowid")),
             (Rows {{"1"}, {"longest"}, {"2"}}));
    // Each bad line goes to the reject file once, terminated by '\n' with the CR removed, in
    // arrival order.
    QTRY_COMPARE(collector.rejected(), tooFew + '\n' + tooLong + '\n');

    // The same connection still carries lines.
    QCOMPARE(socket->state(), QAbstractSocket::ConnectedState);
    // A second write on the same socket must still be read, so rejects never close the connection.
    socket->write(incomingLine("3") + "\r\n");
    QVERIFY(socket->waitForBytesWritten(5000));
    QTRY_COMPARE(collector.calls(), 4);
}

// Two connections write interleaved lines. Each flush every 50 lines pushes bytes out while the
// next ones are queued, so the collector reads both connections at once rather than one after the
// other.
void TestCollector::parallelSenders()
{
    Collector collector;
    const int linesEach = 400;
    const std::unique_ptr<QTcpSocket> first = collector.connect();
    const std::unique_ptr<QTcpSocket> second = collector.connect();
    for (int i = 0; i < linesEach; ++i) {
        const QByteArray time = QTime(10, 0).addSecs(i).toString(u"hh:mm:ss").toLatin1();
        first->write(incomingLine("a" + QByteArray::number(i), "2009/03/14 " + time) + "\r\n");
        second->write(incomingLine("b" + QByteArray::number(i), "2009/03/14 " + time) + "\r\n");
        if (i % 50 == 0) {
            first->flush();
            second->flush();
        }
    }
    QVERIFY(first->waitForBytesWritten(5000));
    QVERIFY(second->waitForBytesWritten(5000));
    // Ten seconds are allowed for 800 lines.
    QTRY_COMPARE_WITH_TIMEOUT(collector.calls(), 2 * linesEach, 10000);
    // Each sender's lines are stored in the order sent.
    for (const char *sender : {"a", "b"}) {
        // substr(Call_ID, 2) drops the "a" or "b", and the cast makes the number comparable with
        // i. Ordering by rowid checks storage order per sender.
        const Rows ids = collector.dir.rows(
            QStringLiteral("select cast(substr(Call_ID, 2) as integer) from Calls "
                           "where Call_ID like '%1%' order by rowid")
                .arg(QLatin1String(sender)));
        QCOMPARE(ids.size(), linesEach);
        for (int i = 0; i < linesEach; ++i)
            QCOMPARE(ids[i].constFirst().toInt(), i);
    }
}

void TestCollector::linesWaitWhileTheDatabaseIsLocked()
{
    Collector collector;
    // Another program keeps the call log locked for longer than the busy timeout.
    execStatement(collector.dir.callLog(), QStringLiteral("begin exclusive"));
    // The line worker reports each attempt that found the call log locked; on
    // a busy machine the two lines may come in one batch or in two.
    static QAtomicInt lockedAttempts;
    // The counter is static because a QtMessageHandler is a plain function pointer, so the lambda
    // cannot capture. It is atomic because the messages come from the worker thread.
    lockedAttempts = 0;
    const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType type, const QMessageLogContext &, const QString &text) {
            if (type == QtCriticalMsg
                && text.contains(QLatin1String("database is locked; trying again")))
                lockedAttempts.ref();
        });
    collector.send(incomingLine("1") + "\r\n" + incomingLine("2") + "\r\n");
    // Up to 30 seconds for at least one locked attempt, since each waits out the busy timeout
    // first.
    QTRY_VERIFY_WITH_TIMEOUT(lockedAttempts.loadRelaxed() > 0, 30000);
    // Nothing may be stored while the lock is held.
    QCOMPARE(collector.calls(), 0);
    execStatement(collector.dir.callLog(), QStringLiteral("rollback"));
    // After rollback the retries succeed, and both lines are stored rather than rejected.
    QTRY_COMPARE_WITH_TIMEOUT(collector.calls(), 2, 30000);
    qInstallMessageHandler(previous);
    QCOMPARE(collector.rejected(), QByteArray());
}

void TestCollector::heldSendersGoOnOnceThereIsRoom()
{
    Collector collector;
    // Behind a held call log the queue fills: the readers keep what they
    // read, stop reading, and TCP holds both senders back.
    execStatement(collector.dir.callLog(), QStringLiteral("begin exclusive"));
    const QList<QByteArray> senders {"a", "b"};
    // More than the queue, the worker's batch and both connections' socket
    // buffers can hold.
    const int linesEach = 2000;
    std::vector<std::unique_ptr<QTcpSocket>> sockets;
    for (const QByteArray &sender : senders) {
        sockets.push_back(collector.connect());
        sockets.back()->write(paddedLines(sender, linesEach));
    }
    QTest::qWait(1500);
    // Unsent bytes left in a client socket after 1.5 seconds show that the collector stopped
    // reading and TCP pushed back on the sender.
    QVERIFY(sockets[0]->bytesToWrite() + sockets[1]->bytesToWrite() > 0);
    // Room frees as the worker stores: the readers wake up and read on.
    execStatement(collector.dir.callLog(), QStringLiteral("rollback"));
    // Up to 60 seconds for all 4000 lines once the log is free. The order check then confirms that
    // nothing read before or after the pause was lost or reordered.
    QTRY_COMPARE_WITH_TIMEOUT(collector.calls(), 2 * linesEach, 60000);
    int stored = 0;
    QVERIFY(storedInOrderWithoutGaps(collector.dir, senders, stored));
    QCOMPARE(collector.rejected(), QByteArray());
}

// "SERVICE PORT" makes the collector listen on the Service_Port from the parameter record.
// Afterwards the first port must refuse connections.
void TestCollector::servicePortCommand()
{
    Collector collector;
    const quint16 first = collector.port();
    const quint16 second = freeTcpPort();
    collector.dir.setParams({{QStringLiteral("Service_Port"), QString::number(second)}});
    collector.send("SERVICE PORT\r\n");
    // collector.service->port() follows the rebinding, so it is polled until it shows the new
    // port.
    QTRY_COMPARE(collector.service->port(), second);
    QTcpSocket old;
    old.connectToHost(QHostAddress::LocalHost, first);
    QVERIFY(!old.waitForConnected(1000));

    // A port that cannot be used leaves the collector where it was.
    QTcpServer squatter;
    // A listener on any IPv4 address keeps the port busy, so binding the collector there fails.
    QVERIFY(squatter.listen(QHostAddress::AnyIPv4, 0));
    collector.dir.setParams(
        {{QStringLiteral("Service_Port"), QString::number(squatter.serverPort())}});
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, second);
    QVERIFY(socket.waitForConnected(5000));
    socket.write("SERVICE PORT\r\n");
    QVERIFY(socket.waitForBytesWritten(5000));
    // When the port cannot be used, the connection that sent the command ends up closed. The check
    // waits for that instead of timing the rebind.
    QTRY_COMPARE(socket.state(), QAbstractSocket::UnconnectedState);
    QCOMPARE(collector.service->port(), second);
    // A port value that is not a number leaves the connection open, and the line after the command
    // is still stored.
    collector.dir.setParams({{QStringLiteral("Service_Port"), QStringLiteral("nine")}});
    socket.connectToHost(QHostAddress::LocalHost, second);
    QVERIFY(socket.waitForConnected(5000));
    socket.write("SERVICE PORT\r\n" + incomingLine("after") + "\r\n");
    QVERIFY(socket.waitForBytesWritten(5000));
    QTRY_COMPARE(collector.calls(), 1);
    QCOMPARE(collector.service->port(), second);
}

// The rebinding reads the whole parameter record, so a Prefix saved earlier takes effect without
// "HX-PARAMS".
void TestCollector::servicePortCommandRefreshesTheParameters()
{
    Collector collector;
    // Saved without "HX-PARAMS": the rebinding reads the record afresh.
    collector.dir.setParams({{QStringLiteral("Prefix"), QStringLiteral("0")}});
    collector.send("SERVICE PORT\r\n");
    // The two sends are separate, so the pause lets the command be handled before the record line
    // arrives.
    QTest::qWait(300);
    collector.send(outgoingLine("1", "0145") + "\r\n");
    QTRY_COMPARE(collector.calls(), 1);
    QCOMPARE(collector.dir.rows(QStringLiteral("select Call_Dialed from Calls")), (Rows {{"145"}}));
}

namespace {

// A peer on another machine, as far as the collector can tell: a network
// namespace joined to this one by a veth pair with a private /30, made and
// removed by the test (as root).
class ForeignPeer
{
public:
    // Names carry the process ID so that concurrent test runs create separate namespaces and
    // links.
    ForeignPeer()
        : m_namespace(QStringLiteral("pbxt%1").arg(QCoreApplication::applicationPid()))
        , m_hostLink(QStringLiteral("pbxh%1").arg(QCoreApplication::applicationPid()))
        , m_peerLink(QStringLiteral("pbxp%1").arg(QCoreApplication::applicationPid()))
    {
        // Picks one /30 block per process ID modulo 60: the host side gets the block's first
        // usable address and the peer the second. For example, ID 1234 gives 1234 % 60 = 34, a
        // block starting at 136, host 137 and peer 138.
        const int subnet = 4 * (QCoreApplication::applicationPid() % 60);
        hostAddress = QStringLiteral("10.231.77.%1").arg(subnet + 1);
        peerAddress = QStringLiteral("10.231.77.%1").arg(subnet + 2);
        // Prepended to run ip inside the namespace, where the peer end of the pair lives.
        const QStringList inPeer {QStringLiteral("netns"), QStringLiteral("exec"), m_namespace,
                                  QStringLiteral("ip")};
        // The && chain stops at the first failing step, so m_ready is true only if every step
        // succeeded. m_error keeps the first failure's command and output.
        m_ready = ip({"netns", "add", m_namespace})
            && ip({"link", "add", m_hostLink, "type", "veth", "peer", "name", m_peerLink})
            && ip({"link", "set", m_peerLink, "netns", m_namespace})
            && ip({"addr", "add", hostAddress + "/30", "dev", m_hostLink})
            && ip({"link", "set", m_hostLink, "up"})
            && ip(inPeer + QStringList {"addr", "add", peerAddress + "/30", "dev", m_peerLink})
            && ip(inPeer + QStringList {"link", "set", m_peerLink, "up"});
    }
    // Runs even after a partial setup. Deleting one end of a veth pair removes both ends, and then
    // the namespace goes. Errors here are ignored.
    ~ForeignPeer()
    {
        ip({"link", "del", m_hostLink});
        ip({"netns", "del", m_namespace});
    }

    bool isReady() const { return m_ready; }
    QString error() const { return m_error; }

    // Sends the bytes from inside the namespace to the collector and closes.
    bool send(quint16 port, const QByteArray &bytes)
    {
        QProcess sender;
        sender.start(QStringLiteral("ip"),
                     {"netns", "exec", m_namespace, "/usr/bin/python3", "-c",
                      "import socket, sys\n"
                      "s = socket.create_connection((sys.argv[1], int(sys.argv[2])), timeout=5)\n"
                      "s.sendall(sys.stdin.buffer.read())\n"
                      "s.close()\n",
                      hostAddress, QString::number(port)});
        sender.write(bytes);
        sender.closeWriteChannel();
        return sender.waitForFinished(10000) && sender.exitCode() == 0;
    }

    // The address on the host side of the link, which the peer connects to. peerAddress is the
    // source the collector sees.
    QString hostAddress;
    QString peerAddress;

private:
    // Merged channels put ip's error text into readAll, so the stored error explains the failure.
    bool ip(const QStringList &arguments)
    {
        QProcess process;
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(QStringLiteral("ip"), arguments);
        // A timeout, a crash or a nonzero exit all count as failure.
        if (process.waitForFinished(10000) && process.exitStatus() == QProcess::NormalExit
            && process.exitCode() == 0)
            return true;
        if (m_error.isEmpty())
            m_error = QStringLiteral("ip %1: %2")
                          .arg(arguments.join(u' '), QString::fromLocal8Bit(process.readAll()));
        return false;
    }

    QString m_namespace;
    QString m_hostLink;
    QString m_peerLink;
    QString m_error;
    bool m_ready = false;
};

} // namespace

// The address is the one handed to the reader as the peer. The connection itself always comes over
// loopback.
void TestCollector::commandsOnlyFromThisMachine_data()
{
    QTest::addColumn<QString>("peer");
    QTest::addColumn<bool>("commandTaken");
    QTest::newRow("another machine") << "192.0.2.7" << false;
    QTest::newRow("another machine, IPv6") << "2001:db8::7" << false;
    QTest::newRow("this machine") << "127.0.0.1" << true;
    QTest::newRow("this machine, IPv6") << "::1" << true;
}

// The rule without privileges: a reader on a real connection, handed the
// peer the listener would have seen, and the line worker as the service runs it.
void TestCollector::commandsOnlyFromThisMachine()
{
    QFETCH(QString, peer);
    QFETCH(bool, commandTaken);
    TestDataDir dir;
    LineQueue queue(1024 * 1024);
    LineWorker worker(DataLocation(ProgramRole::Collector, dir.path()), queue);
    QThread workerThread;
    worker.moveToThread(&workerThread);
    connect(&workerThread, &QThread::started, &worker, &LineWorker::run);
    // A direct connection makes the worker's thread quit itself. A queued call would need the main
    // thread's event loop, which is blocked in workerThread.wait at the end.
    connect(&worker, &LineWorker::finished, &workerThread, &QThread::quit, Qt::DirectConnection);
    workerThread.start();
    // Waits until the worker has opened the data before the parameter record changes below.
    worker.opened().waitForFinished();
    // Read by the worker once "HX-PARAMS" is taken.
    dir.setParams({{QStringLiteral("Prefix"), QStringLiteral("0")}});

    CollectorListener listener;
    // Port 0 lets the system choose a free port, which listener.port() then reports.
    listener.listen(0);
    ReaderLoop readers(queue);
    ConnectionPeer accepted;
    connect(&listener, &CollectorListener::connectionAccepted, &readers,
            [&](qintptr descriptor, const ConnectionPeer &from) {
                accepted = from;
                // The fake peer's port 4242 appears in the expected warning.
                readers.adopt(descriptor, {QHostAddress(peer), 4242});
            });
    // ignoreMessage also fails the test if the warning never comes, so a refused command must be
    // logged in this exact form.
    if (!commandTaken)
        QTest::ignoreMessage(QtWarningMsg,
                             qPrintable(QStringLiteral("Ignored the command \"HX-PARAMS\" from "
                                                       "%1:4242: commands are taken from this "
                                                       "machine only")
                                            .arg(QHostAddress(peer).toString())));
    QTcpSocket sender;
    sender.connectToHost(QHostAddress::LocalHost, listener.port());
    QVERIFY(sender.waitForConnected(5000));
    sender.write("HX-PARAMS\r\n" + outgoingLine("1", "0145") + "\r\n");
    // Only the record line becomes a row; the command line is never stored as a call.
    QTRY_COMPARE(dir.count(QStringLiteral("Calls")), 1);
    QCOMPARE(dir.rows(QStringLiteral("select Call_Dialed from Calls")),
             (Rows {{commandTaken ? "145" : "0145"}}));
    // The listener hands on the peer as the connection shows it.
    QCOMPARE(accepted.address, QHostAddress(QHostAddress::LocalHost));
    QCOMPARE(accepted.port, sender.localPort());
    // Closing the queue ends the worker's run, whose finished signal quits the thread.
    queue.close();
    QVERIFY(workerThread.wait(10000));
}

// The same rule across a real network link, where this machine can make one.
void TestCollector::commandsOnlyFromThisMachineAcrossANetwork()
{
    ForeignPeer peer;
    // commandsOnlyFromThisMachine covers the rule without the privileges this needs.
    if (!peer.isReady())
        QSKIP(qPrintable(
            QStringLiteral("No network namespace for a foreign peer: %1").arg(peer.error())));
    Collector collector;
    collector.dir.setParams({{QStringLiteral("Prefix"), QStringLiteral("0")}});

    // The command from the other machine is ignored; its call record line is stored.
    QTest::ignoreMessage(
        QtWarningMsg,
        QRegularExpression(
            QStringLiteral("^Ignored the command \"HX-PARAMS\" from %1:\\d+: commands are "
                           "taken from this machine only$")
                .arg(QRegularExpression::escape(peer.peerAddress))));
    // The call record from the foreign peer is stored with "0145" untouched, proving the command
    // before it was ignored.
    QVERIFY(peer.send(collector.port(), "HX-PARAMS\r\n" + outgoingLine("far", "0145") + "\r\n"));
    QTRY_COMPARE(collector.calls(), 1);
    // The same bytes from loopback are taken as a command, so the next line is stored with "145".
    collector.send("HX-PARAMS\r\n" + outgoingLine("near", "0145") + "\r\n");
    QTRY_COMPARE(collector.calls(), 2);
    QCOMPARE(collector.dir.rows(QStringLiteral("select Call_ID, Call_Dialed from Calls "
                                               "order by rowid")),
             (Rows {{"far", "0145"}, {"near", "145"}}));
}

void TestCollector::overLongLineIsKeptCut()
{
    Collector collector;
    // Over 3 MiB with no line break, which the reader must cut to bound memory.
    const QByteArray huge = incomingLine("huge") + ',' + QByteArray(3 * 1024 * 1024, 'z');
    // The warning names the 16384-character line limit, the 1048576 bytes kept and the full size
    // received.
    QTest::ignoreMessage(
        QtWarningMsg,
        QRegularExpression(QStringLiteral("the line is longer than 16384 characters; it was cut: "
                                          "its first 1048576 of %1 bytes are kept$")
                               .arg(huge.size())));
    collector.send(huge + "\r\n" + incomingLine("after") + "\r\n");
    QTRY_COMPARE(collector.calls(), 1);
    // The reject file holds 1 MiB of the line plus its '\n'. The next line is still stored, so the
    // reader found the real line end after the cut.
    QTRY_COMPARE(collector.rejected().size(), 1024 * 1024 + 1);
    QVERIFY(huge.startsWith(collector.rejected().chopped(1)));
}

void TestCollector::aStopStoresWhatWasRead()
{
    Collector collector;
    // Another program holds the call log: lines pile up in the collector
    // until the queue is full and the readers hold lines they read.
    execStatement(collector.dir.callLog(), QStringLiteral("begin exclusive"));
    // Eight senders of 400 lines each, about 51 MB in all.
    const QList<QByteArray> senders {"a", "b", "c", "d", "e", "f", "g", "h"};
    std::vector<std::unique_ptr<QTcpSocket>> sockets;
    for (const QByteArray &sender : senders) {
        sockets.push_back(collector.connect());
        sockets.back()->write(paddedLines(sender, 400));
    }
    QTest::qWait(1500);
    // The call log is free again while the stop waits.
    QTimer::singleShot(500,
                       [&] { execStatement(collector.dir.callLog(), QStringLiteral("rollback")); });
    collector.service->ServiceStop();

    // Nothing is rejected: every line read went into the database, each
    // sender's from its first without a gap, more than the queue holds.
    QCOMPARE(collector.rejected(), QByteArray());
    int stored = 0;
    QVERIFY(storedInOrderWithoutGaps(collector.dir, senders, stored));
    // 16000 bytes per line times more than 524 lines is over 8 MiB. This shows that the stop
    // stored the lines the readers held, not just the queue.
    QVERIFY2(stored * 16000 > 8 * 1024 * 1024, qPrintable(QString::number(stored)));
}

void TestCollector::linesReadBeforeAStopAreKept()
{
    Collector collector;
    // A drain time of 500 ms is shorter than the lock, which is held until after the stop.
    // Whatever is not stored by then must be kept in the reject file.
    collector.service->setStopDrainTime(std::chrono::milliseconds(500));
    // Another program holds the call log for longer than a stop waits: lines
    // pile up in the collector until the queue is full and the readers hold
    // lines they read.
    execStatement(collector.dir.callLog(), QStringLiteral("begin exclusive"));
    // 1200 lines of about 16 KB from one sender, more than the collector can hold, so part stays
    // unsent in TCP.
    const int count = 1200;
    QList<QByteArray> lines;
    for (int i = 0; i < count; ++i) {
        const QByteArray time = QTime(0, 0).addSecs(i).toString(u"hh:mm:ss").toLatin1();
        lines.append(incomingLine(QByteArray::number(i), "2009/03/14 " + time) + ','
                     + QByteArray(16000, 'p'));
    }
    const std::unique_ptr<QTcpSocket> sender = collector.connect();
    sender->write(lines.join("\r\n") + "\r\n");
    // Not checked, because with the collector holding back, part of the data stays unsent.
    sender->waitForBytesWritten(3000);
    QTest::qWait(1000);
    // The stop logs every kept line; the test counts them instead of showing them.
    static QStringList logged;
    logged.clear();
    const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext &, const QString &text) { logged.append(text); });
    collector.service->ServiceStop();
    qInstallMessageHandler(previous);
    execStatement(collector.dir.callLog(), QStringLiteral("rollback"));

    // Every line the collector took in is in the reject file, in order, without
    // a gap: those the line worker held, and those still in the reader's hands.
    const QList<QByteArray> kept = collector.rejected().split('\n');
    // Every kept line ends with '\n', so the split leaves one empty last element.
    QCOMPARE(kept.last(), QByteArray());
    const qsizetype keptLines = kept.size() - 1;
    QVERIFY(keptLines > 0);
    // The kept lines must be the sent lines from the first one on, so no line the collector read
    // is lost or reordered.
    QCOMPARE(kept.first(keptLines), lines.first(keptLines));
    QCOMPARE(collector.calls(), 0);
    // Lines still held by a reader are logged with this ending, so at least one must come from the
    // reader's hands rather than the worker's queue.
    const auto fromReader = std::count_if(logged.cbegin(), logged.cend(), [](const QString &text) {
        return text.endsWith(QLatin1String(": not stored before the collector stopped"));
    });
    QVERIFY2(fromReader > 0, qPrintable(logged.join(u'\n').left(2000)));
    // Each kept line is logged once as rejected, matching the reject file line for line.
    QCOMPARE(logged.filter(QStringLiteral("Rejected a call record line")).size(), keptLines);
}

void TestCollector::secondStopWhileTheFirstWaits()
{
    Collector collector;
    // Lines the readers hold behind a held call log make the stop wait,
    // letting events through.
    execStatement(collector.dir.callLog(), QStringLiteral("begin exclusive"));
    const std::unique_ptr<QTcpSocket> sender = collector.connect();
    // 1200 padded lines, enough for the readers to hold lines while the log is locked.
    sender->write(paddedLines("a", 1200));
    QTest::qWait(1000);
    bool nestedStopReturned = false;
    // Fires inside the outer ServiceStop while it waits. The nested stop must return, not block or
    // stop twice.
    QTimer::singleShot(0, [&] {
        collector.service->ServiceStop();
        nestedStopReturned = true;
    });
    // Freeing the log after 300 ms lets the waiting stop store everything, so nothing is rejected.
    QTimer::singleShot(300,
                       [&] { execStatement(collector.dir.callLog(), QStringLiteral("rollback")); });
    collector.service->ServiceStop();
    QVERIFY(nestedStopReturned);
    QVERIFY(collector.service->hasStopped());
    QCOMPARE(collector.rejected(), QByteArray());
    int stored = 0;
    QVERIFY(storedInOrderWithoutGaps(collector.dir, {"a"}, stored));
    QVERIFY(stored > 0);
}

namespace {

// Connections that a peer opens and leaves idle, from a process of its own
// (tests/collector/idle_peer.py), until the test ends them.
class IdlePeer
{
public:
    // Runs the script with the collector's port and the number of connections to open. It reports
    // on stdout and waits on stdin.
    IdlePeer(quint16 port, int count)
    {
        m_process.start(
            QStringLiteral("/usr/bin/python3"),
            {QStringLiteral(IDLE_PEER_PATH), QString::number(port), QString::number(count)});
    }
    ~IdlePeer() { end(); }

    // How many connections the peer opened, once it has stopped opening them.
    int opened()
    {
        QByteArray output;
        while (!output.contains('\n') && m_process.waitForReadyRead(60000))
            output += m_process.readAllStandardOutput();
        return output.trimmed().toInt();
    }
    // Closing stdin tells the script to end. If it has not exited within 10 seconds it is killed,
    // which closes its connections anyway.
    void end()
    {
        m_process.closeWriteChannel();
        if (!m_process.waitForFinished(10000))
            m_process.kill();
    }

private:
    QProcess m_process;
};

// Each entry in /proc/<pid>/fd links to what it is open on. Sockets show as "socket:[inode]", so
// this counts the process's sockets, listening ones included.
int openSockets(qint64 pid)
{
    const QDir descriptors(QStringLiteral("/proc/%1/fd").arg(pid));
    const QStringList names = descriptors.entryList(QDir::System);
    return int(std::count_if(names.cbegin(), names.cend(), [&](const QString &name) {
        return QFile::symLinkTarget(descriptors.filePath(name)).contains(QLatin1String("socket:"));
    }));
}

// Returns the file's error text if it cannot be read, or an empty string if no "Max open files"
// line exists.
QString openFilesLimit(qint64 pid)
{
    QFile limits(QStringLiteral("/proc/%1/limits").arg(pid));
    if (!limits.open(QIODevice::ReadOnly))
        return limits.errorString();
    for (const QByteArray &line : limits.readAll().split('\n')) {
        // The limit name fills a fixed 26-column field. simplified() collapses the spacing, so the
        // soft limit, hard limit and unit read "256 256 files".
        if (line.startsWith("Max open files"))
            return QString::fromLatin1(line.sliced(26).simplified());
    }
    return {};
}

} // namespace

// The collector runs as its own process with low descriptor limits. A flood of idle connections
// must not stop it from serving an earlier sender or, after the flood, a new one.
void TestCollector::floodOfIdleConnections()
{
    TestDataDir dir;
    const quint16 port = freeTcpPort();
    dir.setParams({{QStringLiteral("Mail_Server"), QStringLiteral("localhost")},
                   {QStringLiteral("Service_Port"), QString::number(port)}});
    // Started with a soft limit of 128 open files and a hard one of 256: it
    // raises the first to the second, and a peer opens more than that allows.
    CollectorProcess collector({QStringLiteral("--data-dir"), dir.path()},
                               QProcessEnvironment::systemEnvironment(), [] {
                                   const rlimit limit {128, 256};
                                   ::setrlimit(RLIMIT_NOFILE, &limit);
                               });
    QVERIFY(collector.waitUntilListening());
    // The soft limit now equals the hard one, which the collector itself raised.
    QCOMPARE(openFilesLimit(collector.process.processId()), QStringLiteral("256 256 files"));
    QTcpSocket before;
    before.connectToHost(QHostAddress::LocalHost, port);
    QVERIFY(before.waitForConnected(5000));

    IdlePeer flood(port, 600);
    // As many as the collector holds, and those its backlog keeps waiting.
    QVERIFY(flood.opened() > 192);
    QTRY_VERIFY(collector.hasWritten("192 connections are open, as many as 256 open files allow; "
                                     "new connections wait until one ends"));
    // The sender connected before the flood is served throughout.
    QByteArray lines;
    for (int i = 0; i < 50; ++i)
        lines += incomingLine("before" + QByteArray::number(i)) + "\r\n";
    before.write(lines);
    QTRY_COMPARE(dir.count(QStringLiteral("Calls")), 50);
    QCOMPARE(collector.process.state(), QProcess::Running);

    // Once the flood ends, a new sender is served.
    flood.end();
    // The flood's sockets close, and the collector's count of open sockets drops well below the
    // cap.
    QTRY_VERIFY(openSockets(collector.process.processId()) < 20);
    QTcpSocket after;
    after.connectToHost(QHostAddress::LocalHost, port);
    QVERIFY(after.waitForConnected(5000));
    after.write(incomingLine("after") + "\r\n");
    QTRY_COMPARE(dir.count(QStringLiteral("Calls")), 51);
    QVERIFY(collector.hasWritten("Accepting connections again"));
    ::kill(collector.process.processId(), SIGTERM);
    const QString output = collector.finish();
    QCOMPARE(collector.process.exitStatus(), QProcess::NormalExit);
    QVERIFY2(collector.process.exitCode() == 0, qPrintable(output.right(2000)));
    // The cap message appears once, not once per refused connection.
    QCOMPARE(output.count(QLatin1String("connections are open")), 1);
}

void TestCollector::acceptOutOfDescriptors()
{
    Collector collector;
    // This connection is accepted while descriptors are free, so it must be served throughout.
    const std::unique_ptr<QTcpSocket> before = collector.connect();
    QTRY_COMPARE(collector.service->connections(), 1);
    // A socket made while descriptors are free, to connect once they are not.
    const int late = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    QVERIFY(late >= 0);
    // Every thread of the collector runs its event loop by now: none makes its
    // event dispatcher (descriptors of its own) while there are none.
    rlimit original = {};
    QCOMPARE(::getrlimit(RLIMIT_NOFILE, &original), 0);
    rlimit lowered = original;
    // Capping the soft limit at 1024 keeps the loop below short and bounded.
    lowered.rlim_cur = std::min<rlim_t>(original.rlim_cur, 1024);
    QCOMPARE(::setrlimit(RLIMIT_NOFILE, &lowered), 0);
    std::vector<int> taken;
    // Opens /dev/null until open fails. The errno check then confirms the failure came from the
    // per-process limit and nothing else.
    for (int descriptor = ::open("/dev/null", O_RDONLY | O_CLOEXEC); descriptor >= 0;
         descriptor = ::open("/dev/null", O_RDONLY | O_CLOEXEC))
        taken.push_back(descriptor);
    QCOMPARE(errno, EMFILE);

    // The collector cannot accept: it says so once, and lives on.
    const QRegularExpression failed(QStringLiteral(
        "^Cannot accept a connection: .+; 1 connections open, new ones wait until one ends$"));
    // ignoreMessage absorbs the first such warning. failOnWarning then fails the test on any
    // repeat, so repeated accept failures must stay quiet.
    QTest::ignoreMessage(QtWarningMsg, failed);
    QTest::failOnWarning(failed);
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_port = htons(collector.port());
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The kernel completes the handshake into the listen backlog, and the write lands in the
    // kernel buffer without the collector accepting.
    QCOMPARE(::connect(late, reinterpret_cast<sockaddr *>(&address), sizeof(address)), 0);
    const QByteArray line = incomingLine("late") + "\r\n";
    QCOMPARE(::write(late, line.constData(), size_t(line.size())), ssize_t(line.size()));
    // Several tries fail meanwhile; the connected sender is still served.
    QTest::qWait(1500);
    before->write(incomingLine("before") + "\r\n");
    // The existing connection and the open database need no new descriptor, so this line is stored
    // while accepting fails.
    QTRY_COMPARE(collector.calls(), 1);

    for (const int descriptor : taken)
        ::close(descriptor);
    QCOMPARE(::setrlimit(RLIMIT_NOFILE, &original), 0);
    // With descriptors free again, the waiting connection is accepted and its line read.
    QTRY_COMPARE(collector.calls(), 2);
    ::close(late);
}

// An empty data directory has no databases. The program exits with 1, reports SQLite's open error
// and must not create a database there.
void TestCollector::programWithoutDatabasesFails()
{
    QTemporaryDir empty;
    CollectorProcess collector({QStringLiteral("--data-dir"), empty.path()});
    const QString errors = collector.finish();
    QCOMPARE(collector.process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(collector.process.exitCode(), 1);
    QVERIFY2(errors.contains(QLatin1String("unable to open database file")), qPrintable(errors));
    QVERIFY(!QFile::exists(empty.filePath(QStringLiteral("Pbxtally.dat"))));
}

// SIGTERM must end the program normally with code 0 once stored lines are in, even with an idle
// connection still open.
void TestCollector::programStopsOnSigterm()
{
    TestDataDir dir;
    const quint16 port = freeTcpPort();
    dir.setParams({{QStringLiteral("Mail_Server"), QStringLiteral("localhost")},
                   {QStringLiteral("Service_Port"), QString::number(port)}});
    CollectorProcess collector({QStringLiteral("--data-dir"), dir.path()});
    QVERIFY(collector.waitUntilListening());
    QTcpSocket idle; // an open connection does not hold the stop up
    idle.connectToHost(QHostAddress::LocalHost, port);
    QVERIFY(idle.waitForConnected(5000));
    QTcpSocket sender;
    sender.connectToHost(QHostAddress::LocalHost, port);
    QVERIFY(sender.waitForConnected(5000));
    sender.write(incomingLine("1") + "\r\n" + incomingLine("2") + "\r\n");
    QVERIFY(sender.waitForBytesWritten(5000));
    QTRY_COMPARE(dir.count(QStringLiteral("Calls")), 2);
    ::kill(collector.process.processId(), SIGTERM);
    const QString output = collector.finish();
    QCOMPARE(collector.process.exitStatus(), QProcess::NormalExit);
    QVERIFY2(collector.process.exitCode() == 0, qPrintable(output));
}

// Each part of the collector logs in a category of its own, which
// QT_LOGGING_RULES switches on or off.
void TestCollector::programLogsByCategory()
{
    TestDataDir dir;
    const quint16 port = freeTcpPort();
    dir.setParams({{QStringLiteral("Mail_Server"), QStringLiteral("localhost")},
                   {QStringLiteral("Service_Port"), QString::number(port)}});
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Turns off intake warnings, which include the rejected-line message, and turns on store debug
    // messages, which include the transaction report.
    environment.insert(QStringLiteral("QT_LOGGING_RULES"),
                       QStringLiteral("pbxtally.collector.intake.warning=false;"
                                      "pbxtally.collector.store.debug=true"));
    CollectorProcess collector({QStringLiteral("--data-dir"), dir.path()}, environment);
    QVERIFY(collector.waitUntilListening());
    QTcpSocket sender;
    sender.connectToHost(QHostAddress::LocalHost, port);
    QVERIFY(sender.waitForConnected(5000));
    // A day-first date makes this line rejected.
    const QByteArray refused = incomingLine("1", "14/03/2009 10:22:05");
    sender.write(refused + "\r\n" + incomingLine("2") + "\r\n");
    QVERIFY(sender.waitForBytesWritten(5000));
    QTRY_COMPARE(dir.count(QStringLiteral("Calls")), 1);
    QTRY_VERIFY(collector.hasWritten("lines in one transaction"));
    ::kill(collector.process.processId(), SIGTERM);
    const QString output = collector.finish();
    QCOMPARE(collector.process.exitCode(), 0);
    QVERIFY2(!output.contains(QLatin1String("Rejected a call record line")), qPrintable(output));
    // Only the message is off: the line is kept all the same.
    QCOMPARE(QFile(dir.file(QStringLiteral("Pbxtally.rejected"))).size(),
             qint64(refused.size() + 1));
}

// --help and /? print usage and exit 0. Any unknown word, and any port outside 1 to 65535 or not a
// number, exits with 2 and names the argument.
void TestCollector::programArguments_data()
{
    QTest::addColumn<QString>("argument");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("output");
    QTest::newRow("help") << "--help" << 0 << "Usage: Pbxtally_srv [--data-dir DIR]";
    QTest::newRow("help, switch form") << "/?" << 0 << "Usage: Pbxtally_srv [--data-dir DIR]";
    // A mistyped switch must not start the collector in the foreground.
    QTest::newRow("mistyped switch")
        << "/INSTAL" << 2 << "Pbxtally_srv: unknown argument \"/INSTAL\"";
    QTest::newRow("stray word") << "install" << 2 << "Pbxtally_srv: unknown argument \"install\"";
    // One row per bad port value, named after the argument.
    for (const char *port : {"0", "65536", "nine"})
        QTest::addRow("--port=%s", port)
            << QStringLiteral("--port=%1").arg(QLatin1StringView(port)) << 2
            << QStringLiteral("Pbxtally_srv: --port takes a port number from 1 to 65535, not "
                              "\"%1\"")
                   .arg(QLatin1StringView(port));
}

void TestCollector::programArguments()
{
    QFETCH(QString, argument);
    QFETCH(int, exitCode);
    QFETCH(QString, output);
    CollectorProcess collector({argument});
    const QString printed = collector.finish();
    QCOMPARE(collector.process.exitCode(), exitCode);
    // Only the start is compared, so output after the first line may vary.
    QVERIFY2(printed.startsWith(output), qPrintable(printed));
}

void TestCollector::programStartFailures_data()
{
    // The "busy" placeholder is replaced by the squatter's port before the parameters are saved.
    QTest::addColumn<QString>("servicePort"); // "busy": a port another program listens on
    QTest::addColumn<QString>("message");
    QTest::newRow("port in use") << "busy"
                                 << "Service failed on start: Could not bind socket. Address and "
                                    "port are already in use.";
    QTest::newRow("port not a number") << "90a0"
                                       << "Service failed on start: '90a0' is not a valid "
                                          "integer value";
}

void TestCollector::programStartFailures()
{
    QFETCH(QString, servicePort);
    QFETCH(QString, message);
    TestDataDir dir;
    QTcpServer squatter;
    // Created in every row so that "busy" has a listening port to point at.
    QVERIFY(squatter.listen(QHostAddress::AnyIPv4, 0));
    if (servicePort == QLatin1String("busy"))
        servicePort = QString::number(squatter.serverPort());
    dir.setParams({{QStringLiteral("Mail_Server"), QStringLiteral("localhost")},
                   {QStringLiteral("Service_Port"), servicePort}});
    CollectorProcess collector({QStringLiteral("--data-dir"), dir.path()});
    const QString errors = collector.finish();
    QCOMPARE(collector.process.exitCode(), 1);
    // Both failures exit with code 1 and report the cause after "Service failed on start:".
    QVERIFY2(errors.contains(message), qPrintable(errors));
}

// Two collectors whose parameters name one port run on one host, each on
// the port of its command line, which a port command leaves as it is. (One
// data directory holds one collector: each has its own.)
void TestCollector::portOptionWinsOverTheParameters()
{
    // Both parameter records name this port, yet neither collector may listen on it.
    const quint16 rowPort = freeTcpPort();
    TestDataDir dirs[2];
    for (TestDataDir &dir : dirs)
        dir.setParams({{QStringLiteral("Mail_Server"), QStringLiteral("localhost")},
                       {QStringLiteral("Service_Port"), QString::number(rowPort)}});
    const quint16 ports[] = {freeTcpPort(), freeTcpPort()};
    std::vector<std::unique_ptr<CollectorProcess>> collectors;
    for (int i = 0; i < 2; ++i) {
        collectors.push_back(std::make_unique<CollectorProcess>(
            QStringList {QStringLiteral("--data-dir"), dirs[i].path(), QStringLiteral("--port"),
                         QString::number(ports[i])}));
        // Each collector is started with its own data directory and --port, and must be listening
        // before the next starts.
        QVERIFY(collectors.back()->waitUntilListening());
    }
    const auto send = [](quint16 port, const QByteArray &line) {
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, port);
        QVERIFY(socket.waitForConnected(5000));
        socket.write(line + "\r\n");
        QVERIFY(socket.waitForBytesWritten(5000));
        socket.disconnectFromHost();
    };
    send(ports[0], incomingLine("first"));
    send(ports[1], incomingLine("second"));
    QTRY_COMPARE(dirs[0].count(QStringLiteral("Calls")), 1);
    QTRY_COMPARE(dirs[1].count(QStringLiteral("Calls")), 1);
    QTcpSocket row;
    row.connectToHost(QHostAddress::LocalHost, rowPort);
    QVERIFY(!row.waitForConnected(1000));

    // The lambda adds "\r\n", so this is a complete command line. The collector must log that it
    // stays on its command-line port.
    send(ports[0], "SERVICE PORT");
    QTRY_VERIFY(collectors[0]->hasWritten(
        QStringLiteral("Staying on port %1, given on the command line").arg(ports[0]).toUtf8()));
    // A new connection to the same port still works, proving the port did not change.
    send(ports[0], incomingLine("third"));
    QTRY_COMPARE(dirs[0].count(QStringLiteral("Calls")), 2);
}

// Returns a fresh TestCollector for the code that runs the tests. The moc include below supplies
// the meta-object code for this file's Q_OBJECT class.
std::unique_ptr<QObject> newTestCollector()
{
    return std::make_unique<TestCollector>();
}

#include "tst_collector.moc"
