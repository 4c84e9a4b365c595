#include "framework/QxExceptions.h"
#include "framework/QxGlobalValues.h"
#include "persons/data/kbaDAuxAna.h"
#include "persons/data/tests/kbaTestRegistry.h"
#include "personsupport/kbbUNomi.h"

using namespace Qx;
using Qx::Test::RegistryTest;

namespace {
constexpr int kRoma = 18347;
const QDate kBirth(2012, 3, 15);
} // namespace

class AuxAnaTest : public RegistryTest {};

TEST_F(AuxAnaTest, NewPupilGetsEveryDerivedValue)
{
    OpenRegistry(afi_CAG_Alunni);
    const int id = SavePerson(QStringLiteral("D'Angelo"), QStringLiteral("Maria  Grazia"), kBirth, 2, kRoma);
    ASSERT_GT(id, 0);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT SANACOGNOMENOMEIDX FROM TANA_ANAGRAFICHE WHERE IANAID = ?"), {id}).toString(),
              QStringLiteral("DANGELO MARIAGRAZIA"));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT IIOCTRLCODE FROM TANA_ANAGRAFICHE WHERE IANAID = ?"), {id}).toInt(),
              ccioAna(u"D'Angelo", u"Maria  Grazia", kBirth));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT ISRPCID FROM TANA_ANAGRAFICHE WHERE IANAID = ?"), {id}).toInt(), kRoma);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT IVOMID FROM TANA_ANAGRAFICHE WHERE IANAID = ?"), {id}).toInt(), 1);
    EXPECT_FALSE(Scalar(QStringLiteral("SELECT DMODIFIED FROM TANA_ANAGRAFICHE WHERE IANAID = ?"), {id}).isNull());
    EXPECT_EQ(Count(QStringLiteral("TANACAG"), QStringLiteral("IANAID = %1 AND ICAGID = 1").arg(id)), 1);
    // Civil status defaults to the sex: 13 for sex 2.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT ISTCSEXID FROM TANASTC WHERE IANAID = ?"), {id}).toInt(), 13);
    // Staff rows are skipped outside the staff category.
    EXPECT_EQ(Count(QStringLiteral("TANAPER_PERSONALE")), 0);
    // The keys of the new rows are the counter's last keys, and the row
    // knows its category and civil-status keys for the next update.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT ICNTID FROM PYGETID('TANA_ANAGRAFICHE')")).toInt(), id);
    EXPECT_EQ(List().FieldValue(QStringLiteral("IANACAGID")).toInt(),
              Scalar(QStringLiteral("SELECT IANACAGID FROM TANACAG WHERE IANAID = ?"), {id}).toInt());
    EXPECT_EQ(Dm().GetValueIAnaId(), id);
}

TEST_F(AuxAnaTest, DuplicatePersonAskedOnInsertOnly)
{
    OpenRegistry(afi_CAG_Alunni);
    const int first = SavePerson(QStringLiteral("ROSSI"), QStringLiteral("MARIO"), kBirth);
    const int persons = Count(QStringLiteral("TANA_ANAGRAFICHE"));

    // Yes, it is the same person: nothing of the save remains.
    Messages().expect(QStringLiteral("Si tratta dello stesso soggetto ?"), mrYes);
    Messages().expect(QStringLiteral("Operazione interrotta!"));
    AppendPerson(QStringLiteral("ROSSI"), QStringLiteral("MARIO"), kBirth);
    EXPECT_THROW(List().Post(), EQxAbort);
    List().Cancel();
    EXPECT_EQ(Count(QStringLiteral("TANA_ANAGRAFICHE")), persons);
    EXPECT_EQ(Count(QStringLiteral("TANACAG")), persons);
    EXPECT_EQ(Count(QStringLiteral("TANASTC")), persons);

    // No: two different persons share the data.
    Messages().expect(QStringLiteral("Cognome: ROSSI\nNome: MARIO\nData di nascita: 15/03/2012"), mrNo);
    const int second = SavePerson(QStringLiteral("ROSSI"), QStringLiteral("MARIO"), kBirth);
    EXPECT_NE(second, first);
    EXPECT_EQ(Count(QStringLiteral("TANA_ANAGRAFICHE")), persons + 1);

}

