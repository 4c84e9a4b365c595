#include "framework/QxDbUtils.h"
#include "framework/QxExceptions.h"
#include "framework/TQxBookmark.h"
#include "framework/TQxDataSource.h"
#include "framework/TQxQueryCollection.h"
#include "framework/TQxTransaction.h"
#include "testsupport/QxDbTest.h"

#include <QDate>
#include <QElapsedTimer>
#include <QSqlQuery>

using namespace Qx;
using Qx::Test::QxDbTest;

namespace {

// Three tables of a small master with its detail and log rows.
class CollectionTest : public QxDbTest {
protected:
    void SetUp() override
    {
        QxDbTest::SetUp();
        Exec(QStringLiteral("CREATE TABLE TPRV_PROVE (IPRVID INTEGER NOT NULL PRIMARY KEY, "
                            "SPRVNOME VARCHAR(80) NOT NULL, DPRVDATA DATE, IPRVNUM INTEGER)"));
        Exec(QStringLiteral("CREATE TABLE TPRVDET (IPRVDETID INTEGER NOT NULL PRIMARY KEY, IPRVID INTEGER, "
                            "SPRVDETNOTA VARCHAR(80))"));
        Exec(QStringLiteral("CREATE TABLE TPRVLOG (IPRVLOGID INTEGER NOT NULL PRIMARY KEY, IPRVID INTEGER NOT NULL, "
                            "SPRVLOGTESTO VARCHAR(80))"));
        m_c.setObjectName(QStringLiteral("xqcProve"));
        m_c.SetCommandText(QStringLiteral("SELECT IPRVID, SPRVNOME, DPRVDATA, IPRVNUM FROM TPRV_PROVE ORDER BY IPRVID"));
    }

    void FillRows(int n)
    {
        for (int i = 1; i <= n; ++i)
            Exec(QStringLiteral("INSERT INTO TPRV_PROVE (IPRVID, SPRVNOME, IPRVNUM) VALUES (?, ?, ?)"),
                 {i, QStringLiteral("Nome %1").arg(i), i * 10});
    }

    void UseThreeStatementInsert()
    {
        m_c.SQLInsert.Add().SetSQL(QStringLiteral(
            "INSERT INTO TPRV_PROVE (IPRVID, SPRVNOME, DPRVDATA, IPRVNUM) VALUES (:QXGENID, :SPRVNOME, :DPRVDATA, :IPRVNUM)"));
        m_c.SQLInsert.Add().SetSQL(QStringLiteral(
            "INSERT INTO TPRVDET (IPRVDETID, IPRVID, SPRVDETNOTA) VALUES (:QXGENID, :IPRVID, :SPRVDETNOTA)"));
        m_c.SQLInsert.Add().SetSQL(QStringLiteral(
            "INSERT INTO TPRVLOG (IPRVLOGID, IPRVID, SPRVLOGTESTO) VALUES (:QXGENID, :IPRVID, :SPRVLOGTESTO)"));
        // Keys of the master go to the next statements, as the person rules do.
        m_c.QxBeforeExec = [this](TQxQueryProp& prop, bool, bool& execute) {
            m_tables.append(prop.TableName);
            if (prop.TableName != QLatin1String("TPRV_PROVE")) {
                prop.FieldValue->SetValByNames(QStringLiteral("IPRVID"), m_masterKey);
                prop.FieldValue->SetValByNames(QStringLiteral("SPRVDETNOTA"), QStringLiteral("nota"));
                prop.FieldValue->SetValByNames(QStringLiteral("SPRVLOGTESTO"), m_logText);
            }
            execute = !(m_skipDetail && prop.TableName == QLatin1String("TPRVDET"));
            if (m_abortOn == prop.TableName)
                Abort();
        };
        m_c.QxAfterExec = [this](TQxQueryProp& prop) {
            if (prop.TableName == QLatin1String("TPRV_PROVE"))
                m_masterKey = prop.FieldValue->GetValByNames(QStringLiteral("QXGENID"));
        };
    }

    void InsertRow(const QString& name)
    {
        m_c.Append();
        m_c.SetFieldValue(QStringLiteral("SPRVNOME"), name);
        m_c.SetFieldValue(QStringLiteral("IPRVNUM"), 7);
        m_c.SetFieldValue(QStringLiteral("DPRVDATA"), QDate(2026, 9, 14));
        m_c.Post();
    }

