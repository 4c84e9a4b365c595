// The scale forms offscreen over a real database: the components and
// levels follow the selected scale.

#include "sessions/kbfFScale.h"
#include "sessions/kbfMDataSets.h"
#include "sessions/kbfRProposti.h"
#include "sessions/tests/kbfTestSchool.h"

#include "framework/TQxQueryCollection.h"
#include "framework/forms/TQxDBLookupEdit.h"

#include <gtest/gtest.h>

using namespace Qx;
using namespace Qx::Kbf;
using namespace Qx::Kbf::Test;

namespace {

class ScaleFormsTest : public KbfSchoolTest {
protected:
    void SetUp() override
    {
        KbfSchoolTest::SetUp();
        m_dm = std::make_unique<TdmkbfDataSets>();
        m_dm->SetConnessione(&Conn());
        SetDmkbfDataSets(m_dm.get());
        AddComponent(1, QStringLiteral("SCRITTO"));
        AddComponent(2, QStringLiteral("ORALE"));
        Exec(QStringLiteral("INSERT INTO TSCA_SCALE (ISCAID, SSCADESC) VALUES (2, 'GIUDIZI')"));
        Exec(QStringLiteral("INSERT INTO TCMPSCA (ICMPSCAID, ICMPID, ISCAID, ICMPSCAORDINE) VALUES (3, 1, 2, 1)"));
        Exec(QStringLiteral("INSERT INTO TLIV_LIVELLI (ILIVID, SLIVLDESC, SLIVSDESC) VALUES (1, 'SUFFICIENTE', '6')"));
        Exec(QStringLiteral("INSERT INTO TSCALIV (ISCALIVID, ISCAID, ILIVID, ISCALIVORD) VALUES (1, 2, 1, 1)"));
    }
    void TearDown() override
    {
        SetDmkbfDataSets(nullptr);
        m_dm.reset();
        KbfSchoolTest::TearDown();
    }
    std::unique_ptr<TdmkbfDataSets> m_dm;
};

} // namespace

TEST_F(ScaleFormsTest, SwitchingScaleRefillsItsComponentsAndLevels)
{
    TfmkbfScaCmp components;
    components.show();
    ASSERT_TRUE(m_dm->xqcSca_Scale->Active());
    EXPECT_EQ(m_dm->xqcCmpSca->RecordCount(), 2);
    m_dm->xqcSca_Scale->Next();
    EXPECT_EQ(m_dm->xqcCmpSca->RecordCount(), 1) << "GIUDIZI has one component";
    components.close();
    EXPECT_FALSE(m_dm->xqcCmpSca->Active());

    TfmkbfScaLivPrp levels;
    levels.show();
    EXPECT_EQ(m_dm->xqcScaLiv->RecordCount(), 0);
    m_dm->xqcScaleRO->Next();
    EXPECT_EQ(m_dm->xqcScaLiv->RecordCount(), 1);
    EXPECT_TRUE(m_dm->xqcPrpScaLiv->Active()) << "the open marks follow the level, unseen";
}

TEST_F(ScaleFormsTest, OpenMarksGoToTheEndTakeOnlyLevelsOfTheScaleAndNeedMarkAndLevel)
{
    Exec(QStringLiteral("INSERT INTO TLIV_LIVELLI (ILIVID, SLIVLDESC, SLIVSDESC) VALUES (2, 'BUONO', '7')"));
    Exec(QStringLiteral("INSERT INTO TSCALIV (ISCALIVID, ISCAID, ILIVID, ISCALIVORD) VALUES (2, 1, 2, 1)"));
    Exec(QStringLiteral("INSERT INTO TPRP_PROPOSTI (IPRPID, SPRPLDESC, SPRPSDESC) VALUES (1, 'SETTE PIU', '7+')"));
    TfmkbfScaPrp form;
    form.show();
    TfrkbfProposti& marks = *form.frkbfProposti_fmkbfScaPrp();
    TQxQueryCollection& prp = *marks.xqcPrp();
    ASSERT_TRUE(prp.Active());
    marks.xdliScaLivId()->RefreshList();
    EXPECT_EQ(marks.xdliScaLivId()->ListDataSet()->RecordCount(), 1) << "only the level of scale 1";
    for (int i = 0; i < 2; ++i) {
        prp.Insert();
        prp.SetFieldValue(QStringLiteral("iPrpId"), 1);
        prp.SetFieldValue(QStringLiteral("iScaLivId"), 2);
        prp.SetFieldValue(QStringLiteral("lPrpScaLivVisible"), 1);
        prp.Post();
    }
    EXPECT_EQ(Scalar(QStringLiteral("SELECT LIST(IPRPSCALIVORD, ',') FROM (SELECT IPRPSCALIVORD FROM TPRPSCALIV ORDER BY 1)")).toString(),
              QStringLiteral("1,2"));

    bool valid = true;
    QString message;
    prp.Insert();
    marks.xdliVtpId()->OnValidate(marks.xdliVtpId(), valid, message);
    EXPECT_FALSE(valid);
    EXPECT_EQ(message, QStringLiteral("Campo Obbligatorio"));
    prp.Cancel();

    form.frkbfScale_fmkbfScaPrp()->xqcScale()->Next();
    EXPECT_EQ(prp.RecordCount(), 0) << "scale 2 has no open marks";
    EXPECT_EQ(marks.xdliScaLivId()->ListDataSet()->RecordCount(), 1) << "and its own level";
    EXPECT_EQ(marks.xdliScaLivId()->ListDataSet()->FieldValue(QStringLiteral("iScaLivId")).toInt(), 1);
}
