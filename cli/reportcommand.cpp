#include "commands.h"

#include <QTextStream>

int runReport(const QStringList &)
{
    QTextStream(stderr) << "pbxtallyctl report: not built yet\n";
    return 1;
}
