#include "db/QxBackup.h"

#include "db/QxMigrator.h"
#include "base/QxExceptions.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QUuid>

#include <ibase.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <system_error>
#include <vector>

namespace Qx {

namespace {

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
    void addRaw(quint32 value)
    {
        for (int i = 0; i < 4; ++i)
            m_bytes.append(static_cast<char>((value >> (8 * i)) & 0xff));
    }
    const QByteArray& bytes() const { return m_bytes; }
    const char* data() const { return m_bytes.constData(); }
    unsigned short size() const { return static_cast<unsigned short>(m_bytes.size()); }

private:
    QByteArray m_bytes;
};

// While a service runs, the engine could ask on the console of this
// process (for the next volume of a backup that ends early) and wait for an
// answer that never comes when the input is a pipe: it reads end-of-file
// instead, and prints nowhere.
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

// One backup or restore request for the embedded engine's service manager.
struct ServiceJob {
    QxDatabaseTarget manager;   // a server's service manager; no host: the embedded engine's
    QString tableWord;          // marks the verbose line that starts a table
    int tablesTotal = 0;
    QxBackupProgress progress;
    QFile* input = nullptr;     // fed to the service as its input (restore from "stdin")
    QFile* output = nullptr;    // takes the service's output (backup to "stdout"), which then has no lines
    const QxBackupCancel* cancel = nullptr;
    std::function<void()> stop; // ends the job on the engine once cancelled
};

bool cancelled(const QxBackupCancel* cancel)
{
    return cancel && cancel->load();
}

// The answer to the service's request for count bytes of input: the next
// part of the input, or end-of-input when there is none left (or the job
// was cancelled, which makes the restore fail at once).
QByteArray inputAnswer(const ServiceJob& job, long count)
{
    constexpr long kMaxPart = 32000; // the request block's length is 16 bits
    QByteArray data;
    if (job.input && !cancelled(job.cancel))
        data = job.input->read(std::min(count, kMaxPart));
    QByteArray answer;
    answer.append(char(isc_info_svc_line));
    answer.append(char(data.size() & 0xff));
    answer.append(char((data.size() >> 8) & 0xff));
    return answer + data;
}

// Whether the service started on the handle is still at work.
bool stillRunning(isc_svc_handle& service)
{
    ISC_STATUS_ARRAY status{};
    const char items[] = {isc_info_svc_running};
    char answer[16] = {};
    if (isc_service_query(status, &service, nullptr, 0, nullptr, sizeof items, items, sizeof answer, answer))
        return false;
    return answer[0] == isc_info_svc_running && isc_vax_integer(answer + 1, 4) != 0;
}

// Runs the request, passing its verbose lines on. Returns the engine's
// error text, empty on success; cancelled tells whether the job was
// cancelled on the way.
QString runService(const Spb& request, const ServiceJob& job, bool* wasCancelled)
{
    const ConsoleAway away;
    ISC_STATUS_ARRAY status{};
    isc_svc_handle service = 0;
    Spb attach(isc_spb_version);
    attach.add(isc_spb_current_version);
    if (job.manager.isServer()) {
        attach.addShortString(isc_spb_user_name, job.manager.user.toUtf8().left(255));
        attach.addShortString(isc_spb_password, job.manager.password.toUtf8().left(255));
    } else {
        attach.addShortString(isc_spb_user_name, "SYSDBA");
    }
    QxDatabaseTarget managerName = job.manager;
    managerName.path = QStringLiteral("service_mgr");
    QByteArray serviceName = (job.manager.isServer() ? managerName.connectString() : managerName.path).toUtf8();
    if (isc_service_attach(status, 0, serviceName.data(), &service, attach.size(), attach.data())) {
        *wasCancelled = cancelled(job.cancel);
        return QxEngineStatusText(status);
    }
    QString error;
    bool stopped = false;
    if (isc_service_start(status, &service, nullptr, request.size(), request.data())) {
        error = QxEngineStatusText(status);
    } else {
        const char lineItems[] = {isc_info_svc_stdin, isc_info_svc_line};
        const char outputItems[] = {isc_info_svc_to_eof};
        const char* items = job.output ? outputItems : lineItems;
        const unsigned short itemCount = job.output ? sizeof outputItems : sizeof lineItems;
        QByteArray answer;
        std::vector<char> buffer(16384);
        QxBackupStep step;
        step.tablesTotal = job.tablesTotal;
        for (bool running = true; running;) {
            if (cancelled(job.cancel) && !stopped) {
                stopped = true;
                if (job.stop)
                    job.stop();
            }
            // Without input to pass, the service answers at least every
            // second, so that a cancel is seen while a long table is copied
            // (the engine takes no time-out together with input).
            Spb timeout(isc_info_svc_timeout);
            timeout.addRaw(quint32(1));
            const QByteArray toSend = answer.isEmpty() ? timeout.bytes() : answer;
            if (isc_service_query(status, &service, nullptr, static_cast<unsigned short>(toSend.size()), toSend.constData(),
                                  itemCount, items, static_cast<unsigned short>(buffer.size()), buffer.data())) {
                error = QxEngineStatusText(status);
                break;
            }
            answer.clear();
            bool gotLine = false;
            for (const char* p = buffer.data(); p < buffer.data() + buffer.size() && *p != isc_info_end;) {
                const char item = *p++;
                if (item == isc_info_svc_stdin) {
                    const long wanted = isc_vax_integer(p, 4);
                    p += 4;
                    if (wanted > 0) {
                        answer = inputAnswer(job, wanted);
                        gotLine = true;
                    }
                } else if (item == isc_info_svc_to_eof) {
                    const int length = isc_vax_integer(p, 2);
                    p += 2;
                    if (length > 0) {
                        gotLine = true;
                        if (job.output->write(p, length) != length)
                            error = QStringLiteral("impossibile scrivere il file di backup");
                        step.line.clear();
                        if (job.progress)
                            job.progress(step);
                    }
                    p += length;
                } else if (item == isc_info_svc_line) {
                    const int length = isc_vax_integer(p, 2);
                    p += 2;
                    if (length > 0) {
                        gotLine = true;
                        step.line = QString::fromUtf8(p, length).trimmed();
                        if (step.line.contains(job.tableWord))
                            ++step.tablesDone;
                        if (step.line.contains(QLatin1String("ERROR:")))
                            error = step.line;
                        if (job.progress)
                            job.progress(step);
                    }
                    p += length;
                } else if (item == isc_info_truncated || item == isc_info_svc_timeout || item == isc_info_data_not_ready) {
                    gotLine = true;
                } else {
                    break;
                }
            }
            // An answer without output does not by itself mean the end: a
            // backup cut short here would look complete.
            running = gotLine || stillRunning(service);
        }
    }
    ISC_STATUS_ARRAY detach{};
    isc_service_detach(detach, &service);
    *wasCancelled = stopped || cancelled(job.cancel);
    return error;
}

// The attachments a job of the engine's backup service makes to a database
// are the only ones of this user that appear after the job was started
// and come from inside the engine (no network protocol); ending them ends
// the job.
class ServiceAttachmentStopper {
public:
    explicit ServiceAttachmentStopper(const QxDatabaseTarget& database)
        : m_name(QStringLiteral("qx-backup-stop-") + QUuid::createUuid().toString(QUuid::Id128))
    {
        QSqlDatabase db = QxOpenSqlDatabase(database, m_name);
        QSqlQuery q(db);
        if (q.exec(QStringLiteral("SELECT MAX(MON$ATTACHMENT_ID) FROM MON$ATTACHMENTS")) && q.next())
            m_lastBefore = q.value(0).toLongLong();
    }
    ~ServiceAttachmentStopper()
    {
        QSqlDatabase::database(m_name, false).close();
        QSqlDatabase::removeDatabase(m_name);
    }
    ServiceAttachmentStopper(const ServiceAttachmentStopper&) = delete;
    ServiceAttachmentStopper& operator=(const ServiceAttachmentStopper&) = delete;

