// The class frame of the sessions form offscreen: the defaults of a class
// added to a session depend on the session type and the course year.

#include "sessions/kbfMDataSets.h"
#include "sessions/kbfFWizClsSes.h"
#include "sessions/kbfRClsSes.h"
#include "sessions/tests/kbfTestSchool.h"

#include "framework/TQxQueryCollection.h"
#include "framework/forms/TQxDBLookupEdit.h"

#include "framework/QxMessages.h"

#include <QAction>
#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace Qx;
using namespace Qx::Kbf;
using namespace Qx::Kbf::Test;

namespace {

class ClsSesFrameTest : public KbfSchoolTest {
protected:
    void SetUp() override
    {
        KbfSchoolTest::SetUp();
        m_dm = std::make_unique<TdmkbfDataSets>();
        m_dm->SetConnessione(&Conn());
        SetDmkbfDataSets(m_dm.get());
    }
    void TearDown() override
    {
        SetDmkbfDataSets(nullptr);
        m_dm.reset();
        KbfSchoolTest::TearDown();
    }
    // The flags a class gets when chosen for a new class session.
    QString DefaultsFor(int cls, int sessionType)
    {
        TfrkbfClsSes frame;
        frame.SetDataSet(m_dm->xqcClsSes);
        frame.SessionType = [sessionType] { return sessionType; };
        TQxQueryCollection& c = *m_dm->xqcClsSes;
        c.Close();
        c.Params().ParamByName(QStringLiteral("iAnsSesDwgId")).SetValue(1);
        c.Open();
        c.Insert();
        frame.xdliClassi()->SetValue(cls);
        QString flags;
        for (const char* f : {"iClsSesVot", "iClsSesVtp", "iClsSesTas", "iClsSesAss", "iClsSesAiu", "iClsSesNot",
                              "iClsSesDeb", "iClsSesEsi", "iClsSesCre", "iClsSesGdz"})
            flags += QString::number(c.FieldValue(QString::fromLatin1(f)).toInt());
        c.Cancel();
        return flags;
    }
    std::unique_ptr<TdmkbfDataSets> m_dm;
};

} // namespace

TEST_F(ClsSesFrameTest, CreditsFromTheThirdCourseYearAndOnlyInTheFinalSession)
{
    AddSession(1, kYear, 2);
    EXPECT_EQ(DefaultsFor(12, 2), QStringLiteral("1001011101")) << "2A in the final session: no credits";
    EXPECT_EQ(DefaultsFor(13, 2), QStringLiteral("1001011111")) << "3A in the final session: credits";
    EXPECT_EQ(DefaultsFor(13, 1), QStringLiteral("1001010000")) << "a term: no debts, outcome, credits, judgement";
}

TEST_F(ClsSesFrameTest, TheWizardOffersTheMissingClassesUncheckedAndAddsTheCheckedOnes)
{
    AddSession(4, kYear, 2);
    AddClsSes(4, 13);
    TfmkbfWizClsSes wizard(4, false);
    QListWidget* list = wizard.clClsSes();
    ASSERT_EQ(list->count(), 3) << "3A is in the session already";
    EXPECT_EQ(list->item(0)->text(), QStringLiteral("1A"));
    EXPECT_EQ(list->item(0)->checkState(), Qt::Unchecked);
    EXPECT_FALSE(wizard.buOk()->isEnabled());
    EXPECT_TRUE(wizard.buNext()->isHidden()) << "one page without the data options";
    EXPECT_TRUE(wizard.Option("ckCre")->isChecked()) << "credits in a final session";

    wizard.findChild<QAction*>(QStringLiteral("tbSelectAllMatCls"))->trigger();
    EXPECT_TRUE(wizard.buOk()->isEnabled());
    wizard.findChild<QAction*>(QStringLiteral("tbSelectDelMatCls"))->trigger();
    EXPECT_FALSE(wizard.buOk()->isEnabled());
    list->item(1)->setCheckState(Qt::Checked);
    EXPECT_TRUE(wizard.buOk()->isEnabled());

    Messages().expect(QStringLiteral("Confermi l'associazione"), mrNo);
    wizard.buOk()->click();
    EXPECT_EQ(Count(QStringLiteral("TCLSSES"), QStringLiteral("IANSSESDWGID = 4")), 1) << "No adds nothing";
    Messages().expect(QStringLiteral("Confermi l'associazione"), mrYes);
    wizard.buOk()->click();
    EXPECT_EQ(wizard.Added(), 1);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT ICLSID || ':' || ICLSSESVTP || ICLSSESCRE || ICLSSESGDZ || ':' || COALESCE(ITBNID, 'null')"
                                    " FROM TCLSSES WHERE IANSSESDWGID = 4 AND ICLSID <> 13")).toString(),
              QStringLiteral("12:111:null"));
    EXPECT_TRUE(Messages().unexpected().isEmpty());

    TfmkbfWizClsSes twoPages(4, true);
    EXPECT_FALSE(twoPages.buNext()->isHidden());
    EXPECT_EQ(twoPages.clClsSes()->count(), 2);
}
