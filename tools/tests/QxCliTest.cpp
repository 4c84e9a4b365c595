// qx-cli as a user runs it: a process with arguments, its output and exit
// code, on a database of its own.

#include "testsupport/QxTemplateDatabase.h"
#include "testsupport/QxTestPrinters.h"

#include "base/QxDatabaseTarget.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QUuid>
#include <gtest/gtest.h>

namespace {

struct CliResult {
    int code = -1;
    QString out;
    QString err;
};

CliResult runCli(const QStringList& args, const QString& database, const QStringList& extraEnv = {})
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QX_DATABASE"), database);
    for (const QString& pair : extraEnv)
        env.insert(pair.section(QLatin1Char('='), 0, 0), pair.section(QLatin1Char('='), 1));
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(QX_CLI_PATH), args);
    p.closeWriteChannel();
    p.waitForFinished(120000);
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
}

class CliTest : public ::testing::Test {
protected:
    QString m_db = Qx::Test::QxFreshDatabaseCopy(QStringLiteral("cli"));
};

TEST_F(CliTest, WordsPrintsTheNumberInItalian)
{
    const CliResult r = runCli({QStringLiteral("words"), QStringLiteral("1234")}, m_db);
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out.trimmed(), QStringLiteral("milleduecentotrentaquattro"));
    const CliResult bad = runCli({QStringLiteral("words"), QStringLiteral("dodici")}, m_db);
    EXPECT_EQ(bad.code, 1);
    EXPECT_TRUE(bad.err.contains(QStringLiteral("non è un numero intero"))) << bad.err.toStdString();
}

TEST_F(CliTest, DbInitWithDemoAndInfo)
{
    const CliResult init = runCli({QStringLiteral("db"), QStringLiteral("init"), QStringLiteral("--demo")}, m_db);
    ASSERT_EQ(init.code, 0) << init.err.toStdString();
    EXPECT_TRUE(init.out.contains(QLatin1String("Dati di prova inseriti")));
    const CliResult info = runCli({QStringLiteral("db"), QStringLiteral("info")}, m_db);
    ASSERT_EQ(info.code, 0) << info.err.toStdString();
    EXPECT_TRUE(info.out.contains(QLatin1String("Luoghi:              16440"))) << info.out.toStdString();
    EXPECT_FALSE(info.out.contains(QLatin1String("Persone:             0"))) << info.out.toStdString();
    // The demo school goes in once only.
    const CliResult again = runCli({QStringLiteral("db"), QStringLiteral("init"), QStringLiteral("--demo")}, m_db);
    EXPECT_EQ(again.code, 1);
}

TEST_F(CliTest, NewEmbeddedDatabaseIsCreatedOnFirstUse)
{
    const QString path = QFileInfo(m_db).absolutePath() + QStringLiteral("/nuova/prima.fdb");
    const CliResult init = runCli({QStringLiteral("db"), QStringLiteral("init")}, path);
    ASSERT_EQ(init.code, 0) << init.err.toStdString();
    EXPECT_TRUE(QFileInfo::exists(path));

    // The path is shown as it stands, format markers and all.
    const QString marked = QFileInfo(m_db).absolutePath() + QStringLiteral("/nuova/%1-%2.fdb");
    const CliResult again = runCli({QStringLiteral("db"), QStringLiteral("init")}, marked);
    ASSERT_EQ(again.code, 0) << again.err.toStdString();
    EXPECT_TRUE(again.out.contains(marked)) << again.out.toStdString();
}

TEST_F(CliTest, UnknownCommandShowsUsage)
{
    const CliResult r = runCli({QStringLiteral("sconosciuto")}, m_db);
    EXPECT_EQ(r.code, 2);
    EXPECT_TRUE(r.err.contains(QLatin1String("uso: qx-cli")));
}

