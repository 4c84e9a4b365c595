#include "framework/QxLockWatch.h"

#include "framework/QxSuiteSettings.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QVariant>

#include <ibase.h>

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>

namespace Qx {

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kDefaultLockTimeoutSeconds = 5;

// One thread for the whole process wakes at the earliest deadline and
// cancels the statements whose time has run out.
class LockWatchdog {
public:
    static LockWatchdog& Instance()
    {
        static LockWatchdog watchdog;
        return watchdog;
    }

    std::uint64_t Arm(isc_db_handle handle, int timeoutMs)
    {
        std::lock_guard lock(m_mutex);
        if (!m_thread.joinable())
            m_thread = std::thread([this] { Loop(); });
        const std::uint64_t ticket = ++m_lastTicket;
        const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
        m_watches.emplace(ticket, Watch{handle, deadline});
        // The thread is woken only when it would sleep past the new
        // deadline: with one timeout for all, that is once per idle spell.
        if (deadline < m_sleepingUntil) {
            m_sleepingUntil = deadline;
            m_wake.notify_one();
        }
        return ticket;
    }

    // True when the statement was cancelled.
    bool Disarm(std::uint64_t ticket)
    {
        std::lock_guard lock(m_mutex);
        const auto it = m_watches.find(ticket);
        if (it == m_watches.end())
            return false;
        const bool expired = it->second.expired;
        m_watches.erase(it);
        return expired;
    }

    ~LockWatchdog()
    {
        {
            std::lock_guard lock(m_mutex);
            m_stop = true;
        }
        m_wake.notify_one();
        if (m_thread.joinable())
            m_thread.join();
    }

private:
    struct Watch {
        isc_db_handle handle;
        Clock::time_point deadline;
        bool expired = false;
    };

    LockWatchdog() = default;

    void Loop()
    {
        std::unique_lock lock(m_mutex);
        while (!m_stop) {
            Clock::time_point next = Clock::time_point::max();
            const Clock::time_point now = Clock::now();
            for (auto& [ticket, watch] : m_watches) {
                if (watch.expired)
                    continue;
                if (watch.deadline <= now) {
                    // Under the lock, so that the statement's owner cannot
                    // clear the cancellation before it has been raised.
                    ISC_STATUS_ARRAY status{};
                    isc_db_handle handle = watch.handle;
                    fb_cancel_operation(status, &handle, fb_cancel_raise);
                    watch.expired = true;
                } else if (watch.deadline < next) {
                    next = watch.deadline;
                }
            }
            m_sleepingUntil = next;
            if (next == Clock::time_point::max())
                m_wake.wait(lock);
            else
                m_wake.wait_until(lock, next);
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::map<std::uint64_t, Watch> m_watches;
    std::uint64_t m_lastTicket = 0;
    Clock::time_point m_sleepingUntil = Clock::time_point::max();
    std::thread m_thread;
    bool m_stop = false;
};

isc_db_handle attachmentOf(QSqlDatabase& db)
{
    if (!db.isOpen() || !db.driver())
        return 0;
    const QVariant handle = db.driver()->handle();
    if (handle.metaType() != QMetaType::fromType<isc_db_handle>())
        return 0;
    return *static_cast<const isc_db_handle*>(handle.constData());
}

// A cancellation raised while the statement was already ending would hit
// the next one: disabling cancellation clears it.
void clearCancellation(isc_db_handle handle)
{
    ISC_STATUS_ARRAY status{};
    fb_cancel_operation(status, &handle, fb_cancel_disable);
    fb_cancel_operation(status, &handle, fb_cancel_enable);
}

} // namespace

int QxConfiguredLockTimeoutMs()
{
    bool ok = false;
    const double seconds = QxSuiteSettings().LockTimeoutSeconds().toDouble(&ok);
    return int((ok ? seconds : kDefaultLockTimeoutSeconds) * 1000);
}

QxLockWatch::QxLockWatch(QSqlDatabase& db, int timeoutMs)
{
    if (timeoutMs <= 0)
        return;
    m_handle = attachmentOf(db);
    if (m_handle != 0)
        m_ticket = LockWatchdog::Instance().Arm(m_handle, timeoutMs);
}

QxLockWatch::~QxLockWatch()
{
    Finish();
}

bool QxLockWatch::Finish()
{
    if (m_finished)
        return m_expired;
    m_finished = true;
    if (m_ticket != 0 && LockWatchdog::Instance().Disarm(m_ticket)) {
        m_expired = true;
        clearCancellation(m_handle);
    }
    return m_expired;
}

} // namespace Qx
