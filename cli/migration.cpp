/*
 * Copies a SQLite installation into PostgreSQL. Parameters, users and alert rules go row by row
 * through copyTable, which selects the columns both sides share and hands each row to upsertRow.
 * upsertRow tries a conditional update, then counts rows of the key, then inserts, adding to a
 * MigrationCounts. Calls are read in rowid order and written in multi-row upserts of up to
 * batchCalls, each in its own transaction.
 */
#include "cli/migration.h"

#include "shared/database.h"
#include "shared/datamod.h"
#include "shared/failure.h"

#include <QCoreApplication>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>

namespace {

// Calls per upsert: ten values a call keeps a batch well under the
// server's limit of bound values.
constexpr qsizetype batchCalls = 500;

// Order of selecting and binding. With Site, the first three columns form the conflict key; the
// other six are compared and updated.
const QStringList callColumns {
    QStringLiteral("Call_ID"),        QStringLiteral("Call_Date"),
    QStringLiteral("Call_Time"),      QStringLiteral("Call_Rings"),
    QStringLiteral("Call_Direction"), QStringLiteral("Call_Caller"),
    QStringLiteral("Call_Dialed"),    QStringLiteral("Call_Pick_Up"),
    QStringLiteral("Call_Duration"),
};

// A source value as the server takes it: as text, which it reads as the
// column's type (SQLite's 0 and 1 as a flag, '2' as a number), NULL kept.
QVariant asText(const QVariant &value)
{
    // A null stays a null of string type instead of turning into an empty string.
    return value.isNull() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(value.toString());
}

QStringList columnsOf(const QSqlDatabase &db, const QString &table)
{
    const QSqlRecord record = db.record(table);
    QStringList names;
    // Lowercased so that the two databases' spellings of a column compare equal.
    for (int column = 0; column < record.count(); ++column)
        names.append(record.fieldName(column).toLower());
    return names;
}

// The columns that both sides have, but the generated row numbers.
QStringList sharedColumns(const QSqlDatabase &source, const QSqlDatabase &target,
                          const QString &table)
{
    const QStringList there = columnsOf(target, table);
    QStringList shared;
    for (const QString &column : columnsOf(source, table))
        if (column != QLatin1String("id") && there.contains(column))
            shared.append(column);
    return shared;
}

// Formats each part with pattern and joins them, e.g. {a, b} with "%1 = ?" and " and " gives "a =
// ? and b = ?".
QString joined(const QStringList &parts, const QString &pattern, const QString &separator)
{
    QStringList out;
    for (const QString &part : parts)
        out.append(pattern.arg(part));
    return out.join(separator);
}

// Writes one source row into the table by its key: an update when a row of
// that key holds other values, an insert when there is none. The key
// columns are among the columns. A column of laterOnly takes the source's
// value only when it is later.
void upsertRow(const QSqlDatabase &target, const QString &table, const QStringList &columns,
               const QVariantList &values, const QStringList &key, MigrationCounts &counts,
               const QString &laterOnly = {})
{
    QStringList setColumns;
    QVariantList setValues;
    QStringList keyColumns;
    QVariantList keyValues;
    // Key columns locate the row and the others are set; both value lists keep the order of
    // columns.
    for (qsizetype at = 0; at < columns.size(); ++at) {
        if (key.contains(columns[at])) {
            keyColumns.append(columns[at]);
            keyValues.append(values[at]);
        } else {
            setColumns.append(columns[at]);
            setValues.append(values[at]);
        }
    }
    // With no key, as for params, every row of the target table matches.
    const QString where = keyColumns.isEmpty()
        ? QStringLiteral("true")
        : joined(keyColumns, QStringLiteral("%1 = ?"), QStringLiteral(" and "));
    // The value each column gets; the row is written only when one differs.
    QStringList newValues;
    // For laterOnly the new value is greatest(column, ?), so a stored date later than the source's
    // is kept.
    for (const QString &column : setColumns)
        newValues.append(column == laterOnly ? QStringLiteral("greatest(%1, ?)").arg(column)
                                             : QStringLiteral("?"));
    if (!setColumns.isEmpty()) {
        QStringList assignments;
        for (qsizetype at = 0; at < setColumns.size(); ++at)
            assignments.append(setColumns[at] + QStringLiteral(" = ") + newValues[at]);
        // Binds the set values, the key values, then the set values again for "is distinct from",
        // matching the placeholders' order. An identical row is therefore not touched.
        QSqlQuery update = execStatement(
            target,
            QStringLiteral("update %1 set %2 where %3 and (%4) is distinct from (%5)")
                .arg(table, assignments.join(QStringLiteral(", ")), where,
                     setColumns.join(QStringLiteral(", ")), newValues.join(QStringLiteral(", "))),
            setValues + keyValues + setValues);
        // With an empty key more than one row can be affected, and each is counted.
        if (update.numRowsAffected() > 0) {
            counts.updated += update.numRowsAffected();
            return;
        }
    }
    // Nothing changed: the key either exists with equal values (unchanged) or not at all (insert).
    QSqlQuery existing = execStatement(
        target, QStringLiteral("select count(*) from %1 where %2").arg(table, where), keyValues);
    if (existing.next() && existing.value(0).toLongLong() > 0) {
        ++counts.unchanged;
        return;
    }
    execStatement(
        target,
        QStringLiteral("insert into %1 (%2) values (%3)")
            .arg(table, columns.join(QStringLiteral(", ")),
                 QStringList(columns.size(), QStringLiteral("?")).join(QStringLiteral(", "))),
        values);
    ++counts.added;
}

// Every row of a source table, through upsertRow.
void copyTable(const QSqlDatabase &source, const QSqlDatabase &target, const QString &table,
               const QStringList &key, MigrationCounts &counts, const QString &laterOnly = {})
{
    const QStringList columns = sharedColumns(source, target, table);
    QSqlQuery rows = execStatement(
        source, QStringLiteral("select %1 from %2").arg(columns.join(QStringLiteral(", ")), table));
    // The table's rows are committed together after the last one.
    TransactionGuard transaction(target);
    while (rows.next()) {
        QVariantList values;
        for (int column = 0; column < columns.size(); ++column)
            values.append(asText(rows.value(column)));
        upsertRow(target, table, columns, values, key, counts, laterOnly);
    }
    transaction.commit();
}

} // namespace

