#include "collector/lineworker.h"

#include "collector/collectorlog.h"

#include <QThread>

#include <chrono>

namespace {

// Bytes of lines written in one transaction at most; a larger burst takes
// several. Each commit rewrites the index pages its lines touched, so a burst
// is written in few, large transactions (a slow trickle still commits per
// read).
constexpr qsizetype batchLimit = 8 * 1024 * 1024;

qsizetype lineCount(const std::vector<QueuedInput> &batch)
{
    qsizetype lines = 0;
    for (const QueuedInput &input : batch)
        forEachLine(input, [&lines](QByteArrayView line) { lines += !line.isEmpty(); });
    return lines;
}

} // namespace

LineWorker::LineWorker(DataLocation location, LineQueue &queue)
    : m_location(std::move(location))
    , m_queue(queue)
{ }

void LineWorker::setHandlerSetup(std::function<void(LineHandler &)> setup)
{
    m_handlerSetup = std::move(setup);
}

void LineWorker::run()
{
    std::unique_ptr<LineHandler> handler;
    try {
        handler = std::make_unique<LineHandler>(m_location);
        if (m_handlerSetup)
            m_handlerSetup(*handler);
        m_opened.finish();
    } catch (...) {
        m_opened.setException(std::current_exception());
        m_opened.finish();
        emit finished();
        return;
    }

    std::vector<QueuedInput> batch;
    while (m_queue.popBatch(batch, batchLimit)) {
        if (batch.front().task)
            batch.front().task(*handler);
        else
            handleBatch(*handler, batch);
    }
    handler.reset();
    emit finished();
}

void LineWorker::handleBatch(LineHandler &handler, std::vector<QueuedInput> &batch)
{
    using namespace std::chrono_literals;
    std::chrono::milliseconds pause = 500ms;
    if (!m_unstorableReason.isEmpty()) {
        keepUnstored(handler, batch, m_unstorableReason);
        return;
    }
    for (;;) {
        try {
            handler.beginBatch();
            for (const QueuedInput &input : batch) {
                if (input.rejection.isEmpty())
                    forEachLine(input, [&](QByteArrayView line) {
                        handler.IdTCPServer1Execute(line, input);
                    });
                else
                    handler.reject(input);
            }
            handler.commitBatch();
            qCDebug(lcStore).noquote()
                << QStringLiteral("Stored %1 lines in one transaction").arg(lineCount(batch));
            return;
        } catch (const StorageFailure &failure) {
            handler.abandonBatch();
            if (m_queue.isClosed()) {
                // The service stops: this batch and every one after it are
                // kept, without waiting for the database once more.
                m_unstorableReason = failure.text();
                keepUnstored(handler, batch, failure.text());
                return;
            }
            logServiceFailure(lcStore, "execute",
                              QStringLiteral("cannot store %1 call record lines: %2; trying "
                                             "again in %3 s")
                                  .arg(lineCount(batch))
                                  .arg(failure.text())
                                  .arg(pause.count() / 1000.0));
            // The queue fills meanwhile and holds the senders back; nothing is lost.
            for (auto waited = 0ms; waited < pause && !m_queue.isClosed(); waited += 50ms)
                QThread::msleep(50);
            pause = std::min<std::chrono::milliseconds>(pause * 2, 30s);
        }
    }
}

void LineWorker::keepUnstored(LineHandler &handler, const std::vector<QueuedInput> &batch,
                              const QString &reason)
{
    const QString why = QStringLiteral("not stored before the collector stopped: %1").arg(reason);
    for (const QueuedInput &input : batch)
        handler.rejectLog().appendLines(input, why);
}