    TQxQueryCollection m_c;
    QStringList m_tables;
    QVariant m_masterKey;
    QVariant m_logText = QStringLiteral("creato");
    bool m_skipDetail = false;
    QString m_abortOn;
};

TEST_F(CollectionTest, PacketsReadOnDemand)
{
    FillRows(60);
    m_c.PacketRecords = 25;
    m_c.Open();
    EXPECT_EQ(m_c.RecordCount(), 25);
    EXPECT_FALSE(m_c.FetchedAll());
    int seen = 0;
    for (m_c.First(); !m_c.Eof(); m_c.Next())
        ++seen;
    EXPECT_EQ(seen, 60);
    EXPECT_TRUE(m_c.FetchedAll());

    m_c.PacketRecords = 25;
    m_c.Open();
    ASSERT_TRUE(m_c.Locate(QStringLiteral("iprvid"), 55));
    EXPECT_EQ(m_c.FieldValue(QStringLiteral("SPRVNOME")).toString(), QStringLiteral("Nome 55"));
    EXPECT_FALSE(m_c.Locate(QStringLiteral("IPRVID"), 99));

    m_c.PacketRecords = -1;
    m_c.Open();
    EXPECT_EQ(m_c.RecordCount(), 60);
}

TEST_F(CollectionTest, WindowStartsAtABoundValueAndStaysOnRefresh)
{
    FillRows(60);
    Exec(QStringLiteral("UPDATE TPRV_PROVE SET SPRVNOME = 'D''ANGELO' WHERE IPRVID = 7"));
    m_c.SetCommandText(QStringLiteral("SELECT IPRVID, SPRVNOME FROM TPRV_PROVE WHERE IPRVID > 1 OR IPRVID = 1 ORDER BY SPRVNOME, IPRVID"));
    m_c.PacketRecords = 25;
    ASSERT_EQ(m_c.WindowColumn(), QStringLiteral("SPRVNOME"));
    const int before = m_c.FetchCount();
    // A quote in the value is a value: the text of the select stays its own.
    m_c.OpenFrom(QStringLiteral("D'ANGELO"));
    EXPECT_EQ(m_c.FetchCount() - before, 1);
    EXPECT_TRUE(m_c.Windowed());
    EXPECT_EQ(m_c.FieldValue(QStringLiteral("IPRVID")).toInt(), 7);
    EXPECT_EQ(m_c.RecordCount(), 25); // "Nome ..." follows, in packets

    m_c.Next();
    const QVariant key = m_c.FieldValue(QStringLiteral("IPRVID"));
    m_c.Refresh();
    EXPECT_TRUE(m_c.Windowed());
    EXPECT_EQ(m_c.FieldValue(QStringLiteral("IPRVID")), key);

    m_c.LeaveWindow();
    EXPECT_FALSE(m_c.Windowed());
    EXPECT_EQ(m_c.FieldValue(QStringLiteral("IPRVID")), key);
    m_c.Prior();
    EXPECT_EQ(m_c.FieldValue(QStringLiteral("IPRVID")).toInt(), 7);

    m_c.OpenFrom(QStringLiteral("ZZZ"));
    EXPECT_TRUE(m_c.IsEmpty());
    m_c.Open();
    EXPECT_FALSE(m_c.Windowed());
    EXPECT_EQ(m_c.FieldValue(QStringLiteral("SPRVNOME")).toString(), QStringLiteral("D'ANGELO"));

    // A select that cannot be narrowed is refused.
    m_c.SetCommandText(QStringLiteral("SELECT IPRVID, SPRVNOME FROM TPRV_PROVE ORDER BY SPRVNOME DESC"));
    EXPECT_TRUE(m_c.WindowColumn().isEmpty());
    EXPECT_THROW(m_c.OpenFrom(QStringLiteral("A")), EQxInternalError);
}

TEST_F(CollectionTest, SearchesIgnoreAccentsAndCase)
{
    for (const char* name : {"FORLIMPOPOLI", "FORLÌ", "NICOLÒ", "Nicola"})
        Exec(QStringLiteral("INSERT INTO TPRV_PROVE (IPRVID, SPRVNOME) VALUES (?, ?)"),
             {Scalar(QStringLiteral("SELECT COUNT(*) + 1 FROM TPRV_PROVE")), QString::fromUtf8(name)});
    m_c.SetCommandText(QStringLiteral("SELECT IPRVID, SPRVNOME FROM TPRV_PROVE ORDER BY SPRVNOME DESC"));
    m_c.Open();
    const auto found = [&](const QString& typed, int options) {
        return m_c.Locate(QStringLiteral("SPRVNOME"), typed, options) ? m_c.FieldValue(QStringLiteral("SPRVNOME")).toString()
                                                                     : QString();
    };
    EXPECT_EQ(found(QStringLiteral("forli"), loCaseInsensitive), QString::fromUtf8("FORLÌ"));
    EXPECT_EQ(found(QStringLiteral("FORLI'"), loCaseInsensitive), QString::fromUtf8("FORLÌ"));
    EXPECT_EQ(found(QStringLiteral("nicolo"), loCaseInsensitive | loPartialKey), QString::fromUtf8("NICOLÒ"));
    EXPECT_EQ(found(QStringLiteral("nicola"), loCaseInsensitive | loPartialKey), QStringLiteral("Nicola"));
    // Without the option the text is compared as it stands.
    EXPECT_TRUE(found(QStringLiteral("forli"), loPartialKey).isEmpty());
    EXPECT_TRUE(found(QStringLiteral("FORLI"), 0).isEmpty());
}

TEST_F(CollectionTest, InsertRunsTheListInOrderAndCarriesKeys)
{
    UseThreeStatementInsert();
    m_c.Open();
    InsertRow(QStringLiteral("Primo"));

    EXPECT_EQ(m_tables, (QStringList{QStringLiteral("TPRV_PROVE"), QStringLiteral("TPRVDET"), QStringLiteral("TPRVLOG")}));
    const int key = m_c.FieldValue(QStringLiteral("IPRVID")).toInt();
    EXPECT_GT(key, 0);
    EXPECT_EQ(key, m_masterKey.toInt());
    EXPECT_EQ(m_c.State(), dsBrowse);
    EXPECT_EQ(Count(QStringLiteral("TPRVDET"), QStringLiteral("IPRVID = %1").arg(key)), 1);
    EXPECT_EQ(Count(QStringLiteral("TPRVLOG"), QStringLiteral("IPRVID = %1").arg(key)), 1);
    // The counter's last key is the one just used.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT ICNTID FROM PYGETID('TPRV_PROVE')")).toInt(), key);
    EXPECT_EQ(m_c.LastGeneratedKey(), Scalar(QStringLiteral("SELECT IPRVLOGID FROM TPRVLOG")));
}

TEST_F(CollectionTest, SkippedStatementDoesNotRun)
{
    UseThreeStatementInsert();
    m_skipDetail = true;
    m_c.Open();
    InsertRow(QStringLiteral("Senza dettaglio"));
    EXPECT_EQ(Count(QStringLiteral("TPRV_PROVE")), 1);
    EXPECT_EQ(Count(QStringLiteral("TPRVDET")), 0);
    EXPECT_EQ(Count(QStringLiteral("TPRVLOG")), 1);
}

TEST_F(CollectionTest, AbortInAHookRollsTheWholeSaveBack)
{
    UseThreeStatementInsert();
    m_abortOn = QStringLiteral("TPRVLOG");
    m_c.Open();
    EXPECT_THROW(InsertRow(QStringLiteral("Annullato")), EQxAbort);
    EXPECT_EQ(Count(QStringLiteral("TPRV_PROVE")), 0);
    EXPECT_EQ(Count(QStringLiteral("TPRVDET")), 0);
    EXPECT_EQ(m_c.State(), dsInsert);
    EXPECT_EQ(m_c.FieldValue(QStringLiteral("SPRVNOME")).toString(), QStringLiteral("Annullato"));
}

TEST_F(CollectionTest, DatabaseErrorKeepsTheTypedRowAndCanBeRetried)
{
    UseThreeStatementInsert();
    m_logText = QString(200, QLatin1Char('x')); // too long for its column
    m_c.Open();
    try {
        InsertRow(QStringLiteral("Da correggere"));
        FAIL() << "the save should fail";
    } catch (const EQxError& e) {
        EXPECT_TRUE(e.message().contains(QLatin1String("Inserimento non riuscito (TPRVLOG)"))) << e.what();
        EXPECT_TRUE(e.message().contains(QLatin1String("Errore del database"))) << e.what();
    }
    EXPECT_EQ(Count(QStringLiteral("TPRV_PROVE")), 0);
    EXPECT_EQ(Count(QStringLiteral("TPRVDET")), 0);
    ASSERT_EQ(m_c.State(), dsInsert);
    EXPECT_EQ(m_c.FieldValue(QStringLiteral("SPRVNOME")).toString(), QStringLiteral("Da correggere"));

    m_logText = QStringLiteral("corretto");
    m_tables.clear();
    m_c.Post();
    EXPECT_EQ(m_c.State(), dsBrowse);
    EXPECT_EQ(Count(QStringLiteral("TPRV_PROVE")), 1);
    EXPECT_EQ(Count(QStringLiteral("TPRVLOG"), QStringLiteral("SPRVLOGTESTO = 'corretto'")), 1);
}

TEST_F(CollectionTest, TextIsStoredVerbatim)
{
    const QString nasty = QString::fromUtf8("D'Angelo \"; DROP TABLE TPRV_PROVE; -- àèéìòù :QXGENID '' ");
    m_c.Open();
    InsertRow(nasty);
    m_c.Open();
    ASSERT_EQ(m_c.RecordCount(), 1);
    EXPECT_EQ(m_c.FieldValue(QStringLiteral("SPRVNOME")).toString(), nasty);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT SPRVNOME FROM TPRV_PROVE")).toString(), nasty);
}

TEST_F(CollectionTest, DefaultWriterInsertsUpdatesAndDeletesTheSelectTable)
{
    QList<QPair<int, QString>> seen;
    m_c.QxBeforeExec = [&](TQxQueryProp& prop, bool, bool&) { seen.append({prop.Kind, prop.TableName}); };
    int after = 0;
    m_c.QxAfterExec = [&](TQxQueryProp&) { ++after; };
    m_c.Open();
    InsertRow(QStringLiteral("Predefinito"));
    const int key = m_c.FieldValue(QStringLiteral("IPRVID")).toInt();
    EXPECT_GT(key, 0);

    m_c.Edit();
    m_c.SetFieldValue(QStringLiteral("SPRVNOME"), QStringLiteral("Rinominato"));
    m_c.Post();
    EXPECT_EQ(Scalar(QStringLiteral("SELECT SPRVNOME FROM TPRV_PROVE WHERE IPRVID = ?"), {key}).toString(),
              QStringLiteral("Rinominato"));

    m_c.Delete();
    EXPECT_EQ(Count(QStringLiteral("TPRV_PROVE")), 0);
    EXPECT_TRUE(m_c.IsEmpty());
    const QList<QPair<int, QString>> expected = {
        {skInsert, QStringLiteral("TPRV_PROVE")}, {skUpdate, QStringLiteral("TPRV_PROVE")}, {skDelete, QStringLiteral("TPRV_PROVE")}};
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(after, 3);
}

TEST_F(CollectionTest, UpdateListUsesCurrentIdAndHookValues)
{
    FillRows(2);
    m_c.SQLUpdate.Add().SetSQL(QStringLiteral("UPDATE TPRV_PROVE SET SPRVNOME = :SPRVNOME, IPRVNUM = :FORZATO WHERE IPRVID = :QXCURRID"));
    m_c.QxBeforeExec = [](TQxQueryProp& prop, bool, bool&) {
        EXPECT_EQ(prop.Kind, skUpdate);
        prop.FieldValue->Add(QStringLiteral("forzato"), 99);
    };
    m_c.Open();
    m_c.Next();
    m_c.Edit();
    m_c.SetFieldValue(QStringLiteral("SPRVNOME"), QStringLiteral("Secondo"));
    m_c.Post();
    EXPECT_EQ(Scalar(QStringLiteral("SELECT SPRVNOME || IPRVNUM FROM TPRV_PROVE WHERE IPRVID = 2")).toString(),
              QStringLiteral("Secondo99"));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT SPRVNOME FROM TPRV_PROVE WHERE IPRVID = 1")).toString(), QStringLiteral("Nome 1"));
    // The row shows what the hook stored, and its next edit is no conflict.
    EXPECT_EQ(m_c.FieldValue(QStringLiteral("IPRVNUM")).toInt(), 99);
    m_c.Edit();
    m_c.SetFieldValue(QStringLiteral("SPRVNOME"), QStringLiteral("Ancora"));
    m_c.Post();
    EXPECT_EQ(Scalar(QStringLiteral("SELECT SPRVNOME FROM TPRV_PROVE WHERE IPRVID = 2")).toString(), QStringLiteral("Ancora"));
}

TEST_F(CollectionTest, ConcurrentChangeIsRefusedAndNotLost)
{
    FillRows(1);
    auto other = OpenSecond();
    TQxQueryCollection theirs;
    theirs.SetConnection(other.get());
    theirs.SetCommandText(m_c.CommandText());
    m_c.Open();
    theirs.Open();

    theirs.Edit();
    theirs.SetFieldValue(QStringLiteral("SPRVNOME"), QStringLiteral("Loro"));
    theirs.Post();

    m_c.Edit();
    m_c.SetFieldValue(QStringLiteral("SPRVNOME"), QStringLiteral("Nostro"));
    EXPECT_THROW(m_c.Post(), EQxError);
    EXPECT_EQ(m_c.State(), dsEdit);
    EXPECT_EQ(m_c.FieldValue(QStringLiteral("SPRVNOME")).toString(), QStringLiteral("Nostro"));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT SPRVNOME FROM TPRV_PROVE")).toString(), QStringLiteral("Loro"));

    // After reading again the change goes through.
    m_c.Cancel();
    m_c.Refresh();
    m_c.Edit();
    m_c.SetFieldValue(QStringLiteral("SPRVNOME"), QStringLiteral("Nostro"));
    m_c.Post();
    EXPECT_EQ(Scalar(QStringLiteral("SELECT SPRVNOME FROM TPRV_PROVE")).toString(), QStringLiteral("Nostro"));
}

// Saves through statement lists, with a second user on another connection.
class TwoUsersTest : public CollectionTest {
protected:
    void SetUp() override
    {
        CollectionTest::SetUp();
        FillRows(1);
        m_c.SQLUpdate.Add().SetSQL(QStringLiteral(
            "UPDATE TPRV_PROVE SET SPRVNOME = :SPRVNOME, DPRVDATA = :DPRVDATA, IPRVNUM = :IPRVNUM WHERE IPRVID = :QXCURRID"));
        m_c.SQLDelete.Add().SetSQL(QStringLiteral("DELETE FROM TPRVDET WHERE IPRVID = :QXCURRID"));
        m_c.SQLDelete.Add().SetSQL(QStringLiteral("DELETE FROM TPRV_PROVE WHERE IPRVID = :QXCURRID"));
        m_other = OpenSecond();
        m_c.Open();
    }