TEST_F(CliTest, PlaceNamesIgnoreAccentsAndCaseAndAnOverlongNameIsNoPlace)
{
    const auto encode = [&](const QString& place) {
        return runCli({QStringLiteral("cf"), QStringLiteral("encode"), QStringLiteral("--surname"), QStringLiteral("ROSSI"),
                       QStringLiteral("--name"), QStringLiteral("MARIO"), QStringLiteral("--sex"), QStringLiteral("M"),
                       QStringLiteral("--birth"), QStringLiteral("1980-01-01"), QStringLiteral("--place"), place},
                      m_db);
    };
    const CliResult stored = encode(QString::fromUtf8("FORLÌ"));
    ASSERT_EQ(stored.code, 0) << stored.err.toStdString();
    EXPECT_EQ(stored.out.trimmed().mid(11, 4), QStringLiteral("D704")) << stored.out.toStdString();
    for (const QString& typed : {QStringLiteral("forli"), QStringLiteral("FORLI'"), QString::fromUtf8("Forlì")}) {
        const CliResult r = encode(typed);
        EXPECT_EQ(r.code, 0) << typed.toStdString() << ": " << r.err.toStdString();
        EXPECT_EQ(r.out, stored.out) << typed.toStdString();
    }
    const CliResult longName = encode(QString(101, QLatin1Char('A')));
    EXPECT_EQ(longName.code, 1);
    EXPECT_TRUE(longName.err.contains(QLatin1String("Nessun luogo"))) << longName.err.toStdString();
    EXPECT_FALSE(longName.err.contains(QLatin1String("truncation"))) << longName.err.toStdString();
}

QString samplePath(const char* name) { return QStringLiteral(QX_SOURCE_DIR "/engine/report/tests/samples/") + QLatin1String(name); }

// SQL through the engine's own tool, as the test's administrator.
QString isql(const QString& database, const QString& script)
{
    QProcess p;
    p.start(QStringLiteral("isql-fb"), {QStringLiteral("-q"), QStringLiteral("-user"), QStringLiteral("SYSDBA"), database});
    p.write(script.toUtf8());
    p.closeWriteChannel();
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput()) + QString::fromUtf8(p.readAllStandardError());
}

// A tiny file system with no room left, where the machine lets the test
// mount one; empty when it does not.
class TFullDisk {
public:
    TFullDisk()
    {
        m_path = m_dir.filePath(QStringLiteral("pieno"));
        QDir().mkpath(m_path);
        if (QProcess::execute(QStringLiteral("mount"), {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                                                        QStringLiteral("size=64k"), QStringLiteral("tmpfs"), m_path}) != 0) {
            m_path.clear();
            return;
        }
        QFile filler(m_path + QStringLiteral("/riempitivo"));
        filler.open(QIODevice::WriteOnly);
        const QByteArray block(4096, 'x');
        while (filler.write(block) == block.size() && filler.flush()) {
        }
    }
    ~TFullDisk()
    {
        if (!m_path.isEmpty())
            QProcess::execute(QStringLiteral("umount"), {QStringLiteral("-l"), m_path});
    }
    const QString& Path() const { return m_path; }

private:
    QTemporaryDir m_dir;
    QString m_path;
};

TEST_F(CliTest, MissingDatabasesAreRefusedAndDamagedOnesReported)
{
    const QString missing = QFileInfo(m_db).absolutePath() + QStringLiteral("/refuso.fdb");
    for (const QStringList& args : {QStringList{QStringLiteral("db"), QStringLiteral("info")},
                                    QStringList{QStringLiteral("holidays"), QStringLiteral("list"), QStringLiteral("--year"),
                                                QStringLiteral("2024")}}) {
        const CliResult r = runCli(args, missing);
        EXPECT_EQ(r.code, 1) << args.join(QLatin1Char(' ')).toStdString();
        EXPECT_TRUE(r.err.contains(QStringLiteral("non esiste"))) << r.err.toStdString();
        EXPECT_FALSE(QFileInfo::exists(missing));
    }
    // A truncated file: the read error, never a count of -1.
    const QString damaged = QFileInfo(m_db).absolutePath() + QStringLiteral("/troncato.fdb");
    QFile::copy(m_db, damaged);
    QFile::resize(damaged, QFileInfo(m_db).size() / 3);
    // Run as from a service without a login session: stderr still starts with the error.
    const CliResult info = runCli({QStringLiteral("db"), QStringLiteral("info")}, damaged, {QStringLiteral("XDG_RUNTIME_DIR=")});
    EXPECT_NE(info.code, 0);
    EXPECT_FALSE(info.out.contains(QStringLiteral("-1"))) << info.out.toStdString();
    EXPECT_TRUE(info.err.startsWith(QStringLiteral("Errore"))) << info.err.toStdString();
}

