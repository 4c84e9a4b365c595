// The data-access framework against a real Firebird server: concurrent
// changes of one row, access rights of server users, and a server that goes
// away under an open connection. Needs the server that .ci/run starts.

#include "db/QxMigrator.h"
#include "framework/QxExceptions.h"
#include "framework/QxScriptedMessages.h"
#include "framework/TQxQueryCollection.h"
#include "framework/TQxSQLConnection.h"
#include "testsupport/QxTestPrinters.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace Qx;

namespace {

QString env(const char* name)
{
    return QString::fromLocal8Bit(qgetenv(name));
}

// One migrated database on the server for the whole program.
class ServerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        if (env("QX_TEST_SERVER_HOST").isEmpty())
            return;
        s_target.host = env("QX_TEST_SERVER_HOST");
        s_target.path = env("QX_TEST_SERVER_DIR") + QStringLiteral("/qx-server-test-%1.fdb").arg(QCoreApplication::applicationPid());
        s_target.user = env("QX_TEST_SERVER_USER");
        s_target.password = env("QX_TEST_SERVER_PASSWORD");
        QxCreateDatabase(s_target);
        QxEnsureDatabase(s_target);
    }

    void SetUp() override
    {
        if (s_target.host.isEmpty())
            GTEST_SKIP() << "nessun server Firebird di prova (QX_TEST_SERVER_HOST)";
        m_conn.Open(s_target);
        QSqlQuery q(m_conn.Database());
        q.exec(QStringLiteral("RECREATE TABLE TSRV_PROVE (ISRVID INTEGER NOT NULL PRIMARY KEY, SSRVNOME VARCHAR(40))"));
        q.exec(QStringLiteral("INSERT INTO TSRV_PROVE VALUES (1, 'Iniziale')"));
        m_c.SetConnection(&m_conn);
        m_c.SetCommandText(QStringLiteral("SELECT ISRVID, SSRVNOME FROM TSRV_PROVE"));
    }

    QString StoredName()
    {
        QSqlQuery q(m_conn.Database());
        q.exec(QStringLiteral("SELECT SSRVNOME FROM TSRV_PROVE WHERE ISRVID = 1"));
        return q.next() ? q.value(0).toString() : QString();
    }

    static QxDatabaseTarget s_target;
    TQxSQLConnection m_conn;
    TQxQueryCollection m_c;
};

QxDatabaseTarget ServerTest::s_target;

TEST_F(ServerTest, RowLockedByAnotherUserIsRefusedAndNothingIsLost)
{
    m_c.Open();
    std::atomic<bool> locked{false};
    // The other user changes the row in an open transaction and commits a
    // moment later, while our save waits for the lock.
    std::thread other([&] {
        {
            QSqlDatabase db = QxOpenSqlDatabase(s_target, QStringLiteral("other-user"));
            db.transaction();
            QSqlQuery q(db);
            q.exec(QStringLiteral("UPDATE TSRV_PROVE SET SSRVNOME = 'Loro' WHERE ISRVID = 1"));
            locked = true;
            QThread::msleep(1500);
            db.commit();
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("other-user"));
    });
    while (!locked)
        QThread::msleep(10);
    m_c.Edit();
    m_c.SetFieldValue(QStringLiteral("SSRVNOME"), QStringLiteral("Nostro"));
    try {
        m_c.Post();
        ADD_FAILURE() << "the save should be refused";
    } catch (const EQxError& e) {
        EXPECT_TRUE(e.message().contains(QLatin1String("altro utente"))) << e.what();
    }
    other.join();
    EXPECT_EQ(StoredName(), QStringLiteral("Loro"));
    EXPECT_EQ(m_c.State(), dsEdit);
    EXPECT_EQ(m_c.FieldValue(QStringLiteral("SSRVNOME")).toString(), QStringLiteral("Nostro"));
}

TEST_F(ServerTest, ChangeSavedMeanwhileIsRefused)
{
    TQxSQLConnection second;
    second.Open(s_target);
    TQxQueryCollection theirs;
    theirs.SetConnection(&second);
    theirs.SetCommandText(m_c.CommandText());
    m_c.Open();
    theirs.Open();
    theirs.Edit();
    theirs.SetFieldValue(QStringLiteral("SSRVNOME"), QStringLiteral("Loro"));
    theirs.Post();
    m_c.Edit();
    m_c.SetFieldValue(QStringLiteral("SSRVNOME"), QStringLiteral("Nostro"));
    EXPECT_THROW(m_c.Post(), EQxError);
    EXPECT_EQ(StoredName(), QStringLiteral("Loro"));
    EXPECT_EQ(m_c.FieldValue(QStringLiteral("SSRVNOME")).toString(), QStringLiteral("Nostro"));
}