    void EditName(const QString& name)
    {
        m_c.Edit();
        m_c.SetFieldValue(QStringLiteral("SPRVNOME"), name);
    }

    // The message of the failure the call raises; empty when none.
    template <typename F>
    QString Failure(F&& call)
    {
        try {
            call();
        } catch (const EQxError& e) {
            return e.message();
        }
        return {};
    }

    QString StoredName() { return Scalar(QStringLiteral("SELECT SPRVNOME FROM TPRV_PROVE WHERE IPRVID = 1")).toString(); }

    std::unique_ptr<TQxSQLConnection> m_other;
};

TEST_F(TwoUsersTest, ListUpdateOverAnotherUsersChangeIsRefused)
{
    // Whatever column the other user changed: the list writes them all.
    const std::pair<const char*, const char*> theirChanges[] = {
        {"UPDATE TPRV_PROVE SET SPRVNOME = 'Loro'", "Loro"},
        {"UPDATE TPRV_PROVE SET IPRVNUM = 555", "Nome 1"},
        {"UPDATE TPRV_PROVE SET DPRVDATA = '2026-01-02'", "Nome 1"},
    };
    for (const auto& [change, storedName] : theirChanges) {
        SCOPED_TRACE(change);
        m_c.Refresh();
        Exec(QString::fromLatin1(change), {}, m_other.get());
        EditName(QStringLiteral("Nostro"));
        EXPECT_TRUE(Failure([&] { m_c.Post(); }).contains(QLatin1String("modificato da un altro utente")));
        EXPECT_EQ(m_c.State(), dsEdit);
        EXPECT_EQ(m_c.FieldValue(QStringLiteral("SPRVNOME")).toString(), QStringLiteral("Nostro"));
        EXPECT_EQ(StoredName(), QString::fromLatin1(storedName));
        m_c.Cancel();
        Exec(QStringLiteral("UPDATE TPRV_PROVE SET SPRVNOME = 'Nome 1', IPRVNUM = 10, DPRVDATA = NULL"), {}, m_other.get());
    }
    EXPECT_EQ(Scalar(QStringLiteral("SELECT IPRVNUM FROM TPRV_PROVE")).toInt(), 10);

    // A list delete of a changed row is refused the same way.
    m_c.Refresh();
    Exec(QStringLiteral("UPDATE TPRV_PROVE SET SPRVNOME = 'Loro'"), {}, m_other.get());
    EXPECT_TRUE(Failure([&] { m_c.Delete(); }).contains(QLatin1String("modificato da un altro utente")));
    EXPECT_EQ(Count(QStringLiteral("TPRV_PROVE")), 1);

    // Read again, the same save goes through.
    m_c.Refresh();
    EditName(QStringLiteral("Nostro"));
    m_c.Post();
    EXPECT_EQ(StoredName(), QStringLiteral("Nostro"));
}

TEST_F(TwoUsersTest, RowDeletedByAnotherUserIsReportedGone)
{
    Exec(QStringLiteral("DELETE FROM TPRV_PROVE"), {}, m_other.get());
    EXPECT_TRUE(Failure([&] { m_c.Delete(); }).contains(QString::fromUtf8("già stato eliminato")));
    EditName(QStringLiteral("Nostro"));
    EXPECT_TRUE(Failure([&] { m_c.Post(); }).contains(QLatin1String("eliminato da un altro utente")));
    EXPECT_EQ(m_c.FieldValue(QStringLiteral("SPRVNOME")).toString(), QStringLiteral("Nostro"));
    m_c.Cancel();

    // The default writer likewise.
    TQxQueryCollection plain;
    plain.SetCommandText(m_c.CommandText());
    FillRows(1);
    plain.Open();
    Exec(QStringLiteral("DELETE FROM TPRV_PROVE"), {}, m_other.get());
    EXPECT_TRUE(Failure([&] { plain.Delete(); }).contains(QString::fromUtf8("già stato eliminato")));
}

TEST_F(TwoUsersTest, SaveWaitsForALockedRowOnlyUntilTheTimeout)
{
    Conn().SetLockTimeoutMs(700);
    QSqlDatabase& theirs = m_other->Database();
    ASSERT_TRUE(theirs.transaction());
    QSqlQuery hold(theirs);
    ASSERT_TRUE(hold.exec(QStringLiteral("UPDATE TPRV_PROVE SET SPRVNOME = 'In corso' WHERE IPRVID = 1")));

    TQxQueryCollection plain;
    plain.SetCommandText(m_c.CommandText());
    plain.Open();
    for (TQxQueryCollection* c : {&m_c, &plain}) {
        SCOPED_TRACE(c == &m_c ? "statement list" : "default writer");
        c->Edit();
        c->SetFieldValue(QStringLiteral("SPRVNOME"), QStringLiteral("Nostro"));
        QElapsedTimer waited;
        waited.start();
        EXPECT_TRUE(Failure([&] { c->Post(); }).contains(QString::fromUtf8("in uso da parte di un altro utente")));
        EXPECT_LT(waited.elapsed(), 5000);
        EXPECT_GE(waited.elapsed(), 600);
        EXPECT_EQ(c->State(), dsEdit);
        EXPECT_EQ(c->FieldValue(QStringLiteral("SPRVNOME")).toString(), QStringLiteral("Nostro"));
        EXPECT_FALSE(Conn().InTransaction());
    }

    // A write of its own outside a transaction likewise.
    EXPECT_TRUE(Failure([&] {
                    QxRunOnce(&Conn(), QStringLiteral("UPDATE TPRV_PROVE SET IPRVNUM = 1 WHERE IPRVID = 1"), {},
                              QStringLiteral("Aggiornamento non riuscito"));
                }).contains(QString::fromUtf8("in uso da parte di un altro utente")));

    // Once the other user is done, the retry goes through at once.
    ASSERT_TRUE(theirs.rollback());
    m_c.Post();
    EXPECT_EQ(StoredName(), QStringLiteral("Nostro"));
    // A statement that does not wait is not cancelled later.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM TPRV_PROVE")).toInt(), 1);
}

TEST_F(CollectionTest, FailedSaveTakesItsKeysOutOfTheRow)
{
    UseThreeStatementInsert();
    // The first statement's key goes into the row, as the modules do with
    // the keys of their detail rows.
    const auto carry = m_c.QxAfterExec;
    m_c.QxAfterExec = [&](TQxQueryProp& prop) {
        carry(prop);
        if (prop.TableName == QLatin1String("TPRV_PROVE"))
            m_c.SetFieldValue(QStringLiteral("IPRVID"), prop.FieldValue->GetValByNames(QStringLiteral("QXGENID")));
    };
    m_logText = QString(200, QLatin1Char('x'));
    m_c.Open();
    EXPECT_THROW(InsertRow(QStringLiteral("Riprova")), EQxError);
    EXPECT_TRUE(m_c.FieldValue(QStringLiteral("IPRVID")).isNull());
    EXPECT_EQ(m_c.FieldValue(QStringLiteral("SPRVNOME")).toString(), QStringLiteral("Riprova"));

    m_logText = QStringLiteral("corretto");
    m_c.Post();
    const QVariant stored = Scalar(QStringLiteral("SELECT IPRVID FROM TPRV_PROVE"));
    EXPECT_EQ(m_c.FieldValue(QStringLiteral("IPRVID")), stored);
    // The next edit reaches the stored row.
    m_c.Edit();
    m_c.SetFieldValue(QStringLiteral("SPRVNOME"), QStringLiteral("Modificato"));
    m_c.Post();
    EXPECT_EQ(Scalar(QStringLiteral("SELECT SPRVNOME FROM TPRV_PROVE")).toString(), QStringLiteral("Modificato"));
}

// Rows of several collections saved as one: the second refused, the first
// is rolled back with it and both keep what was typed, without the key the
// first one drew; corrected, both are written once.
TEST_F(CollectionTest, RowsSavedTogetherStandOrFallTogether)
{
    FillRows(1);
    TQxQueryCollection log;
    log.setObjectName(QStringLiteral("xqcLog"));
    log.SetCommandText(QStringLiteral("SELECT IPRVLOGID, IPRVID, SPRVLOGTESTO FROM TPRVLOG"));
    m_c.Open();
    log.Open();
    auto count = [&](const char* table) { return Scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table))).toInt(); };

    m_c.Append();
    m_c.SetFieldValue(QStringLiteral("SPRVNOME"), QStringLiteral("Nuovo"));
    log.Append();
    log.SetFieldValue(QStringLiteral("SPRVLOGTESTO"), QStringLiteral("senza padre")); // IPRVID is required
    EXPECT_THROW(TQxQueryCollection::PostTogether({&m_c, &log}), EQxError);
    EXPECT_EQ(count("TPRV_PROVE"), 1);
    EXPECT_EQ(count("TPRVLOG"), 0);
    EXPECT_EQ(m_c.State(), dsInsert);
    EXPECT_TRUE(m_c.FieldValue(QStringLiteral("IPRVID")).isNull());
    EXPECT_EQ(m_c.FieldValue(QStringLiteral("SPRVNOME")).toString(), QStringLiteral("Nuovo"));
    EXPECT_EQ(log.State(), dsInsert);
    EXPECT_EQ(log.FieldValue(QStringLiteral("SPRVLOGTESTO")).toString(), QStringLiteral("senza padre"));

    log.SetFieldValue(QStringLiteral("IPRVID"), 1);
    TQxQueryCollection::PostTogether({&m_c, nullptr, &log});
    EXPECT_EQ(m_c.State(), dsBrowse);
    EXPECT_EQ(log.State(), dsBrowse);
    EXPECT_EQ(count("TPRV_PROVE"), 2);
    EXPECT_EQ(count("TPRVLOG"), 1);
    EXPECT_EQ(m_c.FieldValue(QStringLiteral("IPRVID")), Scalar(QStringLiteral("SELECT MAX(IPRVID) FROM TPRV_PROVE")));

    // An edit rolled back by the row after it keeps its typed value too.
    m_c.First();
    m_c.Edit();
    m_c.SetFieldValue(QStringLiteral("SPRVNOME"), QStringLiteral("Cambiato"));
    log.Edit();
    log.SetFieldValue(QStringLiteral("IPRVID"), QVariant());
    EXPECT_THROW(TQxQueryCollection::PostTogether({&m_c, &log}), EQxError);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT SPRVNOME FROM TPRV_PROVE WHERE IPRVID = 1")).toString(), QStringLiteral("Nome 1"));
    EXPECT_EQ(m_c.State(), dsEdit);
    EXPECT_EQ(m_c.FieldValue(QStringLiteral("SPRVNOME")).toString(), QStringLiteral("Cambiato"));
    log.Cancel();
    TQxQueryCollection::PostTogether({&m_c, &log});
    EXPECT_EQ(Scalar(QStringLiteral("SELECT SPRVNOME FROM TPRV_PROVE WHERE IPRVID = 1")).toString(), QStringLiteral("Cambiato"));
}