TEST_F(CliTest, CommandLineValuesAreCheckedWhole)
{
    const QStringList cf = {QStringLiteral("cf"), QStringLiteral("encode"), QStringLiteral("--surname"), QStringLiteral("Rossi"),
                            QStringLiteral("--name"), QStringLiteral("Mario"), QStringLiteral("--sex"), QStringLiteral("M"),
                            QStringLiteral("--place-code"), QStringLiteral("H501"), QStringLiteral("--birth")};
    EXPECT_EQ(runCli(cf + QStringList{QStringLiteral("1980-01-01")}, m_db).out.trimmed(), QStringLiteral("RSSMRA80A01H501U"));
    for (const char* birth : {"1980-01-01 junk", "2026-09-01T00:00", "1980-1-1"}) {
        const CliResult r = runCli(cf + QStringList{QString::fromLatin1(birth)}, m_db);
        EXPECT_EQ(r.code, 1) << birth;
        EXPECT_TRUE(r.err.contains(QStringLiteral("Data di nascita non valida"))) << r.err.toStdString();
    }
    QTemporaryDir dir;
    const QStringList export_ = {QStringLiteral("report"), QStringLiteral("export"), QStringLiteral("--file"),
                                 samplePath("letter.frf"), QStringLiteral("--format"), QStringLiteral("txt"), QStringLiteral("--out")};
    const CliResult unknown = runCli(export_ + QStringList{dir.filePath(QStringLiteral("a.txt")), QStringLiteral("--var"),
                                                           QStringLiteral("Inesistente=1")},
                                     m_db);
    EXPECT_EQ(unknown.code, 1);
    EXPECT_TRUE(unknown.err.contains(QStringLiteral("Variabile sconosciuta: Inesistente"))) << unknown.err.toStdString();

    // Without a user the prompt names no one.
    const CliResult prompt = runCli({QStringLiteral("--database"), QStringLiteral("127.0.0.1/1:/nessuno.fdb"), QStringLiteral("db"),
                                     QStringLiteral("info")},
                                    m_db, {QStringLiteral("XDG_CONFIG_HOME=") + dir.path(), QStringLiteral("QX_DB_PASSWORD=")});
    EXPECT_TRUE(prompt.err.contains(QStringLiteral("Password per 127.0.0.1"))) << prompt.err.toStdString();
    EXPECT_FALSE(prompt.err.contains(QStringLiteral("Password di  su"))) << prompt.err.toStdString();
}