TEST_F(ServerTest, ListSaveOverAnotherClientsChangeIsRefused)
{
    m_c.SQLUpdate.Add().SetSQL(QStringLiteral("UPDATE TSRV_PROVE SET SSRVNOME = :SSRVNOME WHERE ISRVID = :QXCURRID"));
    m_c.SQLDelete.Add().SetSQL(QStringLiteral("DELETE FROM TSRV_PROVE WHERE ISRVID = :QXCURRID"));
    m_c.Open();
    TQxSQLConnection second;
    second.Open(s_target);
    QSqlQuery theirs(second.Database());
    ASSERT_TRUE(theirs.exec(QStringLiteral("UPDATE TSRV_PROVE SET SSRVNOME = 'Loro' WHERE ISRVID = 1")));

    m_c.Edit();
    m_c.SetFieldValue(QStringLiteral("SSRVNOME"), QStringLiteral("Nostro"));
    try {
        m_c.Post();
        ADD_FAILURE() << "the save should be refused";
    } catch (const EQxError& e) {
        EXPECT_TRUE(e.message().contains(QLatin1String("modificato da un altro utente"))) << e.what();
    }
    EXPECT_EQ(StoredName(), QStringLiteral("Loro"));
    EXPECT_EQ(m_c.FieldValue(QStringLiteral("SSRVNOME")).toString(), QStringLiteral("Nostro"));
    m_c.Cancel();

    ASSERT_TRUE(theirs.exec(QStringLiteral("DELETE FROM TSRV_PROVE")));
    try {
        m_c.Delete();
        ADD_FAILURE() << "the delete should say the row is gone";
    } catch (const EQxError& e) {
        EXPECT_TRUE(e.message().contains(QString::fromUtf8("già stato eliminato"))) << e.what();
    }
}

TEST_F(ServerTest, SaveOfARowAnotherClientHoldsEndsAfterTheLockTimeout)
{
    m_c.SQLUpdate.Add().SetSQL(QStringLiteral("UPDATE TSRV_PROVE SET SSRVNOME = :SSRVNOME WHERE ISRVID = :QXCURRID"));
    m_conn.SetLockTimeoutMs(1000);
    m_c.Open();
    std::atomic<bool> locked{false};
    std::atomic<bool> release{false};
    // The other client keeps the row in an open transaction far longer than
    // the timeout.
    std::thread other([&] {
        {
            QSqlDatabase db = QxOpenSqlDatabase(s_target, QStringLiteral("holder"));
            db.transaction();
            QSqlQuery q(db);
            q.exec(QStringLiteral("UPDATE TSRV_PROVE SET SSRVNOME = 'In corso' WHERE ISRVID = 1"));
            locked = true;
            for (int i = 0; i < 300 && !release; ++i)
                QThread::msleep(50);
            db.rollback();
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("holder"));
    });
    while (!locked)
        QThread::msleep(10);
    m_c.Edit();
    m_c.SetFieldValue(QStringLiteral("SSRVNOME"), QStringLiteral("Nostro"));
    QElapsedTimer waited;
    waited.start();
    try {
        m_c.Post();
        ADD_FAILURE() << "the save should end with the timeout";
    } catch (const EQxError& e) {
        EXPECT_TRUE(e.message().contains(QString::fromUtf8("in uso da parte di un altro utente"))) << e.what();
    }
    EXPECT_LT(waited.elapsed(), 6000);
    EXPECT_EQ(m_c.State(), dsEdit);
    EXPECT_EQ(m_c.FieldValue(QStringLiteral("SSRVNOME")).toString(), QStringLiteral("Nostro"));
    release = true;
    other.join();
    m_c.Post();
    EXPECT_EQ(StoredName(), QStringLiteral("Nostro"));
}

TEST_F(ServerTest, ServerUsersHoldTheRightsOfTheirProfile)
{
    QxScriptedMessagesScope messages;
    QSqlQuery q(m_conn.Database());
    q.exec(QStringLiteral("DELETE FROM TQXU_UTENTI"));
    m_conn.Reopen();
    EXPECT_FALSE(m_conn.AccessProfile(64));
    messages->expect(QStringLiteral("Accesso negato"));
    EXPECT_FALSE(m_conn.AccessProfileMsg(64));

    QSqlQuery grant(m_conn.Database());
    grant.prepare(QStringLiteral("INSERT INTO TQXU_UTENTI (SQXUNOME, IQXUDIRITTI) VALUES (?, 448)"));
    grant.bindValue(0, s_target.user.toUpper());
    ASSERT_TRUE(grant.exec()) << grant.lastError().text().toStdString();
    m_conn.Reopen();
    EXPECT_TRUE(m_conn.AccessProfile(64));
    EXPECT_TRUE(m_conn.AccessProfile(448));
    EXPECT_FALSE(m_conn.AccessProfile(1984));
    EXPECT_TRUE(messages->unexpected().isEmpty());
}

TEST_F(ServerTest, ServerStoppedUnderAnOpenConnection)
{
    const QString control = env("QX_TEST_SERVER_CTL");
    if (control.isEmpty())
        GTEST_SKIP() << "nessun comando per fermare il server (QX_TEST_SERVER_CTL)";
    m_c.Open();
    ASSERT_EQ(QProcess::execute(control, {QStringLiteral("stop")}), 0);
    try {
        m_c.Refresh();
        ADD_FAILURE() << "the refresh should fail";
    } catch (const EQxError& e) {
        EXPECT_TRUE(e.message().contains(QLatin1String("Connessione al database interrotta."))) << e.what();
    }
    ASSERT_EQ(QProcess::execute(control, {QStringLiteral("start")}), 0);
    m_conn.Reopen();
    m_c.Open();
    EXPECT_EQ(m_c.RecordCount(), 1);
}

} // namespace
