// The communication settings from the main window's menu.

#include "host/TfmQxMain.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace Qx {
namespace {

TEST(QxHostCommTest, StrumentiOpensTheCommunicationSettingsWithBothPages)
{
    QTemporaryDir conf;
    {
        QFile f(conf.filePath(QStringLiteral("comm.conf")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[Security]\nEncSeed=99\n");
    }
    qputenv("QX_CONF_DIR", conf.path().toUtf8());
    TfmQxMain main;
    main.show();
    auto* action = main.findChild<QAction*>(QStringLiteral("acParametriComunicazioni"));
    ASSERT_NE(action, nullptr);
    EXPECT_TRUE(action->isEnabled()); // before any database
    QString title;
    int pages = 0;
    QTimer::singleShot(0, [&] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            title = dialog->windowTitle();
            if (auto* tabs = dialog->findChild<QTabWidget*>(QStringLiteral("pcPages")))
                pages = int(tabs->isTabVisible(0)) + int(tabs->isTabVisible(1));
            dialog->reject();
        }
    });
    action->trigger();
    qunsetenv("QX_CONF_DIR");
    EXPECT_EQ(title, QStringLiteral("Parametri di connessione per comunicazioni"));
    EXPECT_EQ(pages, 2);
    EXPECT_FALSE(QFile::exists(conf.filePath(QStringLiteral("smtp.conf")))); // closed with Annulla
}

} // namespace
} // namespace Qx
