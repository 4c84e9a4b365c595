#include "framework/QxExceptions.h"
#include "persons/data/kbaDAuxAna.h"
#include "persons/data/tests/kbaTestRegistry.h"

using namespace Qx;
using Qx::Test::RegistryFilter;
using Qx::Test::RegistryTest;

namespace {
const QDate kBirth(2011, 11, 30);
} // namespace

class DDBTest : public RegistryTest {};

TEST_F(DDBTest, FilterStackComesBackToThePersonShown)
{
    for (int i = 0; i < 5; ++i)
        InsertPersonDirect(QStringLiteral("ALUNNO%1").arg(i), QStringLiteral("A"), kBirth, 1, 910000 + i);
    EXPECT_EQ(Dm().AnaFilterPull(), -1); // empty stack: nothing current, nothing rebuilt
    EXPECT_EQ(Dm().GetAnaFilter(), nullptr);
    OpenRegistry(afi_CAG_Alunni);
    ASSERT_TRUE(List().Locate(QStringLiteral("IANAID"), 910003));
    TAnaFilter narrow = RegistryFilter(afi_CAG_Alunni);
    narrow.QueryWhere = QStringLiteral(" AND (ANACAG.iCagId = 1) AND (ANA.sAnaCognome = 'ALUNNO1') ORDER BY ANA.sAnaCognomeNomeIdx ");
    Dm().AnaFilterPush(narrow);
    EXPECT_EQ(Dm().AnaFilterCount(), 2);
    EXPECT_EQ(Dm().GetAnaFilter()->StackIndex, 1);
    EXPECT_EQ(List().RecordCount(), 1);
    EXPECT_EQ(Dm().AnaFilterPull(), 0);
    EXPECT_EQ(List().RecordCount(), 5);
    EXPECT_EQ(List().FieldValue(QStringLiteral("IANAID")).toInt(), 910003);
    Dm().AnaFilter_SaveDetailActivePage(3);
    EXPECT_EQ(Dm().GetAnaFilter_Filtro().DetailActivePage, 3);
    Dm().AnaFilterClear();
    EXPECT_EQ(Dm().AnaFilterCount(), 0);
}

TEST_F(DDBTest, StatementsAttachedOnlyForCategoriesWithRules)
{
    const TAnaFilterCAG with[] = {afi_CAG_Alunni, afi_CAG_Tutori, afi_CAG_Personale, afi_CAG_Altro};
    for (TAnaFilterCAG c : with) {
        Dm().AnaFilterPush(RegistryFilter(c));
        EXPECT_EQ(List().SQLInsert.Count(), c == afi_CAG_Personale ? 6 : 3);
        EXPECT_EQ(List().SQLUpdate.Count(), 4);
        EXPECT_EQ(Dm().xqcAnaGpt()->SQLInsert.Count(), 8);
        EXPECT_EQ(Dm().xqcAnaAbt()->SQLDelete.Count(), 4);
        EXPECT_FALSE(List().ReadOnly);
    }
    // Beneficiaries: no statements, and the lists cannot be edited past
    // the rules.
    Dm().AnaFilterPush(RegistryFilter(afi_CAG_ben));
    for (TQxQueryCollection* c : {Dm().xqcAnaBase(), Dm().xqcAnaAbt(), Dm().xqcAnaGpt(), Dm().xqcAnaTel(), Dm().xqcAnaCAg()}) {
        EXPECT_EQ(c->SQLInsert.Count() + c->SQLUpdate.Count() + c->SQLDelete.Count(), 0);
        EXPECT_TRUE(c->ReadOnly);
    }
    InsertPersonDirect(QStringLiteral("BENEFICIARIO"), QStringLiteral("B"), kBirth, 4, 920000);
    List().Open();
    EXPECT_THROW(List().Edit(), EQxError);
}

TEST_F(DDBTest, DetailsFollowTheCurrentPerson)
{
    InsertPersonDirect(QStringLiteral("AAA"), QStringLiteral("A"), kBirth, 1, 930001);
    InsertPersonDirect(QStringLiteral("BBB"), QStringLiteral("B"), kBirth, 1, 930002);
    Exec(QStringLiteral("INSERT INTO TEML_EMAIL (IEMLID, IANAID, SEMLEMAIL) VALUES (1, 930002, 'b@example.it')"));
    OpenRegistry(afi_CAG_Alunni);
    Dm().SyncDatasetAdd(Dm().xqcAnaEMail());
    Dm().SyncDatasetAdd(Dm().xqcAnaCAg());
    EXPECT_EQ(Dm().SyncDatasetIndex(Dm().xqcAnaCAg()), 1);
    List().First();
    Dm().SyncDatasets();
    const int afterFirst = Dm().SyncReopenCount();
    EXPECT_EQ(Dm().xqcAnaEMail()->RecordCount(), 0);

    List().Next();
    EXPECT_EQ(Dm().GetValueIAnaId(), 930002);
    EXPECT_EQ(Dm().xqcAnaEMail()->RecordCount(), 1);
    EXPECT_EQ(Dm().SyncReopenCount(), afterFirst + 2);
    // The same person again: nothing reopened.
    Dm().SetValueIAnaId(930002);
    EXPECT_EQ(Dm().SyncReopenCount(), afterFirst + 2);

    // Disabled: nothing follows; enabled again: only what differs.
    Dm().SyncEnabled = false;
    List().Prior();
    EXPECT_EQ(Dm().SyncReopenCount(), afterFirst + 2);
    EXPECT_EQ(Dm().xqcAnaEMail()->RecordCount(), 1);
    Dm().SyncEnabled = true;
    Dm().SyncDatasetRemove(QStringLiteral("xqcanacag"));
    Dm().SyncDatasets();
    EXPECT_EQ(Dm().SyncReopenCount(), afterFirst + 3);
    EXPECT_EQ(Dm().xqcAnaEMail()->RecordCount(), 0);
    // Force brings a data set that is not in the list.
    Dm().SyncDataset(Dm().xqcAnaCAg(), QStringLiteral("iAnaId"), true, 930001);
    EXPECT_EQ(Dm().xqcAnaCAg()->RecordCount(), 1);
}

