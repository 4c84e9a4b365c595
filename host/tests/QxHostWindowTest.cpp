// The whole host on a fresh database: the bar holds the loaded modules'
// pages and buttons, the menu mirrors them, a button opens its form, and
// qx-suite --screenshot writes a picture.

#include "activations/QxMAttivazioni.h"
#include "activations/QxTaskBar.h"
#include "engine/outlookbar/TmxOutlookBar.h"
#include "framework/QxScriptedMessages.h"
#include "framework/forms/TQxDataSetActions.h"
#include "framework/forms/TfrQxDBRW.h"
#include "framework/forms/QxHelp.h"
#include "host/QxHostSession.h"
#include "host/TfmQxLogin.h"
#include "host/TfmQxMain.h"
#include "testsupport/QxTemplateDatabase.h"

#include "QxVersion.h"

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QProcess>
#include <QtTest/QTest>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <QTimer>
#include <gtest/gtest.h>

namespace Qx {
namespace {

// The page of the holidays module on the bar (the modules load in order of
// their ids).
auto* HolidaysHeader(TmxOutlookBar* bar)
{
    for (int i = 0; i < bar->HeaderCount(); ++i)
        if (bar->Header(i)->Caption() == QStringLiteral("Festività"))
            return bar->Header(i);
    return bar->Header(bar->HeaderCount() - 1);
}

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
    EXPECT_EQ(main->StatusText(), QStringLiteral("Istituto: (nessuno)|Anno scolastico: (nessuno)|Anno finanziario: (nessuno)"));
    TmxOutlookBar* bar = main->OutlookBar();
    ASSERT_EQ(bar->HeaderCount(), 4);
    EXPECT_EQ(bar->Header(0)->Caption(), QStringLiteral("Anagrafe"));
    EXPECT_EQ(bar->Header(1)->Caption(), QStringLiteral("Classi"));
    EXPECT_EQ(bar->Header(2)->Caption(), QStringLiteral("Sessioni"));
    EXPECT_EQ(bar->Header(3)->Caption(), QStringLiteral("Festività"));
    ASSERT_EQ(bar->Header(0)->Buttons().size(), 1);
    EXPECT_EQ(bar->Header(0)->Buttons().at(0)->text(), QStringLiteral("Dati anagrafici"));
    EXPECT_FALSE(bar->Header(0)->Buttons().at(0)->icon().isNull());
    ASSERT_EQ(HolidaysHeader(bar)->Buttons().size(), 2);
    TOutlookButton* calendar = HolidaysHeader(bar)->Buttons().at(1);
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
    HolidaysHeader(bar)->Buttons().at(0)->click();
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

// Tab goes through a form of the work area control by control and, past
// its last control, on to the activation bar; from the bar's last button
// back into the form. Shift+Tab goes the same way backwards.
TEST(QxHostWindowTest, TabLeavesAFormOfTheWorkAreaForTheBarAndComesBack)
{
    QxScriptedMessagesScope messages;
    QxHostSession session;
    ASSERT_TRUE(StartOnFreshCopy(session, QStringLiteral("tab")));
    TfmQxMain* main = session.MainWindow();
    main->activateWindow();
    TmxOutlookBar* bar = main->OutlookBar();
    HolidaysHeader(bar)->Buttons().at(0)->click();
    ASSERT_EQ(main->MdiChildren().size(), 1);
    QWidget* form = main->MdiChildren().first();
    QApplication::processEvents();
    ASSERT_TRUE(form->isAncestorOf(QApplication::focusWidget()) || form == QApplication::focusWidget());

    const auto press = [](Qt::Key key) {
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus, key, key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
        QApplication::processEvents();
        return QApplication::focusWidget();
    };
    // Forwards: every stop of the form is visited once, then the bar.
    QList<QWidget*> visited{QApplication::focusWidget()};
    QWidget* now = nullptr;
    for (int i = 0; i < 60; ++i) {
        now = press(Qt::Key_Tab);
        if (!form->isAncestorOf(now))
            break;
        ASSERT_FALSE(visited.contains(now)) << "Tab went round inside the form at " << now->objectName().toStdString();
        visited.append(now);
    }
    ASSERT_NE(now, nullptr);
    EXPECT_TRUE(bar->isAncestorOf(now)) << "left the form for " << now->metaObject()->className();
    EXPECT_GE(visited.size(), 2);

    // From the bar's last button Tab goes back into the form.
    for (int i = 0; i < 20 && bar->isAncestorOf(now); ++i)
        now = press(Qt::Key_Tab);
    EXPECT_TRUE(form->isAncestorOf(now)) << now->metaObject()->className();

    // Shift+Tab from the form's first stop reaches the bar's last button.
    for (int i = 0; i < 60 && form->isAncestorOf(now); ++i)
        now = press(Qt::Key_Backtab);
    EXPECT_TRUE(bar->isAncestorOf(now)) << now->metaObject()->className();
    now = press(Qt::Key_Tab);
    EXPECT_TRUE(form->isAncestorOf(now)) << "and Tab goes back in";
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
    HolidaysHeader(main->OutlookBar())->Buttons().at(0)->click();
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

// Stands in for the desktop's browser: keeps the address the suite asked
// it to open.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    void open(const QUrl& url) { opened.append(url); }
};

// F1 in a form opens its page of the manual built with the suite; the
// manual's menu entry opens the index.
TEST(QxHostWindowTest, HelpKeyOpensTheFormsPageOfTheManual)
{
    QxScriptedMessagesScope messages;
    UrlCatcher browser;
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &browser, "open");
    QxInstallHelpKey(qApp);
    struct UnsetHandler {
        ~UnsetHandler() { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
    } unsetHandler;
    QxHostSession session;
    ASSERT_TRUE(StartOnFreshCopy(session, QStringLiteral("help")));
    TfmQxMain* main = session.MainWindow();
    TmxOutlookBar* bar = main->OutlookBar();
    const struct {
        int button;
        const char* form;
        const char* page;
    } cases[] = {{0, "fmTabFeste", "festivita.html#elenco"}, {1, "fmCalendar", "festivita.html#calendario"}};
    for (const auto& c : cases) {
        HolidaysHeader(bar)->Buttons().at(c.button)->click();
        QWidget* form = nullptr;
        for (QWidget* w : QApplication::allWidgets())
            if (w->objectName() == QLatin1String(c.form) && w->isVisible())
                form = w;
        ASSERT_NE(form, nullptr) << c.form;
        // the key reaches a control inside the form, as it would from the keyboard
        const QList<QWidget*> controls = form->findChildren<QWidget*>();
        QWidget* target = form->focusWidget() ? form->focusWidget() : controls.isEmpty() ? form : controls.last();
        browser.opened.clear();
        QTest::keyClick(target, Qt::Key_F1);
        ASSERT_EQ(browser.opened.size(), 1) << c.page;
        const QUrl url = browser.opened.first();
        EXPECT_EQ(url.fileName() + QLatin1Char('#') + url.fragment(), QString::fromLatin1(c.page));
        EXPECT_TRUE(QFileInfo::exists(url.toLocalFile())) << url.toLocalFile().toStdString();
    }
    QAction* manual = main->findChild<QAction*>(QStringLiteral("acManuale"));
    ASSERT_NE(manual, nullptr);
    browser.opened.clear();
    manual->trigger();
    ASSERT_EQ(browser.opened.size(), 1);
    EXPECT_EQ(browser.opened.first().fileName(), QStringLiteral("index.html"));
    EXPECT_TRUE(messages->unexpected().isEmpty()) << messages->unexpected().join(QLatin1Char('|')).toStdString();
}

// Every page and section the help map names exists in the built manual.
TEST(QxHostWindowTest, HelpMapLeadsToExistingSections)
{
    QFile map(QDir(QxManualFolder()).filePath(QStringLiteral("contesti.txt")));
    ASSERT_TRUE(map.open(QIODevice::ReadOnly | QIODevice::Text)) << map.fileName().toStdString();
    int entries = 0;
    for (const QString& line : QString::fromUtf8(map.readAll()).split(QLatin1Char('\n'))) {
        const QStringList parts = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (parts.size() != 3 || line.startsWith(QLatin1Char('#')))
            continue;
        ++entries;
        const QUrl url = QxHelpUrl(parts.at(0), parts.at(1).toInt());
        QFile page(url.toLocalFile());
        ASSERT_TRUE(page.open(QIODevice::ReadOnly)) << line.toStdString();
        if (!url.fragment().isEmpty()) {
            EXPECT_TRUE(page.readAll().contains(("id=\"" + url.fragment() + "\"").toUtf8())) << line.toStdString();
        }
    }
    EXPECT_GE(entries, 3);
    // a pair the map does not know: the page of its help file, then the index
    EXPECT_EQ(QxHelpUrl(QStringLiteral("Festivita.chm"), 999).fileName(), QStringLiteral("festivita.html"));
    EXPECT_EQ(QxHelpUrl(QStringLiteral("Sconosciuto.chm"), 10).fileName(), QStringLiteral("index.html"));
    EXPECT_EQ(QxHelpUrl(QString(), 10).fileName(), QStringLiteral("index.html"));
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

// The registry: without --accept-dialogs the picture shows the filter
// dialog the activation opens first; with it, the form that follows.
TEST(QxHostWindowTest, RunPicturesTheRegistryAndItsFirstDialog)
{
    QTemporaryDir dir;
    const QString database = Qx::Test::QxFreshDatabaseCopy(QStringLiteral("registry"));
    const QString empty = dir.filePath(QStringLiteral("empty.png"));
    ASSERT_EQ(RunSuite({QStringLiteral("--database"), database, QStringLiteral("--screenshot"), empty}).exitCode, 0);
    const QImage before(empty);
    const QString dialog = dir.filePath(QStringLiteral("dialog.png"));
    const QString form = dir.filePath(QStringLiteral("form.png"));
    SuiteRun run = RunSuite({QStringLiteral("--database"), database, QStringLiteral("--run"), QStringLiteral("Dati anagrafici"),
                             QStringLiteral("--screenshot"), dialog});
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    run = RunSuite({QStringLiteral("--database"), database, QStringLiteral("--run"), QStringLiteral("Dati anagrafici"),
                    QStringLiteral("--accept-dialogs"), QStringLiteral("--screenshot"), form});
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    const QImage withDialog(dialog);
    const QImage withForm(form);
    ASSERT_EQ(withDialog.size(), before.size());
    ASSERT_EQ(withForm.size(), before.size());
    // the dialog stands in the middle of the empty work area
    const QPoint middle(before.width() / 2 + 80, before.height() / 2);
    EXPECT_NE(withDialog.pixel(middle), before.pixel(middle));
    // the form covers the work area where the dialog was not
    const QPoint corner(before.width() - 60, before.height() * 3 / 4);
    EXPECT_EQ(withDialog.pixel(corner), before.pixel(corner));
    EXPECT_NE(withForm.pixel(corner), before.pixel(corner));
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

#include "QxHostWindowTest.moc"
