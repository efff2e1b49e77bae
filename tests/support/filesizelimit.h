#pragma once

#include <QString>

#include <sys/resource.h>

// A disk that is full for the files this process writes, without privileges:
// while the object lives, a write that would make a file larger than
// maxBytes fails as on a full disk, first cut short, then refused, with
// "File too large" as the system's cause. Every thread of the process is
// limited, so a test holds it only around the write it checks.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t maxBytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

    // The system's text of the failure, as an export should name it.
    static QString cause();

private:
    rlimit m_before {};
    void (*m_signalBefore)(int) = nullptr;
};
