#pragma once
// What every qx-cli command receives: its own arguments, the output streams
// and the database target chosen with --database / --user.

#include "base/QxDatabaseTarget.h"
#include "db/QxMigrator.h"
#include "framework/TQxSQLConnection.h"

#include <QStringList>
#include <QTextStream>
#include <functional>
#include <memory>

namespace Qx {


struct QxCliContext {
    QStringList args; // after the command words
    QTextStream& out;
    QTextStream& err;
    QxDatabaseTarget target;

    // Opens the target as the global connection and migrates it; an
    // embedded database is created only when mayCreate is set (db init), a
    // server database only with CreateMissing: for any other command a file
    // that is not there is an error, not a new empty database. Raises EQxError.
    TQxSQLConnection& Connect(QxServerCreation creation = QxServerCreation::Never);
    // Value of an option "--name value", or def.
    QString Option(const QString& name, const QString& def = QString()) const;
    QStringList Options(const QString& name) const;
    bool Flag(const QString& name) const;

    std::unique_ptr<TQxSQLConnection> connection;
    bool mayCreate = false; // see Connect
};

struct QxCliCommand {
    QStringList words; // e.g. {"db", "init"}
    QString usage;
    std::function<int(QxCliContext&)> run;
};

// The commands of each area, collected by main.
QList<QxCliCommand> QxCliDbCommands();
QList<QxCliCommand> QxCliMiscCommands();
QList<QxCliCommand> QxCliReportCommands();
QList<QxCliCommand> QxCliHolidaysCommands();
QList<QxCliCommand> QxCliClassesCommands();
QList<QxCliCommand> QxCliPersonsCommands();
QList<QxCliCommand> QxCliBackupCommands();
QList<QxCliCommand> QxCliMailCommands();

} // namespace Qx
