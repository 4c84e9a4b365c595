// Opening forms through a form activation: creation, re-use, counts,
// modal runs and the initialisation handler.

#include "activations/QxCAttUser.h"
#include "activations/tests/QxAttTestForms.h"
#include "framework/QxExceptions.h"
#include "framework/QxMessages.h"
#include "framework/forms/TQxClassRegistry.h"

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

namespace Qx::Test {
namespace {

class QxCAttFormTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QxRegisterClass<TfmAttProva>(QStringLiteral("TfmAttProva"));
        QxRegisterClass<TfmAttProvaFiglia>(QStringLiteral("TfmAttProvaFiglia"));
        att.SetClasseForm(QStringLiteral("TfmAttProva"));
        att.OnInizializedForm = [this](QWidget* form, TQxCustomAtt*) { initialised.append(form); };
    }
    void TearDown() override
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<TfmAttProva*>(w))
                delete w;
        QxUnregisterClass(QStringLiteral("TfmAttProva"));
        QxUnregisterClass(QStringLiteral("TfmAttProvaFiglia"));
    }
    int openForms() const
    {
        int n = 0;
        for (QWidget* w : QApplication::topLevelWidgets())
            n += qobject_cast<TfmAttProva*>(w) != nullptr;
        return n;
    }

    TQxAttForm att;
    QList<QWidget*> initialised;
};

TEST_F(QxCAttFormTest, UnregisteredClassRaisesAndCreatesNothing)
{
    att.SetClasseForm(QStringLiteral("TfmNonEsiste"));
    try {
        att.Execute();
        FAIL() << "no error";
    } catch (const EQxInternalError& e) {
        EXPECT_EQ(e.message(), KQxEAtt_FmNonReg(QStringLiteral("TfmNonEsiste")));
    }
    EXPECT_EQ(att.GetActivationCount(), 0);
    EXPECT_TRUE(initialised.isEmpty());
}

TEST_F(QxCAttFormTest, MultipleInstancesAreCountedUntilFreed)
{
    att.SetMultipleInstance(true);
    att.Execute();
    att.Execute();
    ASSERT_EQ(initialised.size(), 2);
    EXPECT_NE(initialised[0], initialised[1]);
    EXPECT_EQ(att.GetActivationCount(), 2);
    EXPECT_TRUE(initialised[0]->isVisible());
    delete initialised[0];
    EXPECT_EQ(att.GetActivationCount(), 1);
}

TEST_F(QxCAttFormTest, SingleInstanceReusesItsOwnForm)
{
    att.SetHelpContext(7);
    att.Execute();
    ASSERT_EQ(initialised.size(), 1);
    QWidget* first = initialised[0];
    EXPECT_EQ(first->property("HelpContext").toInt(), 7);
    first->hide();
    att.SetHelpContext(9);
    att.Execute();
    ASSERT_EQ(initialised.size(), 2);
    EXPECT_EQ(initialised[1], first) << "the open form gets the handler again";
    EXPECT_TRUE(first->isVisible());
    EXPECT_EQ(first->property("HelpContext").toInt(), 7) << "help is not applied to a re-used form";
    EXPECT_EQ(att.GetActivationCount(), 1);
    EXPECT_EQ(openForms(), 1);
}

TEST_F(QxCAttFormTest, FormOpenedByOtherMeansIsReused)
{
    auto* other = new TfmAttProva;
    other->show();
    att.Execute();
    ASSERT_EQ(initialised.size(), 1);
    EXPECT_EQ(initialised[0], other);
    EXPECT_EQ(att.GetActivationCount(), 0) << "not created by this activation";
}

TEST_F(QxCAttFormTest, DescendantOnScreenIsFoundButNotReused)
{
    auto* child = new TfmAttProvaFiglia;
    child->show();
    att.Execute();
    ASSERT_EQ(initialised.size(), 1);
    EXPECT_EQ(initialised[0], nullptr) << "the handler receives no form";
    EXPECT_EQ(openForms(), 1);
    EXPECT_EQ(att.GetActivationCount(), 0);
}

TEST_F(QxCAttFormTest, HelpContextMinusOneLeavesTheForm)
{
    for (int context : {-1, 0}) {
        TQxAttForm a;
        a.SetClasseForm(QStringLiteral("TfmAttProva"));
        a.SetMultipleInstance(true);
        a.SetHelpContext(context);
        a.SetHelpFile(QStringLiteral("Festivita.chm"));
        QWidget* form = nullptr;
        a.OnInizializedForm = [&](QWidget* f, TQxCustomAtt*) { form = f; };
        a.Execute();
        ASSERT_TRUE(form);
        EXPECT_EQ(form->property("HelpContext").isValid(), context == 0);
        EXPECT_EQ(form->property("HelpFile").toString(), QStringLiteral("Festivita.chm"));
    }
}

