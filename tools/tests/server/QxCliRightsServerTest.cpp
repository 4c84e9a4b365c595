// qx-cli on a real Firebird server as a restricted user: a user that an
// administrator created and gave a rights row works, sees and exports only
// what his rights allow, and cannot change the rights table. Needs the
// server that .ci/run starts (QX_TEST_SERVER_*).

#include "base/QxDatabaseTarget.h"
#include "db/QxMigrator.h"
#include "testsupport/QxServerTestDatabase.h"
#include "testsupport/QxTestPrinters.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qx;

using namespace Qx::Test;

namespace {

struct CliResult {
    int code = -1;
    QString out;
    QString err;
};

class CliServerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_admin = QxTestServerTarget(QStringLiteral("qx-cli-server"));
        if (s_admin.host.isEmpty())
            return;
        QxCreateDatabase(s_admin);
        QxEnsureDatabase(s_admin);
        // The owner makes himself the database's administrator, who may
        // create server users.
        const QxServerUser user = QxCreateServerUser(s_admin, QStringLiteral("QXLIM"), 0);
        s_user = user.name;
        s_password = user.password;
        Admin(QStringLiteral("INSERT INTO TANA_ANAGRAFICHE (IANAID, SANACOGNOME, SANAPWPERT) VALUES (1, 'Rossi', 'segreta')"));
    }
    static void TearDownTestSuite()
    {
        if (!s_user.isEmpty())
            Admin(QStringLiteral("DROP USER %1").arg(s_user));
    }
    // A statement as the database's administrator, committed.
    static void Admin(const QString& sql, bool asAdministrator = true)
    {
        QxServerAdminExec(s_admin, sql, asAdministrator);
    }
    void SetUp() override
    {
        if (s_admin.host.isEmpty())
            GTEST_SKIP() << "nessun server Firebird di prova (QX_TEST_SERVER_HOST)";
        ASSERT_TRUE(m_dir.isValid());
        QFile definition(m_dir.filePath(QStringLiteral("d.frf")));
        ASSERT_TRUE(definition.open(QIODevice::WriteOnly));
        definition.write("<QxReport version=\"1\"><Page><Band kind=\"MasterData\" name=\"B\" dataSet=\"D\">"
                         "<Object kind=\"Memo\" name=\"M\" width=\"150\" text=\"[D.&quot;X&quot;]|[D.&quot;Y&quot;]\"/>"
                         "</Band></Page></QxReport>");
        definition.close();
        QFile star(m_dir.filePath(QStringLiteral("p.frf")));
        ASSERT_TRUE(star.open(QIODevice::WriteOnly));
        star.write("<QxReport version=\"1\"><Page><Band kind=\"MasterData\" name=\"B\" dataSet=\"D\">"
                   "<Object kind=\"Memo\" name=\"M\" width=\"150\" text=\"[D.&quot;SANACOGNOME&quot;]|[D.&quot;SANAPWPERT&quot;]\"/>"
                   "</Band></Page></QxReport>");
    }
    CliResult Cli(const QStringList& args)
    {
        QProcess p;
        QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
        e.insert(QStringLiteral("QX_DB_PASSWORD"), s_password);
        p.setProcessEnvironment(e);
        p.start(QStringLiteral(QX_CLI_PATH), QStringList{QStringLiteral("--database"), s_admin.connectString(),
                                                          QStringLiteral("--user"), s_user} +
                                                  args);
        p.closeWriteChannel();
        p.waitForFinished(120000);
        return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
    }
    CliResult Export(const QString& dataSet, const char* definition = "d.frf")
    {
        return Cli({QStringLiteral("report"), QStringLiteral("export"), QStringLiteral("--file"), m_dir.filePath(QLatin1String(definition)),
                    QStringLiteral("--format"), QStringLiteral("txt"), QStringLiteral("--out"), Out(), QStringLiteral("--dataset"),
                    QStringLiteral("D=") + dataSet});
    }
    QString Out() const { return m_dir.filePath(QStringLiteral("uscita.txt")); }
    QString Written() const
    {
        QFile f(Out());
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    int Rights()
    {
        QSqlDatabase db = QxOpenSqlDatabase(s_admin, QStringLiteral("cli-server-rights"));
        int rights = -1;
        {
            QSqlQuery q(db);
            if (q.exec(QStringLiteral("SELECT IQXUDIRITTI FROM TQXU_UTENTI WHERE SQXUNOME = '%1'").arg(s_user)) && q.next())
                rights = q.value(0).toInt();
        }
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("cli-server-rights"));
        return rights;
    }

    static QxDatabaseTarget s_admin;
    static QString s_user, s_password;
    QTemporaryDir m_dir;
};