TEST_F(CliTest, ReportOutputNeverReplacesItsSourcesAndFailsWhole)
{
    QTemporaryDir dir;
    const QString definition = dir.filePath(QStringLiteral("lettera.frf"));
    QFile::copy(samplePath("letter.frf"), definition);
    const QByteArray before = [&] {
        QFile f(definition);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    const qint64 databaseSize = QFileInfo(m_db).size();
    const auto exportTo = [&](const QString& out, const QStringList& more = {}) {
        return runCli(QStringList{QStringLiteral("report"), QStringLiteral("export"), QStringLiteral("--file"), definition,
                                  QStringLiteral("--format"), QStringLiteral("pdf"), QStringLiteral("--out"), out} +
                          more,
                      m_db);
    };
    const QString link = dir.filePath(QStringLiteral("collegamento.pdf"));
    QFile::link(m_db, link);
    for (const QString& out : {m_db, QFileInfo(m_db).absolutePath() + QStringLiteral("/./") + QFileInfo(m_db).fileName(), link,
                               definition}) {
        const CliResult r = exportTo(out, {QStringLiteral("--dataset"), QStringLiteral("Destinatari=SELECT 1 AS X FROM RDB$DATABASE")});
        EXPECT_EQ(r.code, 1) << out.toStdString();
        EXPECT_TRUE(r.err.contains(QStringLiteral("scegliere un altro percorso"))) << r.err.toStdString();
    }
    EXPECT_EQ(QFileInfo(m_db).size(), databaseSize);
    QFile again(definition);
    again.open(QIODevice::ReadOnly);
    EXPECT_EQ(again.readAll(), before);

    // Without data sets the database is not opened: a missing one is fine.
    const CliResult noData = runCli({QStringLiteral("report"), QStringLiteral("export"), QStringLiteral("--file"),
                                     samplePath("classlist.frf"), QStringLiteral("--format"), QStringLiteral("txt"),
                                     QStringLiteral("--out"), dir.filePath(QStringLiteral("vuoto.txt"))},
                                    dir.filePath(QStringLiteral("nessun.fdb")));
    EXPECT_EQ(noData.code, 1); // the data set is missing, not the database
    EXPECT_TRUE(noData.err.contains(QStringLiteral("Dati \"Alunni\""))) << noData.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("nessun.fdb"))));

    TFullDisk full;
    if (full.Path().isEmpty())
        GTEST_SKIP() << "no tmpfs can be mounted here";
    const QString onFullDisk = full.Path() + QStringLiteral("/lettera.pdf");
    const CliResult r = runCli({QStringLiteral("report"), QStringLiteral("export"), QStringLiteral("--file"),
                                samplePath("classlist.frf"), QStringLiteral("--format"), QStringLiteral("pdf"), QStringLiteral("--out"),
                                onFullDisk, QStringLiteral("--dataset"),
                                QStringLiteral("Alunni=SELECT '1A' AS \"sClasse\", 'Rossi' AS \"sCognome\", 'Ada' AS \"sNome\", "
                                               "CURRENT_DATE AS \"dNascita\", '' AS \"sNote\", 0 AS \"lRipetente\", 7 AS "
                                               "\"nMedia\" FROM RDB$DATABASE")},
                               m_db);
    EXPECT_EQ(r.code, 1) << r.out.toStdString();
    EXPECT_TRUE(r.err.contains(QStringLiteral("Impossibile scrivere il file"))) << r.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(onFullDisk));
    EXPECT_EQ(QDir(full.Path()).entryList(QDir::Files), QStringList{QStringLiteral("riempitivo")});
}

TEST_F(CliTest, ALargerDemoSchoolShowsProgressAndRefusesASizeOutOfRange)
{
    for (const char* bad : {"0", "100001", "mille", "-3", "2.5"}) {
        const CliResult r = runCli({QStringLiteral("db"), QStringLiteral("init"), QStringLiteral("--demo"), QStringLiteral("--pupils"),
                                    QString::fromLatin1(bad)},
                                   m_db);
        EXPECT_EQ(r.code, 1) << bad;
        EXPECT_TRUE(r.err.contains(QStringLiteral("Numero di alunni non valido"))) << r.err.toStdString();
    }
    EXPECT_TRUE(isql(m_db, QStringLiteral("SELECT 'PERSONE=' || COUNT(*) FROM TANA_ANAGRAFICHE;\n")).contains(QStringLiteral("PERSONE=0")));
    const CliResult alone = runCli({QStringLiteral("db"), QStringLiteral("init"), QStringLiteral("--pupils"), QStringLiteral("50")}, m_db);
    EXPECT_EQ(alone.code, 1);
    EXPECT_TRUE(alone.err.contains(QStringLiteral("solo insieme a --demo"))) << alone.err.toStdString();

    const CliResult init = runCli({QStringLiteral("db"), QStringLiteral("init"), QStringLiteral("--demo"), QStringLiteral("--pupils"),
                                   QStringLiteral("400")},
                                  m_db);
    ASSERT_EQ(init.code, 0) << init.err.toStdString();
    EXPECT_TRUE(init.err.contains(QStringLiteral("dati di prova: 100% (448 di 448"))) << init.err.toStdString();
    EXPECT_TRUE(isql(m_db, QStringLiteral("SELECT 'ALUNNI=' || COUNT(*) FROM TANACAG WHERE ICAGID = 1;\n"))
                    .contains(QStringLiteral("ALUNNI=400")));
    const CliResult again = runCli({QStringLiteral("db"), QStringLiteral("init"), QStringLiteral("--demo"), QStringLiteral("--pupils"),
                                    QStringLiteral("400")},
                                   m_db);
    EXPECT_EQ(again.code, 1);
    EXPECT_TRUE(again.err.contains(QStringLiteral("già anagrafiche"))) << again.err.toStdString();
}

