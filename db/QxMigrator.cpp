#include "db/QxMigrator.h"

#include "db/QxCounters.h"
#include "db/QxGeographyLoader.h"
#include "db/QxSqlScript.h"
#include "base/QxExceptions.h"

#include <QAtomicInt>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace Qx {

namespace {

// Raise when a program step changes what it writes: the fingerprint (and
// so every cached test database) follows it.
constexpr int kStepsRevision = 1;

const QString kMigrationsDir = QStringLiteral(":/qx/db/migrations");
const QString kGeographyDir = QStringLiteral(":/qx/db/geography");

struct Migration {
    int version = 0;
    QString file;
};

QList<Migration> builtInMigrations()
{
    static const QRegularExpression name(QStringLiteral("^(\\d{4})_[A-Za-z0-9_]+\\.sql$"));
    QList<Migration> list;
    const QStringList files = QDir(kMigrationsDir).entryList(QDir::Files, QDir::Name);
    for (const QString& f : files) {
        const QRegularExpressionMatch m = name.match(f);
        if (m.hasMatch())
            list.append({m.captured(1).toInt(), kMigrationsDir + QLatin1Char('/') + f});
    }
    return list;
}

QString readResource(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw EQxInternalError(QStringLiteral("Risorsa mancante: %1").arg(path));
    return QString::fromUtf8(file.readAll());
}

// The first comment line of a script says what it does.
QString describe(const QString& script, const QString& file)
{
    for (const QString& line : script.split(QLatin1Char('\n'))) {
        const QString t = line.trimmed();
        if (t.startsWith(QLatin1String("--")) && !t.startsWith(QLatin1String("--@")))
            return t.mid(2).trimmed().left(200);
        if (!t.isEmpty())
            break;
    }
    return QFileInfo(file).completeBaseName();
}

using Step = std::function<void(QSqlDatabase&)>;

const QHash<QString, Step>& steps()
{
    static const QHash<QString, Step> table{
        {QStringLiteral("load_geography"), [](QSqlDatabase& db) { Internal::QxLoadGeography(db); }},
        {QStringLiteral("sync_counters"), [](QSqlDatabase& db) { QxSyncCounters(db); }},
    };
    return table;
}

[[noreturn]] void failMigration(int version, int line, const QString& reason)
{
    throw EQxError(QStringLiteral("Aggiornamento del database non riuscito (versione %1, riga %2):\n%3")
                       .arg(version)
                       .arg(line)
                       .arg(reason));
}

void begin(QSqlDatabase& db, int version)
{
    if (!db.transaction())
        failMigration(version, 0, db.lastError().text());
}

void commit(QSqlDatabase& db, int version)
{
    if (!db.commit()) {
        const QString reason = db.lastError().text();
        db.rollback();
        failMigration(version, 0, reason);
    }
}

// Statements run in one transaction; a program step first commits what
// came before it and runs its own transactions (steps are written so that
// running them again is harmless). The version is recorded with the last
// statements of the script.
void apply(QSqlDatabase& db, const Migration& m, const QString& script, const QString& description)
{
    const QList<Internal::QxSqlScriptItem> items = Internal::QxSplitSqlScript(script);
    begin(db, m.version);
    int line = 0;
    try {
        for (const Internal::QxSqlScriptItem& item : items) {
            line = item.line;
            if (item.kind == Internal::QxSqlScriptItem::Kind::Statement) {
                QSqlQuery q(db);
                if (!q.exec(item.text))
                    failMigration(m.version, item.line, q.lastError().text());
                continue;
            }
            const auto step = steps().constFind(item.text);
            if (step == steps().constEnd())
                failMigration(m.version, item.line, QStringLiteral("passo sconosciuto \"%1\"").arg(item.text));
            commit(db, m.version);
            step.value()(db);
            begin(db, m.version);
        }
        QSqlQuery q(db);
        q.prepare(QStringLiteral("INSERT INTO TQXMIG_VERSIONI (IQXMIGVERSIONE, SQXMIGDESCR, DQXMIGAPPLIED)"
                                 " VALUES (?, ?, CURRENT_TIMESTAMP)"));
        q.addBindValue(m.version);
        q.addBindValue(description);
        if (!q.exec())
            failMigration(m.version, 0, q.lastError().text());
    } catch (const EQxError&) {
        db.rollback();
        throw;
    } catch (const EQxInternalError& e) {
        db.rollback();
        failMigration(m.version, line, e.message());
    }
    commit(db, m.version);
}

} // namespace

