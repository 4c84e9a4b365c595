#include "db/QxCounters.h"

#include "base/QxExceptions.h"

#include <QList>
#include <QRegularExpression>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <functional>

namespace Qx {

namespace {

// Keeps to the name length the procedures accept ('GCNT_' + 26 = 31).
constexpr int kMaxTableName = 26;

struct KeyedTable {
    QString table;
    QString key;
};

[[noreturn]] void fail(const QString& what, const QSqlError& error)
{
    throw EQxError(QStringLiteral("Allineamento dei contatori non riuscito (%1):\n%2").arg(what, error.text()));
}

QSqlQuery run(QSqlDatabase& db, const QString& sql)
{
    QSqlQuery q(db);
    if (!q.exec(sql))
        fail(sql.left(80), q.lastError());
    return q;
}

QList<KeyedTable> keyedTables(QSqlDatabase& db)
{
    static const QRegularExpression identifier(QStringLiteral("^[A-Z][A-Z0-9_$]*$"));
    QSqlQuery q = run(db, QStringLiteral(
        "SELECT TRIM(RC.RDB$RELATION_NAME), MIN(TRIM(SEG.RDB$FIELD_NAME)), MIN(F.RDB$FIELD_TYPE)"
        " FROM RDB$RELATION_CONSTRAINTS RC"
        " JOIN RDB$INDEX_SEGMENTS SEG ON SEG.RDB$INDEX_NAME = RC.RDB$INDEX_NAME"
        " JOIN RDB$RELATIONS R ON R.RDB$RELATION_NAME = RC.RDB$RELATION_NAME"
        " JOIN RDB$RELATION_FIELDS RF ON RF.RDB$RELATION_NAME = RC.RDB$RELATION_NAME"
        "  AND RF.RDB$FIELD_NAME = SEG.RDB$FIELD_NAME"
        " JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE"
        " WHERE RC.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY' AND COALESCE(R.RDB$SYSTEM_FLAG, 0) = 0"
        " GROUP BY 1 HAVING COUNT(*) = 1"));
    QList<KeyedTable> tables;
    constexpr int kInteger = 8;
    while (q.next()) {
        const QString table = q.value(0).toString();
        const QString key = q.value(1).toString();
        if (q.value(2).toInt() == kInteger && table.size() <= kMaxTableName && identifier.match(table).hasMatch()
            && identifier.match(key).hasMatch())
            tables.append({table, key});
    }
    return tables;
}

QSet<QString> existingSequences(QSqlDatabase& db)
{
    QSqlQuery q = run(db, QStringLiteral("SELECT TRIM(RDB$GENERATOR_NAME) FROM RDB$GENERATORS"
                                         " WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0"));
    QSet<QString> names;
    while (q.next())
        names.insert(q.value(0).toString());
    return names;
}

void inTransaction(QSqlDatabase& db, const std::function<void()>& work)
{
    if (!db.transaction())
        fail(QStringLiteral("transazione"), db.lastError());
    try {
        work();
    } catch (...) {
        db.rollback();
        throw;
    }
    if (!db.commit())
        fail(QStringLiteral("conferma"), db.lastError());
}

} // namespace

QString QxCounterName(const QString& table)
{
    return QStringLiteral("GCNT_") + table.trimmed().toUpper();
}

void QxSyncCounters(QSqlDatabase db)
{
    const QList<KeyedTable> tables = keyedTables(db);
    const QSet<QString> sequences = existingSequences(db);
    // Sequences must be committed before they can be used.
    inTransaction(db, [&] {
        for (const KeyedTable& t : tables) {
            if (!sequences.contains(QxCounterName(t.table)))
                run(db, QStringLiteral("CREATE SEQUENCE %1").arg(QxCounterName(t.table)));
        }
    });
    inTransaction(db, [&] {
        for (const KeyedTable& t : tables) {
            const QString seq = QxCounterName(t.table);
            // Names come from the system tables and are plain identifiers.
            QSqlQuery q = run(db, QStringLiteral("SELECT (SELECT COALESCE(MAX(%1), 0) FROM %3), GEN_ID(%2, 0)"
                                                 " FROM RDB$DATABASE")
                                      .arg(t.key, seq, t.table));
            if (!q.next())
                continue;
            const qint64 highest = q.value(0).toLongLong();
            const qint64 current = q.value(1).toLongLong();
            if (highest > current) {
                // a select evaluates GEN_ID only when its row is fetched
                QSqlQuery raise = run(db, QStringLiteral("SELECT GEN_ID(%1, %2) FROM RDB$DATABASE").arg(seq).arg(highest - current));
                if (!raise.next())
                    fail(seq, raise.lastError());
            }
        }
    });
}

} // namespace Qx