TEST_F(CliTest, FiscalCodesAreSavedOnlyWithTheirListing)
{
    ASSERT_EQ(runCli({QStringLiteral("db"), QStringLiteral("init"), QStringLiteral("--demo")}, m_db).code, 0);
    const QString clear = QStringLiteral("UPDATE TANA_ANAGRAFICHE SET SANACODFISCALE = NULL WHERE IANAID IN "
                                         "(SELECT FIRST 5 IANAID FROM TANA_ANAGRAFICHE ORDER BY IANAID);\nCOMMIT;\n");
    const QString count = QStringLiteral("SELECT 'SENZA=' || COUNT(*) FROM TANA_ANAGRAFICHE WHERE SANACODFISCALE IS NULL;\n");
    isql(m_db, clear);
    ASSERT_TRUE(isql(m_db, count).contains(QStringLiteral("SENZA=5")));
    TFullDisk full;
    if (full.Path().isEmpty())
        GTEST_SKIP() << "no tmpfs can be mounted here";
    const CliResult r = runCli({QStringLiteral("persons"), QStringLiteral("fill-fiscal-codes"), QStringLiteral("--report"),
                                full.Path() + QStringLiteral("/codici.txt")},
                               m_db);
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("non sono stati salvati"))) << r.err.toStdString();
    EXPECT_TRUE(isql(m_db, count).contains(QStringLiteral("SENZA=5")));
    QTemporaryDir dir;
    const CliResult ok = runCli({QStringLiteral("persons"), QStringLiteral("fill-fiscal-codes"), QStringLiteral("--report"),
                                 dir.filePath(QStringLiteral("codici.txt"))},
                                m_db);
    EXPECT_EQ(ok.code, 0) << ok.err.toStdString();
    EXPECT_TRUE(isql(m_db, count).contains(QStringLiteral("SENZA=0")));
    QFile listing(dir.filePath(QStringLiteral("codici.txt")));
    ASSERT_TRUE(listing.open(QIODevice::ReadOnly));
    EXPECT_EQ(listing.readAll().count('\n'), 5);
}

// Every row of every table of the suite, as sorted text lines per table.
QMap<QString, QStringList> tableContents(const QString& path)
{
    QMap<QString, QStringList> contents;
    const QString name = QUuid::createUuid().toString();
    {
        Qx::QxDatabaseTarget target;
        target.path = path;
        QSqlDatabase db = Qx::QxOpenSqlDatabase(target, name);
        QSqlQuery tables(db);
        tables.exec(QStringLiteral("SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 "
                                   "AND RDB$VIEW_BLR IS NULL"));
        while (tables.next()) {
            const QString table = tables.value(0).toString();
            QStringList& rows = contents[table];
            QSqlQuery q(db);
            q.setForwardOnly(true);
            EXPECT_TRUE(q.exec(QStringLiteral("SELECT * FROM ") + table)) << table.toStdString();
            while (q.next()) {
                QStringList fields;
                for (int f = 0; f < q.record().count(); ++f)
                    fields << (q.isNull(f) ? QStringLiteral("<null>") : q.value(f).toString());
                rows << fields.join(QLatin1Char('|'));
            }
            rows.sort();
        }
    }
    QSqlDatabase::removeDatabase(name);
    return contents;
}

