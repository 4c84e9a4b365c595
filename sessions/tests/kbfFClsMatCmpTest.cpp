// The class-subject-component frame offscreen over a real database: lists,
// apply, the tree and removing a node with the question answered.

#include "sessions/kbfFCloneClsMatCmp.h"
#include "sessions/kbfRClsMatCmp.h"
#include "sessions/tests/kbfTestSchool.h"

#include "framework/QxMessages.h"

#include <QAbstractItemModelTester>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace Qx;
using namespace Qx::Kbf;
using namespace Qx::Kbf::Test;

namespace {

class ClsMatCmpFrameTest : public KbfSchoolTest {
protected:
    void SetUp() override
    {
        KbfSchoolTest::SetUp();
        AddSession(1, kYear);
        AddSession(2, kNextYear);
        AddClsSes(1, 12);
        AddClsSes(1, 14);
        AddComponent(1, QStringLiteral("SCRITTO"));
        AddComponent(2, QStringLiteral("ORALE"));
        m_frame = std::make_unique<TfrkbfClsMatCmp>();
        m_frame->resize(1000, 600);
        m_frame->SetSelectediAnsId(kYear);
    }
    static QStringList Texts(const QTreeWidget* list, bool selectedOnly = false)
    {
        QStringList out;
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            if (!selectedOnly || list->topLevelItem(i)->isSelected())
                out.append(list->topLevelItem(i)->text(0));
        return out;
    }
    std::unique_ptr<TfrkbfClsMatCmp> m_frame;
};

} // namespace

TEST_F(ClsMatCmpFrameTest, SelectingClassesListsTheirSharedSubjectsAndApplyFillsTheTreeOnce)
{
    TfrkbfClsMatCmp& f = *m_frame;
    QAbstractItemModelTester tester(f.tvMatCmp()->model());
    f.SetSelectediAnsSesDwgId(1);
    EXPECT_EQ(Texts(f.lvClsSes()), (QStringList{QStringLiteral("2A"), QStringLiteral("2B")}));
    EXPECT_EQ(Texts(f.lvClsSes(), true), QStringList{QStringLiteral("2A")}) << "the first class is selected";
    EXPECT_EQ(Texts(f.lvMatCls()).size(), 3);
    f.lvClsSes()->topLevelItem(1)->setSelected(true);
    EXPECT_EQ(Texts(f.lvMatCls()), (QStringList{QStringLiteral("ITALIANO"), QStringLiteral("MATEMATICA")}));
    f.lvCmpSca()->selectAll();

    for (int round = 0; round < 2; ++round)
        f.buApply()->click();
    EXPECT_EQ(Count(QStringLiteral("TCLSMATCMP")), 4) << "2 classes x ITALIANO x 2 components, once";
    ASSERT_EQ(f.tvMatCmp()->topLevelItemCount(), 2);
    const QTreeWidgetItem* cls = f.tvMatCmp()->topLevelItem(0);
    EXPECT_EQ(cls->text(0), QStringLiteral("2A"));
    ASSERT_EQ(cls->childCount(), 1);
    EXPECT_EQ(cls->child(0)->text(0), QStringLiteral("ITALIANO"));
    EXPECT_EQ(cls->child(0)->child(1)->text(0), QStringLiteral("ORALE-SCALA DECIMALE"));
}

