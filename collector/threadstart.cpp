#include "collector/threadstart.h"

#include <QObject>
#include <QThread>

void startEventLoop(QThread &thread, QObject &worker)
{
    thread.start();
    // Comes back once the worker's loop has run it.
    QMetaObject::invokeMethod(
        &worker, [] {}, Qt::BlockingQueuedConnection);
}