class CliBackupTest : public CliTest {
protected:
    QString m_folder = QFileInfo(m_db).absolutePath() + QStringLiteral("/backup-") + QUuid::createUuid().toString(QUuid::Id128);
    void SetUp() override { ASSERT_TRUE(QDir().mkpath(m_folder)); }
    void TearDown() override { QDir(m_folder).removeRecursively(); }
    QString in(const QString& file) const { return m_folder + QLatin1Char('/') + file; }
    QStringList folderFiles() const { return QDir(m_folder).entryList(QDir::Files | QDir::Hidden); }
};

TEST_F(CliBackupTest, DemoSchoolRoundTripsWithIdenticalContents)
{
    ASSERT_EQ(runCli({QStringLiteral("db"), QStringLiteral("init"), QStringLiteral("--demo")}, m_db).code, 0);
    const CliResult backup = runCli({QStringLiteral("db"), QStringLiteral("backup"), QStringLiteral("--out"), in(QStringLiteral("scuola.fbk"))}, m_db);
    ASSERT_EQ(backup.code, 0) << backup.err.toStdString();
    EXPECT_EQ(folderFiles(), QStringList{QStringLiteral("scuola.fbk")}); // no partial file left beside it
    const CliResult restore = runCli({QStringLiteral("db"), QStringLiteral("restore"), QStringLiteral("--from"),
                                      in(QStringLiteral("scuola.fbk")), QStringLiteral("--to"), in(QStringLiteral("copia.fdb"))},
                                     m_db);
    ASSERT_EQ(restore.code, 0) << restore.err.toStdString();
    EXPECT_TRUE(restore.out.contains(QLatin1String("ripristinato"))) << restore.out.toStdString();
    EXPECT_EQ(folderFiles(), (QStringList{QStringLiteral("copia.fdb"), QStringLiteral("scuola.fbk")}));

    const QMap<QString, QStringList> original = tableContents(m_db);
    const QMap<QString, QStringList> restored = tableContents(in(QStringLiteral("copia.fdb")));
    ASSERT_EQ(original.keys(), restored.keys());
    EXPECT_GT(original.value(QStringLiteral("TANA_ANAGRAFICHE")).size(), 10);
    for (auto it = original.cbegin(); it != original.cend(); ++it)
        EXPECT_TRUE(it.value() == restored.value(it.key())) << it.key().toStdString() << " differs";
}