TEST_F(AuxAnaTest, UpdateOfTheOnlyMatchAsksNothingAndKeepsTheCivilStatusRow)
{
    OpenRegistry(afi_CAG_Alunni);
    const int id = SavePerson(QStringLiteral("BIANCHI"), QStringLiteral("LUCA"), kBirth);
    List().Refresh();
    ASSERT_TRUE(List().Locate(QStringLiteral("IANAID"), id));
    List().Edit();
    List().SetFieldValue(QStringLiteral("ISEXID"), 2);
    List().Post();
    // One civil-status row, adjusted to the new sex.
    EXPECT_EQ(Count(QStringLiteral("TANASTC"), QStringLiteral("IANAID = %1").arg(id)), 1);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT ISTCSEXID FROM TANASTC WHERE IANAID = ?"), {id}).toInt(), 13);
}

TEST_F(AuxAnaTest, CivilStatusFollowsTheSexByItsCounterpart)
{
    OpenRegistry(afi_CAG_Altro);
    const int id = SavePerson(QStringLiteral("VERDI"), QStringLiteral("ANNA"), kBirth, 1);
    List().Refresh();
    ASSERT_TRUE(List().Locate(QStringLiteral("IANAID"), id));
    List().Edit();
    List().SetFieldValue(QStringLiteral("ISTCSEXID"), 16); // CONIUGATO (sex 1)
    List().SetFieldValue(QStringLiteral("ISEXID"), 2);
    List().Post();
    EXPECT_EQ(Scalar(QStringLiteral("SELECT ISTCSEXID FROM TANASTC WHERE IANAID = ?"), {id}).toInt(), 17); // CONIUGATA
}

TEST_F(AuxAnaTest, NamesMustBeNormalisedWhenRequired)
{
    xgvmGlobalVar().SetValues(QStringLiteral("PKBA_ONLYALPHA_NAMES"), QStringLiteral("si"));
    OpenRegistry(afi_CAG_Alunni);
    const int persons = Count(QStringLiteral("TANA_ANAGRAFICHE"));
    struct Case {
        QString surname, name, message;
    };
    const Case refused[] = {
        {QStringLiteral("ROSSI2"), QStringLiteral("MARIO"), QStringLiteral("#KBA-W110")},
        {QStringLiteral("ROSSI  BIANCHI"), QStringLiteral("MARIO"), QStringLiteral("#KBA-W110")},
        {QStringLiteral("rossi"), QStringLiteral("MARIO"), QStringLiteral("#KBA-W110")},
        {QStringLiteral("ROSSI"), QStringLiteral("MARIO-LUIGI"), QStringLiteral("#KBA-W111")},
    };
    for (const Case& c : refused) {
        AppendPerson(c.surname, c.name, kBirth);
        try {
            List().Post();
            ADD_FAILURE() << c.surname.toStdString();
        } catch (const EQxError& e) {
            EXPECT_TRUE(e.message().startsWith(c.message)) << e.message().toStdString();
        }
        List().Cancel();
        EXPECT_EQ(Count(QStringLiteral("TANA_ANAGRAFICHE")), persons);
        EXPECT_EQ(Count(QStringLiteral("TANACAG")), persons);
    }
    // Apostrophes, accents and single blanks pass; 1 and 60 characters too.
    SavePerson(QStringLiteral("D'ANGELO"), QStringLiteral("NICCOLÒ"), kBirth);
    SavePerson(QStringLiteral("X"), QString(60, QLatin1Char('A')), kBirth);
    EXPECT_EQ(Count(QStringLiteral("TANA_ANAGRAFICHE")), persons + 2);
}

