#pragma once
// The embedded database engine keeps lock and shared-memory files in one
// folder. Its default is one folder for the whole machine: a second desktop
// user is refused there, and a process that dies inside the engine can leave
// locks held by a dead owner that wedge every later start. Every program of
// the suite therefore calls QxPrepareEngine() first thing, before the engine
// library is used: the engine gets a lock and temporary folder of this user
// alone, which the process holds (a shared flock on a guard file) while it
// runs; a folder that no running process holds is emptied first, so files
// left by a crash never reach the next start.
//
// The same call makes SIGTERM, SIGINT and SIGHUP end the process at once
// while no other handler has been set: the engine chains its own handler to
// it (its own would only shut the engine down), so the signals work also
// while the engine hangs inside an attach.

#include "base/qx_base_export.h"

#include <QString>

namespace Qx {

struct QX_BASE_EXPORT QxEngineFolders {
    QString lockFolder; // FIREBIRD_LOCK
    QString tempFolder; // FIREBIRD_TMP
};

// The folder to use when FIREBIRD_LOCK is not set: $XDG_RUNTIME_DIR/qx-suite/
// firebird, else $XDG_CACHE_HOME (or ~/.cache)/qx-suite/firebird.
QX_BASE_EXPORT QString QxDefaultEngineLockFolder();

// Sets FIREBIRD_LOCK and FIREBIRD_TMP (each only when not set already) to
// this user's folders and holds them for the life of the process. With
// privateFolder (the test harness) both go to a new folder of this run.
// Called once, before any other thread starts; later calls return the first
// answer. On a failure the engine's defaults stay and a warning goes to
// stderr: the engine's own errors then say what is wrong.
QX_BASE_EXPORT QxEngineFolders QxPrepareEngine(bool privateFolder = false);

namespace Internal {

// The guard file every process using the folder holds while it runs.
QX_BASE_EXPORT QString QxEngineGuardFile(const QString& lockFolder);

// Creates lockFolder (mode 0700) and holds its guard with a shared lock for
// the life of the process. When no other process holds the guard, the
// folder (and tempFolder, when given) is emptied first. Returns false with
// an Italian reason.
QX_BASE_EXPORT bool QxHoldEngineFolder(const QString& lockFolder, const QString& tempFolder, QString* reason);

} // namespace Internal

} // namespace Qx
