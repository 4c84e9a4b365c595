#include "framework/QxExceptions.h"
#include "persons/data/kbaDAuxAbt.h"
#include "persons/data/tests/kbaTestRegistry.h"

using namespace Qx;
using Qx::Test::RegistryTest;

namespace {
constexpr int kRoma = 18347;
constexpr int kA = 970001;
constexpr int kB = 970002;
constexpr int kResidenza = 2;
} // namespace

class AuxAbtTest : public RegistryTest {
protected:
    void SetUp() override
    {
        RegistryTest::SetUp();
        InsertPersonDirect(QStringLiteral("FAMIGLIA"), QStringLiteral("MADRE"), QDate(1980, 1, 1), 1, kA);
        InsertPersonDirect(QStringLiteral("FAMIGLIA"), QStringLiteral("FIGLIO"), QDate(2012, 1, 1), 1, kB);
        OpenRegistry(afi_CAG_Alunni);
    }
    TdmAuxAbt& Abt() { return *Dm().AuxAbt(); }
    TQxQueryCollection& Addresses() { return *Dm().xqcAnaAbt(); }

    void ShowPerson(int key)
    {
        Dm().SetValueIAnaId(key);
        Addresses().Close();
        Addresses().Params().ParamByName(QStringLiteral("IANAID")).SetValue(key);
        Addresses().Open();
    }
    void Place(const QString& cap, const QString& hamlet)
    {
        Abt().ComuneOfAbt().Result = 0;
        Abt().ComuneOfAbt().Comune = kRoma;
        Abt().ComuneOfAbt().Cap = cap;
        Abt().ComuneOfAbt().Frazione = hamlet;
    }
    void AddAddress(int person, int loc, const QString& street)
    {
        ShowPerson(person);
        Addresses().Append();
        Addresses().SetFieldValue(QStringLiteral("ILOCID"), loc);
        Addresses().SetFieldValue(QStringLiteral("SABTINDIRIZZO"), street);
        Place(QStringLiteral("00185"), QString());
        Addresses().Post();
    }
    // A's residence given to B as well.
    void ShareResidence()
    {
        AddAddress(kA, kResidenza, QStringLiteral("VIA DEI MILLE 1"));
        ShowPerson(kA);
        Abt().AbtShareInsert(kB);
    }
    QString StreetOf(int person)
    {
        return Scalar(QStringLiteral("SELECT ABT.SABTINDIRIZZO FROM TANAABT AA JOIN TABT_ABITAZ ABT ON ABT.IABTID = AA.IABTID "
                                     "WHERE AA.IANAID = ?"),
                      {person})
            .toString();
    }
    void EditStreet(int person, const QString& street)
    {
        ShowPerson(person);
        Addresses().Edit();
        Addresses().SetFieldValue(QStringLiteral("SABTINDIRIZZO"), street);
        Place(QStringLiteral("00185"), QString());
        Addresses().Post();
    }
};

