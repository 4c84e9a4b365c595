// From the "Dati anagrafici" activation to a saved person, on the demo
// school: filter the pupils of one class, change a surname and a birth
// place, save through the rules, see the fiscal code checked and
// recomputed, go back to the previous filter; from the keyboard, with the
// mouse where a secretary would use it.

#include "kbaUiTestRegistry.h"

#include "activations/QxCAttUser.h"
#include "framework/QxExceptions.h"
#include "framework/TQxDataSource.h"
#include "framework/forms/TQxDBEdit.h"
#include "framework/forms/TQxDBGrid.h"
#include "framework/forms/TQxDBLookupEdit.h"
#include "institute/QxDemoClasses.h"
#include "institute/QxDemoData.h"
#include "persons/data/kbaUDemo.h"
#include "persons/ui/kbaUActivations.h"
#include "personsupport/kbbUCodiceFiscale.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSqlQuery>
#include <QTest>

using namespace Qx;
using namespace Qx::Kba;

namespace {

class KbaRegistryEndToEndTest : public Qx::Test::QxDbTest {
protected:
    void SetUp() override
    {
        QxDbTest::SetUp();
        xgvmGlobalVar().Clear();
        m_school = QxFillDemoSchool(Conn());
        QxFillDemoPersons(&Conn());
        QxFillDemoClasses(Conn(), m_school);
        KbaUiPackageLoad(&Conn());
    }
    void TearDown() override
    {
        QList<QPointer<QWidget>> forms;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<TfmAnaBase*>(w))
                forms.append(w);
        qDeleteAll(forms);
        KbaUiPackageUnload();
        xgvmGlobalVar().Clear();
        QxDbTest::TearDown();
    }

    static TfmAnaBase* OpenForm()
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* f = qobject_cast<TfmAnaBase*>(w); f && f->isVisible())
                return f;
        return nullptr;
    }

    static void Keys(QWidget* w, Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QTest::keyClick(w, key, mods);
        QApplication::processEvents();
    }

    QxDemoSchool m_school;
};

} // namespace