TEST_F(CollectionTest, StatementForOneRowThatFindsNoneFails)
{
    FillRows(1);
    Exec(QStringLiteral("INSERT INTO TPRVDET (IPRVDETID, IPRVID, SPRVDETNOTA) VALUES (5, 1, 'prima')"));
    m_c.SQLUpdate.Add().SetSQL(QStringLiteral("UPDATE TPRV_PROVE SET SPRVNOME = :SPRVNOME WHERE IPRVID = :QXCURRID"));
    m_c.SQLUpdate.Add().SetSQL(QStringLiteral("UPDATE TPRVDET SET SPRVDETNOTA = :SPRVNOME WHERE IPRVDETID = :IPRVDETID"));
    QVariant detailKey = 99; // a stale key
    m_c.QxBeforeExec = [&](TQxQueryProp& prop, bool, bool&) { prop.FieldValue->SetValByNames(QStringLiteral("IPRVDETID"), detailKey); };
    m_c.Open();
    m_c.Edit();
    m_c.SetFieldValue(QStringLiteral("SPRVNOME"), QStringLiteral("Nuovo"));
    try {
        m_c.Post();
        ADD_FAILURE() << "the save should fail";
    } catch (const EQxError& e) {
        EXPECT_TRUE(e.message().contains(QLatin1String("Modifica non riuscita (TPRVDET)"))) << e.what();
        EXPECT_TRUE(e.message().contains(QString::fromUtf8("non è stato trovato"))) << e.what();
    }
    EXPECT_EQ(Scalar(QStringLiteral("SELECT SPRVNOME FROM TPRV_PROVE")).toString(), QStringLiteral("Nome 1"));
    // A Null key means there is no such detail: nothing to update, no error.
    detailKey = QVariant();
    m_c.Post();
    EXPECT_EQ(Scalar(QStringLiteral("SELECT SPRVNOME FROM TPRV_PROVE")).toString(), QStringLiteral("Nuovo"));
    detailKey = 5;
    m_c.Edit();
    m_c.Post();
    EXPECT_EQ(Scalar(QStringLiteral("SELECT SPRVDETNOTA FROM TPRVDET")).toString(), QStringLiteral("Nuovo"));
}

