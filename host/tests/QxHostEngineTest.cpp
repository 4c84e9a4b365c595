// qx-suite and a database engine that does not answer: the start is not
// left waiting for ever, and a request to stop ends it also then.

#include "base/QxDatabaseTarget.h"
#include "host/QxHostConnection.h"
#include "testsupport/QxSilentServer.h"

#include <QApplication>
#include <QDir>
#include <QProgressDialog>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <QElapsedTimer>
#include <QProcess>
#include <QThread>
#include <gtest/gtest.h>

#include <csignal>

namespace {

using Qx::Test::QxSilentServer;

void startSuite(QProcess& p, const QxSilentServer& server, const char* timeout)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("QX_ENGINE_TIMEOUT"), QLatin1String(timeout));
    p.setProcessEnvironment(env);
    p.start(QCoreApplication::applicationDirPath() + QStringLiteral("/qx-suite"),
            {QStringLiteral("--database"), server.Target(), QStringLiteral("--exit-when-shown")});
    ASSERT_TRUE(p.waitForStarted());
}

TEST(QxHostEngineTest, AServerThatNeverAnswersEndsTheStartWithAMessage)
{
    QxSilentServer server;
    ASSERT_TRUE(server.IsListening());
    QProcess p;
    startSuite(p, server, "1");
    QElapsedTimer timer;
    timer.start();
    ASSERT_TRUE(p.waitForFinished(30000)) << "the suite waits for ever";
    const QString err = QString::fromUtf8(p.readAllStandardError());
    EXPECT_EQ(p.exitCode(), 3) << err.toStdString();
    EXPECT_LT(timer.elapsed(), 15000);
    EXPECT_TRUE(err.contains(QStringLiteral("è in attesa da 1 secondo senza risposta"))) << err.toStdString();
}

TEST(QxHostEngineTest, TerminationSignalsEndTheStartDuringAnAttach)
{
    for (const int sig : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(sig);
        QxSilentServer server;
        QProcess p;
        startSuite(p, server, "120");
        ASSERT_TRUE(server.WaitForClient(30000)) << "the suite never reached the server";
        QThread::msleep(300);
        ::kill(static_cast<pid_t>(p.processId()), sig);
        EXPECT_TRUE(p.waitForFinished(5000)) << "the signal was swallowed";
        if (p.state() != QProcess::NotRunning) {
            p.kill();
            p.waitForFinished();
        }
    }
}

} // namespace

namespace Qx {
namespace {

TEST(QxHostEngineTest, TheFirstStartShowsItsStepsWhileTheDatabaseIsBuilt)
{
    QTemporaryDir dir;
    QxDatabaseTarget target;
    target.path = dir.filePath(QStringLiteral("ufficio.fdb"));
    // What the window says, looked at while the work goes on.
    QStringList labels;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<QProgressDialog*>(w); d && d->isVisible() && !labels.contains(d->labelText())) {
                labels << d->labelText();
                if (labels.size() == 3)
                    d->grab().save(QDir::temp().filePath(QStringLiteral("qx-first-start-progress.png")));
            }
    });
    watch.start(5);
    QxPrepareDatabaseWithProgress(target, true);
    watch.stop();
    EXPECT_TRUE(QxProbeDatabase(target) == QxEngineFailure::None);
    // one step per script of the schema, the geography's load among them
    const QString steps = labels.join(QLatin1Char('|'));
    EXPECT_TRUE(steps.contains(QRegularExpression(QStringLiteral("Passo \\d+ di \\d+: Caricamento di stati, regioni, province, comuni e CAP"))))
        << steps.toStdString();
    EXPECT_TRUE(steps.contains(QRegularExpression(QStringLiteral("Passo 1 di \\d+: Aggiornamento dello schema alla versione 1"))))
        << steps.toStdString();
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_FALSE(qobject_cast<QProgressDialog*>(w) && w->isVisible()) << "the window stays after the work";
}

} // namespace
} // namespace Qx