TEST_F(AuxAbtTest, NewAddressCreatesItsHamletPostalCodeAndCombination)
{
    const int caps = Count(QStringLiteral("TCAP"));
    ShowPerson(kA);
    Addresses().Append();
    Addresses().SetFieldValue(QStringLiteral("ILOCID"), kResidenza);
    Addresses().SetFieldValue(QStringLiteral("SABTINDIRIZZO"), QStringLiteral("VIA DELL'ORSO 3"));
    Place(QStringLiteral("00999"), QStringLiteral("PONTE D'ARCO"));
    Addresses().Post();
    EXPECT_EQ(Count(QStringLiteral("TCAP")), caps + 1);
    const QVariant fra = Scalar(QStringLiteral("SELECT IFRAQUAID FROM TFRAQUA WHERE SFRAQUADESC = 'PONTE D''ARCO'"));
    ASSERT_FALSE(fra.isNull());
    const QVariant comcap = Scalar(QStringLiteral("SELECT ICOMCAPID FROM TCOMCAP WHERE IFRAQUAID = ? AND ISRPCID = ?"), {fra, kRoma});
    ASSERT_FALSE(comcap.isNull());
    EXPECT_EQ(Scalar(QStringLiteral("SELECT ICOMCAPID FROM TABT_ABITAZ")).toInt(), comcap.toInt());
    EXPECT_EQ(Count(QStringLiteral("TANAABT"), QStringLiteral("IANAID = %1").arg(kA)), 1);
    EXPECT_EQ(Count(QStringLiteral("TABTLOC"), QStringLiteral("ILOCID = 2")), 1);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT DSTART FROM TABT_ABITAZ")).toDate(), QDate(1, 1, 1));

    // The same combination is found again, not created twice.
    const int combos = Count(QStringLiteral("TCOMCAP"));
    AddAddress(kA, 1, QStringLiteral("VIA NUOVA 1"));
    EXPECT_EQ(Count(QStringLiteral("TCOMCAP")), combos);
    Place(QStringLiteral("00999"), QStringLiteral("PONTE D'ARCO"));
    EXPECT_EQ(Abt().ComuneOfAbt().CtrEsistenza_2(cetCtrSolo), comcap.toInt());
    Abt().ComuneOfAbt().Comune = 0;
    EXPECT_EQ(Abt().ComuneOfAbt().CtrEsistenza_2(cetCtrSolo), -2);
}

TEST_F(AuxAbtTest, SecondAddressOfOneTypeIsRefusedWithNothingWritten)
{
    AddAddress(kA, kResidenza, QStringLiteral("VIA ROMA 1"));
    const int abt = Count(QStringLiteral("TABT_ABITAZ"));
    const int links = Count(QStringLiteral("TANAABT"));
    Messages().expect(QStringLiteral("#KBA-W100\nIMPOSSIBILE INSERIRE \nUn indirizzo di questo tipo è già presente"));
    EXPECT_THROW(AddAddress(kA, kResidenza, QStringLiteral("VIA ROMA 2")), EQxAbort);
    Addresses().Cancel();
    EXPECT_EQ(Count(QStringLiteral("TABT_ABITAZ")), abt);
    EXPECT_EQ(Count(QStringLiteral("TANAABT")), links);
    EXPECT_EQ(Count(QStringLiteral("TABTLOC")), 1);
}

TEST_F(AuxAbtTest, SharedStreetEditAnsweredYesChangesItForEverybody)
{
    ShareResidence();
    Messages().expect(QStringLiteral("Estendere le variazioni a tutti i soggetti interessati ?"), mrYes);
    EditStreet(kA, QStringLiteral("VIA DEI MILLE 2"));
    EXPECT_EQ(Count(QStringLiteral("TABT_ABITAZ")), 1);
    EXPECT_EQ(StreetOf(kA), QStringLiteral("VIA DEI MILLE 2"));
    EXPECT_EQ(StreetOf(kB), QStringLiteral("VIA DEI MILLE 2"));
}

TEST_F(AuxAbtTest, SharedStreetEditAnsweredNoMovesOnlyThisPerson)
{
    ShareResidence();
    Messages().expect(QStringLiteral("FAMIGLIA FIGLIO - RESIDENZA"), mrNo);
    EditStreet(kA, QStringLiteral("VIA GARIBALDI 9"));
    EXPECT_EQ(Count(QStringLiteral("TABT_ABITAZ")), 2);
    EXPECT_EQ(StreetOf(kA), QStringLiteral("VIA GARIBALDI 9"));
    EXPECT_EQ(StreetOf(kB), QStringLiteral("VIA DEI MILLE 1"));

    // A second edit of the same row changes A's own copy, asking nothing.
    Addresses().Edit();
    Addresses().SetFieldValue(QStringLiteral("SABTINDIRIZZO"), QStringLiteral("VIA GARIBALDI 11"));
    Place(QStringLiteral("00185"), QString());
    Addresses().Post();
    EXPECT_EQ(Count(QStringLiteral("TABT_ABITAZ")), 2);
    EXPECT_EQ(StreetOf(kA), QStringLiteral("VIA GARIBALDI 11"));
    EXPECT_EQ(StreetOf(kB), QStringLiteral("VIA DEI MILLE 1"));
}