TEST_F(CollectionTest, MisspelledParameterIsAnInternalErrorNotNull)
{
    FillRows(1);
    m_c.SQLUpdate.Add().SetSQL(QStringLiteral("UPDATE TPRV_PROVE SET SPRVNOME = :SPRVNOME, IPRVNUM = :IPRVNUMM WHERE IPRVID = :QXCURRID"));
    m_c.Open();
    m_c.Edit();
    m_c.SetFieldValue(QStringLiteral("SPRVNOME"), QStringLiteral("Nuovo"));
    try {
        m_c.Post();
        ADD_FAILURE() << "the save should fail";
    } catch (const EQxInternalError& e) {
        for (const char* part : {":IPRVNUMM", "UPDATE TPRV_PROVE SET", "xqcProve"})
            EXPECT_TRUE(e.message().contains(QLatin1String(part))) << part << " in " << e.what();
    }
    EXPECT_EQ(Scalar(QStringLiteral("SELECT SPRVNOME || IPRVNUM FROM TPRV_PROVE")).toString(), QStringLiteral("Nome 110"));
    // A hook that wants Null says so.
    m_c.QxBeforeExec = [](TQxQueryProp& prop, bool, bool&) { prop.FieldValue->Add(QStringLiteral("IPRVNUMM"), QVariant()); };
    m_c.Post();
    EXPECT_TRUE(Scalar(QStringLiteral("SELECT IPRVNUM FROM TPRV_PROVE")).isNull());
}

