#pragma once
// Calls into the database engine that must answer in time: attaching and
// creating a database. A process whose engine is wedged (a lock left by a
// dead process, a server that accepts a connection and never answers)
// would otherwise wait for ever without a word. A guard watches one call;
// when it has not returned within the time limit (15 s, or
// $QX_ENGINE_TIMEOUT seconds) the stuck handler is called, once, on the
// watchdog's own thread: the call cannot be cancelled, so the handler says
// what is waiting and ends the process. The default handler writes the
// message to stderr and exits with code 3.

#include "base/QxDatabaseTarget.h"
#include "base/qx_base_export.h"

#include <QString>

#include <functional>
#include <thread>

namespace Qx {

constexpr int kEngineStuckExitCode = 3;

struct QX_BASE_EXPORT QxEngineStuck {
    QString message;          // Italian: what is waiting and what to do
    std::thread::id thread;   // the thread blocked inside the engine
};
using QxEngineStuckHandler = std::function<void(const QxEngineStuck&)>;

// Installs the handler (an empty one puts the default back).
QX_BASE_EXPORT void QxSetEngineStuckHandler(QxEngineStuckHandler handler);
// The time limit in milliseconds.
QX_BASE_EXPORT int QxEngineTimeoutMs();
// The message for a call on target that has not answered; creating tells
// a creation from an attachment.
QX_BASE_EXPORT QString QxEngineStuckMessage(const QxDatabaseTarget& target, bool creating, int seconds);

class QX_BASE_EXPORT QxEngineCallGuard {
public:
    QxEngineCallGuard(const QxDatabaseTarget& target, bool creating);
    ~QxEngineCallGuard();
    QxEngineCallGuard(const QxEngineCallGuard&) = delete;
    QxEngineCallGuard& operator=(const QxEngineCallGuard&) = delete;

private:
    quint64 m_id = 0;
};

} // namespace Qx
