// The registry form: detail pages per category, deny bits, columns after
// each filter, previous and direct filters, questions before leaving edits.

#include "kbaUiTestRegistry.h"

#include "framework/QxExceptions.h"
#include "framework/TQxDataSource.h"
#include "framework/forms/TQxActionList.h"
#include "framework/forms/TQxDBCheckBox.h"
#include "framework/forms/TQxDBEdit.h"
#include "framework/forms/TQxDBLookupEdit.h"
#include "framework/forms/TQxDBGrid.h"
#include "framework/forms/TQxDataSetActions.h"
#include "framework/forms/TQxToolBar.h"
#include "persons/ui/kbaUActivations.h"

#include <QAction>
#include <QLabel>
#include <QTabBar>
#include <QTabWidget>
#include <QMenu>
#include <QTest>

using namespace Qx;
using namespace Qx::Kba;
using Qx::Test::KbaFormTest;

namespace {

const QString kUno = QStringLiteral("TfrKbaTestUno");
const QString kDue = QStringLiteral("TfrKbaTestDue");

} // namespace

// One frame: its page without a tab; two: tabs. Names of another length
// than the frames: each page is captioned with its class name.
TEST_F(KbaFormTest, DetailPagesFollowTheCategory)
{
    struct Case {
        QStringList frames;
        QStringList names;
        bool tabs;
        QStringList captions;
    };
    const Case cases[] = {
        {{kUno}, {QStringLiteral("Indirizzi")}, false, {QStringLiteral("Indirizzi")}},
        {{kUno, kDue}, {QStringLiteral("Indirizzi"), QStringLiteral("Telefoni")}, true, {QStringLiteral("Indirizzi"), QStringLiteral("Telefoni")}},
        {{kUno, kDue}, {QStringLiteral("Indirizzi")}, true, {kUno, kDue}},
        {{kUno}, {QStringLiteral("A"), QStringLiteral("B")}, false, {kUno}},
    };
    for (const Case& c : cases) {
        TfmAnaBase& form = Open(KbaCategoryFilter(afi_CAG_Alunni),
                                [&](TfmAnaBase& f) { f.CagTypeAdd(afi_CAG_Alunni, c.frames, c.names, 0); });
        QTabWidget* pages = form.pcDetailContainer();
        ASSERT_EQ(pages->count(), c.frames.size());
        EXPECT_EQ(pages->tabBar()->isVisible(), c.tabs) << c.frames.size();
        for (int i = 0; i < pages->count(); ++i) {
            EXPECT_EQ(pages->tabText(i), c.captions.at(i));
            EXPECT_NE(PageFrame(i), nullptr);
        }
        EXPECT_TRUE(form.findChild<QWidget*>(QStringLiteral("paDetail"))->isVisible());
    }
}

// A category nobody configured leaves the pages and locks of the last one;
// with no frame registered the form still opens, its list filling it.
TEST_F(KbaFormTest, UnconfiguredCategoryLeavesFramesAndNoFrameStillWorks)
{
    InsertPerson(10, QStringLiteral("ROSSI"), QStringLiteral("ANNA"), 1);
    InsertPerson(11, QStringLiteral("VERDI"), QStringLiteral("PIA"), 2);
    TfmAnaBase& form = Open(KbaCategoryFilter(afi_CAG_Alunni), [&](TfmAnaBase& f) {
        f.CagTypeAdd(afi_CAG_Alunni, {kUno, kDue}, {QStringLiteral("A"), QStringLiteral("B")}, DenyBit(deaDenyAnaInsert));
    });
    EXPECT_EQ(form.pcDetailContainer()->count(), 2);
    EXPECT_TRUE(Frame().xacInsert()->Locked());
    m_script = {KbaCategoryFilter(afi_CAG_Tutori)};
    Frame().acSmartFilter()->trigger();
    EXPECT_EQ(form.DataModule()->CurrentCategoria(), afi_CAG_Tutori);
    EXPECT_EQ(form.pcDetailContainer()->count(), 2);
    EXPECT_TRUE(Frame().xacInsert()->Locked());
    EXPECT_EQ(List().FieldValue(QStringLiteral("SANACOGNOME")).toString(), QStringLiteral("VERDI"));

    TfmAnaBase& bare = Open(KbaCategoryFilter(afi_CAG_Alunni));
    EXPECT_EQ(bare.pcDetailContainer()->count(), 0);
    EXPECT_FALSE(bare.findChild<QWidget*>(QStringLiteral("paDetail"))->isVisible());
    EXPECT_TRUE(Frame().acFind()->isChecked());
    EXPECT_TRUE(Frame().grFrame()->isVisible());
    EXPECT_EQ(List().RecordCount(), 1);
    Frame().acFind()->trigger(); // back to the person's detail
    EXPECT_FALSE(Frame().grFrame()->isVisible());
    EXPECT_EQ(Frame().xdeCognome()->text(), QStringLiteral("ROSSI"));
}

