#pragma once

#include "collector/linehandler.h"
#include "collector/linequeue.h"
#include "shared/datalocation.h"
#include "shared/failure.h"

#include <QThread>

#include <atomic>
#include <future>
#include <memory>

// The one thread that handles lines: it owns the database connections and
// takes the lines of every connection from the queue one at a time, so lines
// of one connection keep their order and no two lines are handled at once.
// The lines already queued are written in one transaction (group commit);
// when the database cannot take them, they are kept and tried again.
class LineWorker : public QThread
{
    Q_OBJECT
public:
    LineWorker(DataLocation location, LineQueue &queue, QObject *parent = nullptr);
    ~LineWorker() override;

    // Starts the thread and waits until the databases are open.
    // Throws Failure with the database's message.
    void startAndOpen();

    // Queues work to run on the worker between two lines. Its future gives
    // the result or rethrows what the work threw.
    template<typename Result> std::future<Result> post(std::function<Result(LineHandler &)> work)
    {
        auto task = std::make_shared<std::packaged_task<Result(LineHandler &)>>(std::move(work));
        std::future<Result> result = task->get_future();
        if (!m_queue.pushTask([task](LineHandler &handler) { (*task)(handler); }))
            throw Failure(QStringLiteral("The line worker has stopped"));
        return result;
    }

    // Runs work on the worker and waits for it. Never call it from the worker.
    template<typename Result> Result call(std::function<Result(LineHandler &)> work)
    {
        return post<Result>(std::move(work)).get();
    }

    // Stores what is queued, then ends the thread.
    void finish();

    // Runs on the worker thread once the handler exists, before any line.
    void setHandlerSetup(std::function<void(LineHandler &)> setup);

protected:
    void run() override;

private:
    void handleBatch(LineHandler &handler, std::vector<QueuedLine> &batch);
    void keepUnstored(LineHandler &handler, const std::vector<QueuedLine> &batch,
                      const QString &reason);

    DataLocation m_location;
    LineQueue &m_queue;
    std::promise<void> m_opened;
    std::function<void(LineHandler &)> m_handlerSetup;
    std::atomic_bool m_finishing = false;
};
