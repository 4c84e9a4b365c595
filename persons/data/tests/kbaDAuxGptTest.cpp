#include "framework/QxExceptions.h"
#include "persons/data/kbaDAuxCAG.h"
#include "persons/data/kbaDAuxGpt.h"
#include "persons/data/tests/kbaTestRegistry.h"

using namespace Qx;
using Qx::Test::RegistryTest;

namespace {
constexpr int kPupil = 980001;
constexpr int kParent = 980002;
const QDate kParentBirth(1979, 4, 12);
} // namespace

class AuxGptTest : public RegistryTest {
protected:
    void SetUp() override
    {
        RegistryTest::SetUp();
        InsertPersonDirect(QStringLiteral("ALUNNO"), QStringLiteral("FIGLIO"), QDate(2013, 1, 1), 1, kPupil);
        InsertPersonDirect(QStringLiteral("MADRE"), QStringLiteral("ANNA"), kParentBirth, 2, kParent);
        Exec(QStringLiteral("UPDATE TANA_ANAGRAFICHE SET ISEXID = 2 WHERE IANAID = ?"), {kParent});
        OpenRegistry(afi_CAG_Alunni);
        ASSERT_TRUE(List().Locate(QStringLiteral("IANAID"), kPupil));
        ShowLinks();
    }
    TdmAuxGpt& Gpt() { return *Dm().AuxGpt(); }
    TQxQueryCollection& Links() { return *Dm().xqcAnaGpt(); }
    void ShowLinks()
    {
        Links().Close();
        Links().Params().ParamByName(QStringLiteral("IANAID")).SetValue(kPupil);
        Links().Open();
    }
    void Choose(int key)
    {
        TDatiTutore t;
        t.iAnaID = key;
        Gpt().SetChoosed_iAnaID_P(t);
        Gpt().New_iAnaID_P_reset();
    }
    void TypeRelative(const QString& surname, const QString& name, const QDate& birth)
    {
        Links().SetFieldValue(QStringLiteral("SANACOGNOME"), surname);
        Links().SetFieldValue(QStringLiteral("SANANOME"), name);
        Links().SetFieldValue(QStringLiteral("DANANASCITA"), birth);
    }
    // A link to the stored parent, written directly.
    void LinkParent()
    {
        Exec(QStringLiteral("INSERT INTO TANAGPT (IANAGPTID, IANAID, IANAID_P, IGPTID) VALUES (50, ?, ?, 2)"), {kPupil, kParent});
        Exec(QStringLiteral("INSERT INTO TANAPTA (IANAPTAID, IPTAID, IANAGPTID) VALUES (60, 1, 50)"));
        ShowLinks();
    }
};

TEST_F(AuxGptTest, NewRelativeBecomesAPersonWithCategoryAndLink)
{
    Choose(-1);
    Links().Append();
    TypeRelative(QStringLiteral("PADRE"), QStringLiteral("GIOVANNI"), QDate(1975, 2, 2));
    Links().Post();
    const int relative = Scalar(QStringLiteral("SELECT IANAID FROM TANA_ANAGRAFICHE WHERE SANACOGNOME = 'PADRE'")).toInt();
    ASSERT_GT(relative, 0);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT SANACOGNOMENOMEIDX FROM TANA_ANAGRAFICHE WHERE IANAID = ?"), {relative}).toString(),
              QStringLiteral("PADRE GIOVANNI"));
    EXPECT_EQ(Count(QStringLiteral("TANACAG"), QStringLiteral("IANAID = %1 AND ICAGID = 2 AND SANACAGCODE = ''").arg(relative)), 1);
    const int link = Scalar(QStringLiteral("SELECT IANAGPTID FROM TANAGPT WHERE IANAID = ? AND IANAID_P = ?"), {kPupil, relative}).toInt();
    ASSERT_GT(link, 0);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT IGPTID FROM TANAGPT WHERE IANAGPTID = ?"), {link}).toInt(), 22);
    EXPECT_EQ(Count(QStringLiteral("TANAPTA"), QStringLiteral("IANAGPTID = %1 AND IPTAID = 1").arg(link)), 1);
    EXPECT_EQ(Count(QStringLiteral("TANATUT"), QStringLiteral("IANAGPTID = %1 AND ITUTID = 1").arg(link)), 1);
    EXPECT_EQ(Dm().GetValueIAnaId(), kPupil);
}

TEST_F(AuxGptTest, TypedRelativeWhoExistsIsTakenWhenTheUserSaysSo)
{
    const int persons = Count(QStringLiteral("TANA_ANAGRAFICHE"));
    Choose(-1);
    Links().Append();
    TypeRelative(QStringLiteral("MADRE"), QStringLiteral("ANNA"), kParentBirth);
    Messages().expect(QStringLiteral("Si tratta dello stesso soggetto ?"), mrYes);
    Links().Post();
    EXPECT_EQ(Count(QStringLiteral("TANA_ANAGRAFICHE")), persons);
    EXPECT_EQ(Count(QStringLiteral("TANACAG"), QStringLiteral("IANAID = %1").arg(kParent)), 1); // already has category 2
    EXPECT_EQ(Count(QStringLiteral("TANAGPT"), QStringLiteral("IANAID = %1 AND IANAID_P = %2").arg(kPupil).arg(kParent)), 1);
}