// Read-only sticks once a category denied editing; the other bits follow
// the category that is current.
TEST_F(KbaFormTest, DenyBitsPerFilterAndReadOnlySticks)
{
    const TCfgDenyActions pupils = DenyBit(deaDenyAnaEdit) | DenyBit(deaDenyAnaDelete) | DenyBit(deaDenySmartFilter)
                                   | DenyBit(deaDenyFind) | DenyBit(deaDenyStatoCivile) | DenyBit(deaDenyVivente)
                                   | DenyBit(deaDenyTitStudio) | DenyBit(deaDenyProfessioni) | DenyBit(deaDenyPrivacyCheck);
    TAnaFilter first = KbaCategoryFilter(afi_CAG_Alunni);
    first.DenyActions = DenyBit(deaDenyAnaInsert);
    TfmAnaBase& form = Open(first, [&](TfmAnaBase& f) {
        f.CagTypeAdd(afi_CAG_Alunni, {}, {}, pupils);
        f.CagTypeAdd(afi_CAG_Tutori, {}, {}, 0);
    });
    TfrAnaBase& f = Frame();
    EXPECT_TRUE(f.xdsMain()->ReadOnly);
    EXPECT_TRUE(f.xdsPrf()->ReadOnly);
    EXPECT_TRUE(f.xdsTsd()->ReadOnly);
    EXPECT_TRUE(f.xacInsert()->Locked()); // from the filter's own bits
    EXPECT_TRUE(f.xacDelete()->Locked());
    EXPECT_FALSE(f.acSmartFilter()->isEnabled());
    EXPECT_FALSE(f.xoaMain()->ButtonVisible(f.acSmartFilter()));
    EXPECT_FALSE(f.acFind()->isEnabled());
    EXPECT_FALSE(f.xdlStatoCivile()->isVisibleTo(&f));
    EXPECT_EQ(f.laSex()->text(), QStringLiteral("&Sesso"));
    EXPECT_FALSE(f.xdlVivo()->isVisibleTo(&f));
    EXPECT_FALSE(f.paTsdPrf()->isVisibleTo(&f));
    EXPECT_FALSE(f.xdcPrivacy()->isVisibleTo(&f));

    // a direct filter needs no unlocked filter command
    form.SetDirectAnaFilter(KbaCategoryFilter(afi_CAG_Tutori));
    form.EseguiOnIdle();
    EXPECT_EQ(form.DataModule()->CurrentCategoria(), afi_CAG_Tutori);
    EXPECT_TRUE(f.xdsMain()->ReadOnly);
    EXPECT_TRUE(f.xdsPrf()->ReadOnly);
    EXPECT_FALSE(f.xacInsert()->Locked());
    EXPECT_FALSE(f.xacDelete()->Locked());
    EXPECT_TRUE(f.acSmartFilter()->isEnabled());
    EXPECT_TRUE(f.acFind()->isEnabled());
    EXPECT_TRUE(f.xdlStatoCivile()->isVisibleTo(&f));
    EXPECT_EQ(f.laSex()->text(), QStringLiteral("&Sesso/Stato civile"));
    EXPECT_TRUE(f.paTsdPrf()->isVisibleTo(&f));
}

