/*
 * Reads and writes named values in two QSettings INI stores, one for the machine and one for the
 * user, which RegInit() creates on first use. Reads try the user's store first, then the
 * machine's. Writes try the machine's store first and fall back to the user's.
 */
#include "shared/registry.h"

#include "shared/failure.h"

#include <QCoreApplication>
#include <QSettings>

#include <memory>

namespace {

struct Stores
{
    std::unique_ptr<QSettings> machine;
    std::unique_ptr<QSettings> user;
};

Stores &accessor()
{
    // A function-local static, so both pointers start null and stores() can tell that RegInit()
    // has not run.
    static Stores stores;
    return stores;
}

Stores &stores()
{
    // Only the machine pointer is checked, as RegInit() sets both together.
    if (!accessor().machine)
        RegInit();
    return accessor();
}

std::unique_ptr<QSettings> openStore(QSettings::Scope scope)
{
    return std::make_unique<QSettings>(QSettings::IniFormat, scope, QStringLiteral("Holvex"),
                                       QStringLiteral("Pbxtally"));
}

// "\SOFTWARE\Holvex\Pbxtally\" and "Left" become "SOFTWARE/Holvex/Pbxtally/Left".
QString settingsKey(const QString &keyPath, const QString &name)
{
    QString path = keyPath;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    while (path.startsWith(QLatin1Char('/')))
        path.remove(0, 1);
    if (!path.isEmpty() && !path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    return path + name;
}

bool write(QSettings &settings, const QString &key, const QVariant &value)
{
    settings.setValue(key, value);
    settings.sync();
    // sync() writes the file at once, so a failed write shows in status() here.
    return settings.status() == QSettings::NoError;
}

} // namespace

void RegInit()
{
    accessor().machine = openStore(QSettings::SystemScope);
    accessor().user = openStore(QSettings::UserScope);
}

int RegReadInteger(const QString &keyPath, const QString &name, int defaultValue)
{
    const QString key = settingsKey(keyPath, name);
    for (QSettings *settings : {stores().user.get(), stores().machine.get()}) {
        // Rereads the file, so a value written by another process since the last read is seen.
        settings->sync();
        if (!settings->contains(key))
            continue;
        bool ok = false;
        // Parsed from the trimmed text form: " 42 " gives 42, while "4x" throws rather than
        // falling through to the machine's store.
        const int value = settings->value(key).toString().trimmed().toInt(&ok);
        if (!ok)
            throw Failure(
                QCoreApplication::translate("Registry", "Invalid data type for '%1'").arg(name));
        return value;
    }
    return defaultValue;
}

namespace {

bool writeValue(const QString &keyPath, const QString &name, const QVariant &value)
{
    const QString key = settingsKey(keyPath, name);
    // A write that fails on a writable machine store still falls back to the user's store.
    QSettings &machine = *stores().machine;
    if (machine.isWritable() && write(machine, key, value))
        return true;
    QSettings &user = *stores().user;
    return user.isWritable() && write(user, key, value);
}

} // namespace

bool RegWriteInteger(const QString &keyPath, const QString &name, int value)
{
    return writeValue(keyPath, name, value);
}

QString RegReadString(const QString &keyPath, const QString &name, const QString &defaultValue)
{
    const QString key = settingsKey(keyPath, name);
    for (QSettings *settings : {stores().user.get(), stores().machine.get()}) {
        settings->sync();
        if (settings->contains(key))
            return settings->value(key).toString();
    }
    return defaultValue;
}

bool RegWriteString(const QString &keyPath, const QString &name, const QString &value)
{
    return writeValue(keyPath, name, value);
}