TEST_F(AuxAnaTest, DefaultsOfLivingStatusSexAndBirthPlace)
{
    OpenRegistry(afi_CAG_Alunni);
    struct Case {
        QVariant vom, sex, com, sta;
        int wantVom, wantSex;
        QVariant wantPlace;
    };
    const Case cases[] = {
        {0, QVariant(), 0, 1, 1, 3, QVariant()},                       // state 1 counts only above 1
        {QStringLiteral("x"), 1, QVariant(), 100110, 1, 1, 100110},    // a foreign state
        {2, 2, kRoma, 100110, 2, 2, kRoma},                            // the municipality wins
        {-3, 1, QVariant(), QVariant(), 1, 1, QVariant()},
    };
    int n = 0;
    for (const Case& c : cases) {
        List().Append();
        List().SetFieldValue(QStringLiteral("SANACOGNOME"), QStringLiteral("CASO"));
        List().SetFieldValue(QStringLiteral("SANANOME"), QStringLiteral("N%1").arg(QChar(u'A' + n++)));
        List().SetFieldValue(QStringLiteral("DANANASCITA"), kBirth);
        List().SetFieldValue(QStringLiteral("IVOMID"), c.vom);
        List().SetFieldValue(QStringLiteral("ISEXID"), c.sex);
        List().SetFieldValue(QStringLiteral("ISRPCIDCOM"), c.com);
        List().SetFieldValue(QStringLiteral("ISRPCIDSTA"), c.sta);
        List().Post();
        const int id = List().FieldValue(QStringLiteral("IANAID")).toInt();
        EXPECT_EQ(Scalar(QStringLiteral("SELECT IVOMID FROM TANA_ANAGRAFICHE WHERE IANAID = ?"), {id}).toInt(), c.wantVom);
        EXPECT_EQ(Scalar(QStringLiteral("SELECT ISEXID FROM TANA_ANAGRAFICHE WHERE IANAID = ?"), {id}).toInt(), c.wantSex);
        const QVariant place = Scalar(QStringLiteral("SELECT ISRPCID FROM TANA_ANAGRAFICHE WHERE IANAID = ?"), {id});
        EXPECT_EQ(place.isNull(), c.wantPlace.isNull());
        EXPECT_EQ(place.toInt(), c.wantPlace.toInt());
    }
}

TEST_F(AuxAnaTest, BirthPlaceEditOnUpdateIsKept)
{
    OpenRegistry(afi_CAG_Alunni);
    const int id = SavePerson(QStringLiteral("NERI"), QStringLiteral("PAOLO"), kBirth, 1, kRoma);
    List().Refresh();
    ASSERT_TRUE(List().Locate(QStringLiteral("IANAID"), id));
    List().Edit();
    List().SetFieldValue(QStringLiteral("ISRPCIDCOM"), 19718); // MILANO; ISRPCIDSTA still holds Rome
    List().Post();
    EXPECT_EQ(Scalar(QStringLiteral("SELECT ISRPCID FROM TANA_ANAGRAFICHE WHERE IANAID = ?"), {id}).toInt(), 19718);
}

TEST_F(AuxAnaTest, BirthPlaceClearedOrNotKeptOnUpdateIsCleared)
{
    const int ceased = AddPlace(990500, QStringLiteral("BORGO CESSATO"), QDate(1900, 1, 1), QDate(1950, 12, 31));
    OpenRegistry(afi_CAG_Alunni);
    const int cleared = SavePerson(QStringLiteral("NERI"), QStringLiteral("PAOLO"), kBirth, 1, kRoma);
    const int refused = SavePerson(QStringLiteral("NERI"), QStringLiteral("PIERO"), kBirth, 1, kRoma);
    Exec(QStringLiteral("UPDATE TANA_ANAGRAFICHE SET ISRPCID = ? WHERE IANAID = ?"), {ceased, refused});
    List().Refresh();

    ASSERT_TRUE(List().Locate(QStringLiteral("IANAID"), cleared));
    List().Edit();
    List().SetFieldValue(QStringLiteral("ISRPCIDCOM"), QVariant()); // ISRPCIDSTA still holds Rome
    List().Post();
    EXPECT_TRUE(Scalar(QStringLiteral("SELECT ISRPCID FROM TANA_ANAGRAFICHE WHERE IANAID = ?"), {cleared}).isNull());

    ASSERT_TRUE(List().Locate(QStringLiteral("IANAID"), refused));
    List().Edit();
    List().SetFieldValue(QStringLiteral("SANANOME"), QStringLiteral("PIERO LUIGI"));
    Messages().expect(QStringLiteral("VUOI MANTENERE COMUNQUE IL DATO ?"), mrNo);
    List().Post();
    EXPECT_TRUE(Scalar(QStringLiteral("SELECT ISRPCID FROM TANA_ANAGRAFICHE WHERE IANAID = ?"), {refused}).isNull());

    // Yes keeps the ceased place.
    Exec(QStringLiteral("UPDATE TANA_ANAGRAFICHE SET ISRPCID = ? WHERE IANAID = ?"), {ceased, refused});
    List().Refresh();
    ASSERT_TRUE(List().Locate(QStringLiteral("IANAID"), refused));
    List().Edit();
    List().SetFieldValue(QStringLiteral("SANANOME"), QStringLiteral("PIERO"));
    Messages().expect(QStringLiteral("VUOI MANTENERE COMUNQUE IL DATO ?"), mrYes);
    List().Post();
    EXPECT_EQ(Scalar(QStringLiteral("SELECT ISRPCID FROM TANA_ANAGRAFICHE WHERE IANAID = ?"), {refused}).toInt(), ceased);
}