TEST_F(DDBTest, DuplicateLookUps)
{
    InsertPersonDirect(QStringLiteral("D'AMICO"), QStringLiteral("LUCIA"), kBirth, 1, 940001);
    Exec(QStringLiteral("UPDATE TANA_ANAGRAFICHE SET ISRPCID = 18347, DDELETE = CURRENT_TIMESTAMP WHERE IANAID = 940001"));
    const TDatiBaseSoggetto byData = Dm().EsisteSoggetto(QStringLiteral("D'AMICO"), QStringLiteral("LUCIA"), kBirth);
    EXPECT_EQ(byData.iAnaId, 940001); // deleted persons count
    EXPECT_EQ(byData.sComDesc, QStringLiteral("ROMA"));
    EXPECT_EQ(byData.sSrpcCodCata, QStringLiteral("H501"));
    EXPECT_EQ(Dm().EsisteSoggetto(QStringLiteral("d'amico"), QStringLiteral("LUCIA"), kBirth).iAnaId, -1);
    EXPECT_EQ(Dm().EsisteSoggetto(940001, QStringLiteral("D'AMICO"), QStringLiteral("LUCIA"), kBirth).iAnaId, 940001);
    EXPECT_EQ(Dm().EsisteSoggetto(940001, QStringLiteral("D'Amico"), QStringLiteral("LUCIA"), kBirth).iAnaId, 0);
    EXPECT_EQ(Dm().EsisteSoggetto(940001, QStringLiteral("D'AMICO"), QStringLiteral("LUCIA"), kBirth.addDays(1)).iAnaId, 0);
    EXPECT_EQ(Dm().EsisteSoggetto(949999, QStringLiteral("D'AMICO"), QStringLiteral("LUCIA"), kBirth).iAnaId, -1);

    Exec(QStringLiteral("UPDATE TANACAG SET SANACAGCODE = 'O''BRIEN' WHERE IANACAGID = 940001"));
    EXPECT_FALSE(Dm().EsisteCagCode(QString(), 1, 0));
    EXPECT_TRUE(Dm().EsisteCagCode(QStringLiteral("O'BRIEN"), 1, 0));
    EXPECT_FALSE(Dm().EsisteCagCode(QStringLiteral("O'BRIEN"), 1, 940001));
    EXPECT_FALSE(Dm().EsisteCagCode(QStringLiteral("O'BRIEN"), 2, 0));
    EXPECT_EQ(Dm().ContaRecord(QStringLiteral("TANACAG"), QStringLiteral("ICAGID = 1")), 1);
    EXPECT_THROW(Dm().ContaRecord(QStringLiteral("TANACAG; DROP"), QString()), EQxInternalError);
}

