// Saves and deletions of the registry that reach beyond their own row: what
// goes with a removed category or person, a save retried after a failure,
// and a batch meeting a row another user holds.

#include "framework/QxExceptions.h"
#include "persons/data/tests/kbaTestRegistry.h"

#include <QElapsedTimer>
#include <QSqlQuery>

using namespace Qx;
using Qx::Test::RegistryTest;

namespace {

const QDate kBirth(1975, 4, 12);

class DDBSaveTest : public RegistryTest {
protected:
    // A staff record with one row per year and one per financial year.
    void AddStaffRecord(int anaCagId, int key)
    {
        Exec(QStringLiteral("INSERT INTO TANAPER_PERSONALE (IANAPERID, IANACAGID) VALUES (?, ?)"), {key, anaCagId});
        Exec(QStringLiteral("INSERT INTO TAPER_PERSONALE (IAPERID, IANAPERID) VALUES (?, ?)"), {key, key});
        Exec(QStringLiteral("INSERT INTO TACOM_COMPENSI (IACOMID, IANAPERID) VALUES (?, ?)"), {key, key});
    }

    // A telephone and an e-mail address, each with one service.
    void AddContacts(int anaId, int key)
    {
        Exec(QStringLiteral("INSERT INTO TTEL_TELEFONO (ITELID, IANAID, STELTELEFONO) VALUES (?, ?, '06 1')"), {key, anaId});
        Exec(QStringLiteral("INSERT INTO TTETTEL (ITETTELID, ITETID, ITELID) VALUES (?, 1, ?)"), {key, key});
        Exec(QStringLiteral("INSERT INTO TEML_EMAIL (IEMLID, IANAID, SEMLEMAIL) VALUES (?, ?, 'a@b.it')"), {key, anaId});
        Exec(QStringLiteral("INSERT INTO TTETEML (ITETEMLID, ITETID, IEMLID) VALUES (?, 1, ?)"), {key, key});
    }
};

TEST_F(DDBSaveTest, RemovedStaffCategoryTakesTheStaffRecord)
{
    for (int person : {970001, 970002}) {
        InsertPersonDirect(QStringLiteral("DOCENTE%1").arg(person), QStringLiteral("A"), kBirth, 1, person);
        Exec(QStringLiteral("INSERT INTO TANACAG (IANACAGID, IANAID, ICAGID) VALUES (?, ?, 3)"), {person + 10, person});
        AddStaffRecord(person + 10, person);
    }
    OpenRegistry(afi_CAG_Alunni);
    ASSERT_TRUE(List().Locate(QStringLiteral("IANAID"), 970001));
    TQxQueryCollection& cags = *Dm().xqcAnaCAg();
    Dm().SyncDataset(&cags, QStringLiteral("iAnaId"), true, 970001);
    ASSERT_TRUE(cags.Locate(QStringLiteral("ICAGID"), 3));
    cags.Delete();

    EXPECT_EQ(Count(QStringLiteral("TANACAG"), QStringLiteral("IANAID = 970001")), 1);
    for (const char* table : {"TANAPER_PERSONALE", "TAPER_PERSONALE", "TACOM_COMPENSI"}) {
        SCOPED_TRACE(table);
        EXPECT_EQ(Count(QString::fromLatin1(table)), 1); // the other person's
    }
    EXPECT_EQ(Count(QStringLiteral("TANAPER_PERSONALE"), QStringLiteral("IANACAGID = 970012")), 1);

    // The category of the list itself is refused once, and nothing goes.
    ASSERT_TRUE(cags.Locate(QStringLiteral("ICAGID"), 1));
    Messages().expect(QStringLiteral("ALUNNI"));
    cags.Delete();
    EXPECT_EQ(Count(QStringLiteral("TANACAG"), QStringLiteral("IANAID = 970001")), 1);
}

TEST_F(DDBSaveTest, DeletedContactsAndPersonsTakeTheirServices)
{
    InsertPersonDirect(QStringLiteral("ROSSI"), QStringLiteral("ANNA"), kBirth, 1, 971001);
    InsertPersonDirect(QStringLiteral("VERDI"), QStringLiteral("LUCA"), kBirth, 1, 971002);
    AddContacts(971001, 1);
    AddContacts(971001, 2);
    AddContacts(971002, 3);
    OpenRegistry(afi_CAG_Alunni);
    ASSERT_TRUE(List().Locate(QStringLiteral("IANAID"), 971001));

    // One telephone and one address of the first person.
    Dm().SyncDataset(Dm().xqcAnaTel(), QStringLiteral("iAnaId"), true, 971001);
    ASSERT_TRUE(Dm().xqcAnaTel()->Locate(QStringLiteral("ITELID"), 1));
    Dm().xqcAnaTel()->Delete();
    Dm().SyncDataset(Dm().xqcAnaEMail(), QStringLiteral("iAnaId"), true, 971001);
    ASSERT_TRUE(Dm().xqcAnaEMail()->Locate(QStringLiteral("IEMLID"), 1));
    Dm().xqcAnaEMail()->Delete();
    EXPECT_EQ(Count(QStringLiteral("TTETTEL"), QStringLiteral("ITELID = 1")), 0);
    EXPECT_EQ(Count(QStringLiteral("TTETEML"), QStringLiteral("IEMLID = 1")), 0);

    // Then the person with what is left.
    ASSERT_TRUE(List().Locate(QStringLiteral("IANAID"), 971001));
    List().Delete();
    EXPECT_EQ(Count(QStringLiteral("TANA_ANAGRAFICHE"), QStringLiteral("IANAID = 971001")), 0);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT LIST(ITELID) FROM TTETTEL")).toString(), QStringLiteral("3"));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT LIST(IEMLID) FROM TTETEML")).toString(), QStringLiteral("3"));
}

