#include "windows/storechoice.h"

#include "shared/registry.h"

namespace {

QString keyPath()
{
    return QStringLiteral("\\SOFTWARE\\Holvex\\Pbxtally\\");
}

const QString valueName = QStringLiteral("Database");

} // namespace

namespace StoreChoice {

StoreLocation ofStart(const std::optional<QString> &databaseOption)
{
    if (databaseOption)
        return StoreLocation::fromText(*databaseOption);
    const QString variable = qEnvironmentVariable("PBXTALLY_DATABASE");
    if (!variable.isEmpty())
        return StoreLocation::fromText(variable);
    return StoreLocation::fromText(RegReadString(keyPath(), valueName, QString()));
}

bool keep(const StoreLocation &store)
{
    const QString text = store.textWithoutPassword();
    // Nothing to write where nothing was chosen: a machine whose settings
    // cannot be written starts on its files as before.
    if (text == RegReadString(keyPath(), valueName, QString()))
        return true;
    return RegWriteString(keyPath(), valueName, text);
}

} // namespace StoreChoice
