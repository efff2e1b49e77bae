#pragma once

#include <QByteArrayView>
#include <QtGlobal>

// The protocol of the collector port, the one place where the collector and
// its clients (the exchange, the analyzer, pbxtallyctl) meet besides the
// databases: senders write lines of text, each ended by LF or CR LF, and
// the collector never answers. A line that holds a comma is a call record
// line; a line that is exactly a command word is a control command; the
// collector ignores any other line.

// The collector's port when the parameters choose no other (the port rule
// of Params), and the port the analyzer always sends to.
inline constexpr quint16 defaultCollectorPort = 9000;
// What our clients end each line with, as the exchange does.
inline constexpr QByteArrayView collectorLineEnd = "\r\n";
// The longest line the collector takes, in bytes, its ending not counted.
inline constexpr qsizetype collectorLineLimit = 16384;
// Of a longer line the collector keeps its first MiB (in the reject file),
// and our import sends no more of it.
inline constexpr qsizetype collectorLongLineKept = 1024 * 1024;

// On PostgreSQL the parameters, alert rules and test mail commands reach the
// collectors as rows of the table Commands, which only the administrators'
// role may insert; its trigger notifies this channel to wake them.
inline constexpr QByteArrayView collectorNotifyChannel = "pbxtally_control";

// The lines that act on the service itself: reload the parameters, reload
// the alert rules, send the test message, move the collector port.
enum class ControlCommand { None, Params, Alerts, Test, Port };

// The command's line on the wire, without its ending: "HX-PARAMS",
// "QF-ETPCI", "HX-TEST", "SERVICE PORT"; empty for None.
QByteArrayView controlCommandWord(ControlCommand command);
// The command that the whole line spells, compared case-sensitively with
// nothing before or after it; None for every other line.
ControlCommand controlCommand(QByteArrayView line);

// The leading-field rule of the collector port.
namespace CollectorLine {

// Drops a first field shorter than 19 characters (a sequence number in front
// of the start date and time) together with its comma.
QByteArrayView withoutLeadingField(QByteArrayView line);

} // namespace CollectorLine
