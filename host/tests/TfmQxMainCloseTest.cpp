// Closing the main window with several forms holding unsaved edits.

#include "framework/QxMessages.h"
#include "framework/QxScriptedMessages.h"
#include "host/TfmQxMain.h"

#include <QApplication>
#include <QCloseEvent>
#include <QPointer>
#include <gtest/gtest.h>

namespace Qx {
namespace {

// A form with unsaved edits: asks on close; Annulla keeps it open.
class EditedForm : public QWidget {
public:
    explicit EditedForm(const QString& name) { setObjectName(name); }
    int asked = 0;

protected:
    void closeEvent(QCloseEvent* event) override
    {
        ++asked;
        if (QxMessageDlg(QStringLiteral("Salvare le modifiche di %1?").arg(objectName()), mtConfirmation, mbYesNoCancel) == mrCancel)
            event->ignore();
        else
            event->accept();
    }
};

TEST(TfmQxMainCloseTest, AnnullaForOneFormStopsTheWholeClose)
{
    QxScriptedMessagesScope messages;
    TfmQxMain main;
    main.show();
    QPointer<EditedForm> forms[3];
    for (int i = 0; i < 3; ++i) {
        forms[i] = new EditedForm(QStringLiteral("modulo%1").arg(i + 1));
        main.ShowMdiChild(forms[i]);
    }
    messages->expect(QStringLiteral("modulo1"), mrNo);
    messages->expect(QStringLiteral("modulo2"), mrCancel);
    EXPECT_FALSE(main.close());
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    EXPECT_TRUE(main.isVisible());
    EXPECT_TRUE(forms[0].isNull()) << "answered No: closed";
    ASSERT_FALSE(forms[1].isNull());
    ASSERT_FALSE(forms[2].isNull());
    EXPECT_TRUE(forms[1]->isVisible());
    EXPECT_TRUE(forms[2]->isVisible());
    EXPECT_EQ(forms[2]->asked, 0) << "not asked after Annulla";
    EXPECT_EQ(main.MdiChildren().size(), 2);

    messages->expect(QStringLiteral("modulo2"), mrNo);
    messages->expect(QStringLiteral("modulo3"), mrNo);
    EXPECT_TRUE(main.close());
    EXPECT_TRUE(messages->unexpected().isEmpty()) << messages->unexpected().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(messages->pending().isEmpty());
}

} // namespace
} // namespace Qx