TEST_F(DDBSaveTest, SaveRetriedAfterAFailureKeepsTheStoredKeys)
{
    // A fault in the civil-status insert, the last statement of a new
    // person's save, while the flag table has a row.
    Exec(QStringLiteral("CREATE TABLE TPRVGUASTO (IGUASTO INTEGER)"));
    Exec(QStringLiteral("CREATE EXCEPTION EPRVGUASTO 'guasto di prova'"));
    Exec(QStringLiteral("CREATE TRIGGER TRPRVGUASTO FOR TANASTC BEFORE INSERT AS BEGIN "
                        "IF (EXISTS (SELECT 1 FROM TPRVGUASTO)) THEN EXCEPTION EPRVGUASTO; END"));
    Exec(QStringLiteral("INSERT INTO TPRVGUASTO VALUES (1)"));
    OpenRegistry(afi_CAG_Alunni);
    AppendPerson(QStringLiteral("NERI"), QStringLiteral("PAOLA"), kBirth);
    List().SetFieldValue(QStringLiteral("ISTCSEXID"), 1);
    EXPECT_THROW(List().Post(), EQxError);
    EXPECT_EQ(Count(QStringLiteral("TANA_ANAGRAFICHE")), 0);
    for (const char* key : {"IANAID", "IANACAGID", "IANASTCID"}) {
        SCOPED_TRACE(key);
        EXPECT_TRUE(List().FieldValue(QString::fromLatin1(key)).isNull());
    }
    EXPECT_EQ(List().FieldValue(QStringLiteral("SANACOGNOME")).toString(), QStringLiteral("NERI"));

    Exec(QStringLiteral("DELETE FROM TPRVGUASTO"));
    List().Post();
    EXPECT_EQ(List().FieldValue(QStringLiteral("IANACAGID")), Scalar(QStringLiteral("SELECT IANACAGID FROM TANACAG")));
    EXPECT_EQ(List().FieldValue(QStringLiteral("IANASTCID")), Scalar(QStringLiteral("SELECT IANASTCID FROM TANASTC")));

    // The registration number typed next reaches the stored category row.
    List().Edit();
    List().SetFieldValue(QStringLiteral("SANACAGCODE"), QStringLiteral("M-17"));
    List().Post();
    EXPECT_EQ(Scalar(QStringLiteral("SELECT SANACAGCODE FROM TANACAG")).toString(), QStringLiteral("M-17"));
}

