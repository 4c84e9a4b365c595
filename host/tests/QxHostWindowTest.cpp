// The whole host on a fresh database: the bar holds the loaded modules'
// pages and buttons, the menu mirrors them, a button opens its form, and
// qx-suite --screenshot writes a picture.

#include "activations/QxMAttivazioni.h"
#include "activations/QxTaskBar.h"
#include "engine/outlookbar/TmxOutlookBar.h"
#include "framework/QxScriptedMessages.h"
#include "framework/forms/TQxDataSetActions.h"
#include "framework/forms/TfrQxDBRW.h"
#include "host/QxHostSession.h"
#include "host/TfmQxLogin.h"
#include "host/TfmQxMain.h"
#include "testsupport/QxTemplateDatabase.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace Qx {
namespace {

// The suite started on a fresh copy of the database, without dialogs.
bool StartOnFreshCopy(QxHostSession& session, const QString& name)
{
    QxHostOptions options;
    options.database = Qx::Test::QxFreshDatabaseCopy(name);
    options.interactive = false;
    QxEngineWarmUp warmUp(QxChooseTarget(options.database));
    return session.Start(options, warmUp);
}

TEST(QxHostWindowTest, BarMenuAndStatusOfAFreshDatabase)
{
    QxScriptedMessagesScope messages;
    QxHostSession session;
    ASSERT_TRUE(StartOnFreshCopy(session, QStringLiteral("host")));
    TfmQxMain* main = session.MainWindow();
    EXPECT_TRUE(main->isVisible());
    EXPECT_EQ(main->StatusText(), QStringLiteral("Istituto: (nessuno)|Anno scolastico: (nessuno)"));
    TmxOutlookBar* bar = main->OutlookBar();
    ASSERT_EQ(bar->HeaderCount(), 1);
    EXPECT_EQ(bar->Header(0)->Caption(), QStringLiteral("Festività"));
    ASSERT_EQ(bar->Header(0)->Buttons().size(), 2);
    TOutlookButton* calendar = bar->Header(0)->Buttons().at(1);
    EXPECT_EQ(calendar->text(), QStringLiteral("Calendario"));
    EXPECT_FALSE(calendar->icon().isNull());
    EXPECT_TRUE(main->ActivationsMenu()->isEnabled());

    calendar->click();
    QWidget* form = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("fmCalendar") && w->isVisible())
            form = w;
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->parentWidget(), main) << "owned by the main form";
    calendar->click();
    int open = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        open += w->objectName() == QLatin1String("fmCalendar");
    EXPECT_EQ(open, 1) << "single instance";

    // The holiday table opens as a child of the work area, on the task bar.
    bar->Header(0)->Buttons().at(0)->click();
    ASSERT_EQ(main->MdiChildren().size(), 1);
    QWidget* table = main->MdiChildren().first();
    EXPECT_EQ(table->objectName(), QStringLiteral("fmTabFeste"));
    EXPECT_EQ(main->TaskBar()->Count(), 1);
    EXPECT_FALSE(table->windowIcon().isNull());
    table->parentWidget()->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(main->TaskBar()->Count(), 0);
    EXPECT_TRUE(messages->unexpected().isEmpty()) << messages->unexpected().join(QLatin1Char('|')).toStdString();
}

