/*
 * Keeps Pbxtally.state, a JSON record of the running collector, together with the exclusive flock
 * that marks it as running. hold opens the existing file, retries its lock for a short while,
 * makes sure the path still names the opened file, and carries over the previous run's
 * rejected-line count, last record and alert time. write then replaces the file by locking a
 * temporary copy and renaming it over the path, and the descriptor moves to the new file, so the
 * lock moves with it. change, addRejected and release all edit under the mutex and write only
 * while the file is held. read lets another process look at the file.
 */
#include "collector/collectorstate.h"

#include "collector/collectorlog.h"
#include "shared/failure.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonDocument>
#include <QThread>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A collector starting while a reader holds the old file for a moment waits
// this long before it takes the file for another collector's.
constexpr int holdAttempts = 40;
// 40 attempts at 50 ms each give a starting collector about two seconds of waiting before it
// fails.
constexpr int holdRetryMs = 50;

QString systemError()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

// Times are written in UTC, so that a change of the time zone or of summer
// time leaves them right.
QString timeText(const QDateTime &time)
{
    return time.isValid() ? time.toUTC().toString(Qt::ISODateWithMs) : QString();
}

QDateTime timeOf(const QJsonValue &value)
{
    // A missing or empty field parses to an invalid QDateTime, so such a time stays unset.
    return QDateTime::fromString(value.toString(), Qt::ISODateWithMs).toLocalTime();
}

// Whether the descriptor still has the file that the path names: a collector
// may have renamed a new state over it since it was opened.
bool namesSameFile(int handle, const QString &path)
{
    struct stat opened = {};
    struct stat named = {};
    // The device and inode numbers identify a file whatever its name.
    return ::fstat(handle, &opened) == 0 && ::stat(QFile::encodeName(path).constData(), &named) == 0
        && opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
}

// The state in the opened file; an error text when it is not one.
CollectorState readState(int handle, QString &error)
{
    QFile file;
    // The caller keeps the descriptor, and with it the lock, so QFile must not close it.
    if (!file.open(handle, QIODevice::ReadOnly, QFileDevice::DontCloseHandle)) {
        error = file.errorString();
        return {};
    }
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &parseError);
    if (!document.isObject()) {
        error = parseError.errorString();
        return {};
    }
    return CollectorState::fromJson(document.object());
}

} // namespace

QJsonObject CollectorState::toJson() const
{
    return {{QStringLiteral("pid"), pid},
            {QStringLiteral("started"), timeText(started)},
            {QStringLiteral("stopped"), timeText(stopped)},
            {QStringLiteral("store"), store},
            {QStringLiteral("server"), serverStore},
            {QStringLiteral("site"), site},
            {QStringLiteral("rejected_day"), rejectedDay.toString(Qt::ISODate)},
            {QStringLiteral("rejected_lines"), rejectedLines},
            {QStringLiteral("last_record"), timeText(lastRecord)},
            {QStringLiteral("no_call_alerted"), timeText(noCallAlerted)}};
}

CollectorState CollectorState::fromJson(const QJsonObject &object)
{
    CollectorState state;
    // A missing key reads as 0 here, as false or an empty string below.
    state.pid = object[QLatin1StringView("pid")].toInteger();
    state.started = timeOf(object[QLatin1StringView("started")]);
    state.stopped = timeOf(object[QLatin1StringView("stopped")]);
    state.store = object[QLatin1StringView("store")].toString();
    state.serverStore = object[QLatin1StringView("server")].toBool();
    state.site = object[QLatin1StringView("site")].toString();
    state.rejectedDay
        = QDate::fromString(object[QLatin1StringView("rejected_day")].toString(), Qt::ISODate);
    state.rejectedLines = object[QLatin1StringView("rejected_lines")].toInteger();
    state.lastRecord = timeOf(object[QLatin1StringView("last_record")]);
    state.noCallAlerted = timeOf(object[QLatin1StringView("no_call_alerted")]);
    return state;
}

CollectorStateFile::CollectorStateFile(QString path)
    : m_path(std::move(path))
{ }

CollectorStateFile::~CollectorStateFile()
{
    release();
}

