// Engine errors told apart by the engine's codes, met on a real embedded
// database: a row another transaction changed, an attachment ended under
// the program, and errors whose words only look like those.

#include "framework/QxEngineError.h"
#include "framework/TQxSQLConnection.h"
#include "testsupport/QxDbTest.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>

#include <atomic>
#include <ibase.h>
#include <thread>

using namespace Qx;
using Qx::Test::QxDbTest;

namespace {

class EngineErrorTest : public QxDbTest {
protected:
    void SetUp() override
    {
        QxDbTest::SetUp();
        Exec(QStringLiteral("CREATE TABLE TPRV_RIGHE (IPRVID INTEGER NOT NULL PRIMARY KEY, SPRVNOME VARCHAR(40))"));
        Exec(QStringLiteral("INSERT INTO TPRV_RIGHE VALUES (1, 'Iniziale')"));
    }

    // Runs sql on our connection, which must fail, and gives its error.
    QSqlError Failure(const QString& sql)
    {
        QSqlQuery q(Conn().Database());
        EXPECT_FALSE(q.exec(sql)) << sql.toStdString();
        return q.lastError();
    }
};

TEST_F(EngineErrorTest, RowChangedByAnotherTransactionIsARecordInUse)
{
    std::atomic<bool> locked{false};
    std::thread other([&] {
        {
            QxDatabaseTarget target;
            target.path = DatabasePath();
            QSqlDatabase db = QxOpenSqlDatabase(target, QStringLiteral("other-user"));
            db.transaction();
            QSqlQuery(db).exec(QStringLiteral("UPDATE TPRV_RIGHE SET SPRVNOME = 'Loro' WHERE IPRVID = 1"));
            locked = true;
            QThread::msleep(300);
            db.commit();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("other-user"));
    });
    while (!locked)
        QThread::msleep(5);
    ASSERT_TRUE(Conn().StartTransaction());
    const QSqlError error = Failure(QStringLiteral("UPDATE TPRV_RIGHE SET SPRVNOME = 'Nostro' WHERE IPRVID = 1"));
    Conn().Rollback();
    other.join();
    EXPECT_EQ(QxEngineErrorCode(error), long(isc_deadlock)) << error.databaseText().toStdString();
    EXPECT_EQ(QxEngineErrorKindOf(error), QxEngineErrorKind::RecordInUse);
    EXPECT_TRUE(TQxSQLConnection::ErrorText(error).startsWith(
        QStringLiteral("Il record è in modifica da parte di un altro utente. Riprovare più tardi. (deadlock")));
}

TEST_F(EngineErrorTest, AttachmentEndedByAnotherIsAConnectionLost)
{
    const int ours = Scalar(QStringLiteral("SELECT CURRENT_CONNECTION FROM RDB$DATABASE")).toInt();
    auto second = OpenSecond();
    Exec(QStringLiteral("DELETE FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID = ?"), {ours}, second.get());
    const QSqlError error = Failure(QStringLiteral("SELECT 1 FROM RDB$DATABASE"));
    EXPECT_EQ(QxEngineErrorCode(error), long(isc_att_shutdown)) << error.databaseText().toStdString();
    EXPECT_TRUE(TQxSQLConnection::ErrorText(error).startsWith(QStringLiteral("Connessione al database interrotta. (")));
}

// Names and user texts that carry the words of those errors are other errors.
TEST_F(EngineErrorTest, WordsOfTheseErrorsInOtherErrorsAreNotMistaken)
{
    Exec(QStringLiteral("CREATE EXCEPTION E_PRV_PROVA 'deadlock'"));
    Exec(QStringLiteral("CREATE EXCEPTION E_PRV_RETE 'connection shutdown'"));
    const QString cases[] = {
        QStringLiteral("SELECT CONNECTION_LOST FROM TPRV_RIGHE"),
        QStringLiteral("SELECT 1 FROM TPRV_NETWORK"),
        QStringLiteral("SELECT 1 FROM TPRV_DEADLOCK"),
        QStringLiteral("EXECUTE BLOCK AS BEGIN EXCEPTION E_PRV_PROVA; END"),
        QStringLiteral("EXECUTE BLOCK AS BEGIN EXCEPTION E_PRV_RETE; END"),
    };
    for (const QString& sql : cases) {
        const QSqlError error = Failure(sql);
        EXPECT_EQ(QxEngineErrorKindOf(error), QxEngineErrorKind::Other) << sql.toStdString();
        EXPECT_TRUE(TQxSQLConnection::ErrorText(error).startsWith(QStringLiteral("Errore del database: ")))
            << sql.toStdString() << ": " << TQxSQLConnection::ErrorText(error).toStdString();
    }
}

} // namespace
