/*
 * Listens for TCP connections over IPv4 on all addresses with a non-blocking system socket watched
 * by a Qt socket notifier. Each accepted descriptor goes out through connectionAccepted with the
 * peer's address and port. listen closes any earlier socket first, and close, which the destructor
 * also runs, releases both socket and notifier. Pausing only switches the notifier off, so new
 * connections wait in the kernel backlog until accepting resumes.
 */
#include "collector/collectorlistener.h"

#include "shared/failure.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <sys/socket.h>
#include <unistd.h>

namespace {

QString systemError(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

ConnectionPeer peerOf(const sockaddr_storage &address)
{
    ConnectionPeer peer;
    peer.address.setAddress(reinterpret_cast<const sockaddr *>(&address));
    // The port sits in a different place for IPv6 and IPv4 addresses, so the family picks the
    // form; ntohs turns it to host order.
    peer.port = ntohs(address.ss_family == AF_INET6
                          ? reinterpret_cast<const sockaddr_in6 &>(address).sin6_port
                          : reinterpret_cast<const sockaddr_in &>(address).sin_port);
    return peer;
}

} // namespace

CollectorListener::~CollectorListener()
{
    close();
}

void CollectorListener::listen(quint16 port)
{
    close();
    const int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (socket < 0)
        throw Failure(systemError(errno));
    // The port of an earlier run with connections in TIME_WAIT can be taken again.
    const int reuse = 1;
    ::setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof(reuse));
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_ANY);
    // Reading the address back after bind gives the port actually bound, so port 0 yields the one
    // the system chose.
    socklen_t size = sizeof(address);
    if (::bind(socket, reinterpret_cast<sockaddr *>(&address), size) != 0
        || ::listen(socket, backlog) != 0
        || ::getsockname(socket, reinterpret_cast<sockaddr *>(&address), &size) != 0) {
        // errno is saved before close, which may change it.
        const int error = errno;
        ::close(socket);
        if (error == EADDRINUSE)
            throw Failure(QCoreApplication::translate(
                "TPbxtally", "Could not bind socket. Address and port are already in use."));
        throw Failure(systemError(error));
    }
    m_socket = socket;
    m_port = ntohs(address.sin_port);
    // Parented to the listener, yet close deletes it at once, so a later listen starts with a
    // fresh notifier.
    m_notifier = new QSocketNotifier(socket, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &CollectorListener::acceptConnections);
}

void CollectorListener::close()
{
    if (m_socket < 0)
        return;
    delete m_notifier;
    m_notifier = nullptr;
    ::close(m_socket);
    m_socket = -1;
    m_port = 0;
}

void CollectorListener::pauseAccepting()
{
    if (m_notifier)
        m_notifier->setEnabled(false);
}

void CollectorListener::resumeAccepting()
{
    if (m_notifier)
        m_notifier->setEnabled(true);
}

bool CollectorListener::isAccepting() const
{
    return m_notifier && m_notifier->isEnabled();
}

void CollectorListener::acceptConnections()
{
    // The owner may pause or close while it takes a connection.
    while (isAccepting()) {
        sockaddr_storage address = {};
        socklen_t size = sizeof(address);
        // The listening socket is non-blocking, so the loop drains every waiting connection and
        // ends on EAGAIN.
        const int descriptor
            = ::accept4(m_socket, reinterpret_cast<sockaddr *>(&address), &size, SOCK_CLOEXEC);
        if (descriptor >= 0) {
            emit connectionAccepted(descriptor, peerOf(address));
            continue;
        }
        switch (errno) {
        case EAGAIN:
            return;
        // A connection gone before it was taken, or an error of its network
        // that Linux passes on: the next one may be fine.
        case EINTR:
        case ECONNABORTED:
        case EPROTO:
        case ENETDOWN:
        case ENOPROTOOPT:
        case EHOSTDOWN:
        case ENONET:
        case EHOSTUNREACH:
        case EOPNOTSUPP:
        case ENETUNREACH:
            continue;
        default: // out of descriptors (EMFILE, ENFILE) or memory (ENOBUFS, ENOMEM)
            // Accepting stays off until resumeAccepting, so a shortage of descriptors does not
            // wake the notifier over and over. The owner learns the reason through acceptError.
            m_notifier->setEnabled(false);
            emit acceptError(systemError(errno));
            return;
        }
    }
}
