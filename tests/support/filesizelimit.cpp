#include "support/filesizelimit.h"

#include <cerrno>
#include <csignal>

FileSizeLimit::FileSizeLimit(rlim_t maxBytes)
{
    // The signal would end the process; ignored, the write fails with EFBIG.
    m_signalBefore = std::signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &m_before);
    const rlimit limited {maxBytes, m_before.rlim_max};
    if (setrlimit(RLIMIT_FSIZE, &limited) != 0)
        qFatal("Cannot limit the file size: %s", qPrintable(qt_error_string(errno)));
}

FileSizeLimit::~FileSizeLimit()
{
    setrlimit(RLIMIT_FSIZE, &m_before);
    std::signal(SIGXFSZ, m_signalBefore);
}

QString FileSizeLimit::cause()
{
    return qt_error_string(EFBIG);
}
