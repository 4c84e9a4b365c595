// qx-suite: the desktop suite of the school office.

#include "base/QxEngineFolders.h"
#include "db/QxBackup.h"
#include "framework/QxExceptions.h"
#include "framework/QxMessages.h"
#include "framework/forms/QxHelp.h"
#include "framework/forms/TQxApplication.h"
#include "framework/forms/TQxGuiMessageService.h"
#include "host/QxHostConnection.h"
#include "host/QxHostSession.h"
#include "host/QxRunActivation.h"
#include "host/TfmQxMain.h"

#include "QxVersion.h"

#include <QProcess>
#include <QTimer>
#include <chrono>
#include <cstdio>

using namespace Qx;

namespace {

int screenshot(TfmQxMain& main, const QString& file)
{
    QCoreApplication::processEvents();
    const bool ok = main.grab().save(file, "PNG");
    if (!ok)
        std::fprintf(stderr, "qx-suite: impossibile scrivere %s\n", qPrintable(file));
    return ok ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    QxPrepareEngine();
    QxSweepAbandonedBackupFiles();
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args.append(QString::fromLocal8Bit(argv[i]));
    QxHostOptions options;
    QString error;
    if (!QxParseHostOptions(args, options, error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 2;
    }
    // The database engine loads while the application and its window are
    // being set up.
    QxEngineWarmUp warmUp(QxChooseTarget(options.database));
    TQxApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("qx-suite"));
    QCoreApplication::setApplicationVersion(QStringLiteral(QX_SUITE_VERSION));
    if (options.interactive)
        QxInstallMessageService(std::make_unique<TQxGuiMessageService>());
    QxInstallHelpKey(&app);
    QxInstallEngineStuckMessage(options.interactive);

    QxHostSession session;
    try {
        if (!session.Start(options, warmUp))
            return 1;
    } catch (const EQxBase& e) {
        if (options.interactive)
            QxMessageDlg(e.message(), mtError, mbOk);
        std::fprintf(stderr, "qx-suite: %s\n", qPrintable(e.message()));
        return 1;
    }
    if (!options.run.isEmpty())
        return QxRunActivationAndScreenshot(session, options.run, options.acceptDialogs, options.screenshot);
    if (!options.screenshot.isEmpty())
        return screenshot(*session.MainWindow(), options.screenshot);
    if (options.exitWhenShown) {
        QCoreApplication::processEvents(); // the first paint
        // The moment the window stood painted, on the monotonic clock, for
        // whoever measures the start-up.
        const auto shown = std::chrono::steady_clock::now().time_since_epoch();
        std::printf("shown %lld\n", static_cast<long long>(std::chrono::duration_cast<std::chrono::microseconds>(shown).count()));
        return 0;
    }
    const int code = app.exec();
    // A restore replaced the database: the suite starts again on it.
    if (session.ApplyPendingRestore()) {
        QProcess::startDetached(QCoreApplication::applicationFilePath(), args);
        return 0;
    }
    return code;
}
