#include "design/QxUAttReg.h"
#include "framework/forms/TQxComponentPalette.h"

#include <gtest/gtest.h>

namespace Qx {
namespace {

TEST(QxUAttRegTest, SixClassesInOrderOnTheirPage)
{
    TQxComponentPalette::Instance().Clear();
    QxUAttReg::Register();
    EXPECT_EQ(TQxComponentPalette::Instance().Pages(), QStringList{QStringLiteral("QX Attivazioni")});
    EXPECT_EQ(TQxComponentPalette::Instance().Components(QStringLiteral("QX Attivazioni")),
              (QStringList{QStringLiteral("TQxApgPage"), QStringLiteral("TQxAttForm"), QStringLiteral("TQxAttShell"),
                           QStringLiteral("TQxAttFile"), QStringLiteral("TQxAttReport"), QStringLiteral("TQxAttComponent")}));
    EXPECT_TRUE(TQxComponentPalette::Instance().PageOf(QStringLiteral("TQxAttMulti")).isEmpty());
}

} // namespace
} // namespace Qx
