/*
 * Installs a handler for each given signal that writes the signal number as one byte into a socket
 * pair shared by every watcher. A QSocketNotifier on the pair's other end wakes the event loop,
 * which reads the byte and emits signalReceived. The pair is created by the first watcher and then
 * reused by later ones.
 */
#include "collector/signalwatcher.h"

#include <QSocketNotifier>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Index 0 is written by the handler and index 1 is read by the notifier; both are -1 until the
// first watcher is built.
int signalSockets[2] = {-1, -1};

void forwardSignal(int signalNumber)
{
    const unsigned char number = static_cast<unsigned char>(signalNumber);
    [[maybe_unused]] const ssize_t written = ::write(signalSockets[0], &number, 1);
}

} // namespace

SignalWatcher::SignalWatcher(const QList<int> &signalNumbers, QObject *parent)
    : QObject(parent)
    , m_signals(signalNumbers)
{
    if (signalSockets[0] < 0
        && ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signalSockets) != 0)
        qFatal("Cannot create the signal socket pair");
    m_notifier = new QSocketNotifier(signalSockets[1], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &SignalWatcher::readSignal);
    for (const int number : std::as_const(m_signals)) {
        struct sigaction action = {};
        action.sa_handler = forwardSignal;
        sigemptyset(&action.sa_mask);
        // With SA_RESTART, system calls interrupted by one of these signals resume instead of
        // failing with EINTR.
        action.sa_flags = SA_RESTART;
        ::sigaction(number, &action, nullptr);
    }
}

SignalWatcher::~SignalWatcher()
{
    // Each signal goes back to its default action, not to whatever handler was installed before
    // the watcher.
    for (const int number : std::as_const(m_signals))
        ::signal(number, SIG_DFL);
}

void SignalWatcher::readSignal()
{
    unsigned char number = 0;
    // One byte is read per activation; if more bytes are waiting, the notifier fires again.
    if (::read(signalSockets[1], &number, 1) == 1)
        emit signalReceived(number);
}