TEST_F(KbaRegistryEndToEndTest, EditAPupilOfAClassAndGoBack)
{
    // A class of the current year and its pupils.
    const QString classOf = QStringLiteral(
        "SELECT FIRST 1 CLS.ICLSID, CLS.SCLSDESC, COUNT(*) FROM TSIT_SITUAZIONI SIT JOIN TCLSPST CLSPST ON "
        "CLSPST.ICLSPSTID = SIT.ICLSPSTID JOIN VCLS_CLASSI CLS ON CLS.ICLSID = CLSPST.ICLSID WHERE SIT.ISITORDINE = 1 "
        "AND SIT.DSTART = DATE '%1-09-01' GROUP BY CLS.ICLSID, CLS.SCLSDESC ORDER BY CLS.ICLSID")
                                .arg(m_school.schoolYear);
    QSqlQuery q(Conn().Database());
    ASSERT_TRUE(q.exec(classOf) && q.next());
    const int clsId = q.value(0).toInt();
    const QString clsDesc = q.value(1).toString();
    const int pupils = q.value(2).toInt();
    const QString year = QStringLiteral("%1-%2").arg(m_school.schoolYear).arg((m_school.schoolYear + 1) % 100, 2, 10, QLatin1Char('0'));
    QList<TAnaFilter> script = {KbaCategoryFilter(afi_CAG_Alunni), Qx::Test::KbaClassFilter(clsId, clsDesc, year)};
    KbaSetFilterDialog([&](TdmModAnaDB&, const TAnaFilterCAGs& cags, const TAnaFilterSpecList&, int, TAnaFilter& out) {
        EXPECT_TRUE(cags.contains(afi_CAG_Alunni) && cags.contains(afi_CAG_Personale));
        if (script.isEmpty())
            return false;
        out = script.takeFirst();
        return true;
    });

    // The activation opens the form with the first filter, every pupil.
    TQxAttForm* att = dmKbaActivations()->xafAnaBase();
    EXPECT_EQ(att->Caption(), QStringLiteral("Dati anagrafici"));
    att->Execute();
    TfmAnaBase* form = OpenForm();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Dati anagrafici"));
    form->resize(1024, 700);
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    TfrAnaBase* frame = form->frAnaSubject();
    TQxQueryCollection* list = form->DataModule()->xqcAnaBase();
    EXPECT_FALSE(list->FetchedAll()); // read in packets
    TQxDBGrid* grid = frame->grFrame();
    ASSERT_TRUE(grid->hasFocus());

    // The pupils of one class, from the keyboard.
    const int before = list->FieldValue(QStringLiteral("IANAID")).toInt();
    Keys(grid, Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_EQ(form->DataModule()->AnaFilterCount(), 2);
    list->FetchAll();
    EXPECT_EQ(list->RecordCount(), pupils);
    EXPECT_EQ(grid->ColumnCount(), 8);
    EXPECT_EQ(list->FieldValue(QStringLiteral("SCLSDESC")).toString(), clsDesc);
    EXPECT_TRUE(frame->paBaseFilter()->property("text").toString().contains(clsDesc));

    // Enter on the second pupil shows the detail; F2 edits it.
    grid->setFocus();
    Keys(grid, Qt::Key_Down);
    const int anaId = list->FieldValue(QStringLiteral("IANAID")).toInt();
    Keys(grid, Qt::Key_Return);
    EXPECT_FALSE(frame->acFind()->isChecked());
    frame->xdeCognome()->setFocus();
    Keys(frame->xdeCognome(), Qt::Key_F2);
    ASSERT_EQ(list->State(), dsEdit);
    QApplication::processEvents();
    frame->xdeCognome()->setFocus();
    frame->xdeCognome()->selectAll();
    QTest::keyClicks(frame->xdeCognome(), QStringLiteral("D'Angelo"));
    Keys(frame->xdeCognome(), Qt::Key_Tab);
    EXPECT_EQ(list->FieldValue(QStringLiteral("SANACOGNOME")).toString(), QStringLiteral("D'ANGELO"));
    // a new birth place, chosen in the look-up
    const int turin = QxDbTest::Scalar(QStringLiteral("SELECT FIRST 1 ISRPCID FROM TSRPC WHERE SSRPCCODCATA = 'L219'")).toInt();
    ASSERT_GT(turin, 0);
    frame->xdcLocoNas()->SetValue(turin);
    // the stored code no longer fits: recomputed with a click
    Messages().expect(QStringLiteral("POTREBBE NON CORRISPONDERE"));
    QTest::mouseClick(frame->buCFRecalc(), Qt::LeftButton);
    const QString code = frame->xdeCodFiscale()->text();
    EXPECT_TRUE(code.startsWith(QStringLiteral("DNG"))) << code.toStdString();
    EXPECT_TRUE(code.contains(QStringLiteral("L219")));
    EXPECT_EQ(frame->laErrCodFisc()->text(), QStringLiteral("Corretto!!"));

    // Ctrl+S saves through the rules.
    Keys(frame->xdeCodFiscale(), Qt::Key_S, Qt::ControlModifier);
    ASSERT_EQ(list->State(), dsBrowse) << Messages().shown().join(QLatin1Char('|')).toStdString();
    QSqlQuery saved(Conn().Database());
    ASSERT_TRUE(saved.exec(QStringLiteral("SELECT SANACOGNOME, ISRPCID, SANACODFISCALE, SANACOGNOMENOMEIDX FROM TANA_ANAGRAFICHE "
                                          "WHERE IANAID = %1")
                               .arg(anaId))
                && saved.next());
    EXPECT_EQ(saved.value(0).toString(), QStringLiteral("D'ANGELO"));
    EXPECT_EQ(saved.value(1).toInt(), turin);
    EXPECT_EQ(saved.value(2).toString(), code);
    EXPECT_TRUE(saved.value(3).toString().startsWith(QStringLiteral("D"))) << saved.value(3).toString().toStdString();
    EXPECT_TRUE(ControlCodiceFiscale(code).isValid());

    // Ctrl+Shift+P: back to every pupil, on the person current when the
    // class was chosen; the edited one is there with the new data.
    Keys(frame->xdeCognome(), Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(form->DataModule()->AnaFilterCount(), 1);
    EXPECT_EQ(grid->ColumnCount(), 6);
    EXPECT_FALSE(frame->acFilterBack()->isEnabled());
    EXPECT_EQ(list->FieldValue(QStringLiteral("IANAID")).toInt(), before);
    ASSERT_TRUE(list->Locate(QStringLiteral("IANAID"), anaId));
    EXPECT_EQ(frame->xdeCognome()->text(), QStringLiteral("D'ANGELO"));
    EXPECT_EQ(frame->xdeCodFiscale()->text(), code);
    EXPECT_TRUE(Messages().unexpected().isEmpty()) << Messages().unexpected().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(Messages().pending().isEmpty());
}

// A wizard turned down shows no form and leaves nothing behind.
TEST_F(KbaRegistryEndToEndTest, CancelledFilterShowsNoForm)
{
    KbaSetFilterDialog([](TdmModAnaDB&, const TAnaFilterCAGs&, const TAnaFilterSpecList&, int, TAnaFilter&) { return false; });
    EXPECT_THROW(dmKbaActivations()->xafAnaBase()->Execute(), EQxAbort);
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(OpenForm(), nullptr);
}
