// qx-cli: the command-line companion of the suite (database set-up, batch
// jobs, exports).

#include "framework/QxExceptions.h"
#include "tools/qx-cli/QxCliContext.h"
#include "tools/qx-cli/QxPassword.h"

#include <QGuiApplication>
#include <QSettings>

using namespace Qx;

namespace {

QList<QxCliCommand> allCommands()
{
    return QxCliDbCommands() + QxCliMiscCommands() + QxCliReportCommands() + QxCliHolidaysCommands()
        + QxCliPersonsCommands() + QxCliBackupCommands();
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
        QSettings settings(QStringLiteral("qx-suite"), QStringLiteral("qx-suite"));
        target.user = user.isEmpty() ? settings.value(QStringLiteral("database/user")).toString() : user;
        target.password = QxReadPassword(target);
    } else {
        target.user = user;
    }
    return target;
}

} // namespace

int main(int argc, char** argv)
{
    // Reports measure and draw text: a GUI application, offscreen when no
    // display is chosen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    QStringList args = app.arguments().mid(1);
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
