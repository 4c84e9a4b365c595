// qx-cli: the command-line companion of the suite (database set-up, batch
// jobs, exports).

#include "base/QxEngineFolders.h"
#include "framework/QxExceptions.h"
#include "framework/QxSuiteSettings.h"
#include "tools/qx-cli/QxCliContext.h"
#include "tools/qx-cli/QxPassword.h"

#include "QxVersion.h"

#include <QGuiApplication>

using namespace Qx;

namespace {

QList<QxCliCommand> allCommands()
{
    return QxCliDbCommands() + QxCliMiscCommands() + QxCliReportCommands() + QxCliHolidaysCommands() + QxCliClassesCommands()
        + QxCliPersonsCommands() + QxCliBackupCommands() + QxCliMailCommands();
}

void usage(QTextStream& err)
{
    err << QStringLiteral("uso: qx-cli [--database FILE|host[/porta]:percorso] [--user UTENTE] COMANDO ...") << Qt::endl;
    for (const QxCliCommand& c : allCommands())
        err << QStringLiteral("  ") << c.usage << Qt::endl;
}

// Takes the global options off the front of the arguments.
QxDatabaseTarget targetFrom(QStringList& args)
{
    QString database;
    QString user;
    while (args.size() >= 2 && (args.first() == QLatin1String("--database") || args.first() == QLatin1String("--user"))) {
        const QString name = args.takeFirst();
        (name == QLatin1String("--database") ? database : user) = args.takeFirst();
    }
    QxDatabaseTarget target = QxDatabaseTarget::parse(database.isEmpty() ? QxDatabaseTarget::defaultEmbeddedPath() : database);
    if (target.isServer()) {
        target.user = user.isEmpty() ? QxSuiteSettings().DatabaseUser() : user;
        target.password = QxReadPassword(target);
    } else {
        target.user = user;
    }
    return target;
}

// The offscreen platform's start-up notices (a missing runtime folder on a
// machine without a login session, for one) are not the user's business:
// stderr carries this tool's own messages only.
QtMessageHandler g_defaultHandler = nullptr;

void dropPlatformNotice(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtFatalMsg && g_defaultHandler)
        g_defaultHandler(type, context, message);
}

} // namespace

int main(int argc, char** argv)
{
    QxPrepareEngine();
    // Reports measure and draw text: a GUI application, offscreen when no
    // display is chosen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    g_defaultHandler = qInstallMessageHandler(dropPlatformNotice);
    QGuiApplication app(argc, argv);
    qInstallMessageHandler(g_defaultHandler);
    QTextStream out(stdout);
    QTextStream err(stderr);
    QStringList args = app.arguments().mid(1);
    if (args == QStringList{QStringLiteral("--version")}) {
        out << QStringLiteral("qx-cli " QX_SUITE_VERSION) << Qt::endl;
        return 0;
    }
    try {
        QxCliContext ctx{{}, out, err, targetFrom(args), {}};
        for (const QxCliCommand& command : allCommands()) {
            if (args.mid(0, command.words.size()) != command.words)
                continue;
            ctx.args = args.mid(command.words.size());
            return command.run(ctx);
        }
        usage(err);
        return 2;
    } catch (const EQxAbort&) {
        return 1;
    } catch (const EQxBase& e) {
        err << QStringLiteral("Errore: ") << e.message() << Qt::endl;
        return 1;
    } catch (const std::exception& e) {
        err << QStringLiteral("Errore imprevisto: ") << QString::fromUtf8(e.what()) << Qt::endl;
        return 1;
    }
}
