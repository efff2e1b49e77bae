#pragma once

#include <QByteArray>

// Tells the service manager about the service's state ("READY=1",
// "STOPPING=1", "STATUS=..."), in the datagram protocol of systemd's
// notification socket. Does nothing when NOTIFY_SOCKET is not set.
void notifyServiceManager(const QByteArray &state);
