// Imports a log file from the analyzer's real import window, offscreen, to a
// collector listening on PORT, the file chosen in the window's file dialog:
//     bench-import PORT FILE
// Prints "started" the moment the import starts, then, once it has ended,
// the time it took, the GUI thread's longest stall and how long the file's
// progress bar, asked to repaint every 50 ms, waited at most for it.
#include "components/stallmeter.h"
#include "windows/tf_import.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QTextStream>
#include <QTimer>

#include <algorithm>

namespace {

// Paints of a widget: the longest time between two of them, and the
// longest wait from asking the widget to repaint (every 50 ms) to its paint.
class PaintMeter : public QObject
{
public:
    explicit PaintMeter(QWidget *widget)
        : m_widget(widget)
    {
        m_clock.start();
        widget->installEventFilter(this);
        m_ask.setInterval(50);
        connect(&m_ask, &QTimer::timeout, this, [this] {
            if (m_askedAt < 0)
                m_askedAt = m_clock.nsecsElapsed();
            m_widget->update();
        });
        m_ask.start();
    }

    double longestGap() const { return double(m_longestGap) / 1e6; }
    double longestWait() const { return double(m_longestWait) / 1e6; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            const qint64 now = m_clock.nsecsElapsed();
            m_longestGap = std::max(m_longestGap, now - m_last);
            m_last = now;
            if (m_askedAt >= 0)
                m_longestWait = std::max(m_longestWait, now - m_askedAt);
            m_askedAt = -1;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget *m_widget;
    QTimer m_ask;
    QElapsedTimer m_clock;
    qint64 m_last = 0;
    qint64 m_askedAt = -1;
    qint64 m_longestGap = 0;
    qint64 m_longestWait = 0;
};

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QTextStream out(stdout);
    const QStringList arguments = QCoreApplication::arguments();
    bool portOk = false;
    const uint port = arguments.value(1).toUInt(&portOk);
    if (arguments.size() != 3 || !portOk || port == 0 || port > 65535) {
        out << "Usage: bench-import PORT FILE\n";
        return 2;
    }
    const QFileInfo file(arguments[2]);

    QWidget mainWindow;
    mainWindow.resize(1020, 863);
    mainWindow.show();
    auto *import = new TF_Import(&mainWindow);
    import->setCollectorPort(quint16(port));

    import->StartImport();
    auto *dialog = import->findChild<QFileDialog *>(QStringLiteral("OpenDialog1"));
    dialog->setDirectory(file.absolutePath());
    dialog->selectFile(file.fileName());

    StallMeter stalls;
    QElapsedTimer timer;
    QEventLoop loop;
    QObject::connect(import, &TF_Import::importEnded, &loop, &QEventLoop::quit);
    out << "started" << Qt::endl;
    timer.start();
    stalls.start();
    QMetaObject::invokeMethod(dialog, "accept");
    PaintMeter paints(import->findChild<QProgressBar *>());
    loop.exec();
    const double seconds = double(timer.nsecsElapsed()) / 1e9;
    const double stall = stalls.stop();

    out << "import window: " << QString::number(seconds, 'f', 2) << " s to the import's end\n";
    out << "longest GUI stall: " << QString::number(stall, 'f', 1) << " ms\n";
    out << "progress bar asked to repaint every 50 ms: longest wait for the repaint "
        << QString::number(paints.longestWait(), 'f', 1)
        << " ms, longest time between two repaints " << QString::number(paints.longestGap(), 'f', 1)
        << " ms (goal < 200 ms)\n";
    out << "memo: "
        << import->findChild<QPlainTextEdit *>(QStringLiteral("M_Import"))
               ->toPlainText()
               .replace(u'\n', QStringLiteral(" | "))
        << '\n';
    return 0;
}