void CollectorStateFile::hold(const QString &store, bool serverStore, const QString &site)
{
    const std::lock_guard lock(m_mutex);
    // A second hold while the file is held leaves the running state as it is.
    if (m_handle >= 0)
        return;
    const QByteArray path = QFile::encodeName(m_path);
    CollectorState previous;
    for (int attempt = 1;; ++attempt) {
        // Read-only is enough, because flock locks any open descriptor.
        const int handle = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
        if (handle < 0) {
            if (errno != ENOENT)
                throw Failure(QCoreApplication::translate("CollectorState", "Cannot read %1: %2")
                                  .arg(m_path, systemError()));
            break; // the first start in this directory
        }
        if (::flock(handle, LOCK_EX | LOCK_NB) != 0) {
            QString error;
            // The holder's state is read only to name its process; an unreadable file gives
            // process 0.
            const CollectorState holder = readState(handle, error);
            ::close(handle);
            if (attempt < holdAttempts) {
                QThread::msleep(holdRetryMs);
                // Each retry opens the path again, since the holder may have renamed a new file
                // over it meanwhile.
                continue;
            }
            throw Failure(QCoreApplication::translate(
                              "CollectorState",
                              "Another collector (process %1) runs on this data directory: "
                              "%2 is held")
                              .arg(holder.pid)
                              .arg(m_path));
        }
        if (!namesSameFile(handle, m_path)) {
            ::close(handle);
            // The lock sits on a file the path no longer names, so it guards nothing: open the new
            // one.
            continue;
        }
        QString error;
        previous = readState(handle, error);
        // An unreadable earlier state is logged, and this run starts from default values.
        if (!error.isEmpty())
            qCWarning(lcCollector).noquote()
                << QStringLiteral("Cannot read the state %1 of the previous run: %2; it starts "
                                  "afresh")
                       .arg(m_path, error);
        // The lock stays on this descriptor until write swaps in the new file's descriptor.
        m_handle = handle;
        break;
    }

    CollectorState state;
    state.pid = QCoreApplication::applicationPid();
    state.started = QDateTime::currentDateTime();
    state.store = store;
    state.serverStore = serverStore;
    state.site = site;
    // Only the rejected-line count, the last record and the alert time carry over; stopped stays
    // invalid until release.
    state.rejectedDay = previous.rejectedDay;
    state.rejectedLines = previous.rejectedLines;
    state.lastRecord = previous.lastRecord;
    state.noCallAlerted = previous.noCallAlerted;
    m_state = state;
    try {
        write();
    } catch (...) {
        // If the first write fails, the lock is let go, so that no process that failed to start is
        // left holding the file.
        if (m_handle >= 0)
            ::close(std::exchange(m_handle, -1));
        throw;
    }
}

void CollectorStateFile::release()
{
    const std::lock_guard lock(m_mutex);
    if (m_handle < 0)
        return;
    // The stop time is what sets a clean stop apart from a crash.
    m_state.stopped = QDateTime::currentDateTime();
    try {
        write();
    } catch (const Failure &failure) {
        qCWarning(lcCollector).noquote() << failure.text();
    }
    ::close(std::exchange(m_handle, -1));
}

CollectorState CollectorStateFile::state() const
{
    const std::lock_guard lock(m_mutex);
    return m_state;
}

void CollectorStateFile::change(const std::function<void(CollectorState &)> &edit)
{
    const std::lock_guard lock(m_mutex);
    // The edit applies even when the file is not held, so state() still shows it.
    edit(m_state);
    if (m_handle < 0)
        return;
    try {
        write();
    } catch (const Failure &failure) {
        qCWarning(lcCollector).noquote() << failure.text();
    }
}

void CollectorStateFile::addRejected(qint64 lines)
{
    // Zero lines leaves the state alone and writes nothing.
    if (lines == 0)
        return;
    change([lines](CollectorState &state) {
        const QDate today = QDate::currentDate();
        // A new day starts the count afresh: 5 lines yesterday and 3 now give 3, not 8.
        state.rejectedLines = state.rejectedOn(today) + lines;
        state.rejectedDay = today;
    });
}

void CollectorStateFile::write()
{
    const QString temporary = m_path + QStringLiteral(".new");
    const QByteArray temporaryName = QFile::encodeName(temporary);
    // O_TRUNC drops whatever an earlier failed write left under the temporary name.
    const int handle
        = ::open(temporaryName.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    const QByteArray text = QJsonDocument(m_state.toJson()).toJson(QJsonDocument::Indented);
    // Locked before it takes the name: the file in place is always held.
    const bool written = handle >= 0 && ::flock(handle, LOCK_EX | LOCK_NB) == 0
        && ::write(handle, text.constData(), std::size_t(text.size())) == text.size()
        && ::rename(temporaryName.constData(), QFile::encodeName(m_path).constData()) == 0;
    if (!written) {
        // errno is taken before close and unlink, which could change it.
        const QString error = systemError();
        if (handle >= 0)
            ::close(handle);
        ::unlink(temporaryName.constData());
        throw Failure(QCoreApplication::translate("CollectorState", "Cannot write %1: %2")
                          .arg(m_path, error));
    }
    // Closing the old descriptor releases the lock on the replaced file, which the path no longer
    // names; the new descriptor holds the lock now.
    if (m_handle >= 0)
        ::close(m_handle);
    m_handle = handle;
}

CollectorStateFile::Reading CollectorStateFile::read(const QString &path)
{
    Reading reading;
    for (;;) {
        const int handle = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
        if (handle < 0) {
            // A file that exists but cannot be opened is reported with its error.
            if (errno != ENOENT) {
                reading.exists = true;
                reading.error = systemError();
            }
            return reading;
        }
        // A shared lock that is granted means that no collector holds it;
        // it is let go at once, so a collector starting meanwhile still
        // gets it.
        reading.held = ::flock(handle, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
        // A free lock on a file that the path no longer names means a new state was renamed in
        // after the open, so the file is opened again.
        if (!reading.held && !namesSameFile(handle, path)) {
            ::close(handle);
            continue;
        }
        reading.exists = true;
        // The file is read even while held, since each write renames a whole file into place.
        reading.state = readState(handle, reading.error);
        ::close(handle);
        return reading;
    }
}