TEST_F(AuxAbtTest, TypedHamletAndPostalCodeAreMatchedAsTyped)
{
    AddAddress(kA, kResidenza, QStringLiteral("VIA UNO 1"));
    ShowPerson(kA);
    Addresses().Edit();
    Place(QStringLiteral("00185"), QStringLiteral("SAN PIETRO"));
    Addresses().Post();
    Place(QStringLiteral("00185"), QStringLiteral("SAN PIETRO"));
    const int single = Abt().ComuneOfAbt().CtrEsistenza_2(cetCtrSolo);
    ASSERT_GT(single, 0);
    struct Case {
        const char* cap;
        const char* hamlet;
    };
    for (const Case& c : {Case{"00185", "SAN  PIETRO"}, Case{"00185", "SAN_PIETRO"}, Case{"00185", "SAN%"}, Case{"00_85", "SAN PIETRO"},
                          Case{"%", "SAN PIETRO"}}) {
        Place(QString::fromLatin1(c.cap), QString::fromLatin1(c.hamlet));
        EXPECT_EQ(Abt().ComuneOfAbt().CtrEsistenza_2(cetCtrSolo), -1) << c.cap << " / " << c.hamlet;
    }
    // A stored combination with a double blank is found again, not added
    // once more on every save.
    AddAddress(kB, kResidenza, QStringLiteral("VIA DUE 2"));
    ShowPerson(kB);
    Addresses().Edit();
    Place(QStringLiteral("00185"), QStringLiteral("SAN  PIETRO"));
    Addresses().Post();
    const int combos = Count(QStringLiteral("TCOMCAP"));
    Place(QStringLiteral("00185"), QStringLiteral("SAN  PIETRO"));
    const int doubled = Abt().ComuneOfAbt().CtrEsistenza_2(cetCtrSolo);
    EXPECT_GT(doubled, 0);
    EXPECT_NE(doubled, single);
    EXPECT_EQ(Count(QStringLiteral("TCOMCAP")), combos);
}

TEST_F(AuxAbtTest, DeletingASharedResidenceForEverybody)
{
    ShareResidence();
    AddAddress(kA, 1, QStringLiteral("VIA DEL DOMICILIO 4"));
    ShowPerson(kA);
    ASSERT_TRUE(Addresses().Locate(QStringLiteral("ILOCID"), kResidenza));
    Messages().expect(QStringLiteral("Estendere le variazioni"), mrYes);
    Addresses().Delete();
    EXPECT_EQ(Count(QStringLiteral("TABTLOC"), QStringLiteral("ILOCID = 2")), 0);
    EXPECT_EQ(Count(QStringLiteral("TANAABT"), QStringLiteral("IANAID = %1").arg(kB)), 0);
    EXPECT_EQ(Count(QStringLiteral("TABT_ABITAZ")), 1); // the domicile stays
    EXPECT_EQ(StreetOf(kA), QStringLiteral("VIA DEL DOMICILIO 4"));
}

TEST_F(AuxAbtTest, DeletingForThisPersonOnlyKeepsTheOthersUse)
{
    ShareResidence();
    ShowPerson(kA);
    Messages().expect(QStringLiteral("Estendere le variazioni"), mrNo);
    Addresses().Delete();
    EXPECT_EQ(Count(QStringLiteral("TANAABT"), QStringLiteral("IANAID = %1").arg(kA)), 0);
    EXPECT_EQ(StreetOf(kB), QStringLiteral("VIA DEI MILLE 1"));
}

