#include "db/QxBackup.h"

#include "db/QxMigrator.h"
#include "base/QxExceptions.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlQuery>
#include <QUuid>

#include <ibase.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <mutex>
#include <system_error>
#include <vector>

namespace Qx {

namespace {

void requireEmbedded(const QxDatabaseTarget& t)
{
    if (t.isServer())
        throw EQxError(QStringLiteral("Il backup e il ripristino da qui riguardano il database locale; "
                                      "quello sul server %1 si salva sul server stesso.")
                           .arg(t.host));
}

bool samePath(const QString& a, const QString& b)
{
    return QFileInfo(a).absoluteFilePath() == QFileInfo(b).absoluteFilePath()
        || (QFileInfo::exists(a) && QFileInfo(a).canonicalFilePath() == QFileInfo(b).canonicalFilePath());
}

// A name in the folder of `beside` that nothing holds yet.
QString freshNameBeside(const QString& beside, const QString& suffix)
{
    const QFileInfo info(beside);
    const QString uuid = QUuid::createUuid().toString(QUuid::Id128).left(12);
    return info.absoluteDir().filePath(QStringLiteral(".%1.%2.%3").arg(info.fileName(), uuid, suffix));
}

void requireFolder(const QString& file)
{
    const QFileInfo info(file);
    if (!info.absoluteDir().exists())
        throw EQxError(QStringLiteral("La cartella %1 non esiste.").arg(QDir::toNativeSeparators(info.absolutePath())));
}

// Service request and attachment blocks.
class Spb {
public:
    explicit Spb(char first) { m_bytes.append(first); }
    void add(char tag) { m_bytes.append(tag); }
    void addShortString(char tag, const QByteArray& value) // attach blocks: one length byte
    {
        m_bytes.append(tag);
        m_bytes.append(static_cast<char>(value.size()));
        m_bytes.append(value);
    }
    void addString(char tag, const QByteArray& value) // requests: two length bytes
    {
        m_bytes.append(tag);
        m_bytes.append(static_cast<char>(value.size() & 0xff));
        m_bytes.append(static_cast<char>((value.size() >> 8) & 0xff));
        m_bytes.append(value);
    }
    void addInt(char tag, quint32 value)
    {
        m_bytes.append(tag);
        for (int i = 0; i < 4; ++i)
            m_bytes.append(static_cast<char>((value >> (8 * i)) & 0xff));
    }
    const char* data() const { return m_bytes.constData(); }
    unsigned short size() const { return static_cast<unsigned short>(m_bytes.size()); }

private:
    QByteArray m_bytes;
};

// While a service runs, the engine's restore would ask on the console of
// this process for the next volume of a backup that ends early (and wait
// for an answer that never comes when the input is a pipe): it reads
// end-of-file instead, and prints nowhere.
class ConsoleAway {
public:
    ConsoleAway()
    {
        s_lock.lock();
        std::fflush(stdout);
        m_in = ::dup(STDIN_FILENO);
        m_out = ::dup(STDOUT_FILENO);
        const int null = ::open("/dev/null", O_RDWR | O_CLOEXEC);
        if (null >= 0) {
            ::dup2(null, STDIN_FILENO);
            ::dup2(null, STDOUT_FILENO);
            ::close(null);
        }
    }
    ~ConsoleAway()
    {
        std::fflush(stdout);
        for (auto [saved, fd] : {std::pair{m_in, STDIN_FILENO}, std::pair{m_out, STDOUT_FILENO}})
            if (saved >= 0) {
                ::dup2(saved, fd);
                ::close(saved);
            }
        s_lock.unlock();
    }
    ConsoleAway(const ConsoleAway&) = delete;
    ConsoleAway& operator=(const ConsoleAway&) = delete;

private:
    static inline std::mutex s_lock;
    int m_in = -1;
    int m_out = -1;
};

// Runs one backup or restore request on the embedded engine's service
// manager, passing its verbose lines on; tableWord marks the line that
// starts a table. Returns the engine's error text, empty on success.
QString runService(const Spb& request, const QString& tableWord, int tablesTotal, const QxBackupProgress& progress)
{
    const ConsoleAway away;
    ISC_STATUS_ARRAY status{};
    isc_svc_handle service = 0;
    Spb attach(isc_spb_version);
    attach.add(isc_spb_current_version);
    attach.addShortString(isc_spb_user_name, "SYSDBA");
    char serviceName[] = "service_mgr";
    if (isc_service_attach(status, 0, serviceName, &service, attach.size(), attach.data()))
        return QxEngineStatusText(status);
    QString error;
    if (isc_service_start(status, &service, nullptr, request.size(), request.data())) {
        error = QxEngineStatusText(status);
    } else {
        // The service asks for input only when a backup file ends early (it
        // wants the next volume): it gets end-of-file, and the run fails.
        const char items[] = {isc_info_svc_stdin, isc_info_svc_line};
        const char endOfInput[] = {isc_info_svc_line, 0, 0};
        bool answerEndOfInput = false;
        bool askedForInput = false;
        std::vector<char> buffer(16384);
        QxBackupStep step;
        step.tablesTotal = tablesTotal;
        for (bool running = true; running;) {
            const unsigned short sendLength = answerEndOfInput ? sizeof endOfInput : 0;
            if (isc_service_query(status, &service, nullptr, sendLength, answerEndOfInput ? endOfInput : nullptr,
                                  sizeof items, items, static_cast<unsigned short>(buffer.size()), buffer.data())) {
                error = QxEngineStatusText(status);
                break;
            }
            answerEndOfInput = false;
            bool gotLine = false;
            for (const char* p = buffer.data(); p < buffer.data() + buffer.size() && *p != isc_info_end;) {
                const char item = *p++;
                if (item == isc_info_svc_stdin) {
                    if (isc_vax_integer(p, 4) > 0) {
                        answerEndOfInput = askedForInput = true;
                        gotLine = true;
                    }
                    p += 4;
                } else if (item == isc_info_svc_line) {
                    const int length = isc_vax_integer(p, 2);
                    p += 2;
                    if (length > 0) {
                        gotLine = true;
                        step.line = QString::fromUtf8(p, length).trimmed();
                        if (step.line.contains(tableWord))
                            ++step.tablesDone;
                        if (step.line.contains(QLatin1String("ERROR:")))
                            error = step.line;
                        if (progress)
                            progress(step);
                    }
                    p += length;
                } else if (item == isc_info_truncated || item == isc_info_svc_timeout || item == isc_info_data_not_ready) {
                    gotLine = true;
                } else {
                    break;
                }
            }
            running = gotLine;
        }
        if (askedForInput && error.isEmpty())
            error = QStringLiteral("il file di backup finisce prima del previsto");
    }
    ISC_STATUS_ARRAY detach{};
    isc_service_detach(detach, &service);
    return error;
}

void removeFile(const QString& path)
{
    if (!path.isEmpty())
        QFile::remove(path);
}

bool renameOver(const QString& from, const QString& to)
{
    std::error_code ec;
    std::filesystem::rename(QFile::encodeName(from).toStdString(), QFile::encodeName(to).toStdString(), ec);
    return !ec;
}

// What a restored database holds, read through an attachment of its own.
struct Checked {
    bool opened = false;
    int schemaVersion = 0;
    int tables = 0;
    QString reason;
};

Checked checkDatabase(const QString& path)
{
    Checked result;
    const QString name = QStringLiteral("qx-backup-check-") + QUuid::createUuid().toString(QUuid::Id128);
    {
        QxDatabaseTarget t;
        t.path = path;
        try {
            QSqlDatabase db = QxOpenSqlDatabase(t, name);
            result.opened = true;
            result.schemaVersion = QxMigrator(db).currentVersion();
            QSqlQuery q(db);
            if (q.exec(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 "
                                      "AND RDB$VIEW_BLR IS NULL"))
                && q.next())
                result.tables = q.value(0).toInt();
            q = QSqlQuery();
            db.close();
        } catch (const EQxError& e) {
            result.reason = e.message();
        }
    }
    QSqlDatabase::removeDatabase(name);
    return result;
}

// True when another program holds the database file open.
bool databaseInUse(const QString& path)
{
    ISC_STATUS_ARRAY status{};
    isc_db_handle db = 0;
    Spb dpb(isc_dpb_version1);
    dpb.addShortString(isc_dpb_user_name, "SYSDBA");
    const QByteArray name = QFile::encodeName(path);
    if (!isc_attach_database(status, 0, name.constData(), &db, static_cast<short>(dpb.size()), dpb.data())) {
        isc_detach_database(status, &db);
        return false;
    }
    return QxEngineStatusCodes(status).contains(isc_already_opened);
}

void refuseTarget(const QString& targetPath, bool replace)
{
    if (!QFileInfo::exists(targetPath))
        return;
    if (!replace)
        throw EQxError(QStringLiteral("Il database %1 esiste già: per sostituirlo con il backup usare --replace.")
                           .arg(QDir::toNativeSeparators(targetPath)));
    if (databaseInUse(targetPath))
        throw EQxError(QStringLiteral("Il database %1 è in uso da un altro programma: chiudere la suite e riprovare.")
                           .arg(QDir::toNativeSeparators(targetPath)));
}

} // namespace

