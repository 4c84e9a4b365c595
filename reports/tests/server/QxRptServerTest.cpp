// The catalogue on a real Firebird server as a restricted user: the suite
// role reaches the catalogue tables and counters, templates are read-only
// without right 1984, and moving a report needs right 448. Needs the server
// that .ci/run starts (QX_TEST_SERVER_*).

#include "base/QxDatabaseTarget.h"
#include "db/QxMigrator.h"
#include "framework/QxNames.h"
#include "framework/QxScriptedMessages.h"
#include "framework/TQxSQLConnection.h"
#include "reports/QxCRptTreeView.h"
#include "reports/QxMRptCatalog.h"
#include "testsupport/QxServerTestDatabase.h"
#include "testsupport/QxTestPrinters.h"

#include <QCoreApplication>
#include <QSqlError>
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace Qx::Rpt::Test {
namespace {

using namespace Qx::Test;

class QxRptServerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_admin = QxTestServerTarget(QStringLiteral("qx-reports-server"));
        if (s_admin.host.isEmpty())
            return;
        QxCreateDatabase(s_admin);
        QxEnsureDatabase(s_admin);
        const QxServerUser user = QxCreateServerUser(s_admin, QStringLiteral("QXRPT"), QxRight::ReportPrint);
        s_user = user.name;
        s_password = user.password;
        Admin(QStringLiteral("INSERT INTO TYRFO_RPTFOLDER (IYRFOID, SYRFODESC, ILOCKED) VALUES (1001, 'Classi', 1)"));
        Admin(QStringLiteral("INSERT INTO TYRFO_RPTFOLDER (IYRFOID, SYRFODESC, ILOCKED) VALUES (1002, 'Mie', 0)"));
        Admin(QStringLiteral("INSERT INTO TYAPVRFO (IYAPVRFOID, IYAPPID, IYRFOID) VALUES (1001, 1, 1001)"));
        Admin(QStringLiteral("INSERT INTO TYAPVRFO (IYAPVRFOID, IYAPPID, IYRFOID) VALUES (1002, 1, 1002)"));
        Admin(QStringLiteral("INSERT INTO TYRPT_RPTTEMPLATE (IYRPTID, IYRFOID, SYRPTDESC) VALUES (2001, 1001, 'Elenco')"));
        Admin(QStringLiteral("INSERT INTO TYRPC_RPTCUSTOM (IYRPCID, IYRPTID, IYRFOID, SYRPCDESC) VALUES (3001, 2001, 1002, 'Copia')"));
    }
    static void TearDownTestSuite()
    {
        if (!s_user.isEmpty())
            Admin(QStringLiteral("DROP USER %1").arg(s_user));
    }
    static void Admin(const QString& sql, bool asAdministrator = true)
    {
        QxServerAdminExec(s_admin, sql, asAdministrator);
    }
    void SetUp() override
    {
        if (s_admin.host.isEmpty())
            GTEST_SKIP() << "nessun server Firebird di prova (QX_TEST_SERVER_HOST)";
    }
    void Connect(int rights)
    {
        Admin(QStringLiteral("UPDATE TQXU_UTENTI SET IQXUDIRITTI = %1 WHERE SQXUNOME = '%2'").arg(rights).arg(s_user));
        QxDatabaseTarget t = s_admin;
        t.user = s_user;
        t.password = s_password;
        m_conn.Open(t);
        QxSetGlobConn(&m_conn);
    }
    void TearDown() override
    {
        QxSetGlobConn(nullptr);
        m_conn.Close();
    }
    static QTreeWidgetItem* Node(TQxRptTreeView& tree, const QString& text)
    {
        for (QTreeWidgetItemIterator it(&tree); *it; ++it)
            if ((*it)->text(0) == text)
                return *it;
        return nullptr;
    }

    static QxDatabaseTarget s_admin;
    static QString s_user, s_password;
    TQxSQLConnection m_conn;
};

QxDatabaseTarget QxRptServerTest::s_admin;
QString QxRptServerTest::s_user, QxRptServerTest::s_password;

TEST_F(QxRptServerTest, MovingAReportNeedsTheChangeRight)
{
    QxScriptedMessagesScope messages;
    Connect(QxRight::ReportPrint);
    TQxRptTreeView tree;
    tree.SetCodAppl(QStringLiteral("KAT"));
    EXPECT_TRUE(tree.TemplateReadOnly()) << "no right 1984";
    QTreeWidgetItem* copy = Node(tree, QStringLiteral("Copia"));
    ASSERT_NE(copy, nullptr);
    messages->expect(QStringLiteral("Accesso negato"));
    EXPECT_FALSE(tree.DropReport(copy, Node(tree, QStringLiteral("Classi"))));
    EXPECT_EQ(copy->parent(), Node(tree, QStringLiteral("Mie")));
    EXPECT_EQ(TdmQxRptCatalog(&m_conn).Reports(QStringLiteral("KAT")).value(1).folderId, 1002);
    EXPECT_TRUE(messages->unexpected().isEmpty());
}

TEST_F(QxRptServerTest, WithTheChangeRightTheSuiteRoleMovesAndWritesTheCatalogue)
{
    QxScriptedMessagesScope messages;
    Connect(QxRight::ReportPrint | QxRight::ReportChange);
    TQxRptTreeView tree;
    tree.SetCodAppl(QStringLiteral("KAT"));
    QTreeWidgetItem* copy = Node(tree, QStringLiteral("Copia"));
    ASSERT_NE(copy, nullptr);
    ASSERT_TRUE(tree.DropReport(copy, Node(tree, QStringLiteral("Classi"))));
    const TdmQxRptCatalog catalog(&m_conn);
    const int folder = catalog.InsertFolder(QStringLiteral("KAT"), 0, QStringLiteral("Nuova"), false);
    EXPECT_GT(folder, 0) << "keys drawn from the catalogue's counters";
    EXPECT_GT(catalog.InsertCustom(2001, folder, QStringLiteral("Altra copia"), QByteArray("x")), 0);
    EXPECT_TRUE(messages->unexpected().isEmpty());
}

} // namespace
} // namespace Qx::Rpt::Test
