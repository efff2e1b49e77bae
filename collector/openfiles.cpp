/*
 * Reads and raises this process's RLIMIT_NOFILE with getrlimit and setrlimit.
 */
#include "collector/openfiles.h"

#include "collector/collectorlog.h"

#include <cerrno>
#include <cstring>
#include <limits>
#include <sys/resource.h>

void raiseOpenFileLimit()
{
    rlimit limit = {};
    // Nothing to do when the limits cannot be read or the soft limit already equals the hard one.
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == limit.rlim_max)
        return;
    const rlim_t soft = limit.rlim_cur;
    limit.rlim_cur = limit.rlim_max;
    if (::setrlimit(RLIMIT_NOFILE, &limit) != 0)
        qCWarning(lcCollector).noquote()
            << QStringLiteral("Cannot raise the limit of open files from %1 to %2: %3")
                   .arg(soft)
                   .arg(limit.rlim_max)
                   .arg(QString::fromLocal8Bit(std::strerror(errno)));
}

int openFileLimit()
{
    rlimit limit = {};
    // An unreadable or unlimited soft limit counts as the largest int, and a larger value is
    // clamped to it, so callers compare plain ints.
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return std::numeric_limits<int>::max();
    return int(std::min<rlim_t>(limit.rlim_cur, std::numeric_limits<int>::max()));
}