TEST_F(CliBackupTest, DamagedBackupIsRefusedAndCreatesNothing)
{
    const QString good = in(QStringLiteral("buono.fbk"));
    ASSERT_EQ(runCli({QStringLiteral("db"), QStringLiteral("backup"), QStringLiteral("--out"), good}, m_db).code, 0);
    QFile source(good);
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    const QByteArray bytes = source.readAll();
    const QList<QPair<QString, QByteArray>> damaged = {
        {QStringLiteral("troncato.fbk"), bytes.left(bytes.size() / 2)},
        {QStringLiteral("corto.fbk"), bytes.left(100)},
        {QStringLiteral("vuoto.fbk"), QByteArray()},
        {QStringLiteral("testo.fbk"), QByteArray("non sono un backup\n").repeated(500)},
    };
    for (const auto& [name, content] : damaged) {
        QFile f(in(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
        f.close();
        const QStringList before = folderFiles();
        const CliResult r = runCli({QStringLiteral("db"), QStringLiteral("restore"), QStringLiteral("--from"), in(name),
                                    QStringLiteral("--to"), in(QStringLiteral("nuovo.fdb"))},
                                   m_db);
        EXPECT_EQ(r.code, 1) << name.toStdString();
        EXPECT_TRUE(r.err.contains(QStringLiteral("non è un backup valido"))) << name.toStdString() << r.err.toStdString();
        EXPECT_EQ(folderFiles(), before) << name.toStdString();
    }
}

TEST_F(CliBackupTest, RestoreReplacesAnExistingDatabaseOnlyWhenAskedAndNotInUse)
{
    const QString file = in(QStringLiteral("b.fbk"));
    const QString target = in(QStringLiteral("esistente.fdb"));
    ASSERT_EQ(runCli({QStringLiteral("db"), QStringLiteral("backup"), QStringLiteral("--out"), file}, m_db).code, 0);
    ASSERT_TRUE(QFile::copy(m_db, target));
    const QStringList restore = {QStringLiteral("db"), QStringLiteral("restore"), QStringLiteral("--from"), file,
                                 QStringLiteral("--to"), target};
    const CliResult refused = runCli(restore, m_db);
    EXPECT_EQ(refused.code, 1);
    EXPECT_TRUE(refused.err.contains(QStringLiteral("esiste già"))) << refused.err.toStdString();
    {
        // A program holding the database keeps it.
        Qx::QxDatabaseTarget t;
        t.path = target;
        QSqlDatabase held = Qx::QxOpenSqlDatabase(t, QStringLiteral("held"));
        const CliResult busy = runCli(restore + QStringList{QStringLiteral("--replace")}, m_db);
        EXPECT_EQ(busy.code, 1);
        EXPECT_TRUE(busy.err.contains(QLatin1String("in uso"))) << busy.err.toStdString();
        held.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("held"));
    const CliResult replaced = runCli(restore + QStringList{QStringLiteral("--replace")}, m_db);
    EXPECT_EQ(replaced.code, 0) << replaced.err.toStdString();
    EXPECT_EQ(folderFiles(), (QStringList{QStringLiteral("b.fbk"), QStringLiteral("esistente.fdb")}));
}

TEST_F(CliBackupTest, BackupNeverOverwritesTheDatabaseItself)
{
    const QByteArray before = [&] { QFile f(m_db); f.open(QIODevice::ReadOnly); return f.readAll(); }();
    const CliResult r = runCli({QStringLiteral("db"), QStringLiteral("backup"), QStringLiteral("--out"), m_db}, m_db);
    EXPECT_EQ(r.code, 1);
    QFile f(m_db);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), before);
}

} // namespace

