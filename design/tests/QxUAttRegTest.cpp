#include "design/QxUAttReg.h"
#include "framework/forms/TQxComponentPalette.h"

#include <QImage>

#include <gtest/gtest.h>

namespace Qx {
namespace {

const QString kPage = QStringLiteral("QX Attivazioni");

class QxUAttRegTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TQxComponentPalette::Instance().Clear();
        QxUAttReg::Register();
    }
    void TearDown() override { TQxComponentPalette::Instance().Clear(); }
};

TEST_F(QxUAttRegTest, SixClassesInOrderOnTheirPage)
{
    EXPECT_EQ(TQxComponentPalette::Instance().Pages(), QStringList{kPage});
    EXPECT_EQ(TQxComponentPalette::Instance().Components(kPage),
              (QStringList{QStringLiteral("TQxApgPage"), QStringLiteral("TQxAttForm"), QStringLiteral("TQxAttShell"),
                           QStringLiteral("TQxAttFile"), QStringLiteral("TQxAttReport"), QStringLiteral("TQxAttComponent")}));
    EXPECT_TRUE(TQxComponentPalette::Instance().PageOf(QStringLiteral("TQxAttMulti")).isEmpty());
}

TEST_F(QxUAttRegTest, EveryClassHasItsOwnPaletteImage)
{
    const TQxComponentPalette& palette = TQxComponentPalette::Instance();
    QList<QImage> seen;
    for (const QString& c : palette.Components(kPage)) {
        SCOPED_TRACE(c.toStdString());
        const QImage image = palette.ComponentImage(c);
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.size(), QSize(24, 24));
        EXPECT_LE(image.colorCount(), 256);
        EXPECT_GT(image.colorCount(), 2) << "a picture, not a blank square";
        EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0) << "the palette's background shows through the corner";
        EXPECT_FALSE(seen.contains(image)) << "each class has its own picture";
        seen.append(image);
    }
    EXPECT_EQ(seen.size(), 6);
    EXPECT_TRUE(palette.ComponentImage(QStringLiteral("TQxAttMulti")).isNull());
}

TEST_F(QxUAttRegTest, UnregisteringDropsTheImage)
{
    TQxComponentPalette::Instance().UnregisterComponents({QStringLiteral("TQxAttFile")});
    EXPECT_TRUE(TQxComponentPalette::Instance().ComponentImage(QStringLiteral("TQxAttFile")).isNull());
    EXPECT_FALSE(TQxComponentPalette::Instance().ComponentImage(QStringLiteral("TQxAttForm")).isNull());
}

} // namespace
} // namespace Qx
