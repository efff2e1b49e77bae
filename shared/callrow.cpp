/*
 * Joins the column names of Calls, in table order, with commas.
 */
#include "shared/callrow.h"

#include <QStringList>

QString callColumnList()
{
    QStringList names;
    for (const char *column : callColumns)
        names.append(QLatin1StringView(column));
    return names.join(QStringLiteral(", "));
}
