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
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <ibase.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <vector>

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

using StepRun = std::function<void(QSqlDatabase&)>;
struct Step {
    QString text; // shown while it runs
    StepRun run;
};

const QHash<QString, Step>& steps()
{
    static const QHash<QString, Step> table{
        {QStringLiteral("load_geography"),
         {QStringLiteral("Caricamento di stati, regioni, province, comuni e CAP"),
          [](QSqlDatabase& db) { Internal::QxLoadGeography(db); }}},
        {QStringLiteral("sync_counters"),
         {QStringLiteral("Allineamento dei contatori delle chiavi"), [](QSqlDatabase& db) { QxSyncCounters(db); }}},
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
void apply(QSqlDatabase& db, const Migration& m, const QString& script, const QString& description,
           const std::function<void(const QString&)>& stepStarted)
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
            if (stepStarted)
                stepStarted(step.value().text);
            step.value().run(db);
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


// Only one run of the migrations at a time on a database: the first takes
// the one row of TQXMIG_BLOCCO in a transaction of its own attachment and
// holds it until it has finished (the transaction is rolled back, so the
// row never stays); a second run waits for that row, then finds the
// database up to date. Without it two runs on a server apply the same
// script twice and the second fails on a duplicate key.
class MigrationLock {
public:
    MigrationLock(QSqlDatabase& db, const QxMigrationProgress& progress) : m_attachment(targetOf(db))
    {
        if (take(false))
            return;
        if (progress)
            progress(QStringLiteral("In attesa che finisca un altro aggiornamento del database"), 0, 0);
        if (!take(true))
            throw EQxError(QStringLiteral("È in corso un altro aggiornamento di questo database (da un'altra copia "
                                          "della suite o da qx-cli): riprovare quando sarà terminato."));
    }
    ~MigrationLock()
    {
        ISC_STATUS_ARRAY status{};
        if (m_tr)
            isc_rollback_transaction(status, &m_tr);
    }
    MigrationLock(const MigrationLock&) = delete;
    MigrationLock& operator=(const MigrationLock&) = delete;

private:
    static constexpr int kWaitSeconds = 300;

    static bool tableExists(QSqlDatabase& db)
    {
        QSqlQuery q(db);
        return q.exec(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'TQXMIG_BLOCCO'"))
            && q.next() && q.value(0).toInt() > 0;
    }

    // The lock's table is made first; two runs may create it at once, and
    // the loser's failure is harmless.
    static QxDatabaseTarget targetOf(QSqlDatabase& db)
    {
        if (!tableExists(db)) {
            QSqlQuery q(db);
            if (!q.exec(QStringLiteral("CREATE TABLE TQXMIG_BLOCCO (IQXMIGBLOCCO SMALLINT NOT NULL PRIMARY KEY)"))
                && !tableExists(db))
                failMigration(0, 0, q.lastError().text());
        }
        QxDatabaseTarget target = QxDatabaseTarget::parse(db.databaseName());
        target.user = db.userName();
        target.password = db.password();
        return target;
    }

    // The row is taken at once, or after waiting (at most kWaitSeconds) for
    // the run that holds it.
    bool take(bool wait)
    {
        ISC_STATUS_ARRAY status{};
        std::vector<char> tpb{isc_tpb_version3, isc_tpb_write, isc_tpb_read_committed, isc_tpb_rec_version};
        if (wait) {
            tpb.push_back(isc_tpb_wait);
            tpb.push_back(isc_tpb_lock_timeout);
            tpb.push_back(4);
            for (int i = 0; i < 4; ++i)
                tpb.push_back(static_cast<char>((kWaitSeconds >> (8 * i)) & 0xFF));
        } else {
            tpb.push_back(isc_tpb_nowait);
        }
        if (isc_start_transaction(status, &m_tr, 1, m_attachment.Handle(), static_cast<unsigned short>(tpb.size()), tpb.data()))
            failMigration(0, 0, QxEngineStatusText(status));
        static const char sql[] =
            "UPDATE OR INSERT INTO TQXMIG_BLOCCO (IQXMIGBLOCCO) VALUES (1) MATCHING (IQXMIGBLOCCO)";
        if (!isc_dsql_execute_immediate(status, m_attachment.Handle(), &m_tr, 0, sql, 3, nullptr))
            return true;
        const bool busy = isLockConflict(status);
        const QString reason = QxEngineStatusText(status);
        ISC_STATUS_ARRAY ignored{};
        isc_rollback_transaction(ignored, &m_tr);
        if (!busy)
            failMigration(0, 0, reason);
        return false;
    }

    static bool isLockConflict(const ISC_STATUS* status)
    {
        // Without waiting, the row that another run inserted and holds shows
        // as a duplicate key.
        for (const intptr_t code : QxEngineStatusCodes(status))
            if (code == isc_lock_conflict || code == isc_lock_timeout || code == isc_deadlock
                || code == isc_update_conflict || code == isc_unique_key_violation || code == isc_no_dup)
                return true;
        return false;
    }

    QxEngineAttachment m_attachment;
    isc_tr_handle m_tr = 0;
};

bool hasVersionTable(QSqlDatabase db)
{
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'TQXMIG_VERSIONI'"))
        || !q.next())
        throw EQxError(QStringLiteral("Database non leggibile:\n%1").arg(q.lastError().text()));
    return q.value(0).toInt() > 0;
}

} // namespace

QxMigrator::QxMigrator(QSqlDatabase db) : m_db(std::move(db)) {}

int QxMigrator::currentVersion() const
{
    const QSet<int> applied = appliedVersions();
    return applied.isEmpty() ? 0 : *std::max_element(applied.begin(), applied.end());
}

QSet<int> QxMigrator::appliedVersions() const
{
    QSet<int> applied;
    if (!hasVersionTable(m_db))
        return applied;
    QSqlQuery q(m_db);
    if (!q.exec(QStringLiteral("SELECT IQXMIGVERSIONE FROM TQXMIG_VERSIONI")))
        throw EQxError(QStringLiteral("Versione del database non leggibile:\n%1").arg(q.lastError().text()));
    while (q.next())
        applied.insert(q.value(0).toInt());
    return applied;
}

// Every script the program carries has been applied: a script numbered
// below the highest one applied (each module keeps a range of numbers)
// still counts.
bool QxMigrator::upToDate() const
{
    const QSet<int> applied = appliedVersions();
    for (const Migration& m : builtInMigrations())
        if (!applied.contains(m.version))
            return false;
    return true;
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
    if (hasVersionTable(m_db))
        return;
    QSqlQuery q(m_db);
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
    // An up-to-date database takes no lock: a user without the right to
    // change the schema still opens it.
    if (upToDate()) {
        if (progress)
            progress(QStringLiteral("Database aggiornato"), 0, 0);
        return;
    }
    const MigrationLock lock(m_db, progress);
    ensureVersionTable();
    const QSet<int> applied = appliedVersions();
    QList<Migration> pending;
    for (const Migration& m : builtInMigrations()) {
        if (!applied.contains(m.version))
            pending.append(m);
    }
    int done = 0;
    for (const Migration& m : pending) {
        const QString script = readResource(m.file);
        const QString description = describe(script, m.file);
        const int total = static_cast<int>(pending.size());
        if (progress)
            progress(QStringLiteral("Aggiornamento dello schema alla versione %1").arg(m.version), done, total);
        apply(m_db, m, script, description, [&](const QString& text) {
            if (progress)
                progress(text, done, total);
        });
        ++done;
    }
    if (progress)
        progress(QStringLiteral("Database aggiornato"), done, static_cast<int>(pending.size()));
}

namespace {

void migrateTarget(const QxDatabaseTarget& target, const QxMigrationProgress& progress)
{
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

// Held while an embedded database is being created: a lock on its folder,
// so that two programs starting together do not both create it.
class FolderLock {
public:
    explicit FolderLock(const QString& folder)
    {
        m_fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (m_fd < 0)
            throw EQxError(QStringLiteral("Impossibile aprire la cartella %1 del database").arg(folder));
        while (::flock(m_fd, LOCK_EX) != 0) {
            if (errno != EINTR) {
                ::close(m_fd);
                throw EQxError(QStringLiteral("Impossibile bloccare la cartella %1 del database").arg(folder));
            }
        }
    }
    ~FolderLock() { ::close(m_fd); }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

private:
    int m_fd = -1;
};

// A new embedded database is built under a temporary name and put in its
// place only once migrated: a start cut short (a crash, a kill, a full
// disk) leaves no file that later starts would refuse, and the leftover is
// removed by the next start. An empty file in place (left so by earlier
// versions) holds nothing and is built anew.
bool createEmbedded(const QxDatabaseTarget& target, const QxMigrationProgress& progress)
{
    const QFileInfo info(target.path);
    if (!QDir().mkpath(info.absolutePath()))
        throw EQxError(QStringLiteral("Impossibile creare la cartella %1 per il database").arg(info.absolutePath()));
    const FolderLock lock(info.absolutePath());
    const QString partial = QxPartialDatabasePath(target.path);
    QFile::remove(partial);
    const QFileInfo now(target.path);
    if (now.exists() && now.size() > 0)
        return false; // created by another program meanwhile
    if (now.exists() && !QFile::remove(target.path))
        throw EQxError(QStringLiteral("Il file %1 è vuoto e non può essere sostituito").arg(target.path));
    QxDatabaseTarget building = target;
    building.path = partial;
    try {
        QxCreateDatabase(building);
        migrateTarget(building, progress);
    } catch (...) {
        QFile::remove(partial);
        throw;
    }
    if (::rename(QFile::encodeName(partial).constData(), QFile::encodeName(target.path).constData()) != 0) {
        QFile::remove(partial);
        throw EQxError(QStringLiteral("Impossibile salvare il nuovo database in %1").arg(target.path));
    }
    return true;
}

// A server database that is not there yet is created; when two programs
// create it at once, the one that loses finds it there.
void createOnServer(const QxDatabaseTarget& target)
{
    if (QxProbeDatabase(target) != QxEngineFailure::Missing)
        return;
    try {
        QxCreateDatabase(target);
    } catch (const EQxError&) {
        if (QxProbeDatabase(target) != QxEngineFailure::None)
            throw;
    }
}

} // namespace

QString QxPartialDatabasePath(const QString& path)
{
    return path + QStringLiteral(".partial");
}

bool QxNeedsCreation(const QxDatabaseTarget& target)
{
    if (target.isServer())
        return false;
    const QFileInfo info(target.path);
    return !info.exists() || info.size() == 0 || QFileInfo::exists(QxPartialDatabasePath(target.path));
}

void QxEnsureDatabase(const QxDatabaseTarget& target, const QxMigrationProgress& progress, QxServerCreation server)
{
    if (!target.isServer()) {
        if (QxNeedsCreation(target) && createEmbedded(target, progress))
            return;
    } else if (server == QxServerCreation::CreateMissing) {
        createOnServer(target);
    }
    migrateTarget(target, progress);
}

} // namespace Qx