    void Stop()
    {
        // Once the engine has shut its attachments down itself (Ctrl+C),
        // there is nothing left to end.
        QSqlQuery q(QSqlDatabase::database(m_name, false));
        if (!q.prepare(QStringLiteral("DELETE FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID > :LAST "
                                      "AND MON$ATTACHMENT_ID <> CURRENT_CONNECTION AND MON$SYSTEM_FLAG = 0 "
                                      "AND MON$USER = CURRENT_USER AND MON$REMOTE_PROTOCOL IS NULL")))
            return;
        q.bindValue(QStringLiteral(":LAST"), m_lastBefore);
        q.exec();
    }

private:
    QString m_name;
    qint64 m_lastBefore = 0;
};

bool isOurTemporaryName(const QString& path)
{
    const QString name = QFileInfo(path).fileName();
    return name.startsWith(QLatin1Char('.'))
        && (name.endsWith(QLatin1String(".parziale")) || name.endsWith(QLatin1String(".ripristino")));
}

} // namespace

// A claim file naming one temporary file, held with an exclusive flock for
// as long as the job (or the restore waiting to be applied) lives. A claim
// nobody holds belongs to a process that has ended.
class QxTemporaryFileClaim {
public:
    explicit QxTemporaryFileClaim(const QString& temporaryFile)
    {
        const QString folder = QxBackupClaimFolder();
        if (!QDir().mkpath(folder))
            return;
        const QString base = QDir(folder).filePath(QUuid::createUuid().toString(QUuid::Id128));
        const QByteArray fresh = QFile::encodeName(base + QStringLiteral(".nuovo"));
        m_fd = ::open(fresh.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (m_fd < 0)
            return;
        const QByteArray path = QFile::encodeName(QFileInfo(temporaryFile).absoluteFilePath());
        // Claimed before it can be seen under its final name.
        if (::flock(m_fd, LOCK_EX) != 0 || ::write(m_fd, path.constData(), size_t(path.size())) != path.size()) {
            ::unlink(fresh.constData());
            ::close(m_fd);
            m_fd = -1;
            return;
        }
        m_claim = QFile::encodeName(base + QStringLiteral(".lavoro"));
        ::rename(fresh.constData(), m_claim.constData());
    }
    ~QxTemporaryFileClaim()
    {
        if (m_fd < 0)
            return;
        ::unlink(m_claim.constData());
        ::close(m_fd);
    }
    QxTemporaryFileClaim(const QxTemporaryFileClaim&) = delete;
    QxTemporaryFileClaim& operator=(const QxTemporaryFileClaim&) = delete;

private:
    int m_fd = -1;
    QByteArray m_claim;
};

namespace {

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

Checked checkDatabase(const QxDatabaseTarget& t)
{
    Checked result;
    const QString name = QStringLiteral("qx-backup-check-") + QUuid::createUuid().toString(QUuid::Id128);
    {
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

// A server's database is backed up by the server, which sends the backup
// to this program as it writes it: the file is made here, under a
// temporary name until it is whole.
void backupServerDatabase(const QxDatabaseTarget& source, const QString& file, const QxBackupProgress& progress,
                          const QxBackupCancel* cancel)
{
    requireFolder(file);
    const QString partial = freshNameBeside(file, QStringLiteral("parziale"));
    const QxTemporaryFileClaim claim(partial);
    QFile output(partial);
    if (!output.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw EQxError(QStringLiteral("Backup del database non riuscito: impossibile scrivere il file %1.")
                           .arg(QDir::toNativeSeparators(file)));
    ServiceAttachmentStopper stopper(source);
    Spb request(isc_action_svc_backup);
    request.addString(isc_spb_dbname, source.path.toUtf8());
    request.addString(isc_spb_bkp_file, "stdout");
    ServiceJob job;
    job.manager = source;
    job.progress = progress;
    job.output = &output;
    job.cancel = cancel;
    job.stop = [&stopper] { stopper.Stop(); };
    bool wasCancelled = false;
    const QString error = runService(request, job, &wasCancelled);
    const bool written = output.flush() && output.size() > 0;
    output.close();
    if (wasCancelled) {
        removeFile(partial);
        throw EQxBackupCancelled(QStringLiteral("Backup annullato: il file %1 non è stato scritto.")
                                     .arg(QDir::toNativeSeparators(file)));
    }
    if (!error.isEmpty() || !written) {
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

// Removes a database on the server (the remains of a refused restore).
void dropServerDatabase(const QxDatabaseTarget& target)
{
    ISC_STATUS_ARRAY status{};
    isc_db_handle db = 0;
    Spb dpb(isc_dpb_version1);
    dpb.addShortString(isc_dpb_user_name, target.user.toUtf8().left(255));
    dpb.addShortString(isc_dpb_password, target.password.toUtf8().left(255));
    const QByteArray name = target.connectString().toUtf8();
    if (!isc_attach_database(status, 0, name.constData(), &db, static_cast<short>(dpb.size()), dpb.data()))
        isc_drop_database(status, &db);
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

void QxBackupDatabase(const QxDatabaseTarget& source, const QString& file, const QxBackupProgress& progress,
                      const QxBackupCancel* cancel)
{
    if (source.isServer()) {
        backupServerDatabase(source, file, progress, cancel);
        return;
    }
    if (!QFileInfo::exists(source.path))
        throw EQxError(QStringLiteral("Il database %1 non esiste.").arg(QDir::toNativeSeparators(source.path)));
    if (samePath(source.path, file))
        throw EQxError(QStringLiteral("Il backup non può sovrascrivere il database stesso: scegliere un altro file."));
    requireFolder(file);
    const int tables = QxCountSuiteTables(source);
    const QString partial = freshNameBeside(file, QStringLiteral("parziale"));
    const QxTemporaryFileClaim claim(partial);
    ServiceAttachmentStopper stopper(source);
    Spb request(isc_action_svc_backup);
    request.addString(isc_spb_dbname, QFile::encodeName(QFileInfo(source.path).absoluteFilePath()));
    request.addString(isc_spb_bkp_file, QFile::encodeName(partial));
    request.add(isc_spb_verbose);
    ServiceJob job;
    job.tableWord = QStringLiteral("writing data for table");
    job.tablesTotal = tables;
    job.progress = progress;
    job.cancel = cancel;
    job.stop = [&stopper] { stopper.Stop(); };
    bool wasCancelled = false;
    const QString error = runService(request, job, &wasCancelled);
    if (wasCancelled) {
        removeFile(partial);
        throw EQxBackupCancelled(QStringLiteral("Backup annullato: il file %1 non è stato scritto.")
                                     .arg(QDir::toNativeSeparators(file)));
    }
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
                                        int expectedTables, const QxBackupProgress& progress, const QxBackupCancel* cancel)
{
    if (!QFileInfo(backupFile).isFile())
        throw EQxError(QStringLiteral("Il file di backup %1 non esiste.").arg(QDir::toNativeSeparators(backupFile)));
    if (samePath(backupFile, targetPath))
        throw EQxError(QStringLiteral("Il database da ripristinare non può essere il file di backup stesso."));
    requireFolder(targetPath);
    refuseTarget(targetPath, replace);
    QFile input(backupFile);
    if (!input.open(QIODevice::ReadOnly))
        throw EQxError(QStringLiteral("Il file di backup %1 non si può leggere.").arg(QDir::toNativeSeparators(backupFile)));

    QxRestoredDatabase restored;
    restored.path = freshNameBeside(targetPath, QStringLiteral("ripristino"));
    restored.claim = std::make_shared<QxTemporaryFileClaim>(restored.path);
    // The backup is fed to the service as its input, so that a cancel can
    // end the restore between two parts of it.
    Spb request(isc_action_svc_restore);
    request.addString(isc_spb_bkp_file, "stdin");
    request.addString(isc_spb_dbname, QFile::encodeName(restored.path));
    request.addInt(isc_spb_options, isc_spb_res_create);
    request.add(isc_spb_verbose);
    ServiceJob job;
    job.tableWord = QStringLiteral("restoring data for table");
    job.tablesTotal = expectedTables;
    job.progress = progress;
    job.input = &input;
    job.cancel = cancel;
    bool wasCancelled = false;
    const QString error = runService(request, job, &wasCancelled);
    if (wasCancelled) {
        removeFile(restored.path);
        throw EQxBackupCancelled(QStringLiteral("Ripristino annullato: nessun database è stato creato o cambiato."));
    }
    const QString refused = QStringLiteral("Il file %1 non è un backup valido della suite o è danneggiato: "
                                           "nessun database è stato creato.")
                                .arg(QDir::toNativeSeparators(backupFile));
    if (!error.isEmpty()) {
        removeFile(restored.path);
        throw EQxError(refused + QStringLiteral("\nDettaglio: ") + error);
    }
    QxDatabaseTarget restoredTarget;
    restoredTarget.path = restored.path;
    const Checked check = checkDatabase(restoredTarget);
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

QxRestoredDatabase QxRestoreToServer(const QString& backupFile, const QxDatabaseTarget& target, const QxBackupProgress& progress,
                                     const QxBackupCancel* cancel)
{
    if (!QFileInfo(backupFile).isFile())
        throw EQxError(QStringLiteral("Il file di backup %1 non esiste.").arg(QDir::toNativeSeparators(backupFile)));
    if (QxProbeDatabase(target) != QxEngineFailure::Missing)
        throw EQxError(QStringLiteral("Sul server il ripristino crea un database nuovo e non sostituisce quello che c'è: "
                                      "%1 esiste già (o il server non risponde). Indicare un percorso nuovo.")
                           .arg(target.displayName()));
    QFile input(backupFile);
    if (!input.open(QIODevice::ReadOnly))
        throw EQxError(QStringLiteral("Il file di backup %1 non si può leggere.").arg(QDir::toNativeSeparators(backupFile)));
    Spb request(isc_action_svc_restore);
    request.addString(isc_spb_bkp_file, "stdin");
    request.addString(isc_spb_dbname, target.path.toUtf8());
    request.addInt(isc_spb_options, isc_spb_res_create);
    request.add(isc_spb_verbose);
    ServiceJob job;
    job.manager = target;
    job.tableWord = QStringLiteral("restoring data for table");
    job.progress = progress;
    job.input = &input;
    job.cancel = cancel;
    bool wasCancelled = false;
    const QString error = runService(request, job, &wasCancelled);
    if (wasCancelled) {
        dropServerDatabase(target);
        throw EQxBackupCancelled(QStringLiteral("Ripristino annullato: nessun database è stato creato o cambiato."));
    }
    const QString refused = QStringLiteral("Il file %1 non è un backup valido della suite o è danneggiato: "
                                           "nessun database è stato creato.")
                                .arg(QDir::toNativeSeparators(backupFile));
    if (!error.isEmpty()) {
        dropServerDatabase(target);
        throw EQxError(refused + QStringLiteral("\nDettaglio: ") + error);
    }
    const Checked check = checkDatabase(target);
    if (!check.opened || check.schemaVersion <= 0 || check.tables <= 0 || check.schemaVersion > QxMigrator::latestVersion()) {
        dropServerDatabase(target);
        if (check.schemaVersion > QxMigrator::latestVersion())
            throw EQxError(QStringLiteral("Il backup %1 viene da una versione più recente della suite (schema %2): "
                                          "aggiornare la suite prima di ripristinarlo.")
                               .arg(QDir::toNativeSeparators(backupFile))
                               .arg(check.schemaVersion));
        throw EQxError(check.reason.isEmpty() ? refused : refused + QStringLiteral("\nDettaglio: ") + check.reason);
    }
    QxRestoredDatabase restored;
    restored.path = target.path;
    restored.schemaVersion = check.schemaVersion;
    restored.tables = check.tables;
    return restored;
}

QxRestoredDatabase QxRestoreDatabase(const QString& backupFile, const QString& targetPath, bool replace,
                                     const QxBackupProgress& progress, const QxBackupCancel* cancel)
{
    QxRestoredDatabase restored = QxRestoreToTemporary(backupFile, targetPath, replace, 0, progress, cancel);
    try {
        QxPutRestoredInPlace(restored, targetPath, replace);
    } catch (...) {
        QxDiscardRestored(restored);
        throw;
    }
    restored.claim.reset();
    return restored;
}

QString QxBackupClaimFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation)
        + QStringLiteral("/qx-suite/lavori-in-corso");
}

QStringList QxSweepAbandonedBackupFiles()
{
    QStringList removed;
    const QDir folder(QxBackupClaimFolder());
    for (const QString& name : folder.entryList({QStringLiteral("*.lavoro")}, QDir::Files)) {
        const QByteArray claim = QFile::encodeName(folder.filePath(name));
        const int fd = ::open(claim.constData(), O_RDWR | O_CLOEXEC);
        if (fd < 0)
            continue;
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            QByteArray path(4096, '\0');
            const ssize_t length = ::read(fd, path.data(), size_t(path.size()));
            path.truncate(std::max<ssize_t>(length, 0));
            const QString file = QFile::decodeName(path);
            if (isOurTemporaryName(file) && QFile::remove(file))
                removed.append(file);
            ::unlink(claim.constData());
        }
        ::close(fd);
    }
    return removed;
}

} // namespace Qx
