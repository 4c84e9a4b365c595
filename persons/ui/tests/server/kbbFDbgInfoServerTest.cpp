// The record dump for a server user: the password column is shown only to
// a user who holds right 960. Needs the server that .ci/run starts.

#include "db/QxMigrator.h"
#include "framework/QxScriptedMessages.h"
#include "framework/TQxQueryCollection.h"
#include "framework/TQxSQLConnection.h"
#include "persons/data/kbaDDB.h"
#include "persons/data/kbaMAtt.h"
#include "persons/ui/kbbFDbgInfo.h"
#include "testsupport/QxServerTestDatabase.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QTimer>

#include <gtest/gtest.h>

namespace Qx::Kba {
namespace {

using namespace Qx::Test;

class DbgInfoServerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_target = QxTestServerTarget(QStringLiteral("qx-dbginfo-test"));
        if (s_target.host.isEmpty())
            return;
        QxCreateDatabase(s_target);
        QxEnsureDatabase(s_target);
    }

    void SetUp() override
    {
        if (s_target.host.isEmpty())
            GTEST_SKIP() << "nessun server Firebird di prova (QX_TEST_SERVER_HOST)";
        m_conn.Open(s_target);
        Exec(QStringLiteral("DELETE FROM TANACAG WHERE IANAID = 980001"));
        Exec(QStringLiteral("DELETE FROM TANA_ANAGRAFICHE WHERE IANAID = 980001"));
        Exec(QStringLiteral("INSERT INTO TANA_ANAGRAFICHE (IANAID, SANACOGNOME, SANANOME, DANANASCITA, ISEXID, IVOMID, "
                            "SANAPWPERT) VALUES (980001, 'NERI', 'LUCA', '2012-05-06', 1, 1, 'segreto')"));
        Exec(QStringLiteral("INSERT INTO TANACAG (IANACAGID, IANAID, ICAGID) VALUES (980001, 980001, 1)"));
    }

    void Exec(const QString& sql, const QVariantList& values = {})
    {
        QSqlQuery q(m_conn.Database());
        q.prepare(sql);
        for (int i = 0; i < values.size(); ++i)
            q.bindValue(i, values.at(i));
        ASSERT_TRUE(q.exec()) << sql.toStdString() << ": " << q.lastError().text().toStdString();
    }

    // The text of the first diagnostic window the dump opens.
    QString DumpShown()
    {
        KbaInstallDiagnostics();
        TdmModAnaDB dm;
        KbaUninstallDiagnostics();
        dm.SetConnessione(&m_conn);
        dm.AnaFilterPush(KbaCategoryFilter(afi_CAG_Alunni));
        dm.xqcAnaBase()->Open();
        EXPECT_TRUE(dm.xqcAnaBase()->Locate(QStringLiteral("IANAID"), 980001));
        QStringList texts;
        QTimer closer;
        closer.setInterval(5);
        QObject::connect(&closer, &QTimer::timeout, [&] {
            if (auto* form = qobject_cast<TfmDbgInfo*>(QApplication::activeModalWidget())) {
                texts.append(form->meOut()->toPlainText());
                form->buOk()->click();
            }
        });
        closer.start();
        dm.GetCurrentRecordInfo(dm.xqcAnaBase(), ksShift | ksAlt | ksCtrl | ksRight);
        return texts.value(0);
    }

    static QxDatabaseTarget s_target;
    TQxSQLConnection m_conn;
    QxScriptedMessagesScope m_messages;
};

QxDatabaseTarget DbgInfoServerTest::s_target;

TEST_F(DbgInfoServerTest, ThePasswordIsMaskedWithoutRight960)
{
    Exec(QStringLiteral("DELETE FROM TQXU_UTENTI"));
    Exec(QStringLiteral("INSERT INTO TQXU_UTENTI (SQXUNOME, IQXUDIRITTI) VALUES (?, 448)"), {s_target.user.toUpper()});
    m_conn.Reopen();
    ASSERT_FALSE(m_conn.AccessProfile(960));
    const QString masked = DumpShown();
    EXPECT_TRUE(masked.contains(QStringLiteral("SANAPWPERT = ****"))) << masked.toStdString();
    EXPECT_FALSE(masked.contains(QStringLiteral("segreto")));
    EXPECT_TRUE(masked.contains(QStringLiteral("SANACOGNOME = NERI")));

    Exec(QStringLiteral("UPDATE TQXU_UTENTI SET IQXUDIRITTI = 960 WHERE SQXUNOME = ?"), {s_target.user.toUpper()});
    m_conn.Reopen();
    ASSERT_TRUE(m_conn.AccessProfile(960));
    EXPECT_TRUE(DumpShown().contains(QStringLiteral("SANAPWPERT = segreto")));
}

} // namespace
} // namespace Qx::Kba
