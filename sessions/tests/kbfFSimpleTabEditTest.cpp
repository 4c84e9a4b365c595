// The code tables of the sessions module, opened as their activations open
// them, over a real database: both states of the component-scale switch.

#include "activations/QxCAttUser.h"
#include "framework/TQxQueryCollection.h"
#include "framework/forms/TfrQxSimpleTabEdit.h"
#include "sessions/kbfFSimpleTabEdit.h"
#include "sessions/kbfMActivations.h"
#include "testsupport/QxDbTest.h"

#include <gtest/gtest.h>

using namespace Qx;
using namespace Qx::Kbf;

namespace {

class KbfSimpleTabTest : public Test::QxDbTest {
protected:
    void Open(TkbfTabType type, bool insAuto)
    {
        m_form = std::make_unique<TfmkbfSimpleTabEdit>();
        TdmKbfActivations::ExecSimpleTable(*m_form->frkbfSimpleTab(), type, insAuto);
    }
    TQxQueryCollection& Data() { return *m_form->frkbfSimpleTab()->GetDataset(); }
    void AddComponent(const QString& name)
    {
        Data().Insert();
        Data().SetFieldValue(QStringLiteral("sCmpLDesc"), name);
        Data().SetFieldValue(QStringLiteral("iCmpPeso"), 2);
        Data().Post();
    }
    std::unique_ptr<TfmkbfSimpleTabEdit> m_form;
};

} // namespace

TEST_F(KbfSimpleTabTest, WithTheSwitchOffAComponentIsCreatedAlone)
{
    Open(ttComponenti, false);
    AddComponent(QStringLiteral("Scritto"));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT SCMPLDESC || '/' || ICMPPESO || '/' || ILOCKED FROM TCMP_COMPONENTI")).toString(),
              QStringLiteral("Scritto/2/0")) << "mixed case kept";
    EXPECT_EQ(Count(QStringLiteral("TCMPSCA")), 0);
    EXPECT_EQ(Data().SQLDelete.Count(), 0);
}

TEST_F(KbfSimpleTabTest, WithTheSwitchOnComponentsBelongToScaleOneAndGoWithTheirLinks)
{
    Exec(QStringLiteral("INSERT INTO TSCA_SCALE (ISCAID, SSCADESC) VALUES (2, 'GIUDIZI')"));
    Exec(QStringLiteral("INSERT INTO TCMP_COMPONENTI (ICMPID, SCMPLDESC) VALUES (500, 'ALTRA SCALA')"));
    Exec(QStringLiteral("INSERT INTO TCMPSCA (ICMPSCAID, ICMPID, ISCAID, ICMPSCAORDINE) VALUES (500, 500, 2, 1)"));
    Open(ttComponenti, true);
    EXPECT_EQ(Data().RecordCount(), 0) << "only components of scale 1 are listed";
    AddComponent(QStringLiteral("Scritto"));
    AddComponent(QStringLiteral("Orale"));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT LIST(C.SCMPLDESC || '/' || S.ISCAID || '/' || S.ICMPSCAORDINE || '/' || S.ICMPSCATASS"
                                    " || S.ICMPSCAINMEDIA, ';') FROM (SELECT * FROM TCMPSCA WHERE ISCAID = 1 ORDER BY"
                                    " ICMPSCAORDINE) S JOIN TCMP_COMPONENTI C ON C.ICMPID = S.ICMPID")).toString(),
              QStringLiteral("Scritto/1/1/01;Orale/1/2/01"));
    Data().Refresh();
    ASSERT_TRUE(Data().Locate(QStringLiteral("sCmpLDesc"), QStringLiteral("Scritto")));
    Data().Delete();
    EXPECT_EQ(Count(QStringLiteral("TCMP_COMPONENTI"), QStringLiteral("SCMPLDESC = 'Scritto'")), 0);
    EXPECT_EQ(Count(QStringLiteral("TCMPSCA"), QStringLiteral("ISCAID = 1")), 1);
}

TEST_F(KbfSimpleTabTest, EveryCodeTableListsItsRows)
{
    struct Case {
        TkbfTabType type;
        int rows;
        int columns;
    };
    Exec(QStringLiteral("INSERT INTO TSES_SESSIONE (ISESID, SSESDESC) VALUES (1, 'PRIMO TRIMESTRE')"));
    Exec(QStringLiteral("INSERT INTO TLIV_LIVELLI (ILIVID, SLIVLDESC, DDELETE) VALUES (1, 'CANCELLATO', CURRENT_TIMESTAMP)"));
    for (const Case& c : std::vector<Case>{{ttLivelli, 0, 2}, {ttProposti, 0, 2}, {ttScale, 1, 1},
                                           {ttSessFinale, 2, 2}, {ttSessioni, 1, 2}}) {
        Open(c.type, false);
        EXPECT_EQ(Data().RecordCount(), c.rows) << c.type;
        EXPECT_EQ(m_form->frkbfSimpleTab()->Props().Count(), c.columns) << c.type;
    }
}

TEST(KbfActivations, TheSessionsPageOffersElevenFunctionsWithTheirHelp)
{
    TdmKbfActivations dm;
    EXPECT_EQ(dm.xafAnsSesDwg->Caption(), QStringLiteral("Anno - Sessioni - Classi"));
    EXPECT_EQ(dm.xafAnsSesDwg->HelpContext(), 800);
    EXPECT_EQ(dm.xafSfi_SessFinale->HelpContext(), -1);
    EXPECT_EQ(dm.xafClsMatCmp->HelpFile(), QStringLiteral("ConfiguraSessioni.chm"));
    EXPECT_EQ(TdmKbfActivations::TabTypeOf(dm.xafSes_Sessione), ttSessioni);
    EXPECT_EQ(TdmKbfActivations::TabTypeOf(dm.xafCmp_Componenti), ttComponenti);
    EXPECT_FALSE(dm.ClsSesDataOptions());
}
