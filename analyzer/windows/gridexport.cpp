#include "windows/gridexport.h"

#include "analysis/csvexport.h"
#include "analysis/runcontrol.h"
#include "components/outputfile.h"
#include "shared/failure.h"

#include <QElapsedTimer>

namespace {

// The window hears of the progress at most this often.
constexpr qint64 progressInterval = 40; // ms

// Thrown through the file when the export is stopped: nothing takes its name.
struct ExportStopped
{
};

} // namespace

// Writes exports one after another on the export's thread.
class GridExportWriter : public QObject
{
    Q_OBJECT

public:
    void write(const GridTable &table, const QStringList &columnNames, const QString &fileName,
               const std::shared_ptr<RunControl> &control);

signals:
    void progressed(qint64 rows, qint64 total);
    void finished();
    void failed(const QString &error);
    void cancelled();
};

void GridExportWriter::write(const GridTable &table, const QStringList &columnNames,
                             const QString &fileName, const std::shared_ptr<RunControl> &control)
{
    QElapsedTimer sinceProgress;
    sinceProgress.start();
    control->progress = [&](qint64 rows, qint64 total) {
        if (rows < total && sinceProgress.elapsed() < progressInterval)
            return;
        sinceProgress.restart();
        emit progressed(rows, total);
    };

    // Written under a temporary name and renamed when complete; dropped
    // when the export fails or stops.
    try {
        OutputFile(fileName).write([&](QIODevice &device) {
            if (!writeCsv(table, columnNames, device, control.get()))
                throw ExportStopped();
        });
    } catch (const ExportStopped &) {
        emit cancelled();
        return;
    } catch (const Failure &failure) {
        emit failed(failure.text());
        return;
    }
    emit finished();
}

GridExport::GridExport(QObject *parent)
    : QObject(parent)
    , m_writer(std::make_unique<GridExportWriter>())
{
    m_thread.setObjectName(QStringLiteral("Grid export"));
    m_writer->moveToThread(&m_thread);
    connect(m_writer.get(), &GridExportWriter::progressed, this, &GridExport::takeProgress);
    connect(m_writer.get(), &GridExportWriter::finished, this, [this] {
        end();
        emit finished();
    });
    connect(m_writer.get(), &GridExportWriter::failed, this, [this](const QString &error) {
        end();
        emit failed(error);
    });
    connect(m_writer.get(), &GridExportWriter::cancelled, this, [this] {
        end();
        emit cancelled();
    });
    m_thread.start();
}

GridExport::~GridExport()
{
    cancel();
    m_thread.quit();
    m_thread.wait();
}

void GridExport::start(const GridTable &table, const QStringList &columnNames,
                       const QString &fileName)
{
    if (isRunning())
        return;
    m_control = std::make_shared<RunControl>();
    GridExportWriter *writer = m_writer.get();
    QMetaObject::invokeMethod(
        writer,
        [writer, table, columnNames, fileName, control = m_control] {
            writer->write(table, columnNames, fileName, control);
        },
        Qt::QueuedConnection);
}

void GridExport::cancel()
{
    if (m_control)
        m_control->cancel();
}

void GridExport::takeProgress(qint64 rows, qint64 total)
{
    if (isRunning())
        emit progressChanged(rows, total);
}

void GridExport::end()
{
    m_control.reset();
}

#include "gridexport.moc"
