#pragma once

#include <QCoreApplication>
#include <QString>

#include <functional>
#include <memory>

class QFileDevice;
class QIODevice;
class QSaveFile;

// A file that an export writes. A regular file (or a new one) is written
// under a temporary name beside it and takes its name only once it is
// whole, so that a failed export leaves what was there before; a device or
// a pipe (/dev/null, /dev/stdout, a FIFO) is written as it is, never
// replaced by a file. A write that fails names its cause: QSaveFile alone
// says "Unknown error" after a short write (a full disk often takes part of
// a write first), and takes a commit whose last buffered write failed for a
// success, which would leave the file cut short under its name.
class OutputFile
{
    Q_DECLARE_TR_FUNCTIONS(OutputFile)

public:
    // Opens the file for writing; throws Failure naming the file and the cause.
    explicit OutputFile(const QString &fileName);
    ~OutputFile();
    Q_DISABLE_COPY_MOVE(OutputFile)

    // Runs the writer on the file's device, then writes what is buffered and
    // gives the file its name. Throws Failure naming the file and the cause
    // of the first failed write, leaving nothing under the name: also when
    // the writer gave up for that write (a PDF page that did not start),
    // whose own words would not name it. Another failure of the writer goes
    // on as it is.
    void write(const std::function<void(QIODevice &device)> &writer);

private:
    void finish();
    void throwIfWriteFailed();

    QString m_fileName;
    // The system's text of the first write that failed.
    QString m_writeError;
    std::unique_ptr<QFileDevice> m_file;
    // m_file when it is written under a temporary name.
    QSaveFile *m_saveFile = nullptr;
};
