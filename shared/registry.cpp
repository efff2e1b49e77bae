#include "shared/registry.h"

#include "shared/failure.h"

#include <QCoreApplication>
#include <QSettings>

#include <memory>

namespace {

std::unique_ptr<QSettings> &accessor()
{
    static std::unique_ptr<QSettings> settings;
    return settings;
}

QSettings &store()
{
    if (!accessor())
        RegInit();
    return *accessor();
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

} // namespace

void RegInit()
{
    const QString file = qEnvironmentVariable("PBXTALLY_REGISTRY");
    if (!file.isEmpty())
        accessor() = std::make_unique<QSettings>(file, QSettings::IniFormat);
    else
        accessor()
            = std::make_unique<QSettings>(QSettings::IniFormat, QSettings::SystemScope,
                                          QStringLiteral("Holvex"), QStringLiteral("Pbxtally"));
}

int RegReadInteger(const QString &keyPath, const QString &name, int defaultValue)
{
    QSettings &settings = store();
    settings.sync();
    const QString key = settingsKey(keyPath, name);
    if (!settings.contains(key))
        return defaultValue;
    bool ok = false;
    const int value = settings.value(key).toString().trimmed().toInt(&ok);
    if (!ok)
        throw Failure(
            QCoreApplication::translate("Registry", "Invalid data type for '%1'").arg(name));
    return value;
}

bool RegWriteInteger(const QString &keyPath, const QString &name, int value)
{
    QSettings &settings = store();
    if (!settings.isWritable())
        return false;
    settings.setValue(settingsKey(keyPath, name), value);
    settings.sync();
    return settings.status() == QSettings::NoError;
}
