#pragma once
// The lock timeout of write transactions. The database driver starts its
// transactions waiting without limit for a row another transaction holds,
// and offers no way to say otherwise; so every statement run inside a
// transaction is watched, and one that has not answered within the
// connection's lock timeout is cancelled through the client library. The
// statement then fails, and the save rolls back with a message saying the
// record is in use.

#include <QString>

#include <cstdint>

class QSqlDatabase;

namespace Qx {

// The lock timeout in milliseconds from the settings
// ("database/lockTimeoutSeconds", 5 by default); 0 or less waits without limit.
int QxConfiguredLockTimeoutMs();

// Watches one statement while it runs: cancels it on the database when it
// outlives timeoutMs. Destroy (or Finish) as soon as the statement returns.
class QxLockWatch {
public:
    QxLockWatch(QSqlDatabase& db, int timeoutMs);
    ~QxLockWatch();
    QxLockWatch(const QxLockWatch&) = delete;
    QxLockWatch& operator=(const QxLockWatch&) = delete;

    // Stops watching; true when the statement was cancelled for the timeout.
    bool Finish();

private:
    std::uint64_t m_ticket = 0;
    unsigned int m_handle = 0;
    bool m_finished = false;
    bool m_expired = false;
};

} // namespace Qx
