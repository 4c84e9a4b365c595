// The outlook bar: headers open one at a time, buttons draw their icon
// from the bar's image list, a filling widget takes the header's space.

#include "engine/outlookbar/TQxImageList.h"
#include "engine/outlookbar/TmxOutlookBar.h"

#include <QPixmap>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace Qx {
namespace {

QIcon colour(Qt::GlobalColor c)
{
    QPixmap p(32, 32);
    p.fill(c);
    return QIcon(p);
}

TEST(TmxOutlookBarTest, OneHeaderOpenAtATime)
{
    TmxOutlookBar bar;
    bar.resize(160, 400);
    auto* a = bar.CreateHeader(QStringLiteral("Anagrafe"));
    auto* b = bar.CreateHeader(QStringLiteral("Festività"));
    bar.show();
    EXPECT_EQ(bar.HeaderCount(), 2);
    EXPECT_EQ(bar.Header(1), b);
    EXPECT_EQ(bar.ActiveHeader(), a) << "the first header opens by itself";
    bar.SetActiveHeader(b);
    EXPECT_TRUE(b->IsActive());
    EXPECT_FALSE(a->IsActive());
    EXPECT_FALSE(a->ClientArea()->isVisible());
    EXPECT_TRUE(b->ClientArea()->isVisible());
    delete b;
    EXPECT_EQ(bar.HeaderCount(), 1);
    EXPECT_EQ(bar.ActiveHeader(), a);
    bar.ClearHeaders();
    EXPECT_EQ(bar.HeaderCount(), 0);
    EXPECT_EQ(bar.ActiveHeader(), nullptr);
}

TEST(TmxOutlookBarTest, ButtonsAndFillingWidget)
{
    TQxImageList images;
    images.Add(colour(Qt::red));
    TmxOutlookBar bar;
    bar.SetImages(&images);
    auto* h = bar.CreateHeader(QStringLiteral("Festività"));
    auto* button = new TOutlookButton(&bar);
    button->setText(QStringLiteral("Calendario"));
    button->SetLargeImages(&images);
    button->SetImageIndex(1); // not there yet
    EXPECT_TRUE(button->icon().isNull());
    images.Add(colour(Qt::blue));
    EXPECT_FALSE(button->icon().isNull()) << "the icon follows the list";
    h->AddButton(button);
    ASSERT_EQ(h->Buttons().size(), 1);
    auto* tree = new QTreeWidget;
    h->SetClientWidget(tree);
    EXPECT_EQ(tree->parentWidget(), h->ClientArea());
}

// From the keyboard: Enter on a focused button or header title opens it
// as Space does; other keys do not.
TEST(TmxOutlookBarTest, EnterOnAFocusedButtonOpensIt)
{
    TmxOutlookBar bar;
    bar.CreateHeader(QStringLiteral("Anagrafe"));
    auto* h = bar.CreateHeader(QStringLiteral("Festività"));
    auto* button = new TOutlookButton(&bar);
    button->setText(QStringLiteral("Calendario"));
    h->AddButton(button);
    bar.show();
    int clicks = 0;
    QObject::connect(button, &QToolButton::clicked, [&] { ++clicks; });
    for (const auto key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space})
        QTest::keyClick(button, key);
    QTest::keyClick(button, Qt::Key_A);
    QTest::keyClick(button, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(clicks, 3);

    auto* title = h->findChild<QToolButton*>(QStringLiteral("mxOutlookBarHeaderTitle"));
    ASSERT_NE(title, nullptr);
    ASSERT_FALSE(h->IsActive());
    QTest::keyClick(title, Qt::Key_Return);
    EXPECT_TRUE(h->IsActive());
}

} // namespace
} // namespace Qx
