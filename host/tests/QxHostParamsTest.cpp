// File > Parametri in the whole host: the dialog changes the current
// school year, the status bar and an open selector form follow at once; a
// double click on the status bar opens the same dialog.

#include "addon/QxuFAnnoScol.h"
#include "addon/QxuFParams.h"
#include "addon/qxuMParams.h"
#include "framework/QxScriptedMessages.h"
#include "framework/TQxSQLConnection.h"
#include "host/QxHostSession.h"
#include "host/TfmQxMain.h"
#include "institute/QxDemoData.h"
#include "institute/QxInstitute.h"
#include "testsupport/QxTemplateDatabase.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

namespace Qx {
namespace {

// Runs `step` on the parameters dialog once it is open.
void WhenParamsOpen(const std::function<void(Qxu::TfmQxuFParams&)>& step)
{
    auto* timer = new QTimer;
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, [timer, step] {
        if (auto* dialog = qobject_cast<Qxu::TfmQxuFParams*>(QApplication::activeModalWidget())) {
            timer->stop();
            timer->deleteLater();
            step(*dialog);
        }
    });
    timer->start();
}

TEST(QxHostParamsTest, ParametriChangesTheYearAndTheOpenFormsFollow)
{
    QxScriptedMessagesScope messages;
    QxHostSession session;
    QxHostOptions options;
    options.database = Qx::Test::QxFreshDatabaseCopy(QStringLiteral("hostparams"));
    options.interactive = false;
    QxEngineWarmUp warmUp(QxChooseTarget(options.database));
    ASSERT_TRUE(session.Start(options, warmUp));
    const QxDemoSchool school = QxFillDemoSchool(*session.Connection());
    QxLoadCurrentContext(*session.Connection());
    TfmQxMain* main = session.MainWindow();
    main->RefreshParams();
    const int y = school.schoolYear;
    EXPECT_TRUE(main->StatusText().contains(QStringLiteral("Anno scolastico: %1/%2").arg(y).arg(y + 1)))
        << main->StatusText().toStdString();
    EXPECT_TRUE(main->ParamsAction()->isEnabled());
    EXPECT_EQ(main->ParamsAction()->text(), QStringLiteral("&Parametri..."));

    auto* form = new Qxu::TfmQxuFAnnoScol;
    main->ShowMdiChild(form);
    ASSERT_EQ(form->GetSelectediAnsId(), school.schoolYearId);
    // The year's access key reaches the form, not the menu bar.
    QApplication::setActiveWindow(main);
    form->setFocus();
    QTest::keyClick(form, Qt::Key_A, Qt::AltModifier);
    EXPECT_EQ(QApplication::focusWidget(), form->cbAnniScolastici());

    WhenParamsOpen([&](Qxu::TfmQxuFParams& dialog) {
        QComboBox* years = dialog.dmQxuParams()->cbAnniScolastici();
        years->setCurrentIndex(years->findText(QStringLiteral("%1/%2").arg(y + 1).arg(y + 2)));
        dialog.buOk()->click();
    });
    main->ParamsAction()->trigger();
    EXPECT_TRUE(main->StatusText().contains(QStringLiteral("Anno scolastico: %1/%2").arg(y + 1).arg(y + 2)))
        << main->StatusText().toStdString();
    EXPECT_EQ(form->cbAnniScolastici()->currentText(), QStringLiteral("%1/%2").arg(y + 1).arg(y + 2)) << "the form followed";

    // The status bar opens the dialog too; Annulla changes nothing.
    bool opened = false;
    WhenParamsOpen([&](Qxu::TfmQxuFParams& dialog) {
        opened = true;
        dialog.buCancel()->click();
    });
    QTest::mouseDClick(main->statusBar(), Qt::LeftButton);
    EXPECT_TRUE(opened);
    EXPECT_TRUE(main->StatusText().contains(QStringLiteral("Anno scolastico: %1/%2").arg(y + 1).arg(y + 2)));
    EXPECT_TRUE(messages.service().unexpected().isEmpty()) << messages.service().unexpected().join(QLatin1Char('\n')).toStdString();
    main->close();
}

} // namespace
} // namespace Qx