// Going back restores the page that was current when the filter was
// left; the previous filter is offered only after this frame pushed one.
TEST_F(KbaFormTest, PreviousFilterRestoresTheDetailPage)
{
    InsertPerson(20, QStringLiteral("BIANCHI"), QStringLiteral("LUCA"), 1);
    InsertPerson(21, QStringLiteral("NERI"), QStringLiteral("ADA"), 1);
    TfmAnaBase& form = Open(KbaCategoryFilter(afi_CAG_Alunni), [&](TfmAnaBase& f) {
        f.CagTypeAdd(afi_CAG_Alunni, {kUno, kDue}, {QStringLiteral("A"), QStringLiteral("B")}, 0);
        f.CagTypeAdd(afi_CAG_Tutori, {kUno}, {QStringLiteral("A")}, 0);
    });
    EXPECT_FALSE(Frame().acFilterBack()->isEnabled());
    List().Locate(QStringLiteral("IANAID"), 21);
    form.pcDetailContainer()->setCurrentIndex(1);
    EXPECT_EQ(form.LastDetailPage(), 1);
    m_script = {KbaCategoryFilter(afi_CAG_Tutori)};
    Frame().acSmartFilter()->trigger();
    EXPECT_EQ(form.pcDetailContainer()->count(), 1);
    EXPECT_TRUE(Frame().acFilterBack()->isEnabled());
    EXPECT_EQ(Frame().PushedFilters(), 1);

    Frame().acFilterBack()->trigger();
    EXPECT_EQ(form.DataModule()->CurrentCategoria(), afi_CAG_Alunni);
    EXPECT_EQ(form.pcDetailContainer()->count(), 2);
    EXPECT_EQ(form.pcDetailContainer()->currentIndex(), 1);
    EXPECT_EQ(List().FieldValue(QStringLiteral("IANAID")).toInt(), 21);
    EXPECT_FALSE(Frame().acFilterBack()->isEnabled());
    // the filter the activation pushed is never popped here
    Frame().acFilterBack()->trigger();
    EXPECT_EQ(form.DataModule()->AnaFilterCount(), 1);

    // a cancelled wizard leaves everything as it was
    m_script.clear();
    Frame().acSmartFilter()->trigger();
    EXPECT_EQ(form.DataModule()->AnaFilterCount(), 1);
    EXPECT_EQ(form.pcDetailContainer()->count(), 2);
}

// A direct filter set while the form is busy is applied at the next idle
// update, once.
TEST_F(KbaFormTest, DirectFilterAppliedOnceWhenIdle)
{
    TfmAnaBase& form = Open(KbaCategoryFilter(afi_CAG_Alunni));
    form.SetDirectAnaFilter(KbaCategoryFilter(afi_CAG_Tutori));
    EXPECT_EQ(form.DataModule()->AnaFilterCount(), 1); // not yet
    for (int i = 0; i < 5; ++i) {
        Frame().alFrame()->UpdateActions();
        QApplication::processEvents();
    }
    EXPECT_EQ(form.DataModule()->AnaFilterCount(), 2);
    EXPECT_EQ(form.DataModule()->CurrentCategoria(), afi_CAG_Tutori);
    EXPECT_FALSE(form.HasPendingDirectFilter());
    EXPECT_TRUE(Frame().acFilterBack()->isEnabled());
    EXPECT_EQ(m_dialogRuns, 0);
}