QxDatabaseTarget CliServerTest::s_admin;
QString CliServerTest::s_user;
QString CliServerTest::s_password;

TEST_F(CliServerTest, ARestrictedUserWorksWithinHisRightsAndCannotRaiseThem)
{
    // Created and given a rights row, the user reads the schema.
    const CliResult info = Cli({QStringLiteral("db"), QStringLiteral("info")});
    ASSERT_EQ(info.code, 0) << info.err.toStdString();
    EXPECT_TRUE(info.out.contains(QStringLiteral("Versione schema:     %1").arg(QxMigrator::latestVersion()))) << info.out.toStdString();

    // Rights 0: no report export.
    const CliResult denied = Export(QStringLiteral("SELECT 'a' AS X, 'b' AS Y FROM RDB$DATABASE"));
    EXPECT_EQ(denied.code, 1);
    EXPECT_TRUE(denied.err.contains(QStringLiteral("Accesso negato"))) << denied.err.toStdString();

    // Right 64 but not 960: exports, with the password column masked or refused.
    Admin(QStringLiteral("UPDATE TQXU_UTENTI SET IQXUDIRITTI = 64 WHERE SQXUNOME = '%1'").arg(s_user));
    const CliResult named = Export(QStringLiteral("SELECT A.SANACOGNOME AS X, A.SANAPWPERT AS Y FROM TANA_ANAGRAFICHE A"));
    EXPECT_EQ(named.code, 1);
    EXPECT_TRUE(named.err.contains(QStringLiteral("password"))) << named.err.toStdString();
    const CliResult masked = Export(QStringLiteral("SELECT * FROM TANA_ANAGRAFICHE"), "p.frf");
    EXPECT_EQ(masked.code, 0) << masked.err.toStdString();
    EXPECT_TRUE(Written().contains(QStringLiteral("Rossi|****"))) << Written().toStdString();

    // The rights table is the administrators': not through a data set, and
    // not with the user's own connection either.
    const CliResult raise = Export(QStringLiteral("UPDATE TQXU_UTENTI SET IQXUDIRITTI = 2047"));
    EXPECT_EQ(raise.code, 1);
    {
        QxDatabaseTarget user = s_admin;
        user.user = s_user;
        user.password = s_password;
        QSqlDatabase db = QxOpenSqlDatabase(user, QStringLiteral("cli-server-user"));
        {
            QSqlQuery q(db);
            EXPECT_TRUE(q.exec(QStringLiteral("SELECT COUNT(*) FROM TANA_ANAGRAFICHE")) && q.next()) << q.lastError().text().toStdString();
            EXPECT_FALSE(q.exec(QStringLiteral("UPDATE TQXU_UTENTI SET IQXUDIRITTI = 2047")));
            EXPECT_FALSE(q.exec(QStringLiteral("INSERT INTO TQXU_UTENTI (SQXUNOME, IQXUDIRITTI) VALUES ('ALTRO', 2047)")));
            EXPECT_FALSE(q.exec(QStringLiteral("DELETE FROM TQXMIG_VERSIONI")));
            EXPECT_TRUE(q.exec(QStringLiteral("UPDATE TANA_ANAGRAFICHE SET SANACOGNOME = 'Rossi' WHERE IANAID = 1")))
                << q.lastError().text().toStdString();
            // Keys: an existing counter, and one the user's call creates.
            for (const char* table : {"TFEC_FESTECAL", "TQXD_DOCUMENTI"})
                EXPECT_TRUE(q.exec(QStringLiteral("SELECT L_ICNTID FROM PYSETGETID('%1', 0)").arg(QLatin1String(table))) && q.next())
                    << table << ": " << q.lastError().text().toStdString();
        }
        db.rollback();
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("cli-server-user"));
    }
    EXPECT_EQ(Rights(), 64);

    // With right 960 the password is the user's to read.
    Admin(QStringLiteral("UPDATE TQXU_UTENTI SET IQXUDIRITTI = 960 WHERE SQXUNOME = '%1'").arg(s_user));
    const CliResult shown = Export(QStringLiteral("SELECT * FROM TANA_ANAGRAFICHE"), "p.frf");
    EXPECT_EQ(shown.code, 0) << shown.err.toStdString();
    EXPECT_TRUE(Written().contains(QStringLiteral("Rossi|segreta"))) << Written().toStdString();
}

} // namespace