int QxCountSuiteTables(const QxDatabaseTarget& target)
{
    const QString name = QStringLiteral("qx-backup-count-") + QUuid::createUuid().toString(QUuid::Id128);
    int tables = 0;
    {
        QSqlDatabase db = QxOpenSqlDatabase(target, name);
        QSqlQuery q(db);
        if (q.exec(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 "
                                  "AND RDB$VIEW_BLR IS NULL"))
            && q.next())
            tables = q.value(0).toInt();
    }
    QSqlDatabase::removeDatabase(name);
    return tables;
}

void QxBackupDatabase(const QxDatabaseTarget& source, const QString& file, const QxBackupProgress& progress)
{
    requireEmbedded(source);
    if (!QFileInfo::exists(source.path))
        throw EQxError(QStringLiteral("Il database %1 non esiste.").arg(QDir::toNativeSeparators(source.path)));
    if (samePath(source.path, file))
        throw EQxError(QStringLiteral("Il backup non può sovrascrivere il database stesso: scegliere un altro file."));
    requireFolder(file);
    const int tables = QxCountSuiteTables(source);
    const QString partial = freshNameBeside(file, QStringLiteral("parziale"));
    Spb request(isc_action_svc_backup);
    request.addString(isc_spb_dbname, QFile::encodeName(QFileInfo(source.path).absoluteFilePath()));
    request.addString(isc_spb_bkp_file, QFile::encodeName(partial));
    request.add(isc_spb_verbose);
    const QString error = runService(request, QStringLiteral("writing data for table"), tables, progress);
    if (!error.isEmpty() || QFileInfo(partial).size() <= 0) {
        removeFile(partial);
        throw EQxError(QStringLiteral("Backup del database non riuscito: il file %1 non è stato scritto.\nDettaglio: %2")
                           .arg(QDir::toNativeSeparators(file), error));
    }
    if (!renameOver(partial, file)) {
        removeFile(partial);
        throw EQxError(QStringLiteral("Backup del database non riuscito: impossibile scrivere il file %1.")
                           .arg(QDir::toNativeSeparators(file)));
    }
}