// Closing the suite closes its forms first: a form with unsaved changes
// asks, and Annulla keeps both it and the suite open.
TEST(QxHostWindowTest, ClosingTheSuiteAsksTheFormsFirst)
{
    QxScriptedMessagesScope messages;
    QxHostSession session;
    ASSERT_TRUE(StartOnFreshCopy(session, QStringLiteral("hostclose")));
    TfmQxMain* main = session.MainWindow();
    main->OutlookBar()->Header(0)->Buttons().at(0)->click();
    ASSERT_EQ(main->MdiChildren().size(), 1);
    QWidget* table = main->MdiChildren().first();
    auto* frame = table->findChild<TfrQxDBRW*>(QStringLiteral("frFestRicX"));
    ASSERT_NE(frame, nullptr);
    QApplication::processEvents();
    frame->RefreshActionListList();
    frame->xacInsert()->trigger();
    auto* desc = frame->findChild<QLineEdit*>(QStringLiteral("xdeDesc"));
    ASSERT_NE(desc, nullptr);
    desc->setText(QStringLiteral("Santo Patrono"));
    emit desc->textEdited(desc->text());

    messages->expect(QStringLiteral("Salvare le modifiche?"), mrCancel);
    EXPECT_FALSE(main->close());
    EXPECT_TRUE(main->isVisible());
    EXPECT_EQ(main->MdiChildren().size(), 1);
    messages->expect(QStringLiteral("Salvare le modifiche?"), mrNo);
    EXPECT_TRUE(main->close());
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(main->MdiChildren().isEmpty());
    EXPECT_TRUE(messages->unexpected().isEmpty()) << messages->unexpected().join(QLatin1Char('|')).toStdString();
}

TEST(QxHostWindowTest, ScreenshotWritesAPicture)
{
    QTemporaryDir dir;
    const QString shot = dir.filePath(QStringLiteral("shot.png"));
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    p.setProcessEnvironment(env);
    p.start(QCoreApplication::applicationDirPath() + QStringLiteral("/qx-suite"),
            QStringList{QStringLiteral("--database"), Qx::Test::QxFreshDatabaseCopy(QStringLiteral("shot")), QStringLiteral("--screenshot"), shot});
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    const QImage image(shot);
    EXPECT_GE(image.width(), 800);
    EXPECT_GE(image.height(), 500);
}

// The About box names the version, and the server login dialog is as large
// as its title, its server field and its error text need.
TEST(QxHostWindowTest, AboutShowsTheVersion)
{
    TfmQxMain main;
    auto* about = main.findChild<QAction*>(QStringLiteral("acInformazioni"));
    ASSERT_NE(about, nullptr);
    QString text;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        text = box->text();
        box->accept();
    });
    about->trigger();
    EXPECT_TRUE(text.contains(QStringLiteral("Versione " QX_SUITE_VERSION))) << text.toStdString();
}

TEST(QxHostWindowTest, LoginDialogFitsItsContents)
{
    TfmQxLogin login;
    const QString server = QStringLiteral("segreteria.scuola.lan/3050:/var/lib/firebird/3.0/data/qx-suite.fdb");
    login.SetServer(server);
    login.show();
    QApplication::processEvents();
    const QFontMetrics fm(login.font());
    EXPECT_GE(login.width(), fm.horizontalAdvance(login.windowTitle()) + 120) << "the title is not cut";
    EXPECT_GE(login.edServer()->width(), fm.horizontalAdvance(login.edServer()->placeholderText()));
    EXPECT_GE(login.edServer()->width(), fm.horizontalAdvance(server) + 12) << "the whole server shows";
    // As between two attempts: the message is set while the dialog is hidden.
    login.hide();
    login.SetError(QStringLiteral("Impossibile aprire il database segreteria.scuola.lan/3050:/var/lib/firebird/3.0/data/"
                                  "qx-suite.fdb (utente segreteria): Your user name and password are not defined. Ask "
                                  "your database administrator to set up a Firebird login. Errore 335544472."));
    login.show();
    QApplication::processEvents();
    EXPECT_GE(login.edUser()->height(), login.edUser()->sizeHint().height()) << "the fields are not squeezed";
    auto* error = login.findChild<QLabel*>(QStringLiteral("lbError"));
    ASSERT_NE(error, nullptr);
    EXPECT_GE(error->height(), error->heightForWidth(error->width())) << "the whole error text shows";
    EXPECT_LE(error->geometry().bottom(), login.paClient()->height());
}

} // namespace
} // namespace Qx
