#pragma once

#include "collector/linehandler.h"
#include "collector/linequeue.h"
#include "shared/datalocation.h"
#include "shared/failure.h"

#include <QFuture>
#include <QObject>
#include <QPromise>

#include <memory>

// The worker that handles lines: it owns the database connections and takes
// the lines of every connection from the queue one at a time, so lines of
// one connection keep their order and no two lines are handled at once. The
// lines already queued are written in one transaction (group commit); when
// the database cannot take them, they are kept and tried again.
//
// It lives on a thread of its owner's: run() is started from
// QThread::started and drains the queue until the queue is closed.
class LineWorker : public QObject
{
    Q_OBJECT
public:
    LineWorker(DataLocation location, LineQueue &queue);

    // Finished once the databases are open, or with the Failure that
    // prevented it.
    QFuture<void> opened() { return m_opened.future(); }

    // Runs on the worker thread once the handler exists, before any line.
    void setHandlerSetup(std::function<void(LineHandler &)> setup);

    // Queues work to run on the worker between two lines. The future gives
    // its result or rethrows what it threw. Throws Failure once the queue is
    // closed.
    template<typename Result> QFuture<Result> post(std::function<Result(LineHandler &)> work)
    {
        auto promise = std::make_shared<QPromise<Result>>();
        QFuture<Result> future = promise->future();
        const bool queued
            = m_queue.pushTask([promise, work = std::move(work)](LineHandler &handler) {
                  try {
                      if constexpr (std::is_void_v<Result>)
                          work(handler);
                      else
                          promise->addResult(work(handler));
                  } catch (...) {
                      promise->setException(std::current_exception());
                  }
                  promise->finish();
              });
        if (!queued)
            throw Failure(QStringLiteral("The line worker has stopped"));
        return future;
    }

    // Runs work on the worker and waits for it. Never call it from the worker.
    template<typename Result> Result call(std::function<Result(LineHandler &)> work)
    {
        QFuture<Result> future = post<Result>(std::move(work));
        future.waitForFinished();
        if constexpr (!std::is_void_v<Result>)
            return future.result();
    }

    // The worker's loop, until the queue is closed and drained.
    void run();

signals:
    void finished();

private:
    void handleBatch(LineHandler &handler, std::vector<QueuedInput> &batch);
    void keepUnstored(LineHandler &handler, const std::vector<QueuedInput> &batch,
                      const QString &reason);

    DataLocation m_location;
    LineQueue &m_queue;
    QPromise<void> m_opened;
    std::function<void(LineHandler &)> m_handlerSetup;
    // Why the database took no lines while the service stopped.
    QString m_unstorableReason;
};
