// The sessions module's data sets on a real database: what the insert hooks
// fill in, and the clear refusal when the row a new row hangs from is gone.

#include "sessions/kbfMDataSets.h"
#include "sessions/tests/kbfTestSchool.h"

#include "framework/QxExceptions.h"
#include "framework/TQxQueryCollection.h"

#include <QDate>
#include <gtest/gtest.h>

using namespace Qx;
using namespace Qx::Kbf;
using namespace Qx::Kbf::Test;

namespace {

class SessionsDataSetsTest : public KbfSchoolTest {
protected:
    void SetUp() override
    {
        KbfSchoolTest::SetUp();
        m_dm = std::make_unique<TdmkbfDataSets>();
        m_dm->SetConnessione(&Conn());
        m_dm->SessionsYear = [this] { return m_year; };
    }
    void TearDown() override
    {
        m_dm.reset();
        KbfSchoolTest::TearDown();
    }
    void OpenSessions(int year)
    {
        TQxQueryCollection& c = *m_dm->xqcAnsSesDwg;
        c.Close();
        c.Params().ParamByName(QStringLiteral("iDwgId")).SetValue(kInstitute);
        c.Params().ParamByName(QStringLiteral("iAnsId")).SetValue(year);
        c.Open();
    }
    template <typename Fn> void ExpectRefused(Fn fn, const QString& text)
    {
        try {
            fn();
            ADD_FAILURE() << "accepted";
        } catch (const EQxError& e) {
            EXPECT_TRUE(e.message().contains(text)) << e.message().toStdString();
        }
    }

    QVariant m_year = kYear;
    std::unique_ptr<TdmkbfDataSets> m_dm;
};

} // namespace

TEST_F(SessionsDataSetsTest, NewSessionsTakeTheNextPositionTheFormsYearAndTheGlobalInstitute)
{
    Exec(QStringLiteral("INSERT INTO TSES_SESSIONE (ISESID, SSESDESC) VALUES (1, 'PRIMO QUADRIMESTRE')"));
    Exec(QStringLiteral("INSERT INTO TSES_SESSIONE (ISESID, SSESDESC) VALUES (2, 'SCRUTINIO FINALE')"));
    OpenSessions(kYear);
    TQxQueryCollection& c = *m_dm->xqcAnsSesDwg;
    for (int ses : {1, 2}) {
        c.Insert();
        c.SetFieldValue(QStringLiteral("iSesId"), ses);
        c.SetFieldValue(QStringLiteral("iSfiId"), ses);
        c.Post();
    }
    EXPECT_EQ(Scalar(QStringLiteral("SELECT LIST(ISESID || '/' || IANSSESDWGORDINE || '/' || IDWGID || '/' || IANSID, ';')"
                                    " FROM (SELECT * FROM TANSSESDWG ORDER BY IANSSESDWGORDINE)")).toString(),
              QStringLiteral("1/1/10/900;2/2/10/900"));
    c.Refresh();
    c.First();
    EXPECT_EQ(c.FieldValue(QStringLiteral("sSesDesc")).toString(), QStringLiteral("PRIMO QUADRIMESTRE"));

    m_dm->qquOrderAnsSesDwg(c.FieldValue(QStringLiteral("iAnsSesDwgId")).toInt(), 2);
    EXPECT_EQ(Count(QStringLiteral("TANSSESDWG"), QStringLiteral("ISESID = 1 AND IANSSESDWGORDINE = 2")), 1);

    m_year = QVariant();
    c.Insert();
    c.SetFieldValue(QStringLiteral("iSesId"), 1);
    ExpectRefused([&] { c.Post(); }, QStringLiteral("anno scolastico"));
    c.Cancel();
    EXPECT_EQ(Count(QStringLiteral("TANSSESDWG")), 2);
}

TEST_F(SessionsDataSetsTest, ClassSessionsTakeTheYearBoundsAndRefuseASessionDeletedMeanwhile)
{
    AddSession(1, kYear);
    OpenSessions(kYear);
    TQxQueryCollection& cls = *m_dm->xqcClsSes;
    cls.Params().ParamByName(QStringLiteral("iAnsSesDwgId")).SetValue(1);
    cls.Open();
    cls.Insert();
    cls.SetFieldValue(QStringLiteral("iClsId"), 12);
    cls.SetFieldValue(QStringLiteral("iClsSesVot"), 1);
    cls.Post();
    EXPECT_EQ(Scalar(QStringLiteral("SELECT IANSSESDWGID || '/' || ICLSID || '/' || DSTART || '/' || DEND || '/' || ICLSSESVOT"
                                    " FROM TCLSSES")).toString(),
              QStringLiteral("1/12/2026-09-01/2027-08-31/1"));
    cls.Refresh();
    EXPECT_EQ(cls.FieldValue(QStringLiteral("sClsDesc")).toString(), QStringLiteral("2A"));
    EXPECT_EQ(cls.FieldValue(QStringLiteral("iAcsAnnoCorso")).toInt(), 2);

    // another user removes the session while the form shows it
    Exec(QStringLiteral("DELETE FROM TCLSSES"));
    Exec(QStringLiteral("DELETE FROM TANSSESDWG"));
    cls.Insert();
    cls.SetFieldValue(QStringLiteral("iClsId"), 13);
    ExpectRefused([&] { cls.Post(); }, QStringLiteral("La sessione scelta non esiste più"));
    cls.Cancel();
    EXPECT_EQ(Count(QStringLiteral("TCLSSES")), 0);
}