QxMigrator::QxMigrator(QSqlDatabase db) : m_db(std::move(db)) {}

int QxMigrator::currentVersion() const
{
    QSqlQuery q(m_db);
    if (!q.exec(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'TQXMIG_VERSIONI'"))
        || !q.next())
        throw EQxError(QStringLiteral("Database non leggibile:\n%1").arg(q.lastError().text()));
    if (q.value(0).toInt() == 0)
        return 0;
    if (!q.exec(QStringLiteral("SELECT COALESCE(MAX(IQXMIGVERSIONE), 0) FROM TQXMIG_VERSIONI")) || !q.next())
        throw EQxError(QStringLiteral("Versione del database non leggibile:\n%1").arg(q.lastError().text()));
    return q.value(0).toInt();
}

int QxMigrator::latestVersion()
{
    const QList<Migration> list = builtInMigrations();
    return list.isEmpty() ? 0 : list.last().version;
}

QByteArray QxMigrator::fingerprint()
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(QByteArray::number(kStepsRevision));
    for (const QString& dir : {kMigrationsDir, kGeographyDir}) {
        for (const QString& f : QDir(dir).entryList(QDir::Files, QDir::Name)) {
            QFile file(dir + QLatin1Char('/') + f);
            if (file.open(QIODevice::ReadOnly)) {
                hash.addData(f.toUtf8());
                hash.addData(file.readAll());
            }
        }
    }
    return hash.result().toHex();
}

void QxMigrator::ensureVersionTable()
{
    QSqlQuery q(m_db);
    if (!q.exec(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'TQXMIG_VERSIONI'"))
        || !q.next())
        throw EQxError(QStringLiteral("Database non leggibile:\n%1").arg(q.lastError().text()));
    if (q.value(0).toInt() > 0)
        return;
    begin(m_db, 0);
    if (!q.exec(QStringLiteral("CREATE TABLE TQXMIG_VERSIONI (IQXMIGVERSIONE INTEGER NOT NULL PRIMARY KEY,"
                               " SQXMIGDESCR VARCHAR(200), DQXMIGAPPLIED TIMESTAMP NOT NULL)"))) {
        const QString reason = q.lastError().text();
        m_db.rollback();
        failMigration(0, 0, reason);
    }
    commit(m_db, 0);
}

void QxMigrator::migrate(const QxMigrationProgress& progress)
{
    ensureVersionTable();
    const int current = currentVersion();
    QList<Migration> pending;
    for (const Migration& m : builtInMigrations()) {
        if (m.version > current)
            pending.append(m);
    }
    int done = 0;
    for (const Migration& m : pending) {
        const QString script = readResource(m.file);
        const QString description = describe(script, m.file);
        if (progress)
            progress(description, done, static_cast<int>(pending.size()));
        apply(m_db, m, script, description);
        ++done;
    }
    if (progress)
        progress(QStringLiteral("Database aggiornato"), done, static_cast<int>(pending.size()));
}

void QxEnsureDatabase(const QxDatabaseTarget& target, const QxMigrationProgress& progress)
{
    if (!target.isServer() && !QxDatabaseExists(target))
        QxCreateDatabase(target);
    static QAtomicInt counter;
    const QString name = QStringLiteral("qx-migrate-%1").arg(counter.fetchAndAddRelaxed(1));
    {
        QSqlDatabase db = QxOpenSqlDatabase(target, name);
        try {
            QxMigrator(db).migrate(progress);
        } catch (...) {
            db.close();
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(name);
            throw;
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

} // namespace Qx