TEST_F(AuxGptTest, TypedRelativeIsLookedUpAsTyped)
{
    // Look-alikes of stored persons are somebody else: no question, a new
    // person each.
    InsertPersonDirect(QStringLiteral("MADRE"), QStringLiteral("ANNA MARIA"), kParentBirth, 2, 980010);
    const int persons = Count(QStringLiteral("TANA_ANAGRAFICHE"));
    const std::pair<QString, QString> typed[] = {{QStringLiteral("MADRE"), QStringLiteral("ANNA  MARIA")},
                                                 {QStringLiteral("MADR_"), QStringLiteral("ANNA")},
                                                 {QStringLiteral("M%"), QStringLiteral("ANNA")}};
    for (const auto& [surname, name] : typed) {
        ShowLinks();
        Choose(-1);
        Links().Append();
        TypeRelative(surname, name, kParentBirth);
        Links().Post();
    }
    EXPECT_EQ(Count(QStringLiteral("TANA_ANAGRAFICHE")), persons + 3);
    EXPECT_EQ(Count(QStringLiteral("TANAGPT"), QStringLiteral("IANAID_P IN (%1, 980010)").arg(kParent)), 0);
}

TEST_F(AuxGptTest, ChangedRelativeIsAskedOnceAndKeepsHisSex)
{
    LinkParent();
    ASSERT_EQ(Links().RecordCount(), 1);
    Choose(0);
    Links().Edit();
    Links().SetFieldValue(QStringLiteral("SANANOME"), QStringLiteral("ANNA MARIA"));
    Messages().expect(QStringLiteral("I dati visualizzati sono diversi rispetto a quelli registrati nel database"), mrYes);
    Links().Post();
    EXPECT_EQ(Scalar(QStringLiteral("SELECT SANANOME FROM TANA_ANAGRAFICHE WHERE IANAID = ?"), {kParent}).toString(),
              QStringLiteral("ANNA MARIA"));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT ISEXID FROM TANA_ANAGRAFICHE WHERE IANAID = ?"), {kParent}).toInt(), 2);
    // The open authority row is updated, not doubled; a tutorship row is added once.
    EXPECT_EQ(Count(QStringLiteral("TANAPTA"), QStringLiteral("IANAGPTID = 50")), 1);
    EXPECT_EQ(Count(QStringLiteral("TANATUT"), QStringLiteral("IANAGPTID = 50")), 1);

    // Declined: the person stays as stored, the link is still saved.
    ShowLinks();
    Choose(0);
    Links().Edit();
    Links().SetFieldValue(QStringLiteral("SANANOME"), QStringLiteral("ANNETTA"));
    Links().SetFieldValue(QStringLiteral("IGPTID"), 9);
    Messages().expect(QStringLiteral("Si desidera aggiornarli ?"), mrNo);
    Links().Post();
    EXPECT_EQ(Scalar(QStringLiteral("SELECT SANANOME FROM TANA_ANAGRAFICHE WHERE IANAID = ?"), {kParent}).toString(),
              QStringLiteral("ANNA MARIA"));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT IGPTID FROM TANAGPT WHERE IANAGPTID = 50")).toInt(), 9);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT IANAID_P FROM TANAGPT WHERE IANAGPTID = 50")).toInt(), kParent);
}

// The stored data of a relative that the link has no say in.
struct TRelativeData {
    int sex, consent;
    QString password;
    int living;
    bool operator==(const TRelativeData&) const = default;
};

class AuxGptStoredDataTest : public AuxGptTest {
protected:
    static constexpr int kFather = 980003;
    void SetUp() override
    {
        AuxGptTest::SetUp();
        InsertPersonDirect(QStringLiteral("PADRE"), QStringLiteral("LUIGI"), QDate(1975, 5, 5), 2, kFather);
        Store(kParent, {2, 1, QStringLiteral("segreta"), 2});
        Store(kFather, {1, 0, QStringLiteral("babbo"), 1});
    }
    void Store(int key, const TRelativeData& d)
    {
        Exec(QStringLiteral("UPDATE TANA_ANAGRAFICHE SET ISEXID = ?, LANACONSPRIVACY = ?, SANAPWPERT = ?, IVOMID = ? WHERE IANAID = ?"),
             {d.sex, d.consent, d.password, d.living, key});
    }
    TRelativeData Stored(int key)
    {
        const auto v = [&](const char* column) {
            return Scalar(QStringLiteral("SELECT %1 FROM TANA_ANAGRAFICHE WHERE IANAID = ?").arg(QLatin1String(column)), {key});
        };
        return {v("ISEXID").toInt(), v("LANACONSPRIVACY").toInt(), v("SANAPWPERT").toString(), v("IVOMID").toInt()};
    }
};

