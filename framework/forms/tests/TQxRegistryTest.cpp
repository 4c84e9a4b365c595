#include "framework/forms/TQxClassRegistry.h"
#include "framework/forms/TQxComponentPalette.h"

#include <QLabel>
#include <QLineEdit>
#include <gtest/gtest.h>
#include <memory>

using namespace Qx;

TEST(ClassRegistry, RegisterFindCreateUnregister)
{
    auto& reg = TQxClassRegistry::Instance();
    reg.Register<QLabel>(QStringLiteral("TfmProvaLabel"));
    EXPECT_TRUE(QxFindClass(QStringLiteral("tfmprovalabel")));
    EXPECT_TRUE(reg.ClassNames().contains(QStringLiteral("TfmProvaLabel")));
    EXPECT_THROW(reg.Register<QLabel>(QStringLiteral("TFMPROVALABEL")), EQxInternalError);

    QWidget parent;
    QWidget* w = QxCreateClass(QStringLiteral("TfmProvaLabel"), &parent);
    EXPECT_TRUE(qobject_cast<QLabel*>(w));
    EXPECT_EQ(w->parent(), &parent);
    EXPECT_NE(reg.CreateAs<QLabel>(QStringLiteral("TfmProvaLabel"), &parent), nullptr);
    EXPECT_THROW(reg.CreateAs<QLineEdit>(QStringLiteral("TfmProvaLabel"), &parent), EQxError);

    QxUnregisterClass(QStringLiteral("TfmProvaLabel"));
    EXPECT_FALSE(QxFindClass(QStringLiteral("TfmProvaLabel")));
    try {
        QxCreateClass(QStringLiteral("TfmProvaLabel"));
        FAIL() << "a class no longer registered was created";
    } catch (const EQxError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Classe \"TfmProvaLabel\" non registrata."));
    }
}

TEST(ComponentPalette, PagesKeepRegistrationOrder)
{
    auto& pal = TQxComponentPalette::Instance();
    pal.Clear();
    RegisterComponents(QStringLiteral("QX Attivazioni"), {QStringLiteral("TQxAttForm"), QStringLiteral("TQxAttReport")});
    RegisterComponents(QStringLiteral("QX Report"), {QStringLiteral("TQxReport")});
    RegisterComponents(QStringLiteral("QX Attivazioni"), {QStringLiteral("TQxAttShell"), QStringLiteral("TQxAttForm")});
    EXPECT_EQ(pal.Pages(), (QStringList{QStringLiteral("QX Attivazioni"), QStringLiteral("QX Report")}));
    EXPECT_EQ(pal.Components(QStringLiteral("QX Attivazioni")),
              (QStringList{QStringLiteral("TQxAttForm"), QStringLiteral("TQxAttReport"), QStringLiteral("TQxAttShell")}));
    EXPECT_EQ(pal.PageOf(QStringLiteral("TQxReport")), QStringLiteral("QX Report"));
    pal.UnregisterComponents({QStringLiteral("TQxReport")});
    EXPECT_EQ(pal.Pages(), QStringList{QStringLiteral("QX Attivazioni")});
    EXPECT_TRUE(pal.Components(QStringLiteral("nessuna")).isEmpty());
    pal.Clear();
}
