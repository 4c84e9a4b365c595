// qx-cli as a user runs it: a process with arguments, its output and exit
// code, on a database of its own.

#include "testsupport/QxTemplateDatabase.h"
#include "testsupport/QxTestPrinters.h"

#include "db/QxDatabaseTarget.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUuid>
#include <gtest/gtest.h>

namespace {

struct CliResult {
    int code = -1;
    QString out;
    QString err;
};

CliResult runCli(const QStringList& args, const QString& database)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QX_DATABASE"), database);
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(QX_CLI_PATH), args);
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
    EXPECT_TRUE(info.out.contains(QLatin1String("Luoghi:              16428"))) << info.out.toStdString();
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
}

TEST_F(CliTest, UnknownCommandShowsUsage)
{
    const CliResult r = runCli({QStringLiteral("sconosciuto")}, m_db);
    EXPECT_EQ(r.code, 2);
    EXPECT_TRUE(r.err.contains(QLatin1String("uso: qx-cli")));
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
