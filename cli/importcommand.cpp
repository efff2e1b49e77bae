#include "commands.h"

#include <QTextStream>

int runImport(const QStringList &)
{
    QTextStream(stderr) << "pbxtallyctl import: not built yet\n";
    return 1;
}
