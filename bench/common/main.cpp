/*
 * Command-line front end of the call generator. It either prints, as JSON, the parameters that
 * read the generated lines, or parses N, FROM, TO and an optional seed and writes N lines to
 * standard output. Bad arguments print the usage and exit with 2; a failed final flush exits with
 * 1.
 */
#include "common/callgenerator.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>

namespace {

// The parameters that read the lines as meant, as a JSON object of
// parameters record columns.
int printParameters()
{
    const QJsonObject parameters {
        {QStringLiteral("Prefix"), QLatin1String(generatedPrefix)},
        {QStringLiteral("IntlCode"), QLatin1String(generatedIntlCode)},
        {QStringLiteral("Country"), QLatin1String(generatedCountry)},
        {QStringLiteral("Answering_Machine"), QLatin1String(generatedVoicemail)}};
    QTextStream(stdout) << QJsonDocument(parameters).toJson(QJsonDocument::Compact) << '\n';
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() == 2 && arguments[1] == QLatin1String("--parameters"))
        return printParameters();
    CallGeneratorOptions options;
    // Accepts either N FROM TO or N FROM TO --seed S. countOk then also requires N to parse as an
    // integer.
    bool countOk = arguments.size() == 4 || arguments.size() == 6;
    if (countOk) {
        options.calls = arguments[1].toLongLong(&countOk);
        options.from = QDate::fromString(arguments[2], Qt::ISODate);
        options.to = QDate::fromString(arguments[3], Qt::ISODate);
    }
    bool seedOk = true;
    // The seed is parsed before its flag is checked; a flag other than --seed still fails the test
    // below.
    if (arguments.size() == 6)
        options.seed = arguments[5].toULongLong(&seedOk);
    // Also rejects a period that ends before it starts.
    if (!countOk || !seedOk || !options.from.isValid() || !options.to.isValid()
        || options.from > options.to
        || (arguments.size() == 6 && arguments[4] != QLatin1String("--seed"))) {
        QTextStream(stderr) << QCoreApplication::translate(
            "bench-callgen",
            "Usage: bench-callgen N FROM TO [--seed S]\n"
            "       bench-callgen --parameters\n"
            "Prints N call record lines of the days FROM to TO (yyyy-mm-dd), or the\n"
            "parameters that read them as meant, as JSON.\n");
        return 2;
    }
    // Wraps stdout in a QFile so the lines go out as raw bytes, with no text encoding applied.
    QFile out;
    if (!out.open(stdout, QIODevice::WriteOnly))
        return 1;
    QByteArray buffer;
    generateCallLines(options, [&](QByteArrayView line) {
        buffer += line;
        buffer += '\n';
        // Lines collect in a buffer that is written once it passes 64 KiB, so a large run makes
        // few writes.
        if (buffer.size() > (1 << 16)) {
            out.write(buffer);
            buffer.clear();
        }
    });
    // Writes the remainder; only the result of the flush decides the status.
    out.write(buffer);
    return out.flush() ? 0 : 1;
}
