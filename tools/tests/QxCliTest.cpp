// qx-cli as a user runs it: a process with arguments, its output and exit
// code, on a database of its own.

#include "testsupport/QxTemplateDatabase.h"
#include "testsupport/QxTestPrinters.h"

#include <QFileInfo>
#include <QProcess>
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

} // namespace
