#pragma once
// Orderly end on a request to stop: SIGTERM (a session manager logging out,
// a shutdown), SIGINT (Ctrl+C in a terminal), SIGHUP (its terminal closed).
// The database engine's own handler for these signals shuts the engine
// down and leaves the process running without a database; this one,
// installed after the engine has loaded, ends the application's event loop
// instead, so that forms close (unsaved edits dropped, nothing half-saved)
// and the connection is closed before the process leaves.

#include "host/qx_host_core_export.h"

#include <QObject>

#include <csignal>

class QSocketNotifier;

namespace Qx {

class QX_HOST_CORE_EXPORT QxTerminationQuit : public QObject {
    Q_OBJECT
public:
    static constexpr int kSignalCount = 3; // SIGTERM, SIGINT, SIGHUP

    explicit QxTerminationQuit(QObject* parent = nullptr);
    ~QxTerminationQuit() override; // the handlers found before come back

    // The signal that ended the loop, 0 while none arrived.
    int Received() const { return m_received; }

private:
    void OnSignal();

    QSocketNotifier* m_notifier = nullptr;
    int m_received = 0;
    struct sigaction m_previous[kSignalCount] = {};
};

} // namespace Qx
