// Closing the main window with several forms holding unsaved edits.

#include "framework/QxMessages.h"
#include "framework/QxScriptedMessages.h"
#include "framework/forms/TfmQxChildDB.h"
#include "host/TfmQxMain.h"

#include <QApplication>
#include <QPointer>
#include <gtest/gtest.h>

namespace Qx {
namespace {

// A data form with unsaved edits that records what closing did to them.
class EditedForm : public TfmQxChildDB {
public:
    bool edited = true;
    bool saved = false;
    bool dropped = false;

    bool GetModificato() override { return edited; }
    bool Salva() override
    {
        saved = true;
        edited = false;
        return true;
    }
    void Annulla() override
    {
        dropped = true;
        edited = false;
    }
};

constexpr const char* kQuestion = "Salvare le modifiche?";

TEST(TfmQxMainCloseTest, AnnullaForOneFormLeavesEveryFormAsItWas)
{
    QxScriptedMessagesScope messages;
    TfmQxMain main;
    main.show();
    QPointer<EditedForm> forms[3];
    for (auto& form : forms) {
        form = new EditedForm;
        main.ShowMdiChild(form);
    }
    // Sì for the first, Annulla for the second: the third is not asked,
    // and the first is neither saved nor closed.
    messages->expect(QString::fromLatin1(kQuestion), mrYes);
    messages->expect(QString::fromLatin1(kQuestion), mrCancel);
    EXPECT_FALSE(main.close());
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(main.isVisible());
    ASSERT_EQ(main.MdiChildren().size(), 3);
    for (const auto& form : forms) {
        ASSERT_FALSE(form.isNull());
        EXPECT_TRUE(form->isVisible());
        EXPECT_TRUE(form->edited);
        EXPECT_FALSE(form->saved || form->dropped);
    }
    EXPECT_TRUE(messages->unexpected().isEmpty()) << messages->unexpected().join(QLatin1Char('|')).toStdString();

    // Answered through, each form does what it was told and closes.
    messages->expect(QString::fromLatin1(kQuestion), mrYes);
    messages->expect(QString::fromLatin1(kQuestion), mrNo);
    messages->expect(QString::fromLatin1(kQuestion), mrNo);
    EXPECT_TRUE(main.close());
    // Closed forms go at the next event loop turn: still there to look at.
    ASSERT_FALSE(forms[0].isNull() || forms[1].isNull() || forms[2].isNull());
    EXPECT_TRUE(forms[0]->saved);
    EXPECT_TRUE(forms[1]->dropped);
    EXPECT_TRUE(forms[2]->dropped);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(main.MdiChildren().isEmpty());
    EXPECT_TRUE(messages->unexpected().isEmpty()) << messages->unexpected().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(messages->pending().isEmpty());
}

} // namespace
} // namespace Qx
