// The classes module on a real Firebird server as a restricted user: the
// suite role lets him clone classes (tables, counters, procedure and its
// exception), and duplicating a study plan waits for right 448. Needs the
// server that .ci/run starts (QX_TEST_SERVER_*).

#include "classes/kbcUClone.h"
#include "db/QxMigrator.h"
#include "framework/QxExceptions.h"
#include "framework/TQxSQLConnection.h"
#include "testsupport/QxTestPrinters.h"

#include <QCoreApplication>
#include <QSqlError>
#include <QSqlQuery>
#include <gtest/gtest.h>

using namespace Qx;
using namespace Qx::Kbc;

namespace {

QString env(const char* name)
{
    return QString::fromLocal8Bit(qgetenv(name));
}

class ClassesServerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        if (env("QX_TEST_SERVER_HOST").isEmpty())
            return;
        s_admin.host = env("QX_TEST_SERVER_HOST");
        s_admin.path = env("QX_TEST_SERVER_DIR") + QStringLiteral("/classes-server-%1.fdb").arg(QCoreApplication::applicationPid());
        s_admin.user = env("QX_TEST_SERVER_USER");
        s_admin.password = env("QX_TEST_SERVER_PASSWORD");
        QxCreateDatabase(s_admin);
        QxEnsureDatabase(s_admin);
        Admin(QStringLiteral("GRANT RDB$ADMIN TO \"%1\"").arg(s_admin.user.toUpper()), false);
        s_user = QStringLiteral("QXKBC%1").arg(QCoreApplication::applicationPid());
        s_password = QStringLiteral("Kbc-%1-x").arg(QCoreApplication::applicationPid());
        Admin(QStringLiteral("CREATE USER %1 PASSWORD '%2'").arg(s_user, s_password));
        Admin(QStringLiteral("INSERT INTO TQXU_UTENTI (SQXUNOME, IQXUDIRITTI) VALUES ('%1', 0)").arg(s_user));
        for (const QString& sql : {
                 QStringLiteral("INSERT INTO TANS_ANNISCOLAST (IANSID, IANSVALORE, DANSTARVOINIZIO, DANSTARVOFINE) VALUES"
                                " (901, 2026, DATE '2026-09-01', DATE '2027-08-31')"),
                 QStringLiteral("INSERT INTO TANS_ANNISCOLAST (IANSID, IANSVALORE, DANSTARVOINIZIO, DANSTARVOFINE) VALUES"
                                " (902, 2027, DATE '2027-09-01', DATE '2028-08-31')"),
                 QStringLiteral("INSERT INTO TPST_PIANISTUDIO (IPSTID, SPSTLDESC) VALUES (1, 'ORDINARIO')"),
                 QStringLiteral("INSERT INTO TCLS_CLASSI (ICLSID, IACSID, ISEZID, IINDID, IDWGSEDID, IDWGID, DSTART, DEND) VALUES"
                                " (1, 1, 1, 1, 1, 10, DATE '2026-09-01', DATE '2027-08-31')"),
                 QStringLiteral("INSERT INTO TCLSPST (ICLSPSTID, IPSTID, ICLSID, DSTART) VALUES (1, 1, 1, DATE '2026-09-01')"),
                 QStringLiteral("INSERT INTO TCLSMATANA (ICLSMATANAID, IMATID, ICLSID, IANAID, DSTART) VALUES (1, 1, 1, 1, DATE '2026-09-01')"),
                 QStringLiteral("EXECUTE PROCEDURE PYSETGENID('GCNT_TCLS_CLASSI', 100)"),
                 QStringLiteral("EXECUTE PROCEDURE PYSETGENID('GCNT_TCLSPST', 100)"),
                 QStringLiteral("EXECUTE PROCEDURE PYSETGENID('GCNT_TCLSMATANA', 100)"),
                 QStringLiteral("EXECUTE PROCEDURE PYSETGENID('GCNT_TPST_PIANISTUDIO', 100)")})
            Admin(sql);
    }
    static void TearDownTestSuite()
    {
        if (!s_user.isEmpty())
            Admin(QStringLiteral("DROP USER %1").arg(s_user));
    }
    static void Admin(const QString& sql, bool asAdministrator = true)
    {
        {
            QxDatabaseTarget t = s_admin;
            t.role = asAdministrator ? QStringLiteral("RDB$ADMIN") : QStringLiteral("NONE");
            QSqlDatabase db = QxOpenSqlDatabase(t, QStringLiteral("kbc-server-admin"));
            QSqlQuery q(db);
            EXPECT_TRUE(q.exec(sql)) << sql.toStdString() << ": " << q.lastError().text().toStdString();
            db.commit();
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("kbc-server-admin"));
    }
    void SetUp() override
    {
        if (s_admin.host.isEmpty())
            GTEST_SKIP() << "nessun server Firebird di prova (QX_TEST_SERVER_HOST)";
    }
    // A connection as the restricted user, with his rights as they stand.
    std::unique_ptr<TQxSQLConnection> AsUser()
    {
        QxDatabaseTarget t = s_admin;
        t.user = s_user;
        t.password = s_password;
        t.role.clear();
        auto c = std::make_unique<TQxSQLConnection>();
        c->Open(t);
        return c;
    }

    static QxDatabaseTarget s_admin;
    static QString s_user, s_password;
};

QxDatabaseTarget ClassesServerTest::s_admin;
QString ClassesServerTest::s_user;
QString ClassesServerTest::s_password;

} // namespace

TEST_F(ClassesServerTest, ARestrictedUserClonesClassesAndDuplicatesPlansOnlyWithRight448)
{
    auto c = AsUser();
    // the clone needs no right of its own: the role covers what it writes
    const TKbcCloneReport report = KbcCloneClasses(*c, 902, {{1, QStringLiteral("1A")}, {77, QStringLiteral("9Z")}},
                                                   TKbcClonePolicy::KeepCloned);
    ASSERT_EQ(report.lines.size(), 2);
    EXPECT_EQ(report.lines[0].outcome, TKbcCloneOutcome::Cloned) << report.lines[0].reason.toStdString();
    EXPECT_EQ(report.lines[1].outcome, TKbcCloneOutcome::Failed);
    EXPECT_TRUE(report.lines[1].reason.contains(QStringLiteral("non esiste"))) << report.lines[1].reason.toStdString();
    EXPECT_EQ(KbcCloneClasses(*c, 902, {{1, QStringLiteral("1A")}}, TKbcClonePolicy::AllOrNothing).Count(TKbcCloneOutcome::Present), 1);

    // without right 448 no plan is duplicated
    try {
        KbcClonePst(*c, 1);
        ADD_FAILURE() << "duplicated without right 448";
    } catch (const EQxError& e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("Accesso negato"))) << e.message().toStdString();
    }
    EXPECT_FALSE(c->InTransaction());
    c.reset();
    Admin(QStringLiteral("UPDATE TQXU_UTENTI SET IQXUDIRITTI = 448 WHERE SQXUNOME = '%1'").arg(s_user));
    c = AsUser();
    EXPECT_GT(KbcClonePst(*c, 1), 100);
}