TEST_F(SessionsDataSetsTest, ScaleComponentsLevelsAndOpenMarksGoToTheEndOfTheirScaleOrLevel)
{
    Exec(QStringLiteral("INSERT INTO TCMP_COMPONENTI (ICMPID, SCMPLDESC) VALUES (1, 'SCRITTO')"));
    Exec(QStringLiteral("INSERT INTO TCMP_COMPONENTI (ICMPID, SCMPLDESC) VALUES (2, 'ORALE')"));
    Exec(QStringLiteral("INSERT INTO TLIV_LIVELLI (ILIVID, SLIVLDESC, SLIVSDESC) VALUES (1, 'SUFFICIENTE', '6')"));
    Exec(QStringLiteral("INSERT INTO TLIV_LIVELLI (ILIVID, SLIVLDESC, SLIVSDESC) VALUES (2, 'BUONO', '7')"));
    Exec(QStringLiteral("INSERT INTO TPRP_PROPOSTI (IPRPID, SPRPLDESC, SPRPSDESC) VALUES (1, 'SEI PIU', '6+')"));

    m_dm->xqcSca_Scale->Open();
    TQxQueryCollection& cmp = *m_dm->xqcCmpSca;
    cmp.Params().ParamByName(QStringLiteral("iScaId")).SetValue(1);
    cmp.Open();
    for (int c : {1, 2}) {
        cmp.Insert();
        cmp.SetFieldValue(QStringLiteral("iCmpId"), c);
        cmp.Post();
    }
    EXPECT_EQ(Scalar(QStringLiteral("SELECT LIST(ICMPID || '/' || ISCAID || '/' || ICMPSCAORDINE || '/' || ILOCKED, ';')"
                                    " FROM (SELECT * FROM TCMPSCA ORDER BY ICMPSCAORDINE)")).toString(),
              QStringLiteral("1/1/1/0;2/1/2/0"));

    m_dm->xqcScaleRO->Open();
    TQxQueryCollection& liv = *m_dm->xqcScaLiv;
    liv.Params().ParamByName(QStringLiteral("iScaId")).SetValue(1);
    liv.Open();
    for (int l : {1, 2}) {
        liv.Insert();
        liv.SetFieldValue(QStringLiteral("iLivId"), l);
        liv.SetFieldValue(QStringLiteral("iScaLivValore"), 5 + l);
        liv.Post();
    }
    EXPECT_EQ(Scalar(QStringLiteral("SELECT LIST(ILIVID || '/' || ISCAID || '/' || ISCALIVORD, ';')"
                                    " FROM (SELECT * FROM TSCALIV ORDER BY ISCALIVORD)")).toString(),
              QStringLiteral("1/1/1;2/1/2"));
    liv.Refresh();
    liv.Last();
    TQxQueryCollection& prp = *m_dm->xqcPrpScaLiv;
    prp.Params().ParamByName(QStringLiteral("iScaLivId")).SetValue(liv.FieldValue(QStringLiteral("iScaLivId")));
    prp.Open();
    prp.Insert();
    prp.SetFieldValue(QStringLiteral("iPrpId"), 1);
    prp.SetFieldValue(QStringLiteral("fPrpScaLivValore"), 6.25);
    prp.Post();
    EXPECT_EQ(Scalar(QStringLiteral("SELECT ISCALIVID FROM TPRPSCALIV")), liv.FieldValue(QStringLiteral("iScaLivId")));

    // the scale goes while the form shows it: a clear refusal, nothing written
    Exec(QStringLiteral("UPDATE TSCA_SCALE SET DDELETE = CURRENT_TIMESTAMP WHERE ISCAID = 1"));
    cmp.Insert();
    cmp.SetFieldValue(QStringLiteral("iCmpId"), 1);
    ExpectRefused([&] { cmp.Post(); }, QStringLiteral("La scala scelta non esiste più"));
    cmp.Cancel();
    liv.Insert();
    liv.SetFieldValue(QStringLiteral("iLivId"), 1);
    ExpectRefused([&] { liv.Post(); }, QStringLiteral("La scala scelta non esiste più"));
    liv.Cancel();
    EXPECT_EQ(Count(QStringLiteral("TCMPSCA")), 2);
    EXPECT_EQ(Count(QStringLiteral("TSCALIV")), 2);
}

TEST_F(SessionsDataSetsTest, YearBoundsAndCourseYear)
{
    EXPECT_EQ(m_dm->GetValueTAns(kNextYear, QStringLiteral("dAnsTarvoInizio")).toDate(), QDate(2027, 9, 1));
    EXPECT_EQ(m_dm->GetValueTAns(kNextYear, QStringLiteral("dAnsTarvoFine")).toDate(), QDate(2028, 8, 31));
    EXPECT_TRUE(m_dm->GetValueTAns(12345, QStringLiteral("dAnsTarvoInizio")).isNull());
    EXPECT_EQ(m_dm->RetAnnoCorso(13), 3);
    EXPECT_EQ(m_dm->RetAnnoCorso(12), 2);
    EXPECT_FALSE(m_dm->InsAutoCmpSca());
}
