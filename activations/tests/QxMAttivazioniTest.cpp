// The activations module on an outlook bar: headers, buttons, trees, the
// activations menu, and clicks that run activations.

#include "activations/QxCAttUser.h"
#include "reports/QxCRptTreeView.h"
#include "activations/QxCWoalUser.h"
#include "activations/QxMAttivazioni.h"
#include "activations/tests/QxAttTestForms.h"
#include "framework/QxExceptions.h"
#include "framework/QxScriptedMessages.h"

#include <QMenu>
#include <gtest/gtest.h>

namespace Qx::Test {
namespace {

template <class T>
T* make(QObject* owner, const QString& caption, TQxCustomApg* page, int order = 0)
{
    auto* a = new T(owner);
    a->setObjectName(caption);
    a->SetCaption(caption);
    a->SetParentPage(page);
    a->SetOrder(order);
    return a;
}

QStringList captions(const TmxOutlookBarHeader* header)
{
    QStringList list;
    for (const TOutlookButton* b : header->Buttons())
        list.append(b->text());
    return list;
}

TEST(TdmQxAttivazioniTest, NoRealControlIsAnError)
{
    TdmQxAttivazioni dm;
    try {
        dm.Execute();
        FAIL();
    } catch (const EQxError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("RealControl non specificato in "));
    }
}

TEST(TdmQxAttivazioniTest, BuildsHeadersButtonsTreesAndMenu)
{
    TfmAttMain main;
    TdmQxAttivazioni dm;
    auto* page = make<TQxApgPage>(&dm, QStringLiteral("Festività"), nullptr);
    auto* nested = make<TQxApgPage>(&dm, QStringLiteral("Interna"), page);
    auto* second = make<TQxApgPage>(&dm, QStringLiteral("Stampe"), nullptr, 1);
    int runs = 0;
    auto* comp = make<TQxAttComponent>(&dm, QStringLiteral("Azione"), page, 2);
    comp->OnExecute = [&](QObject*) { ++runs; };
    make<TQxAttForm>(&dm, QStringLiteral("Elenco"), page, 1);
    make<TQxAttFile>(&dm, QStringLiteral("File"), page);
    make<TQxAttComponent>(&dm, QStringLiteral("Dentro"), nested);
    auto* r1 = make<TQxAttReport>(&dm, QStringLiteral("R1"), second);
    auto* r2 = make<TQxAttReport>(&dm, QStringLiteral("R2"), second);
    r1->SetCodAppl(QStringLiteral("FEC"));
    r2->SetCodAppl(QStringLiteral("KBA"));

    dm.SetContainer(main.Bar());
    EXPECT_EQ(dm.GetContainer(), main.Bar());
    dm.Execute();

    EXPECT_EQ(page->WoalContainer(), dm.Container());
    EXPECT_EQ(page->ParentMenu(), main.ActivationsMenu());
    EXPECT_EQ(nested->WoalContainer(), nullptr) << "nested pages are left alone";
    EXPECT_EQ(nested->ParentMenu(), nullptr);
    EXPECT_TRUE(main.ActivationsMenu()->isEnabled());

    TmxOutlookBar* bar = main.Bar();
    ASSERT_EQ(bar->HeaderCount(), 2);
    EXPECT_EQ(bar->Header(0)->Caption(), QStringLiteral("Festività"));
    EXPECT_EQ(captions(bar->Header(0)), (QStringList{QStringLiteral("Dentro"), QStringLiteral("Elenco"), QStringLiteral("Azione")}))
        << "by order (the nested page first), no button for the file kind";
    auto* t1 = r1->GetRptTreeView();
    auto* t2 = r2->GetRptTreeView();
    ASSERT_TRUE(t1 && t2);
    EXPECT_NE(t1, t2);
    EXPECT_EQ(t1->CodAppl(), QStringLiteral("FEC"));
    EXPECT_EQ(t2->CodAppl(), QStringLiteral("KBA"));
    EXPECT_EQ(t1->Activation(), static_cast<Rpt::IQxRptActivation*>(r1));

    // A click and the menu entry both run the activation.
    qobject_cast<TOutlookButton*>(comp->Control())->click();
    EXPECT_EQ(runs, 1);
    const QList<QAction*> pages = main.ActivationsMenu()->actions();
    ASSERT_EQ(pages.size(), 2);
    for (QAction* a : pages[0]->menu()->actions())
        if (a->text() == QStringLiteral("&Azione"))
            a->trigger();
    EXPECT_EQ(runs, 2);

    dm.Container()->FocusPage(second);
    EXPECT_EQ(bar->ActiveHeader(), second->HeaderControl());

    // Executing again rebuilds rather than adds.
    dm.Execute();
    EXPECT_EQ(bar->HeaderCount(), 2);
    EXPECT_EQ(main.ActivationsMenu()->actions().size(), 2);

    // A disabled activation shows disabled.
    comp->SetEnabled(false);
    EXPECT_FALSE(comp->Control()->isEnabled());
}

// Every page and entry of the activations menu gets an access key of its
// own within its menu, and keeps one when its caption changes.
TEST(TdmQxAttivazioniTest, MenuEntriesGetTheirOwnAccessKeys)
{
    TfmAttMain main;
    TdmQxAttivazioni dm;
    auto* anagrafe = make<TQxApgPage>(&dm, QStringLiteral("Anagrafe"), nullptr);
    make<TQxApgPage>(&dm, QStringLiteral("Archivi"), nullptr, 1);
    QList<TQxAttComponent*> atts;
    int order = 0;
    for (const char* caption : {"Dati anagrafici", "Dati scolastici", "Comuni", "Comuni esteri", "Città", "C&AP"})
        atts.append(make<TQxAttComponent>(&dm, QString::fromUtf8(caption), anagrafe, order++));
    dm.SetContainer(main.Bar());
    dm.Execute();

    const QList<QAction*> pages = main.ActivationsMenu()->actions();
    ASSERT_EQ(pages.size(), 2);
    EXPECT_EQ(pages[0]->text(), QStringLiteral("&Anagrafe"));
    EXPECT_EQ(pages[1]->text(), QStringLiteral("A&rchivi"));
    QStringList texts;
    for (QAction* a : pages[0]->menu()->actions())
        texts.append(a->text());
    EXPECT_EQ(texts, (QStringList{QStringLiteral("&Dati anagrafici"), QStringLiteral("Dati &scolastici"),
                                  QStringLiteral("&Comuni"), QStringLiteral("Comuni &esteri"), QStringLiteral("C&ittà"),
                                  QStringLiteral("C&AP")}))
        << "a word's first letter when free, else another letter; a key named in the caption stays";
    atts[1]->SetCaption(QStringLiteral("Dati di servizio"));
    EXPECT_EQ(pages[0]->menu()->actions().at(1)->text(), QStringLiteral("Dati di &servizio"));
}

TEST(TdmQxAttivazioniTest, MenuOnlyFromAnMdiMainForm)
{
    {
        QWidget plain;
        auto* bar = new TmxOutlookBar(&plain);
        TdmQxAttivazioni dm;
        auto* page = make<TQxApgPage>(&dm, QStringLiteral("P"), nullptr);
        dm.SetContainer(bar);
        dm.Execute();
        EXPECT_EQ(page->ParentMenu(), nullptr);
        EXPECT_EQ(bar->HeaderCount(), 1);
    }
    {
        TfmAttMain main;
        TdmQxAttivazioni dm;
        new TQxAttComponent(&dm); // no page at all
        dm.SetContainer(main.Bar());
        dm.Execute();
        EXPECT_FALSE(main.ActivationsMenu()->isEnabled()) << "no top-level page: stays disabled";
    }
}

TEST(TdmQxAttivazioniTest, RealControlMustBeAnOutlookBar)
{
    QWidget notABar;
    TdmQxAttivazioni dm;
    make<TQxApgPage>(&dm, QStringLiteral("P"), nullptr);
    dm.SetContainer(&notABar);
    EXPECT_THROW(dm.Execute(), EQxInternalError);
}

TEST(TdmQxAttivazioniTest, FailingActivationIsReportedAndTheBarStays)
{
    QxScriptedMessagesScope messages;
    messages->expect(QStringLiteral("Qualcosa è andato storto"));
    TfmAttMain main;
    TdmQxAttivazioni dm;
    auto* page = make<TQxApgPage>(&dm, QStringLiteral("P"), nullptr);
    auto* failing = make<TQxAttComponent>(&dm, QStringLiteral("Rotto"), page);
    failing->OnExecute = [](QObject*) { throw EQxError(QStringLiteral("Qualcosa è andato storto")); };
    auto* quiet = make<TQxAttComponent>(&dm, QStringLiteral("Annulla"), page);
    quiet->OnExecute = [](QObject*) { Abort(); };
    dm.SetContainer(main.Bar());
    dm.Execute();
    qobject_cast<TOutlookButton*>(failing->Control())->click();
    qobject_cast<TOutlookButton*>(quiet->Control())->click();
    EXPECT_TRUE(messages->pending().isEmpty());
    EXPECT_TRUE(messages->unexpected().isEmpty()) << messages->unexpected().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(failing->GetActivationCount(), 0) << "the count comes back after a failure";
}

} // namespace
} // namespace Qx::Test