// The list's columns and orders after each filter: class and site only for
// the pupils of a school year.
TEST_F(KbaFormTest, ColumnsAndOrdersRebuiltAfterEachFilter)
{
    TfmAnaBase& form = Open(KbaCategoryFilter(afi_CAG_Alunni));
    TQxDBGrid* grid = Frame().grFrame();
    grid->SetIndex(3); // by birth date, on the first filter
    EXPECT_EQ(grid->ColumnCount(), 6);
    EXPECT_EQ(grid->ColsIndex().Count(), 5);
    EXPECT_EQ(grid->ColsIndex().IndexOfColumn(2), -1); // "Nome" has no order
    m_script = {Qx::Test::KbaClassFilter(1, QStringLiteral("1A"), QStringLiteral("2026-27"))};
    Frame().acSmartFilter()->trigger();
    EXPECT_EQ(grid->ColumnCount(), 8);
    EXPECT_EQ(grid->ColsIndex().Count(), 7);
    EXPECT_EQ(grid->model()->headerData(6, Qt::Horizontal).toString(), QStringLiteral("Classe"));
    EXPECT_EQ(grid->model()->headerData(7, Qt::Horizontal).toString(), QStringLiteral("Sede"));
    EXPECT_EQ(Frame().FilterCaption(), QStringLiteral("ALUNNI"));
    EXPECT_EQ(Frame().paBaseFilter()->property("text").toString(), QStringLiteral("ALUNNI - 1A - A.S. 2026-27   "));
    Frame().acFilterBack()->trigger();
    EXPECT_EQ(grid->ColumnCount(), 6);
    // a header click sorts the current filter's list, not the first one's
    m_script = {KbaCategoryFilter(afi_CAG_Tutori)};
    Frame().acSmartFilter()->trigger();
    grid->SetIndex(1);
    EXPECT_TRUE(List().CommandText().contains(QStringLiteral("iCagId = 2")));
    EXPECT_EQ(form.DataModule()->CurrentCategoria(), afi_CAG_Tutori);
}

// Switching filters or closing with edits asks first: No drops them,
// Annulla stays.
TEST_F(KbaFormTest, LeavingUnsavedEditsAsksFirst)
{
    InsertPerson(30, QStringLiteral("GALLI"), QStringLiteral("ELIA"), 1);
    TfmAnaBase& form = Open(KbaCategoryFilter(afi_CAG_Alunni));
    Frame().acFind()->trigger();
    Frame().xacEdit()->Execute();
    Frame().xdeCognome()->setText(QStringLiteral("GALLO"));
    Frame().xdeCognome()->Commit();
    m_script = {KbaCategoryFilter(afi_CAG_Tutori)};
    Messages().expect(QStringLiteral("Salvare le modifiche?"), mrCancel);
    Frame().acSmartFilter()->trigger();
    EXPECT_EQ(form.DataModule()->AnaFilterCount(), 1);
    EXPECT_EQ(List().State(), dsEdit);
    EXPECT_EQ(Frame().xdeCognome()->text(), QStringLiteral("GALLO"));
    Messages().expect(QStringLiteral("Salvare le modifiche?"), mrCancel);
    EXPECT_FALSE(form.close());
    Messages().expect(QStringLiteral("Salvare le modifiche?"), mrNo);
    Frame().acSmartFilter()->trigger();
    EXPECT_EQ(form.DataModule()->AnaFilterCount(), 2);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT SANACOGNOME FROM TANA_ANAGRAFICHE WHERE IANAID = 30")).toString(), QStringLiteral("GALLI"));
    EXPECT_TRUE(Messages().unexpected().isEmpty()) << Messages().unexpected().join(QLatin1Char('|')).toStdString();
}

// The ownership checks of the form and of its base frame.
TEST_F(KbaFormTest, OwnershipChecks)
{
    TfrAnaBase alone;
    try {
        alone.TestOwnerCorrectType();
        FAIL();
    } catch (const EQxError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("#KBA-QX02\nFrames of type TfrAnaBase MUST be contained in forms of type TfmAnaBase"));
    }
    TdmModAnaAtt att;
    QObject other;
    try {
        att.CfgFormAnaBase(&other);
        FAIL();
    } catch (const EQxError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("#KBA-QX01\nxafAnaBase.ClassForm MUST be \"TfmAnaBase\""));
    }
    TfmAnaBase& form = Open(KbaCategoryFilter(afi_CAG_Alunni));
    EXPECT_NO_THROW(form.frAnaSubject()->TestOwnerCorrectType());
}