TEST_F(DDBSaveTest, PersonSavedMeanwhileByAnotherUserIsNotOverwritten)
{
    InsertPersonDirect(QStringLiteral("BIANCHI"), QStringLiteral("ANNA"), kBirth, 1, 973001);
    auto second = OpenSecond();
    TdmModAnaDB other;
    other.SetConnessione(second.get());
    other.AnaFilterPush(Qx::Test::RegistryFilter(afi_CAG_Alunni));
    other.xqcAnaBase()->Open();
    OpenRegistry(afi_CAG_Alunni);

    other.xqcAnaBase()->Edit();
    other.xqcAnaBase()->SetFieldValue(QStringLiteral("SANACOGNOME"), QStringLiteral("BIANCHI ROSSI"));
    other.xqcAnaBase()->Post();

    List().Edit();
    List().SetFieldValue(QStringLiteral("SANANOME"), QStringLiteral("ANNA MARIA"));
    try {
        List().Post();
        ADD_FAILURE() << "the save should be refused";
    } catch (const EQxError& e) {
        EXPECT_TRUE(e.message().contains(QLatin1String("modificato da un altro utente"))) << e.what();
    }
    EXPECT_EQ(List().FieldValue(QStringLiteral("SANANOME")).toString(), QStringLiteral("ANNA MARIA"));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT SANACOGNOME || '/' || SANANOME FROM TANA_ANAGRAFICHE")).toString(),
              QStringLiteral("BIANCHI ROSSI/ANNA"));
    // The other user's own next edit is no conflict: the row holds what it stored.
    other.xqcAnaBase()->Edit();
    other.xqcAnaBase()->SetFieldValue(QStringLiteral("SANANOME"), QStringLiteral("ANNA LISA"));
    other.xqcAnaBase()->Post();
    EXPECT_EQ(Scalar(QStringLiteral("SELECT SANANOME FROM TANA_ANAGRAFICHE")).toString(), QStringLiteral("ANNA LISA"));
}

TEST_F(DDBSaveTest, FiscalCodeBatchEndsWhenARowIsHeldElsewhere)
{
    for (int i = 0; i < 3; ++i)
        InsertPersonDirect(QStringLiteral("ROSSI%1").arg(QChar(u'A' + i)), QStringLiteral("MARIO"), QDate(1980, 1, 1), 1, 972001 + i);
    Exec(QStringLiteral("UPDATE TANA_ANAGRAFICHE SET ISRPCID = 18347"));
    OpenRegistry(afi_CAG_Alunni);
    auto other = OpenSecond();
    ASSERT_TRUE(other->Database().transaction());
    QSqlQuery hold(other->Database());
    ASSERT_TRUE(hold.exec(QStringLiteral("UPDATE TANA_ANAGRAFICHE SET SANANOME = 'MARIO' WHERE IANAID = 972002")));

    Conn().SetLockTimeoutMs(700);
    QElapsedTimer waited;
    waited.start();
    try {
        Dm().CalcolaCodiceFiscaleGruppo(nullptr);
        ADD_FAILURE() << "the batch should end with the timeout";
    } catch (const EQxError& e) {
        EXPECT_TRUE(e.message().contains(QString::fromUtf8("in uso da parte di un altro utente"))) << e.what();
    }
    EXPECT_LT(waited.elapsed(), 5000);
    other->Database().rollback();
    EXPECT_EQ(Count(QStringLiteral("TANA_ANAGRAFICHE"), QStringLiteral("SANACODFISCALE IS NOT NULL")), 0);
    // Once the row is free the batch runs through.
    EXPECT_EQ(Dm().CalcolaCodiceFiscaleGruppo(nullptr), 3);
}

} // namespace