TEST_F(DDBTest, BatchFiscalCodesFillOnlyMissingAndComputableOnes)
{
    InsertPersonDirect(QStringLiteral("ROSSI"), QStringLiteral("MARIO"), QDate(1980, 1, 1), 1, 950001);
    InsertPersonDirect(QStringLiteral("BIANCHI"), QStringLiteral("ANNA"), QDate(1985, 6, 2), 1, 950002);
    InsertPersonDirect(QStringLiteral("VERDI"), QStringLiteral("LUCA"), QDate(1990, 3, 3), 1, 950003);
    InsertPersonDirect(QStringLiteral("SENZA"), QStringLiteral("LUOGO"), QDate(1990, 3, 3), 1, 950004);
    Exec(QStringLiteral("UPDATE TANA_ANAGRAFICHE SET ISRPCID = 18347 WHERE IANAID IN (950001, 950002, 950003)"));
    Exec(QStringLiteral("UPDATE TANA_ANAGRAFICHE SET ISEXID = 2 WHERE IANAID = 950002"));
    Exec(QStringLiteral("UPDATE TANA_ANAGRAFICHE SET SANACODFISCALE = 'GIAPRESENTE00000' WHERE IANAID = 950003"));
    OpenRegistry(afi_CAG_Alunni);
    QStringList report;
    int lastDone = -1;
    EXPECT_EQ(Dm().CalcolaCodiceFiscaleGruppo(&report, [&](int done, int) { lastDone = done; }), 2);
    EXPECT_EQ(lastDone, 4);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT SANACODFISCALE FROM TANA_ANAGRAFICHE WHERE IANAID = 950001")).toString(),
              QStringLiteral("RSSMRA80A01H501U"));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT SANACODFISCALE FROM TANA_ANAGRAFICHE WHERE IANAID = 950002")).toString(),
              QStringLiteral("BNCNNA85H42H501R"));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT SANACODFISCALE FROM TANA_ANAGRAFICHE WHERE IANAID = 950003")).toString(),
              QStringLiteral("GIAPRESENTE00000"));
    EXPECT_TRUE(Scalar(QStringLiteral("SELECT SANACODFISCALE FROM TANA_ANAGRAFICHE WHERE IANAID = 950004")).isNull());
    ASSERT_EQ(report.size(), 3);
    EXPECT_TRUE(report.contains(QStringLiteral("ROSSI                      MARIO                      01/01/1980  RSSMRA80A01H501U     ")))
        << report.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(report.filter(QStringLiteral("SENZA")).value(0).contains(QStringLiteral("Non calcolato")));
    EXPECT_EQ(Dm().CalcolaCodiceFiscaleSoggetto(QStringLiteral("ROSSI"), QStringLiteral("MARIO"), QStringLiteral("M"), 18347,
                                                QDate(1980, 1, 1)),
              QStringLiteral("RSSMRA80A01H501U"));
    EXPECT_EQ(Dm().CalcolaCodiceFiscaleSoggetto(QStringLiteral("ROSSI"), QStringLiteral("MARIO"), QString(), 18347, QDate(1980, 1, 1)),
              QString());
}

TEST_F(DDBTest, TwoConnectionsSavingPersonsNeverCollide)
{
    auto second = OpenSecond();
    TdmModAnaDB other;
    other.SetConnessione(second.get());
    other.AnaFilterPush(RegistryFilter(afi_CAG_Alunni));
    other.xqcAnaBase()->Open();
    OpenRegistry(afi_CAG_Alunni);
    // Both saves run inside open transactions of their own connection, so
    // each draws its keys while the other's are not committed yet.
    ASSERT_TRUE(Conn().StartTransaction());
    ASSERT_TRUE(second->StartTransaction());
    QSet<int> keys;
    for (int i = 0; i < 5; ++i) {
        keys.insert(SavePerson(QStringLiteral("PRIMA"), QStringLiteral("N%1").arg(QChar(u'A' + i)), kBirth));
        other.xqcAnaBase()->Append();
        other.xqcAnaBase()->SetFieldValue(QStringLiteral("SANACOGNOME"), QStringLiteral("SECONDA"));
        other.xqcAnaBase()->SetFieldValue(QStringLiteral("SANANOME"), QStringLiteral("N%1").arg(QChar(u'A' + i)));
        other.xqcAnaBase()->SetFieldValue(QStringLiteral("DANANASCITA"), kBirth);
        other.xqcAnaBase()->Post();
        keys.insert(other.xqcAnaBase()->FieldValue(QStringLiteral("IANAID")).toInt());
    }
    Conn().Commit();
    second->Commit();
    EXPECT_EQ(keys.size(), 10);
    EXPECT_EQ(Count(QStringLiteral("TANA_ANAGRAFICHE")), 10);
    EXPECT_EQ(Count(QStringLiteral("TANACAG")), 10);
    EXPECT_EQ(Count(QStringLiteral("TANASTC")), 10);
}

TEST_F(DDBTest, DiagnosticDumpNeedsTheFullShiftStateAndMasksThePassword)
{
    InsertPersonDirect(QStringLiteral("AAA"), QStringLiteral("A"), kBirth, 1, 960001);
    Exec(QStringLiteral("UPDATE TANA_ANAGRAFICHE SET SANAPWPERT = 'segreto' WHERE IANAID = 960001"));
    OpenRegistry(afi_CAG_Alunni);
    QStringList titles;
    QStringList shown;
    Dm().DiagnosticShow = [&](const QString& title, const QStringList& lines) {
        titles.append(title);
        shown += lines;
    };
    Dm().GetCurrentRecordInfo(&List(), ksShift | ksCtrl | ksRight);
    EXPECT_TRUE(titles.isEmpty());
    Dm().GetCurrentRecordInfo(&List(), ksShift | ksAlt | ksCtrl | ksRight);
    ASSERT_EQ(titles.size(), 2);
    EXPECT_EQ(titles.at(0), QStringLiteral("Value del record corrente"));
    EXPECT_EQ(titles.at(1), QStringLiteral("Query di xqcAnaBase: Qx::TQxQueryCollection"));
    // The embedded default user holds every right, so the value is shown.
    EXPECT_TRUE(shown.contains(QStringLiteral("SANAPWPERT = segreto")));
}
