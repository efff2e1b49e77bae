#pragma once

#include <QString>
#include <QStringList>

// A scheduled report's configuration file (/etc/pbxtally/reports/NAME.conf):
// "Key=Value" lines, blank lines and "#" comments. Keys: Period, MailTo and
// Schedule (required), Format (pdf unless given), Sections, Site. Schedule
// is the timer's (OnCalendar=); the others stand for the report command's
// options of the same meaning.
//
// The options the file stands for; sets error naming the file and the key,
// line or value at fault, and returns nothing then.
QStringList reportConfigArguments(const QString &fileName, QString &error);

// The options a configuration file gives, which the command line may not
// give beside it.
QStringList reportConfigOptions();
