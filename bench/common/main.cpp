#include "common/callgenerator.h"

#include <QCoreApplication>
#include <QFile>
#include <QTextStream>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    CallGeneratorOptions options;
    bool countOk = arguments.size() == 4 || arguments.size() == 6;
    if (countOk) {
        options.calls = arguments[1].toLongLong(&countOk);
        options.from = QDate::fromString(arguments[2], Qt::ISODate);
        options.to = QDate::fromString(arguments[3], Qt::ISODate);
    }
    bool seedOk = true;
    if (arguments.size() == 6)
        options.seed = arguments[5].toULongLong(&seedOk);
    if (!countOk || !seedOk || !options.from.isValid() || !options.to.isValid()
        || options.from > options.to
        || (arguments.size() == 6 && arguments[4] != QLatin1String("--seed"))) {
        QTextStream(stderr) << QCoreApplication::translate(
            "bench-callgen",
            "Usage: bench-callgen N FROM TO [--seed S]\n"
            "Prints N call record lines of the days FROM to TO (yyyy-mm-dd).\n");
        return 2;
    }
    QFile out;
    if (!out.open(stdout, QIODevice::WriteOnly))
        return 1;
    QByteArray buffer;
    generateCallLines(options, [&](QByteArrayView line) {
        buffer += line;
        buffer += '\n';
        if (buffer.size() > (1 << 16)) {
            out.write(buffer);
            buffer.clear();
        }
    });
    out.write(buffer);
    return out.flush() ? 0 : 1;
}