// Without frames of the later issue the default configuration lists none;
// a registered one appears with its caption.
TEST_F(KbaFormTest, DefaultConfigurationListsOnlyRegisteredFrames)
{
    QStringList frames, names;
    TCfgDenyActions deny = 0;
    KbaDefaultCfgAnaCateg(afi_CAG_Alunni, frames, names, deny);
    EXPECT_TRUE(frames.isEmpty());
    EXPECT_TRUE(deny & DenyBit(deaDenyProfessioni));
    TQxClassRegistry::Instance().Register(QStringLiteral("TfrAnaTel"), [](QWidget* p) -> QWidget* { return new Qx::Test::TfrKbaTestDetail(p); });
    KbaDefaultCfgAnaCateg(afi_CAG_Personale, frames, names, deny = 0);
    QxUnregisterClass(QStringLiteral("TfrAnaTel"));
    EXPECT_EQ(frames, QStringList{QStringLiteral("TfrAnaTel")});
    EXPECT_EQ(names, QStringList{QStringLiteral("Telefoni")});
    EXPECT_EQ(deny, 0);
}

// While a person is looked for, the focus leaving the list (Tab, or a click
// on another control) goes back to the detail of the current person; a
// menu taking the focus does not.
TEST_F(KbaFormTest, LeavingTheListEndsTheSearch)
{
    InsertPerson(40, QStringLiteral("BIANCHI"), QStringLiteral("ADA"), 1);
    InsertPerson(41, QStringLiteral("CONTI"), QStringLiteral("EVA"), 1);
    TfmAnaBase& form = Open(KbaCategoryFilter(afi_CAG_Alunni), [&](TfmAnaBase& f) {
        f.CagTypeAdd(afi_CAG_Alunni, {kUno}, {QStringLiteral("Indirizzi")}, 0);
    });
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    TQxDBGrid* grid = Frame().grFrame();
    auto find = [&] {
        if (!Frame().acFind()->isChecked())
            Frame().acFind()->trigger();
        ASSERT_TRUE(grid->isVisible());
        grid->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
        ASSERT_TRUE(grid->hasFocus());
    };

    find();
    QTest::keyClick(grid, Qt::Key_Down);
    QTest::keyClick(grid, Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_FALSE(Frame().acFind()->isChecked());
    EXPECT_FALSE(grid->isVisible());
    EXPECT_EQ(Frame().xdeCognome()->text(), QStringLiteral("CONTI"));
    EXPECT_TRUE(Frame().tsDetail()->isAncestorOf(QApplication::focusWidget()));

    find();
    QTest::keyClick(grid, Qt::Key_Up);
    QTest::keyClick(grid, Qt::Key_Backtab, Qt::ShiftModifier);
    QApplication::processEvents();
    EXPECT_FALSE(Frame().acFind()->isChecked());
    EXPECT_EQ(Frame().xdeCognome()->text(), QStringLiteral("BIANCHI"));

    find();
    auto* other = PageFrame(0)->findChild<TQxDBGrid*>();
    ASSERT_NE(other, nullptr);
    ASSERT_TRUE(other->isVisible());
    QTest::mouseClick(other->viewport(), Qt::LeftButton, {}, QPoint(2, 2));
    QApplication::processEvents();
    EXPECT_FALSE(Frame().acFind()->isChecked());
    EXPECT_FALSE(grid->isVisible());
    EXPECT_TRUE(other->hasFocus());

    find();
    Frame().RecordMenu()->popup(grid->mapToGlobal(QPoint(10, 10)));
    QApplication::processEvents();
    Frame().RecordMenu()->close();
    QApplication::processEvents();
    EXPECT_TRUE(Frame().acFind()->isChecked());
}
