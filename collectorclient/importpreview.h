#pragma once

#include "shared/callrecord.h"

#include <QByteArray>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QJsonObject;
class StoredCalls;

// A line of the chosen files: the file's index in the choice and the line's
// number in it, counted from 1.
struct ImportLine
{
    int file = 0;
    qint64 line = 0;
};

// The lines refused for one reason: how many, and the first few of them.
struct ImportRejections
{
    LineRejection reason = LineRejection::TooFewFields;
    qint64 lines = 0;
    QList<ImportLine> first;
};

// What an import of the files would do to the call log. Calls are counted
// once each, by the collector's key, as the import finally leaves them: a
// call that several lines carry counts as its last line makes it.
struct ImportPreviewResult
{
    QStringList files;
    qint64 lines = 0;
    // Calls not in the log yet.
    qint64 newCalls = 0;
    // Calls in the log whose row the import would change.
    qint64 updatedCalls = 0;
    // Calls in the log whose row would stay as it is.
    qint64 identicalCalls = 0;
    // Lines the collector takes for no call: empty, without a comma, control
    // commands, call records without a call identifier.
    qint64 ignoredLines = 0;
    // By reason, in the order of LineRejection; reasons no line has are left out.
    QList<ImportRejections> rejections;

    qint64 rejectedLines() const;
    // The keys new, updated, identical, rejected (with its lines and
    // reasons), lines and ignored.
    QJsonObject toJson() const;
};
Q_DECLARE_METATYPE(ImportPreviewResult)

// Reads log files as the import sends them (LogLineReader) and each line as
// the collector takes it (the leading-field rule, the line limit, the
// command words, composeCallRecord with the parameters' Prefix and
// IntlCode), and compares the calls with those already stored. Nothing is
// sent and nothing is written. Blocks: a window runs it on a worker thread.
class ImportPreview
{
public:
    // How many lines of each reason are named.
    static constexpr int linesNamedPerReason = 5;

    // The bytes read so far of all files, and their total size.
    using Progress = std::function<void(qint64 done, qint64 total)>;
    using StopRequested = std::function<bool()>;

    ImportPreview(QStringList files, QByteArray prefix, QByteArray intlCode);

    void setProgress(Progress progress) { m_progress = std::move(progress); }
    void setStopRequested(StopRequested stopRequested)
    {
        m_stopRequested = std::move(stopRequested);
    }

    // Nothing when a stop was asked for. Throws Failure naming a file that is
    // missing, no regular file or unreadable, or the call log's error.
    std::optional<ImportPreviewResult> run(StoredCalls &stored) const;

private:
    const QStringList m_files;
    const QByteArray m_prefix;
    const QByteArray m_intlCode;
    Progress m_progress;
    StopRequested m_stopRequested;
};
