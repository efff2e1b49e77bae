#pragma once

#include <QLoggingCategory>

// The logging category that a mail client and its spool write to, given by
// their owner: the collector's "pbxtally.collector.smtp", pbxtallyctl's own.
using MailLogCategory = const QLoggingCategory &(*)();