TEST_F(CollectionTest, FailuresNameTheOperation)
{
    FillRows(1);
    m_c.Open();
    m_c.Edit();
    m_c.SetFieldValue(QStringLiteral("SPRVNOME"), QString(200, QLatin1Char('x')));
    try {
        m_c.Post();
        ADD_FAILURE() << "the save should fail";
    } catch (const EQxError& e) {
        EXPECT_TRUE(e.message().startsWith(QLatin1String("Modifica non riuscita (TPRV_PROVE)"))) << e.what();
    }
    m_c.Cancel();
    Exec(QStringLiteral("INSERT INTO TPRVLOG (IPRVLOGID, IPRVID) VALUES (1, 1)"));
    Exec(QStringLiteral("ALTER TABLE TPRVLOG ADD CONSTRAINT FK_PRVLOG FOREIGN KEY (IPRVID) REFERENCES TPRV_PROVE (IPRVID)"));
    m_c.Confirmations = 0;
    try {
        m_c.Delete();
        ADD_FAILURE() << "the delete should fail";
    } catch (const EQxError& e) {
        EXPECT_TRUE(e.message().startsWith(QLatin1String("Eliminazione non riuscita (TPRV_PROVE)"))) << e.what();
    }
}

TEST_F(CollectionTest, SaveInsideAnOuterTransactionJoinsIt)
{
    m_c.Open();
    {
        TQxTransaction outer(&Conn());
        ASSERT_TRUE(outer.StartTransaction());
        InsertRow(QStringLiteral("Dentro"));
        outer.Rollback();
    }
    EXPECT_EQ(Count(QStringLiteral("TPRV_PROVE")), 0);
}