// The closing separator lets the file names be appended directly.
Migration::Migration(QString sourceDir, StoreLocation target, QString site)
    : m_sourceDir(withClosingSeparator(std::move(sourceDir)))
    , m_target(std::move(target))
    , m_site(std::move(site))
{ }

void Migration::run()
{
    const DatabaseConnection params(m_sourceDir + QStringLiteral("Pbxtally.dat"),
                                    DatabaseAccess::ReadOnly);
    const DatabaseConnection callLog(m_sourceDir + QStringLiteral("Pbxtally.mdb"),
                                     DatabaseAccess::ReadOnly);
    const DatabaseConnection server = connectInstallation(m_target, DatabaseAccess::ReadWrite);
    const QSqlDatabase target = server.database();

    MigrationCounts paramsCounts;
    // params is copied first with no key, and any updated row marks the parameters changed. Users
    // are keyed by username and rules by phone, mail and kind, with latest_date keeping the later
    // value.
    copyTable(params.database(), target, QStringLiteral("params"), {}, paramsCounts);
    m_paramsChanged = paramsCounts.updated > 0;
    copyTable(callLog.database(), target, QStringLiteral("users"), {QStringLiteral("username")},
              m_users);
    copyTable(callLog.database(), target, QStringLiteral("alerts"),
              {QStringLiteral("phone"), QStringLiteral("e_mail"), QStringLiteral("only_missed")},
              m_rules, QStringLiteral("latest_date"));
    copyCalls(callLog.database(), target);
}

void Migration::copyCalls(const QSqlDatabase &source, const QSqlDatabase &target)
{
    // The total only feeds progress; it is 0 when the count gives no row.
    QSqlQuery count = execStatement(source, QStringLiteral("select count(*) from Calls"));
    const qint64 total = count.next() ? count.value(0).toLongLong() : 0;
    QSqlQuery rows(source);
    rows.setForwardOnly(true);
    // Reading in rowid order gives every run the same batches.
    if (!rows.exec(QStringLiteral("select %1 from Calls order by rowid")
                       .arg(callColumns.join(QStringLiteral(", ")))))
        throw Failure(rows.lastError().text());

    const QStringList updated = callColumns.mid(3);
    // On the key (Site, Call_ID, Call_Date, Call_Time) a stored call takes the six other values
    // only when they differ. RETURNING yields one row per call written: true for an insert, where
    // xmax is 0, and false for an update. An untouched call returns nothing.
    const QString statementEnd
        = QStringLiteral(" on conflict (Site, Call_ID, Call_Date, Call_Time) do update set %1 "
                         "where (%2) is distinct from (%3) returning (xmax = 0)")
              .arg(joined(updated, QStringLiteral("%1 = excluded.%1"), QStringLiteral(", ")),
                   joined(updated, QStringLiteral("Calls.%1"), QStringLiteral(", ")),
                   joined(updated, QStringLiteral("excluded.%1"), QStringLiteral(", ")));
    // Site plus the nine call columns is ten values a call, so a full batch of 500 binds 5000.
    const QString row = QStringLiteral("(%1)").arg(
        QStringList(callColumns.size() + 1, QStringLiteral("?")).join(QStringLiteral(", ")));
    qint64 done = 0;
    bool more = rows.next();
    while (more) {
        QVariantList values;
        qsizetype inBatch = 0;
        // rows.next() runs after each append, so the row that would overflow a batch is still
        // current when the next batch starts.
        for (; more && inBatch < batchCalls; ++inBatch, more = rows.next()) {
            values.append(m_site);
            for (int column = 0; column < callColumns.size(); ++column)
                values.append(asText(rows.value(column)));
        }
        const QString statement = QStringLiteral("insert into Calls (Site, %1) values ")
                                      .arg(callColumns.join(QStringLiteral(", ")))
            + QStringList(inBatch, row).join(QStringLiteral(", ")) + statementEnd;
        TransactionGuard transaction(target);
        QSqlQuery written = execStatement(target, statement, values);
        qint64 returned = 0;
        while (written.next()) {
            ++returned;
            if (written.value(0).toBool())
                ++m_calls.added;
            else
                ++m_calls.updated;
        }
        transaction.commit();
        // Calls that returned no row were left as they were. For example, 500 calls with 3
        // inserted and 2 updated count 495 unchanged.
        m_calls.unchanged += inBatch - returned;
        done += inBatch;
        // The total is raised to done so that progress never passes 100% when more calls are read
        // than were counted.
        if (m_progress)
            m_progress(done, std::max(done, total));
    }
}