TEST_F(AuxAnaTest, TypedValuesAreLookedUpAsTyped)
{
    OpenRegistry(afi_CAG_Alunni);
    // Blanks inside a name are kept: the stored "MARIA  GRAZIA" is the same
    // person, "DE  LUCA" is not "DE LUCA".
    const int maria = SavePerson(QStringLiteral("BIANCHI"), QStringLiteral("MARIA  GRAZIA"), kBirth);
    const int deLuca = SavePerson(QStringLiteral("DE LUCA"), QStringLiteral("ADA"), kBirth);
    const int deLuca2 = SavePerson(QStringLiteral("DE  LUCA"), QStringLiteral("ADA"), kBirth);
    EXPECT_EQ(Dm().EsisteSoggetto(QStringLiteral("BIANCHI"), QStringLiteral("MARIA  GRAZIA"), kBirth).iAnaId, maria);
    EXPECT_EQ(Dm().EsisteSoggetto(QStringLiteral("BIANCHI"), QStringLiteral("MARIA GRAZIA"), kBirth).iAnaId, -1);
    EXPECT_EQ(Dm().EsisteSoggetto(QStringLiteral("DE  LUCA"), QStringLiteral("ADA"), kBirth).iAnaId, deLuca2);
    EXPECT_EQ(Dm().EsisteSoggetto(QStringLiteral("DE LUCA"), QStringLiteral("ADA"), kBirth).iAnaId, deLuca);
    Messages().expect(QStringLiteral("Nome: MARIA  GRAZIA"), mrYes);
    Messages().expect(QStringLiteral("Operazione interrotta!"));
    AppendPerson(QStringLiteral("BIANCHI"), QStringLiteral("MARIA  GRAZIA"), kBirth);
    EXPECT_THROW(List().Post(), EQxAbort);
    List().Cancel();

    // Wildcards are plain characters of the exact check: no question.
    const int persons = Count(QStringLiteral("TANA_ANAGRAFICHE"));
    SavePerson(QStringLiteral("ROSSI"), QStringLiteral("MARIO"), kBirth);
    for (const QString& surname : {QStringLiteral("ROSS_"), QStringLiteral("R%")})
        SavePerson(surname, QStringLiteral("MARIO"), kBirth);
    EXPECT_EQ(Count(QStringLiteral("TANA_ANAGRAFICHE")), persons + 3);

    // A registration code with format markers is checked as it stands.
    for (const QString& code : {QStringLiteral("A%1B"), QStringLiteral("%2"), QStringLiteral("X'%1%2")}) {
        AppendPerson(QStringLiteral("CODICE"), code, kBirth);
        List().SetFieldValue(QStringLiteral("SANACAGCODE"), code);
        List().Post();
        EXPECT_EQ(Count(QStringLiteral("TANACAG"), QStringLiteral("SANACAGCODE = '%1'").arg(QString(code).replace(QStringLiteral("'"), QStringLiteral("''")))), 1)
            << code.toStdString();
    }
    Messages().expect(QStringLiteral("ATTENZIONE! Esiste già un soggetto con il codice anagrafico A%1B"));
    AppendPerson(QStringLiteral("CODICE"), QStringLiteral("DOPPIO"), kBirth);
    List().SetFieldValue(QStringLiteral("SANACAGCODE"), QStringLiteral("A%1B"));
    List().Post();
}