TEST_F(CollectionTest, DeleteAsksTheConfirmation)
{
    FillRows(3);
    m_c.Open();
    TQxDataSource ds;
    ds.SetDataSet(&m_c);
    Messages().expect(QStringLiteral("Eliminare"), mrNo);
    EXPECT_FALSE(ds.SQLDeleteRecord());
    EXPECT_EQ(Count(QStringLiteral("TPRV_PROVE")), 3);
    Messages().expect(QStringLiteral("Eliminare"), mrYes);
    EXPECT_TRUE(ds.SQLDeleteRecord());
    EXPECT_EQ(Count(QStringLiteral("TPRV_PROVE")), 2);
    EXPECT_EQ(m_c.RecordCount(), 2);
    EXPECT_EQ(m_c.FieldValue(QStringLiteral("IPRVID")).toInt(), 2);

    m_c.Confirmations = 0;
    EXPECT_TRUE(ds.SQLDeleteRecord());
    EXPECT_EQ(Count(QStringLiteral("TPRV_PROVE")), 1);
}

TEST_F(CollectionTest, ReadOnlyRefusesEditing)
{
    FillRows(1);
    m_c.ReadOnly = true;
    m_c.Open();
    EXPECT_THROW(m_c.Edit(), EQxError);
    EXPECT_THROW(m_c.Insert(), EQxError);
    EXPECT_THROW(m_c.Delete(), EQxError);
}

TEST_F(CollectionTest, ParamsFilterAndBookmarks)
{
    FillRows(10);
    m_c.SetCommandText(QStringLiteral("SELECT IPRVID, SPRVNOME FROM TPRV_PROVE WHERE IPRVNUM >= :MINIMO ORDER BY IPRVID"));
    ASSERT_EQ(m_c.Params().Count(), 1);
    m_c.Params().ParamByName(QStringLiteral("minimo")).SetValue(50);
    m_c.Open();
    EXPECT_EQ(m_c.RecordCount(), 6);

    m_c.SetFilter([](const TQxQueryCollection&, const QVector<QVariant>& row) { return row.at(0).toInt() % 2 == 0; });
    EXPECT_EQ(m_c.RecordCount(), 3);
    EXPECT_EQ(m_c.FieldValue(QStringLiteral("IPRVID")).toInt(), 6);
    m_c.SetFilter({});
    EXPECT_EQ(m_c.RecordCount(), 6);

    TQxBookmark marks(&m_c, QStringLiteral("IPRVID"));
    m_c.SetRecNo(3);
    marks.PushCurrent();
    m_c.First();
    EXPECT_EQ(marks.Count(), 1);
    EXPECT_TRUE(marks.Pop());
    EXPECT_EQ(m_c.FieldValue(QStringLiteral("IPRVID")).toInt(), 8);
    EXPECT_EQ(marks.Count(), 0);
    EXPECT_FALSE(marks.Pop());
}

TEST_F(CollectionTest, FetchedRowsCanBeCompletedBeforeTheyShow)
{
    FillRows(30);
    m_c.SetCommandText(QStringLiteral("SELECT IPRVID, CAST(NULL AS VARCHAR(20)) AS SCALCOLATO FROM TPRV_PROVE ORDER BY IPRVID"));
    m_c.PacketRecords = 25;
    m_c.OnFetchRow = [](const TQxQueryCollection&, QVector<QVariant>& row) {
        row[1] = QStringLiteral("riga %1").arg(row.at(0).toInt());
    };
    m_c.Open();
    m_c.Last();
    EXPECT_EQ(m_c.RecordCount(), 30);
    EXPECT_EQ(m_c.FieldValue(QStringLiteral("SCALCOLATO")).toString(), QStringLiteral("riga 30"));
}

