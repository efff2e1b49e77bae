#pragma once

class QObject;
class QThread;

// Starts the thread whose event loop runs the worker, and returns once that
// loop runs. A thread makes its event dispatcher, with descriptors of its
// own, as it starts: started this way, each thread of the collector has
// them before it listens, and none needs one later, when connections may
// hold every descriptor there is.
void startEventLoop(QThread &thread, QObject &worker);