TEST_F(AuxGptStoredDataTest, LinkingAStoredRelativeKeepsHisData)
{
    Choose(kParent);
    Links().Append();
    TypeRelative(QStringLiteral("MADRE"), QStringLiteral("ANNA"), kParentBirth);
    Links().Post();
    EXPECT_EQ(Count(QStringLiteral("TANAGPT"), QStringLiteral("IANAID = %1 AND IANAID_P = %2").arg(kPupil).arg(kParent)), 1);
    EXPECT_EQ(Stored(kParent), (TRelativeData{2, 1, QStringLiteral("segreta"), 2}));
}

TEST_F(AuxGptStoredDataTest, AnotherRelativeChosenOnALinkKeepsHisOwnData)
{
    LinkParent();
    Links().Edit();
    Choose(kFather);
    TypeRelative(QStringLiteral("PADRE"), QStringLiteral("LUIGI"), QDate(1975, 5, 5));
    Links().Post();
    EXPECT_EQ(Scalar(QStringLiteral("SELECT IANAID_P FROM TANAGPT WHERE IANAGPTID = 50")).toInt(), kFather);
    EXPECT_EQ(Stored(kFather), (TRelativeData{1, 0, QStringLiteral("babbo"), 1}));
    EXPECT_EQ(Stored(kParent), (TRelativeData{2, 1, QStringLiteral("segreta"), 2}));
}

TEST_F(AuxGptStoredDataTest, LivingStatusAndConsentChangedOnTheLinkAreSaved)
{
    LinkParent();
    Choose(0);
    Links().Edit();
    Links().SetFieldValue(QStringLiteral("IVOMID"), 1);
    Links().SetFieldValue(QStringLiteral("LANACONSPRIVACY"), 0);
    Links().Post();
    EXPECT_EQ(Stored(kParent), (TRelativeData{2, 0, QStringLiteral("segreta"), 1}));
}

TEST_F(AuxGptTest, ChosenPersonWhoNoLongerExistsStopsTheSave)
{
    const int links = Count(QStringLiteral("TANAGPT"));
    Choose(989999);
    Links().Append();
    TypeRelative(QStringLiteral("FANTASMA"), QStringLiteral("X"), kParentBirth);
    Messages().expect(QStringLiteral("#KBA-W222\nSoggetto anagrafico non presente.\nID = 989999"));
    EXPECT_THROW(Links().Post(), EQxAbort);
    Links().Cancel();
    EXPECT_EQ(Count(QStringLiteral("TANAGPT")), links);
    EXPECT_EQ(Count(QStringLiteral("TANAPTA")), 0);
}

TEST_F(AuxGptTest, DeletingALinkRemovesItsAuthorityRows)
{
    LinkParent();
    Links().Delete();
    EXPECT_EQ(Count(QStringLiteral("TANAGPT")), 0);
    EXPECT_EQ(Count(QStringLiteral("TANAPTA")), 0);
    EXPECT_EQ(Count(QStringLiteral("TANA_ANAGRAFICHE"), QStringLiteral("IANAID = %1").arg(kParent)), 1);
}

class AuxCagTest : public RegistryTest {};

TEST_F(AuxCagTest, CategoriesOnceNeverChangedAndNotTheFilterOne)
{
    InsertPersonDirect(QStringLiteral("ALUNNO"), QStringLiteral("A"), QDate(2013, 1, 1), 1, 990001);
    OpenRegistry(afi_CAG_Alunni);
    TQxQueryCollection& cags = *Dm().xqcAnaCAg();
    Dm().SyncDatasetAdd(&cags);
    Dm().SetValueIAnaId(990001);
    ASSERT_EQ(cags.RecordCount(), 1);

    cags.Append();
    cags.SetFieldValue(QStringLiteral("ICAGID"), 1);
    Messages().expect(QStringLiteral("Categoria anagrafica ALUNNI già presente!"));
    cags.Post();
    EXPECT_EQ(Count(QStringLiteral("TANACAG"), QStringLiteral("IANAID = 990001")), 1);

    cags.Append();
    cags.SetFieldValue(QStringLiteral("ICAGID"), 5);
    cags.SetFieldValue(QStringLiteral("IANAID"), 4242); // whatever the row held
    cags.Post();
    EXPECT_EQ(Count(QStringLiteral("TANACAG"), QStringLiteral("IANAID = 990001 AND ICAGID = 5")), 1);

    cags.Refresh();
    ASSERT_TRUE(cags.Locate(QStringLiteral("ICAGID"), 1));
    Messages().expect(QStringLiteral("Impossibile escludere il soggetto dalla categoria anagrafica ALUNNI, usata per definire il filtro"));
    cags.Delete();
    EXPECT_EQ(Count(QStringLiteral("TANACAG"), QStringLiteral("IANAID = 990001 AND ICAGID = 1")), 1);

    cags.Edit();
    cags.SetFieldValue(QStringLiteral("SANACAGCODE"), QStringLiteral("X"));
    Messages().expect(QStringLiteral("Impossibile modificare la categoria anagrafica.Eventualmente cancellarla e reinserirla."));
    cags.Post();
    EXPECT_TRUE(Scalar(QStringLiteral("SELECT SANACAGCODE FROM TANACAG WHERE IANAID = 990001 AND ICAGID = 1")).isNull());
}