TEST_F(ClsMatCmpFrameTest, DeletingANodeAsksFirstAndTheLastComponentTakesTheSubject)
{
    TfrkbfClsMatCmp& f = *m_frame;
    f.SetSelectediAnsSesDwgId(1);
    f.lvCmpSca()->clearSelection();
    f.lvCmpSca()->topLevelItem(0)->setSelected(true);
    f.buApply()->click();
    QTreeWidgetItem* leaf = f.tvMatCmp()->topLevelItem(0)->child(0)->child(0);
    f.tvMatCmp()->setCurrentItem(leaf);
    ASSERT_TRUE(f.acDelNode()->isEnabled());

    Messages().expect(QStringLiteral("Cancellare l'associazione della componente SCRITTO-SCALA DECIMALE?"), mrNo);
    f.acDelNode()->trigger();
    EXPECT_EQ(Count(QStringLiteral("TCLSMATCMP")), 1) << "No keeps it";
    f.tvMatCmp()->setCurrentItem(f.tvMatCmp()->topLevelItem(0)->child(0)->child(0));
    Messages().expect(QStringLiteral("Cancellare l'associazione della componente"), mrYes);
    f.acDelNode()->trigger();
    EXPECT_EQ(Count(QStringLiteral("TCLSMATCMP")), 0);
    EXPECT_EQ(Count(QStringLiteral("TCLSSESMAT")), 0) << "the subject went with its last component";
    EXPECT_EQ(f.tvMatCmp()->topLevelItemCount(), 0);
    EXPECT_TRUE(Messages().unexpected().isEmpty());
}

TEST_F(ClsMatCmpFrameTest, ASessionWithoutClassesShowsEmptyListsAndApplyAsksForAClass)
{
    TfrkbfClsMatCmp& f = *m_frame;
    f.SetSelectediAnsSesDwgId(2);
    EXPECT_EQ(f.lvClsSes()->topLevelItemCount(), 0);
    EXPECT_EQ(f.lvMatCls()->topLevelItemCount(), 0);
    EXPECT_EQ(f.tvMatCmp()->topLevelItemCount(), 0);
    Messages().expect(QStringLiteral("Selezionare almeno una classe."));
    f.buApply()->click();
    f.SetSelectediAnsSesDwgId(1);
    f.lvCmpSca()->clearSelection();
    Messages().expect(QStringLiteral("Selezionare almeno una componente."));
    f.buApply()->click();
    EXPECT_EQ(Count(QStringLiteral("TCLSSESMAT")), 0);
    EXPECT_TRUE(Messages().unexpected().isEmpty());
    EXPECT_TRUE(Messages().pending().isEmpty());
}

TEST_F(ClsMatCmpFrameTest, TheCloneWizardKeepsOkOffUntilATargetSessionIsChosenAndSaysWhatItLeft)
{
    TfrkbfClsMatCmp& f = *m_frame;
    f.SetSelectediAnsSesDwgId(1);
    f.lvClsSes()->selectAll();
    f.lvCmpSca()->selectAll();
    f.buApply()->click(); // 2A and 2B: ITALIANO (the subject selected first) with both components
    AddClsSes(2, 23);      // 3A of next year is 2A's counterpart; 2B has none

    const TKbfItems years{{kYear, QStringLiteral("2026/2027"), {}}, {kNextYear, QStringLiteral("2027/2028"), {}}};
    TfmkbfCloneClsMatCmp wizard(1, years, kNextYear);
    EXPECT_EQ(wizard.clSelectClassi()->count(), 2);
    EXPECT_FALSE(wizard.buOk()->isEnabled()) << "first step";
    ASSERT_TRUE(wizard.Next());
    EXPECT_EQ(wizard.SelectedNewSessioneId(), 2);
    EXPECT_TRUE(wizard.buOk()->isEnabled());
    wizard.cbNewSessione()->setCurrentIndex(-1);
    EXPECT_FALSE(wizard.buOk()->isEnabled()) << "no target session";
    wizard.cbNewSessione()->setCurrentIndex(0);

    Messages().expect(QStringLiteral("Confermi la duplicazione ?"), mrYes);
    Messages().expect(QStringLiteral("Classi non duplicate perchè non presenti nel nuovo anno scolastico: \n\n2B"));
    wizard.buOk()->click();
    EXPECT_EQ(wizard.Result().cloned, 1);
    EXPECT_EQ(Count(QStringLiteral("TCLSMATCMP"), QStringLiteral("ICLSSESMATID IN (SELECT ICLSSESMATID FROM TCLSSESMAT"
                                                                 " WHERE ICLSSESID = 223)")), 2);
    EXPECT_TRUE(Messages().unexpected().isEmpty()) << Messages().unexpected().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(Messages().pending().isEmpty());
}
