#include "host/QxHostConnection.h"

#include "base/QxEngineWatchdog.h"
#include "db/QxMigrator.h"
#include "framework/QxExceptions.h"
#include "framework/QxMessages.h"
#include "framework/QxSuiteSettings.h"
#include "framework/TQxSQLConnection.h"
#include "host/TfmQxLogin.h"

#include <QApplication>
#include <QEventLoop>
#include <QLineEdit>
#include <QPointer>
#include <QProgressDialog>
#include <QThread>

#include <cstdio>
#include <exception>
#include <unistd.h>

namespace Qx {

namespace {


// Runs work on a thread of its own while this thread keeps handling its
// events: windows repaint, and a message about an engine that does not
// answer can be shown.
void runAside(const std::function<void()>& work)
{
    std::exception_ptr error;
    QEventLoop loop;
    std::thread worker([&] {
        try {
            work();
        } catch (...) {
            error = std::current_exception();
        }
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    loop.exec();
    worker.join();
    if (error)
        std::rethrow_exception(error);
}

} // namespace

void QxPrepareDatabaseWithProgress(const QxDatabaseTarget& target, bool interactive)
{
    std::unique_ptr<QProgressDialog> dialog;
    if (interactive) {
        dialog = std::make_unique<QProgressDialog>();
        dialog->setWindowTitle(QStringLiteral("Preparazione del database"));
        dialog->setLabelText(QStringLiteral("Preparazione del database %1…").arg(target.connectString()));
        dialog->setCancelButton(nullptr);
        dialog->setRange(0, 0);
        dialog->setMinimumDuration(0);
        dialog->setMinimumWidth(460);
        dialog->show();
    }
    QPointer<QProgressDialog> shown = dialog.get();
    runAside([&] {
        QxEnsureDatabase(target, [shown](const QString& step, int done, int total) {
            QMetaObject::invokeMethod(
                qApp,
                [shown, step, done, total] {
                    if (!shown)
                        return;
                    shown->setRange(0, total);
                    shown->setValue(done);
                    shown->setLabelText(total > 0 && done < total
                                            ? QStringLiteral("Passo %1 di %2: %3").arg(done + 1).arg(total).arg(step)
                                            : step);
                },
                Qt::QueuedConnection);
        });
    });
}

namespace {

// One attachment at a normal start, when the schema is up to date. A
// missing embedded file is created, and an older schema brought up to
// date, aside with a window of progress (an update may also wait for
// another one running on the same database). A server is first reached
// aside, so that one that does not answer is reported in a window.
void openAndMigrate(TQxSQLConnection& connection, const QxDatabaseTarget& target, bool interactive)
{
    if (!target.isServer() && QxNeedsCreation(target))
        QxPrepareDatabaseWithProgress(target, interactive);
    if (target.isServer())
        runAside([&] { QxProbeDatabase(target); });
    connection.Open(target);
    if (!QxMigrator(connection.Database()).upToDate())
        QxPrepareDatabaseWithProgress(target, interactive);
}

} // namespace

QxEngineWarmUp::QxEngineWarmUp(const QxDatabaseTarget& target)
{
    if (!target.isServer())
        m_thread = std::thread([this, target] {
            m_preload.Attach(target);
            m_done = true;
        });
}

QxEngineWarmUp::~QxEngineWarmUp()
{
    Release();
}

void QxEngineWarmUp::Release()
{
    Wait();
    m_preload.Release();
}

void QxEngineWarmUp::Wait()
{
    if (!m_thread.joinable())
        return;
    // Events keep flowing meanwhile: an engine that does not answer is
    // reported by the watchdog through this thread.
    while (!m_done && QCoreApplication::instance()) {
        QCoreApplication::processEvents();
        QThread::msleep(1);
    }
    m_thread.join();
}

void QxInstallEngineStuckMessage(bool interactive)
{
    const std::thread::id guiThread = std::this_thread::get_id();
    QxSetEngineStuckHandler([interactive, guiThread](const QxEngineStuck& stuck) {
        const QByteArray text = stuck.message.toLocal8Bit();
        std::fprintf(stderr, "qx-suite: %s\n", text.constData());
        std::fflush(stderr);
        QCoreApplication* app = QCoreApplication::instance();
        // The blocked call cannot be cancelled: the process ends once the
        // message has been read. When the window thread itself is blocked,
        // stderr is all that can be done.
        if (!interactive || !app || stuck.thread == guiThread)
            ::_exit(kEngineStuckExitCode);
        const QString message = stuck.message;
        QMetaObject::invokeMethod(
            app,
            [message] {
                QxMessageDlg(message, mtError, mbOk);
                ::_exit(kEngineStuckExitCode);
            },
            Qt::QueuedConnection);
    });
}

QxDatabaseTarget QxChooseTarget(const QString& location)
{
    QString chosen = location;
    const QxSuiteSettings s;
    if (chosen.isEmpty() && qEnvironmentVariableIsEmpty("QX_DATABASE"))
        chosen = s.DatabaseTarget();
    if (chosen.isEmpty())
        chosen = QxDatabaseTarget::defaultEmbeddedPath();
    QxDatabaseTarget target = QxDatabaseTarget::parse(chosen);
    if (target.isServer())
        target.user = s.DatabaseUser();
    return target;
}

bool QxOpenSuiteDatabase(TQxSQLConnection& connection, QxDatabaseTarget target, bool interactive, QWidget* parent)
{
    if (!target.isServer()) {
        openAndMigrate(connection, target, interactive);
        return true;
    }
    if (!target.password.isEmpty() || !interactive) {
        openAndMigrate(connection, target, interactive);
        return true;
    }
    TfmQxLogin login(parent);
    login.SetServer(QStringLiteral("%1%2:%3")
                        .arg(target.host, target.port > 0 ? QStringLiteral("/%1").arg(target.port) : QString(), target.path));
    login.SetUser(target.user);
    for (;;) {
        if (login.ShowModal() != mrOk)
            return false;
        const QxDatabaseTarget typed = login.Target();
        try {
            openAndMigrate(connection, typed, interactive);
        } catch (const EQxError& e) {
            login.SetError(e.message());
            login.edPassword()->clear();
            continue;
        }
        QxSuiteSettings s;
        s.SetDatabaseTarget(login.edServer()->text().trimmed());
        s.SetDatabaseUser(typed.user);
        return true;
    }
}

} // namespace Qx
