#include "analysis/atomicfile.h"

#include "shared/failure.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <memory>

namespace {

// The cause of the failed write just done: the system's error number, which
// a short write leaves without a text of the device's own.
QString causeOfFailedWrite(int errorNumber, const QIODevice &device)
{
    return errorNumber != 0 ? qt_error_string(errorNumber) : device.errorString();
}

// A file that keeps the cause of its first failed write, and shows it as
// its errorString() to the writers that report it.
template<typename File> class CauseKeepingFile : public File
{
public:
    CauseKeepingFile(const QString &fileName, QString &writeError)
        : File(fileName)
        , m_writeError(writeError)
    { }

    void keepCause(int errorNumber)
    {
        if (m_writeError.isEmpty())
            m_writeError = causeOfFailedWrite(errorNumber, *this);
        File::setErrorString(m_writeError);
    }

protected:
    qint64 writeData(const char *data, qint64 length) override
    {
        errno = 0;
        const qint64 written = File::writeData(data, length);
        if (written != length)
            keepCause(errno);
        return written;
    }

private:
    QString &m_writeError;
};

// One file being written: opened in its constructor, named in finish(),
// left unnamed when it goes without.
class OutputFile
{
    Q_DECLARE_TR_FUNCTIONS(OutputFile)

public:
    explicit OutputFile(const QString &fileName)
        : m_fileName(fileName)
    {
        const QFileInfo target(fileName);
        if (target.exists() && !target.isFile() && !target.isDir()) {
            m_file = std::make_unique<CauseKeepingFile<QFile>>(fileName, m_writeError);
        } else {
            auto saveFile = std::make_unique<CauseKeepingFile<QSaveFile>>(fileName, m_writeError);
            m_saveFile = saveFile.get();
            m_file = std::move(saveFile);
        }
        if (!m_file->open(QIODevice::WriteOnly))
            throw Failure(tr("Cannot create the file %1: %2")
                              .arg(QDir::toNativeSeparators(fileName), m_file->errorString()));
    }

    QIODevice &device() { return *m_file; }

    // Writes what is buffered and gives the file its name.
    void finish()
    {
        errno = 0;
        if (!m_file->flush() && m_writeError.isEmpty())
            m_writeError = causeOfFailedWrite(errno, *m_file);
        throwIfWriteFailed();
        if (!m_saveFile) {
            m_file->close();
            return;
        }
        if (!m_saveFile->commit()) {
            m_writeError = m_saveFile->errorString();
            throwIfWriteFailed();
        }
    }

    void throwIfWriteFailed()
    {
        if (m_writeError.isEmpty())
            return;
        // The temporary file goes with the object; nothing takes the name.
        if (m_saveFile)
            m_saveFile->cancelWriting();
        throw Failure(tr("Cannot write the file %1: %2")
                          .arg(QDir::toNativeSeparators(m_fileName), m_writeError));
    }

private:
    QString m_fileName;
    // The system's text of the first write that failed.
    QString m_writeError;
    std::unique_ptr<QFileDevice> m_file;
    // m_file when it is written under a temporary name.
    QSaveFile *m_saveFile = nullptr;
};

} // namespace

void writeFileAtomically(const QString &fileName,
                         const std::function<void(QIODevice &device)> &writer)
{
    OutputFile file(fileName);
    try {
        writer(file.device());
    } catch (const Failure &) {
        file.throwIfWriteFailed();
        throw;
    }
    file.finish();
}
