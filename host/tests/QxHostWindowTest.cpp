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
#include "host/TfmQxMain.h"
#include "testsupport/QxTemplateDatabase.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QTemporaryDir>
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

struct SuiteRun {
    int exitCode = -1;
    QString errors;
};

SuiteRun RunSuite(const QStringList& args)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    p.setProcessEnvironment(env);
    p.start(QCoreApplication::applicationDirPath() + QStringLiteral("/qx-suite"), args);
    if (!p.waitForFinished(60000))
        return {};
    return {p.exitCode(), QString::fromLocal8Bit(p.readAllStandardError())};
}

TEST(QxHostWindowTest, ScreenshotWritesAPicture)
{
    QTemporaryDir dir;
    const QString shot = dir.filePath(QStringLiteral("shot.png"));
    const SuiteRun run = RunSuite({QStringLiteral("--database"), Qx::Test::QxFreshDatabaseCopy(QStringLiteral("shot")),
                                   QStringLiteral("--screenshot"), shot});
    EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
    const QImage image(shot);
    EXPECT_GE(image.width(), 800);
    EXPECT_GE(image.height(), 500);
}

// --run opens an activation as a click would: its form (an MDI child or a
// window of its own) covers the empty work area in the picture.
TEST(QxHostWindowTest, RunPicturesWhatTheActivationOpened)
{
    QTemporaryDir dir;
    const QString database = Qx::Test::QxFreshDatabaseCopy(QStringLiteral("run"));
    const QString empty = dir.filePath(QStringLiteral("empty.png"));
    ASSERT_EQ(RunSuite({QStringLiteral("--database"), database, QStringLiteral("--screenshot"), empty}).exitCode, 0);
    const QImage before(empty);
    const QPoint workArea(before.width() * 2 / 3, before.height() / 2);
    for (const char* caption : {"Elenco delle festività", "calendario"}) {
        const QString shot = dir.filePath(QString::fromUtf8(caption) + QStringLiteral(".png"));
        const SuiteRun run = RunSuite({QStringLiteral("--database"), database, QStringLiteral("--run"),
                                       QString::fromUtf8(caption), QStringLiteral("--screenshot"), shot});
        ASSERT_EQ(run.exitCode, 0) << caption << run.errors.toStdString();
        const QImage after(shot);
        ASSERT_EQ(after.size(), before.size()) << caption;
        EXPECT_NE(after.pixel(workArea), before.pixel(workArea)) << caption;
    }

    const SuiteRun unknown = RunSuite({QStringLiteral("--database"), database, QStringLiteral("--run"),
                                       QStringLiteral("Pagelle"), QStringLiteral("--screenshot"), dir.filePath(QStringLiteral("x.png"))});
    EXPECT_NE(unknown.exitCode, 0);
    EXPECT_TRUE(unknown.errors.contains(QStringLiteral("nessuna attivazione \"Pagelle\""))) << unknown.errors.toStdString();
    EXPECT_TRUE(unknown.errors.contains(QStringLiteral("Calendario")));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("x.png"))));

    const SuiteRun noPicture = RunSuite({QStringLiteral("--run"), QStringLiteral("Calendario")});
    EXPECT_EQ(noPicture.exitCode, 2);
    EXPECT_TRUE(noPicture.errors.contains(QStringLiteral("richiede --screenshot")));
}

} // namespace
} // namespace Qx
