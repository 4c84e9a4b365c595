// The class frame of the sessions form offscreen: the defaults of a class
// added to a session depend on the session type and the course year.

#include "sessions/kbfMDataSets.h"
#include "sessions/kbfRClsSes.h"
#include "sessions/tests/kbfTestSchool.h"

#include "framework/TQxQueryCollection.h"
#include "framework/forms/TQxDBLookupEdit.h"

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