TEST_F(AuxAbtTest, SharingOperationsRefuseWhatWouldDuplicateAType)
{
    ShareResidence();
    EXPECT_EQ(StreetOf(kB), QStringLiteral("VIA DEI MILLE 1"));
    ShowPerson(kA);
    Messages().expect(QStringLiteral("#KBA-W101"));
    EXPECT_THROW(Abt().AbtShareInsert(kB), EQxAbort);
    // B acquires A's address of a type A does not have.
    ShowPerson(kB);
    Messages().expect(QStringLiteral("Il soggetto selezionato non ha un indirizzo del tipo richiesto"));
    EXPECT_THROW(Abt().AbtShareGet(3, kA), EQxAbort);
    Messages().expect(QStringLiteral("#KBA-W100"));
    EXPECT_THROW(Abt().AbtShareGet(kResidenza, kA), EQxAbort);
    // The same address also as B's mailing address.
    Dm().SyncDataset(&Addresses(), QStringLiteral("iAnaId"), true, kB);
    Abt().AbtShareSelfInsert(3);
    EXPECT_EQ(Count(QStringLiteral("TABTLOC"), QStringLiteral("ILOCID = 3")), 1);
    EXPECT_EQ(Count(QStringLiteral("TABT_ABITAZ")), 1);
    EXPECT_FALSE(Conn().InTransaction());
}

TEST_F(AuxAbtTest, ContactsAndSimpleListsBelongToTheCurrentPerson)
{
    Dm().SetValueIAnaId(kA);
    Dm().SyncDataset(Dm().xqcAnaTel(), QStringLiteral("iAnaId"), true, kA);
    Dm().xqcAnaTel()->Append();
    Dm().xqcAnaTel()->SetFieldValue(QStringLiteral("STELTELEFONO"), QStringLiteral("06 1234"));
    Dm().xqcAnaTel()->Post();
    Dm().xqcAnaTel()->Refresh();
    ASSERT_EQ(Dm().xqcAnaTel()->RecordCount(), 1);
    EXPECT_EQ(Dm().xqcAnaTel()->FieldValue(QStringLiteral("STNCDESC")).toString(), QStringLiteral("GENERICO"));
    Dm().xqcAnaTel()->Edit();
    Dm().xqcAnaTel()->SetFieldValue(QStringLiteral("STELTELEFONO"), QStringLiteral("06 9999"));
    Dm().xqcAnaTel()->Post();
    EXPECT_EQ(Scalar(QStringLiteral("SELECT STELTELEFONO FROM TTEL_TELEFONO WHERE IANAID = ?"), {kA}).toString(),
              QStringLiteral("06 9999"));

    Dm().SyncDataset(Dm().xqcAnaCitt(), QStringLiteral("iAnaId"), true, kA);
    Dm().xqcAnaCitt()->Append();
    Dm().xqcAnaCitt()->SetFieldValue(QStringLiteral("ISTAID"), 110);
    Dm().xqcAnaCitt()->Post();
    EXPECT_EQ(Scalar(QStringLiteral("SELECT DSTART FROM TANACITT WHERE IANAID = ?"), {kA}).toDate(), QDate(1, 1, 1));

    Dm().SyncDataset(Dm().xqcAnaEMail(), QStringLiteral("iAnaId"), true, kA);
    Dm().xqcAnaEMail()->Append();
    Dm().xqcAnaEMail()->SetFieldValue(QStringLiteral("SEMLEMAIL"), QStringLiteral("Madre@Example.it"));
    Dm().xqcAnaEMail()->Post();
    EXPECT_EQ(Scalar(QStringLiteral("SELECT SEMLEMAIL FROM TEML_EMAIL WHERE IANAID = ?"), {kA}).toString(),
              QStringLiteral("Madre@Example.it"));
}

TEST_F(AuxAbtTest, EditRightAfterTheInsertReachesTheNewAddress)
{
    AddAddress(kA, kResidenza, QStringLiteral("VIA PRIMA 1"));
    // No refresh in between: the row knows its keys from the insert.
    Addresses().Edit();
    Addresses().SetFieldValue(QStringLiteral("SABTINDIRIZZO"), QStringLiteral("VIA PRIMA 2"));
    Place(QStringLiteral("00185"), QString());
    Addresses().Post();
    EXPECT_EQ(Count(QStringLiteral("TABT_ABITAZ")), 1);
    EXPECT_EQ(StreetOf(kA), QStringLiteral("VIA PRIMA 2"));
}