TEST_F(AuxAnaTest, NoCategoryRefusesEverySave)
{
    OpenRegistry(afi_CAG_Alunni);
    TAnaFilter f = Dm().GetAnaFilter_Filtro();
    f.Categoria = afi_CAG_None;
    Dm().SetAnaFilter_Filtro(f); // statements stay attached, no rebuild
    const int persons = Count(QStringLiteral("TANA_ANAGRAFICHE"));
    AppendPerson(QStringLiteral("GIALLI"), QStringLiteral("ADA"), kBirth);
    try {
        List().Post();
        ADD_FAILURE();
    } catch (const EQxError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("#KBA-W200\nNon è stata definita una Categoria Anagrafica"));
    }
    List().Cancel();
    EXPECT_EQ(Count(QStringLiteral("TANA_ANAGRAFICHE")), persons);
}

TEST_F(AuxAnaTest, RegistrationCodeInUseIsOnlyAWarning)
{
    OpenRegistry(afi_CAG_Alunni);
    InsertPersonDirect(QStringLiteral("PRIMO"), QStringLiteral("UNO"), kBirth, 1, 900001);
    Exec(QStringLiteral("UPDATE TANACAG SET SANACAGCODE = '0000000042' WHERE IANACAGID = 900001"));
    Messages().expect(QStringLiteral("ATTENZIONE! Esiste già un soggetto con il codice anagrafico 0000000042"));
    AppendPerson(QStringLiteral("SECONDO"), QStringLiteral("DUE"), kBirth);
    List().SetFieldValue(QStringLiteral("SANACAGCODE"), QStringLiteral("0000000042"));
    List().Post();
    EXPECT_EQ(Count(QStringLiteral("TANACAG"), QStringLiteral("SANACAGCODE = '0000000042'")), 2);
}

TEST_F(AuxAnaTest, StaffInsertWritesStaffRowsAndAsksForTheFinancialYear)
{
    // An institute with its aggregate, as the add-on lists them.
    Exec(QStringLiteral("INSERT INTO TDOW_DATAOWNER (IDOWID, SDOWSDESC) VALUES (1, 'ISTITUTO')"));
    Exec(QStringLiteral("INSERT INTO TDOW_DATAOWNER (IDOWID, SDOWSDESC) VALUES (2, 'PLESSO')"));
    Exec(QStringLiteral("INSERT INTO TDWG_DATAOWNERGRP (IDWGID, IDOWID, IDOWID_P) VALUES (10, 2, 1)"));
    Exec(QStringLiteral("INSERT INTO TDWG_DATAOWNERGRP (IDWGID, IDOWID, IDOWID_P) VALUES (11, NULL, 1)"));
    Exec(QStringLiteral("INSERT INTO TANF_ANNIFINANZ (IANFID, IANFVALORE) VALUES (7, 2024)"));
    xgvmGlobalVar().SetValues(QStringLiteral("QXUP_DwgId"), 10);
    xgvmGlobalVar().SetValues(QStringLiteral("QXUP_AnsId"), 3);
    OpenRegistry(afi_CAG_Personale);

    // The question cancelled: no compensation row, the other rows are written.
    Messages().expectInput(QStringLiteral("gestione Compensi per l'anno finanziario"), std::nullopt);
    const int a = SavePerson(QStringLiteral("DOCENTE"), QStringLiteral("UNO"), QDate(1970, 1, 1));
    const int cagA = Scalar(QStringLiteral("SELECT IANACAGID FROM TANACAG WHERE IANAID = ?"), {a}).toInt();
    EXPECT_EQ(Scalar(QStringLiteral("SELECT IDWGID FROM TANAPER_PERSONALE WHERE IANACAGID = ?"), {cagA}).toInt(), 11);
    EXPECT_EQ(Count(QStringLiteral("TAPER_PERSONALE"), QStringLiteral("IANSID = 3")), 1);
    EXPECT_EQ(Count(QStringLiteral("TACOM_COMPENSI")), 0);

    // The year typed: its key is written.
    Messages().expectInput(QStringLiteral("gestione Compensi"), QStringLiteral("2024"));
    SavePerson(QStringLiteral("DOCENTE"), QStringLiteral("DUE"), QDate(1971, 1, 1));
    EXPECT_EQ(Count(QStringLiteral("TACOM_COMPENSI"), QStringLiteral("IANFID = 7")), 1);

    // Deleting a staff member removes the staff rows of every year with it.
    ASSERT_TRUE(List().Locate(QStringLiteral("IANAID"), a));
    List().Delete();
    EXPECT_EQ(Count(QStringLiteral("TANAPER_PERSONALE"), QStringLiteral("IANACAGID = %1").arg(cagA)), 0);
    EXPECT_EQ(Count(QStringLiteral("TAPER_PERSONALE")), 1);
    EXPECT_EQ(Count(QStringLiteral("TANA_ANAGRAFICHE"), QStringLiteral("IANAID = %1").arg(a)), 0);
}

