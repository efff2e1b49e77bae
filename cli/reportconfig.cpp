/*
 * Turns a scheduled report's Key=Value configuration file into the report command's option list.
 * readValues parses the file into a map and stops at the first malformed line, unknown key or
 * repeated key. reportConfigArguments then checks the required keys and validates Period, MailTo
 * and Format, and emits option and value pairs. The configKeys table is the one list that parsing,
 * the required check, the emitted options, reportConfigOptions and the error texts all read.
 */
#include "cli/reportconfig.h"

#include "cli/outputformat.h"
#include "cli/reportmail.h"
#include "cli/reportperiod.h"

#include <QFile>
#include <QMap>

namespace {

struct ConfigKey
{
    // The key as written in the file, matched with exact letter case.
    const char *name;
    // The option it stands for; none for the timer's own.
    const char *option;
    // A required key that is absent or has an empty value fails the whole file.
    bool required;
};

// Row order sets the order of the emitted arguments and of the key list in error texts.
const ConfigKey configKeys[] = {
    {"Period", "--period", true},  {"MailTo", "--mail-to", true},     {"Schedule", nullptr, true},
    {"Format", "--format", false}, {"Sections", "--sections", false}, {"Site", "--site", false},
};

// Linear, case-sensitive search: "period" is unknown. Returns nullptr for a key not in the table.
const ConfigKey *configKey(const QString &name)
{
    for (const ConfigKey &key : configKeys)
        if (name == QLatin1StringView(key.name))
            return &key;
    return nullptr;
}

// Yields "Period, MailTo, Schedule, Format, Sections, Site" for the error about an unknown key.
QString knownKeys()
{
    QStringList names;
    for (const ConfigKey &key : configKeys)
        names.append(QLatin1StringView(key.name));
    return names.join(QStringLiteral(", "));
}

// Sets error to "FILE: text" and returns false.
bool fail(QString &error, const QString &fileName, const QString &text)
{
    error = QStringLiteral("%1: %2").arg(fileName, text);
    return false;
}

// Stops at the first fault with error set, so values may then hold only part of the file.
bool readValues(const QString &fileName, QMap<QString, QString> &values, QString &error)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return fail(error, fileName, file.errorString());
    // Blank and comment lines are counted too, so reported numbers match the file as shown in an
    // editor.
    int lineNumber = 0;
    while (!file.atEnd()) {
        ++lineNumber;
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        // Lines starting with ";" are skipped as comments as well as those starting with "#".
        if (line.isEmpty() || line.startsWith(u'#') || line.startsWith(u';'))
            continue;
        // Splits at the first "=", so a value may itself hold "=": "Sections=a=b" gives the key
        // Sections and the value "a=b".
        const qsizetype equals = line.indexOf(u'=');
        if (equals < 0)
            return fail(
                error, fileName,
                QStringLiteral("line %1 is no Key=Value line: \"%2\".").arg(lineNumber).arg(line));
        const QString name = line.first(equals).trimmed();
        if (!configKey(name))
            return fail(error, fileName,
                        QStringLiteral("unknown key \"%1\" on line %2; the keys are: %3.")
                            .arg(name)
                            .arg(lineNumber)
                            .arg(knownKeys()));
        // A repeated key is rejected even when both lines give the same value.
        if (values.contains(name))
            return fail(
                error, fileName,
                QStringLiteral("the key %1 is given twice (line %2).").arg(name).arg(lineNumber));
        // An empty value is stored here; the required-key check in reportConfigArguments rejects
        // it later.
        values.insert(name, line.sliced(equals + 1).trimmed());
    }
    return true;
}

} // namespace

QStringList reportConfigOptions()
{
    // --from and --to lead the list beside the table's options, since the required Period names
    // the dates they would give.
    QStringList options {QStringLiteral("--from"), QStringLiteral("--to")};
    for (const ConfigKey &key : configKeys)
        if (key.option)
            options.append(QLatin1StringView(key.option));
    return options;
}

QStringList reportConfigArguments(const QString &fileName, QString &error)
{
    QMap<QString, QString> values;
    if (!readValues(fileName, values, error))
        return {};
    // Checks run in a fixed order: required keys, then Period, then MailTo, then Format. The first
    // failure sets error and returns an empty list.
    for (const ConfigKey &key : configKeys) {
        const QString name = QLatin1StringView(key.name);
        if (key.required && values.value(name).isEmpty()) {
            fail(error, fileName, QStringLiteral("the key %1 is missing or empty.").arg(name));
            return {};
        }
    }
    const QString period = values.value(QStringLiteral("Period"));
    // Today's date only tests whether the word is known; the word itself is what gets passed on.
    if (!reportPeriodOf(period, QDate::currentDate())) {
        fail(error, fileName,
             QStringLiteral("unknown Period \"%1\"; the periods are: %2.")
                 .arg(period, reportPeriodWords().join(QStringLiteral(", "))));
        return {};
    }
    QString addressError;
    // Only the error matters here: the addresses are passed on as written, not in their parsed
    // form.
    mailAddresses(values.value(QStringLiteral("MailTo")), addressError);
    if (!addressError.isEmpty()) {
        fail(error, fileName, QStringLiteral("MailTo: %1").arg(addressError));
        return {};
    }
    // The default applies only when the key is absent; "Format=" with nothing after it stays empty
    // and fails the check below.
    const QString format = values.value(QStringLiteral("Format"), QStringLiteral("pdf"));
    if (!outputFormatOf(format)) {
        fail(error, fileName,
             QStringLiteral("unknown Format \"%1\"; the formats are: %2.")
                 .arg(format, outputFormatWords().join(QStringLiteral(", "))));
        return {};
    }
    // Storing the default means --format is always emitted, even when the file has no Format line.
    values.insert(QStringLiteral("Format"), format);
    QStringList arguments;
    for (const ConfigKey &key : configKeys) {
        const QString name = QLatin1StringView(key.name);
        // Schedule has no option, so it is never emitted; absent optional keys are left out. A
        // file with Period=last-week, MailTo and Schedule yields "--period last-week --mail-to
        // ADDRESSES --format pdf".
        if (key.option && values.contains(name))
            arguments << QLatin1StringView(key.option) << values.value(name);
    }
    return arguments;
}