// The year's transition from the command line on the demo school: one line
// per class, a preview that changes nothing, a second run that clones
// nothing, and a failed class that makes the exit code non-zero.
TEST_F(CliTest, ClassesCloneIntoTheNextYearOnceAndListThem)
{
    ASSERT_EQ(runCli({QStringLiteral("db"), QStringLiteral("init"), QStringLiteral("--demo")}, m_db).code, 0);
    const QString years = isql(m_db, QStringLiteral("SELECT 'ANNI=' || MIN(IANSVALORE) || '-' || MAX(IANSVALORE) FROM TANS_ANNISCOLAST;\n"));
    const int at = years.indexOf(QStringLiteral("ANNI="));
    ASSERT_GE(at, 0) << years.toStdString();
    const int next = years.mid(at + 10, 4).toInt();
    const QString from = QString::number(next - 1), to = QString::number(next);
    const auto clone = [&](const QStringList& more) {
        return runCli(QStringList{QStringLiteral("classes"), QStringLiteral("clone"), QStringLiteral("--from"), from,
                                  QStringLiteral("--to"), to} + more,
                      m_db);
    };
    const auto list = [&](const QString& year) {
        return runCli({QStringLiteral("classes"), QStringLiteral("list"), QStringLiteral("--year"), year}, m_db);
    };
    const CliResult before = list(from);
    ASSERT_EQ(before.code, 0) << before.err.toStdString();
    const QStringList classes = before.out.trimmed().split(QLatin1Char('\n'));
    ASSERT_GE(classes.size(), 10);
    EXPECT_EQ(classes.first().split(QLatin1Char('\t')).size(), 4) << classes.first().toStdString();
    EXPECT_TRUE(classes.first().contains(QStringLiteral("\t1\tB\tTEMPO ORDINARIO - 30 ORE"))) << classes.first().toStdString();

    const CliResult dry = clone({QStringLiteral("--dry-run")});
    ASSERT_EQ(dry.code, 0) << dry.err.toStdString();
    EXPECT_EQ(dry.out.count(QStringLiteral("\tda duplicare\n")), classes.size()) << dry.out.toStdString();
    EXPECT_TRUE(dry.out.contains(QStringLiteral("nessuna modifica")));
    EXPECT_TRUE(list(to).out.isEmpty()) << "the preview wrote nothing";

    const CliResult site = clone({QStringLiteral("--site"), classes.first().section(QLatin1Char('\t'), 0, 0)});
    ASSERT_EQ(site.code, 0) << site.err.toStdString();
    const int firstSite = site.out.count(QStringLiteral("\tduplicata\n"));
    EXPECT_GT(firstSite, 0);
    EXPECT_LT(firstSite, classes.size());

    const CliResult first = clone({});
    ASSERT_EQ(first.code, 0) << first.err.toStdString();
    EXPECT_EQ(first.out.count(QStringLiteral("\tduplicata\n")), classes.size() - firstSite);
    EXPECT_EQ(first.out.count(QStringLiteral("\tgià presente\n")), firstSite);
    EXPECT_EQ(list(to).out.trimmed().split(QLatin1Char('\n')).size(), classes.size());

    const CliResult second = clone({});
    EXPECT_EQ(second.code, 0) << second.err.toStdString();
    EXPECT_EQ(second.out.count(QStringLiteral("\tgià presente\n")), classes.size());
    EXPECT_TRUE(second.out.contains(QStringLiteral("Nessuna classe da duplicare"))) << second.out.toStdString();

    // bad input: a year that does not exist, a target not after the source
    const CliResult missing = runCli({QStringLiteral("classes"), QStringLiteral("clone"), QStringLiteral("--from"), to,
                                      QStringLiteral("--to"), QString::number(next + 5)},
                                     m_db);
    EXPECT_EQ(missing.code, 1);
    EXPECT_TRUE(missing.err.contains(QStringLiteral("non esiste"))) << missing.err.toStdString();
    const CliResult backwards = runCli({QStringLiteral("classes"), QStringLiteral("clone"), QStringLiteral("--from"), to,
                                        QStringLiteral("--to"), from},
                                       m_db);
    EXPECT_EQ(backwards.code, 1);
    EXPECT_TRUE(backwards.err.contains(QStringLiteral("deve seguire"))) << backwards.err.toStdString();

    // a class the database refuses is reported, the others are cloned
    isql(m_db, QStringLiteral("DELETE FROM TCLS_CLASSI WHERE DSTART >= (SELECT DANSTARVOINIZIO FROM TANS_ANNISCOLAST WHERE"
                              " IANSVALORE = %1);\nCOMMIT;\n"
                              "SET TERM ^ ;\nCREATE TRIGGER TCLS_PROVA FOR TCLS_CLASSI BEFORE INSERT AS BEGIN IF (NEW.ISEZID > 2) THEN"
                              " EXCEPTION EKBC_CLONE 'sezione rifiutata'; END^\nSET TERM ; ^\nCOMMIT;\n").arg(to));
    const CliResult failing = clone({});
    EXPECT_EQ(failing.code, 1);
    EXPECT_GT(failing.out.count(QStringLiteral("\tnon duplicata: ")), 0) << failing.out.toStdString();
    EXPECT_TRUE(failing.out.contains(QStringLiteral("sezione rifiutata"))) << failing.out.toStdString();
    EXPECT_GT(failing.out.count(QStringLiteral("\tduplicata\n")), 0) << failing.out.toStdString();
}