TEST_F(AuxAnaTest, DeleteRefusedForSchoolHistoryAndForARelative)
{
    OpenRegistry(afi_CAG_Alunni);
    const int pupil = SavePerson(QStringLiteral("STORICO"), QStringLiteral("ALUNNO"), kBirth);
    Exec(QStringLiteral("INSERT INTO TSIT_SITUAZIONI (ISITID, IANAID, DSTART) VALUES (1, ?, '2019-09-15')"), {pupil});
    Exec(QStringLiteral("INSERT INTO TSIT_SITUAZIONI (ISITID, IANAID, DSTART) VALUES (2, ?, '2021-09-15')"), {pupil});
    Exec(QStringLiteral("INSERT INTO TTEL_TELEFONO (ITELID, IANAID, STELTELEFONO) VALUES (1, ?, '06123')"), {pupil});
    Messages().expect(QStringLiteral("IMPOSSIBILE CANCELLARE!\nNel curriculum alunni ci sono 2 record riferiti a questo "
                                     "soggetto,\ntra gli anni scolastici 2019-2020 e 2021-2022 "));
    EXPECT_THROW(List().Delete(), EQxAbort);
    EXPECT_EQ(Count(QStringLiteral("TANA_ANAGRAFICHE"), QStringLiteral("IANAID = %1").arg(pupil)), 1);
    EXPECT_EQ(Count(QStringLiteral("TTEL_TELEFONO")), 1);

    // A parent of another pupil keeps his links: refused as well.
    const int parent = SavePerson(QStringLiteral("GENITORE"), QStringLiteral("PADRE"), QDate(1980, 1, 1));
    Exec(QStringLiteral("INSERT INTO TANAGPT (IANAGPTID, IANAID, IANAID_P, IGPTID) VALUES (1, ?, ?, 1)"), {pupil, parent});
    ASSERT_TRUE(List().Locate(QStringLiteral("IANAID"), parent));
    Messages().expect(QStringLiteral("genitore o tutore di 1 soggetti"));
    EXPECT_THROW(List().Delete(), EQxAbort);
    EXPECT_EQ(Count(QStringLiteral("TANA_ANAGRAFICHE"), QStringLiteral("IANAID = %1").arg(parent)), 1);
}

TEST_F(AuxAnaTest, RegistrationNumbers)
{
    TdmAuxAna& ana = *Dm().AuxAna();
    EXPECT_EQ(ana.NuovaMatricolaGet(afi_CAG_ben), QStringLiteral("0000000000"));
    EXPECT_EQ(ana.NuovaMatricolaGet(afi_CAG_None), QStringLiteral("0000000000"));
    EXPECT_EQ(ana.NuovaMatricolaSet(afi_CAG_Alunni, QStringLiteral("41")), QStringLiteral("0000000041"));
    EXPECT_EQ(ana.NuovaMatricolaGet(afi_CAG_Alunni), QStringLiteral("0000000042"));
    EXPECT_EQ(ana.NuovaMatricolaGet(afi_CAG_Alunni), QStringLiteral("0000000043"));
    EXPECT_EQ(ana.NuovaMatricolaReset(afi_CAG_Alunni), QStringLiteral("0000000000"));
    EXPECT_EQ(ana.NuovaMatricolaGet(afi_CAG_Alunni), QStringLiteral("0000000001"));
    // Beneficiaries have no generator: set answers the padded value only.
    EXPECT_EQ(ana.NuovaMatricolaSet(afi_CAG_ben, QStringLiteral("7")), QStringLiteral("0000000007"));
    Messages().expect(QStringLiteral("Operazione possibile solo se il valore rappresenta un numero intero"));
    EXPECT_THROW(ana.NuovaMatricolaSet(afi_CAG_Alunni, QStringLiteral("12a")), EQxAbort);
    EXPECT_FALSE(Conn().InTransaction());
}