TEST_F(QxCAttFormTest, ModalFormReportsItsResult)
{
    att.SetModalForm(true);
    int result = -1;
    QWidget* exited = nullptr;
    att.OnModalExit = [&](QWidget* form, int modalResult) {
        exited = form;
        result = modalResult;
    };
    att.OnInizializedForm = [](QWidget* form, TQxCustomAtt*) {
        QTimer::singleShot(0, form, [form] {
            EXPECT_TRUE(form->isModal());
            form->setProperty("ModalResult", 1);
            form->hide();
        });
    };
    att.Execute();
    EXPECT_NE(exited, nullptr);
    EXPECT_EQ(result, 1);
}

// A dialog answered with OK or Annulla hands the framework's answer to the
// exit handler, and a dialog that frees itself on close is still alive
// there; it is freed afterwards.
TEST_F(QxCAttFormTest, ModalDialogGivesTheFrameworksAnswerAndOutlivesTheHandler)
{
    QxRegisterClass<TfmAttDialogo>(QStringLiteral("TfmAttDialogo"));
    TQxAttForm dlg;
    dlg.SetClasseForm(QStringLiteral("TfmAttDialogo"));
    dlg.SetModalForm(true);
    dlg.SetMultipleInstance(true);
    for (const auto& [button, expected] : {std::pair{"buCancel", int(mrCancel)}, std::pair{"buOk", int(mrOk)}}) {
        SCOPED_TRACE(button);
        int result = -1;
        int dialogResult = -1;
        QPointer<QWidget> shown;
        dlg.OnInizializedForm = [&, name = QString::fromLatin1(button)](QWidget* form, TQxCustomAtt*) {
            shown = form;
            QTimer::singleShot(0, form, [form, name] { form->findChild<QPushButton*>(name)->click(); });
        };
        dlg.OnModalExit = [&](QWidget* form, int modalResult) {
            result = modalResult;
            auto* d = qobject_cast<TfmAttDialogo*>(form);
            ASSERT_NE(d, nullptr);
            dialogResult = d->ModalResult();
        };
        dlg.Execute();
        EXPECT_EQ(result, expected);
        EXPECT_EQ(dialogResult, expected);
        EXPECT_TRUE(shown.isNull()) << "freed after the handler";
        EXPECT_EQ(dlg.GetActivationCount(), 0);
    }
    QxUnregisterClass(QStringLiteral("TfmAttDialogo"));
}

// A plain form closed by the user without an answer counts as cancelled.
TEST_F(QxCAttFormTest, ModalFormClosedWithoutAnAnswerIsCancelled)
{
    att.SetModalForm(true);
    int result = -1;
    att.OnModalExit = [&](QWidget*, int modalResult) { result = modalResult; };
    att.OnInizializedForm = [](QWidget* form, TQxCustomAtt*) { QTimer::singleShot(0, form, [form] { form->close(); }); };
    att.Execute();
    EXPECT_EQ(result, mrCancel);
}

TEST_F(QxCAttFormTest, ModalFormTurnedMdiChildIsShownWithoutModalExit)
{
    TfmAttMain main;
    QxSetMainForm(&main);
    main.show();
    att.SetModalForm(true);
    bool exited = false;
    att.OnModalExit = [&](QWidget*, int) { exited = true; };
    att.OnInizializedForm = [](QWidget* form, TQxCustomAtt*) { QxSetFormStyle(form, fsMDIChild); };
    att.Execute();
    EXPECT_FALSE(exited);
    ASSERT_EQ(main.MdiChildren().size(), 1);
    EXPECT_TRUE(main.MdiChildren()[0]->isVisible());
    // Closing the child frees it and lowers the count.
    main.MdiChildren()[0]->parentWidget()->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(att.GetActivationCount(), 0);
    QxSetMainForm(nullptr);
}

TEST_F(QxCAttFormTest, BeforeExecuteMayRefuseTheRun)
{
    bool after = false;
    att.BeforeExecute = [](TQxCustomAtt*, bool& canContinue) { canContinue = false; };
    att.AfterExecute = [&](QObject*) { after = true; };
    att.Execute();
    EXPECT_TRUE(initialised.isEmpty());
    EXPECT_TRUE(after);
    EXPECT_EQ(openForms(), 0);
}

} // namespace
} // namespace Qx::Test