QxRestoredDatabase QxRestoreToTemporary(const QString& backupFile, const QString& targetPath, bool replace,
                                        int expectedTables, const QxBackupProgress& progress)
{
    if (!QFileInfo(backupFile).isFile())
        throw EQxError(QStringLiteral("Il file di backup %1 non esiste.").arg(QDir::toNativeSeparators(backupFile)));
    if (samePath(backupFile, targetPath))
        throw EQxError(QStringLiteral("Il database da ripristinare non può essere il file di backup stesso."));
    requireFolder(targetPath);
    refuseTarget(targetPath, replace);

    QxRestoredDatabase restored;
    restored.path = freshNameBeside(targetPath, QStringLiteral("ripristino"));
    Spb request(isc_action_svc_restore);
    request.addString(isc_spb_bkp_file, QFile::encodeName(QFileInfo(backupFile).absoluteFilePath()));
    request.addString(isc_spb_dbname, QFile::encodeName(restored.path));
    request.addInt(isc_spb_options, isc_spb_res_create);
    request.add(isc_spb_verbose);
    const QString error = runService(request, QStringLiteral("restoring data for table"), expectedTables, progress);
    const QString refused = QStringLiteral("Il file %1 non è un backup valido della suite o è danneggiato: "
                                           "nessun database è stato creato.")
                                .arg(QDir::toNativeSeparators(backupFile));
    if (!error.isEmpty()) {
        removeFile(restored.path);
        throw EQxError(refused + QStringLiteral("\nDettaglio: ") + error);
    }
    const Checked check = checkDatabase(restored.path);
    if (!check.opened || check.schemaVersion <= 0 || check.tables <= 0) {
        removeFile(restored.path);
        throw EQxError(check.reason.isEmpty() ? refused : refused + QStringLiteral("\nDettaglio: ") + check.reason);
    }
    if (check.schemaVersion > QxMigrator::latestVersion()) {
        removeFile(restored.path);
        throw EQxError(QStringLiteral("Il backup %1 viene da una versione più recente della suite (schema %2, questa "
                                      "versione arriva a %3): aggiornare la suite prima di ripristinarlo.")
                           .arg(QDir::toNativeSeparators(backupFile))
                           .arg(check.schemaVersion)
                           .arg(QxMigrator::latestVersion()));
    }
    restored.schemaVersion = check.schemaVersion;
    restored.tables = check.tables;
    return restored;
}

void QxPutRestoredInPlace(const QxRestoredDatabase& restored, const QString& targetPath, bool replace)
{
    refuseTarget(targetPath, replace);
    if (!renameOver(restored.path, targetPath))
        throw EQxError(QStringLiteral("Impossibile mettere il database ripristinato al posto di %1.")
                           .arg(QDir::toNativeSeparators(targetPath)));
}

void QxDiscardRestored(const QxRestoredDatabase& restored)
{
    removeFile(restored.path);
}

QxRestoredDatabase QxRestoreDatabase(const QString& backupFile, const QString& targetPath, bool replace,
                                     const QxBackupProgress& progress)
{
    const QxRestoredDatabase restored = QxRestoreToTemporary(backupFile, targetPath, replace, 0, progress);
    try {
        QxPutRestoredInPlace(restored, targetPath, replace);
    } catch (...) {
        QxDiscardRestored(restored);
        throw;
    }
    return restored;
}

} // namespace Qx