TEST_F(CollectionTest, FixedLengthTextKeepsItsDeclaredLength)
{
    m_c.SetCommandText(QString::fromUtf8("SELECT 'SI' AS SSI, CAST('àè' AS CHAR(3)) AS SCHAR, CAST('x ' AS VARCHAR(5)) AS SVAR "
                                         "FROM RDB$DATABASE"));
    m_c.Open();
    EXPECT_EQ(m_c.FieldValue(QStringLiteral("SSI")).toString(), QStringLiteral("SI"));
    EXPECT_EQ(m_c.FieldValue(QStringLiteral("SCHAR")).toString(), QString::fromUtf8("àè "));
    EXPECT_EQ(m_c.FieldValue(QStringLiteral("SVAR")).toString(), QStringLiteral("x "));
}

TEST_F(CollectionTest, NullableFixedLengthTextKeepsItsDeclaredLength)
{
    Exec(QStringLiteral("CREATE TABLE TPRVCOD (IPRVCODID INTEGER NOT NULL PRIMARY KEY, SPRVCOD CHAR(3))"));
    Exec(QString::fromUtf8("INSERT INTO TPRVCOD VALUES (1, 'àb')"));
    Exec(QStringLiteral("INSERT INTO TPRVCOD VALUES (2, NULL)"));
    m_c.SetCommandText(QStringLiteral("SELECT IPRVCODID, SPRVCOD, CAST(SPRVCOD AS CHAR(4)) AS SLUNGO, "
                                      "CASE WHEN IPRVCODID = 1 THEN CAST('x' AS CHAR(2)) END AS SCASO FROM TPRVCOD ORDER BY 1"));
    m_c.Open();
    EXPECT_EQ(m_c.FieldValue(QStringLiteral("SPRVCOD")).toString(), QString::fromUtf8("àb "));
    EXPECT_EQ(m_c.FieldValue(QStringLiteral("SLUNGO")).toString(), QString::fromUtf8("àb  "));
    EXPECT_EQ(m_c.FieldValue(QStringLiteral("SCASO")).toString(), QStringLiteral("x "));
    EXPECT_TRUE(m_c.Locate(QStringLiteral("SPRVCOD"), QString::fromUtf8("àb ")));
    m_c.Next();
    EXPECT_TRUE(m_c.FieldValue(QStringLiteral("SPRVCOD")).isNull());
    EXPECT_EQ(QxScalar(&Conn(), QStringLiteral("SELECT SPRVCOD FROM TPRVCOD WHERE IPRVCODID = 1"), {}, QString()).toString(),
              QString::fromUtf8("àb "));
}

TEST_F(CollectionTest, NullIntoANotNullColumnIsRefusedNotTurnedIntoZero)
{
    Exec(QStringLiteral("CREATE TABLE TPRVOBB (IPRVOBBID INTEGER NOT NULL PRIMARY KEY, DPRVOBB DATE NOT NULL, "
                        "IPRVOBBNUM INTEGER NOT NULL, SPRVOBB VARCHAR(10) NOT NULL)"));
    TQxQueryCollection c;
    c.SetCommandText(QStringLiteral("SELECT IPRVOBBID, DPRVOBB, IPRVOBBNUM, SPRVOBB FROM TPRVOBB"));
    c.SQLInsert.Add().SetSQL(QStringLiteral(
        "INSERT INTO TPRVOBB (IPRVOBBID, DPRVOBB, IPRVOBBNUM, SPRVOBB) VALUES (:QXGENID, :DPRVOBB, :IPRVOBBNUM, :SPRVOBB)"));
    c.Open();
    // Each column left empty in turn: the database must refuse the row.
    for (const char* empty : {"DPRVOBB", "IPRVOBBNUM", "SPRVOBB"}) {
        SCOPED_TRACE(empty);
        c.Append();
        c.SetFieldValue(QStringLiteral("DPRVOBB"), QDate(2026, 10, 4));
        c.SetFieldValue(QStringLiteral("IPRVOBBNUM"), 3);
        c.SetFieldValue(QStringLiteral("SPRVOBB"), QStringLiteral("x"));
        c.SetFieldValue(QString::fromLatin1(empty), QVariant());
        EXPECT_THROW(c.Post(), EQxError);
        c.Cancel();
    }
    EXPECT_EQ(Count(QStringLiteral("TPRVOBB")), 0);
    // The default writer likewise.
    TQxQueryCollection byDefault;
    byDefault.SetCommandText(c.CommandText());
    byDefault.Open();
    byDefault.Append();
    byDefault.SetFieldValue(QStringLiteral("IPRVOBBNUM"), 3);
    byDefault.SetFieldValue(QStringLiteral("SPRVOBB"), QStringLiteral("x"));
    try {
        byDefault.Post();
        ADD_FAILURE() << "the save should be refused";
    } catch (const EQxError& e) {
        EXPECT_TRUE(e.message().contains(QLatin1String("Manca un dato obbligatorio (DPRVOBB)"))) << e.what();
    }
    EXPECT_EQ(Count(QStringLiteral("TPRVOBB")), 0);
}

TEST_F(CollectionTest, CancelDropsTheBufferOnly)
{
    FillRows(1);
    m_c.Open();
    m_c.Edit();
    m_c.SetFieldValue(QStringLiteral("SPRVNOME"), QStringLiteral("Mai salvato"));
    EXPECT_TRUE(m_c.Modified());
    m_c.Cancel();
    EXPECT_EQ(m_c.FieldValue(QStringLiteral("SPRVNOME")).toString(), QStringLiteral("Nome 1"));
    EXPECT_THROW(m_c.SetFieldValue(QStringLiteral("SPRVNOME"), 1), EQxInternalError);
}

} // namespace
