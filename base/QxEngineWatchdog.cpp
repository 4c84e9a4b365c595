#include "base/QxEngineWatchdog.h"


#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <list>
#include <mutex>
#include <unistd.h>

namespace Qx {

namespace {

struct Watched {
    quint64 id = 0;
    std::chrono::steady_clock::time_point deadline;
    QxEngineStuck stuck;
};

// One thread for the whole process, started with the first guard; it
// lives as long as the process (it is never joined).
class Watchdog {
public:
    static Watchdog& instance()
    {
        static Watchdog* dog = new Watchdog; // never destroyed: the thread may still wait at exit
        return *dog;
    }

    quint64 add(QxEngineStuck stuck, int timeoutMs)
    {
        std::lock_guard lock(m_mutex);
        if (!m_started) {
            std::thread([this] { run(); }).detach();
            m_started = true;
        }
        const quint64 id = ++m_last;
        m_watched.push_back({id, std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs), std::move(stuck)});
        m_changed.notify_all();
        return id;
    }

    void remove(quint64 id)
    {
        std::lock_guard lock(m_mutex);
        m_watched.remove_if([id](const Watched& w) { return w.id == id; });
        m_changed.notify_all();
    }

    void setHandler(QxEngineStuckHandler handler)
    {
        std::lock_guard lock(m_mutex);
        m_handler = std::move(handler);
    }

private:
    void run()
    {
        std::unique_lock lock(m_mutex);
        for (;;) {
            if (m_watched.empty()) {
                m_changed.wait(lock);
                continue;
            }
            auto first = m_watched.begin();
            for (auto it = m_watched.begin(); it != m_watched.end(); ++it)
                if (it->deadline < first->deadline)
                    first = it;
            // Guards come and go while this waits: copied, not referred to.
            const auto deadline = first->deadline;
            const quint64 id = first->id;
            m_changed.wait_until(lock, deadline);
            const auto expired = std::find_if(m_watched.begin(), m_watched.end(), [&](const Watched& w) {
                return w.id == id && std::chrono::steady_clock::now() >= w.deadline;
            });
            if (expired == m_watched.end())
                continue; // answered meanwhile, or another guard came first: look again
            const QxEngineStuck stuck = expired->stuck;
            m_watched.erase(expired);
            const QxEngineStuckHandler handler = m_handler;
            lock.unlock();
            if (handler)
                handler(stuck);
            else
                defaultHandler(stuck);
            lock.lock();
        }
    }

    static void defaultHandler(const QxEngineStuck& stuck)
    {
        const QByteArray text = stuck.message.toLocal8Bit();
        std::fprintf(stderr, "Errore: %s\n", text.constData());
        std::fflush(stderr);
        ::_exit(kEngineStuckExitCode);
    }

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::list<Watched> m_watched;
    QxEngineStuckHandler m_handler;
    quint64 m_last = 0;
    bool m_started = false;
};

} // namespace

void QxSetEngineStuckHandler(QxEngineStuckHandler handler)
{
    Watchdog::instance().setHandler(std::move(handler));
}

int QxEngineTimeoutMs()
{
    bool ok = false;
    const double seconds = qEnvironmentVariable("QX_ENGINE_TIMEOUT").toDouble(&ok);
    return ok && seconds > 0 ? static_cast<int>(seconds * 1000) : 15000;
}

QString QxEngineStuckMessage(const QxDatabaseTarget& target, bool creating, int seconds)
{
    const QString action = creating ? QStringLiteral("La creazione del database %1").arg(target.connectString())
                                    : QStringLiteral("L'apertura del database %1").arg(target.connectString());
    const QString advice = target.isServer()
        ? QStringLiteral("Verificare che il server %1 sia acceso e raggiungibile e che vi risponda il servizio del "
                         "database, poi avviare di nuovo il programma.")
              .arg(target.host)
        : QStringLiteral("Il motore del database è probabilmente bloccato da un altro programma della suite: chiudere "
                         "le altre copie di qx-suite e di qx-cli (o riavviare il computer) e avviare di nuovo il programma.");
    const QString waited = seconds == 1 ? QStringLiteral("1 secondo") : QStringLiteral("%1 secondi").arg(seconds);
    // one substitution for all: the path in action may hold a '%'
    return QStringLiteral("%1 è in attesa da %2 senza risposta.\n%3").arg(action, waited, advice);
}

QxEngineCallGuard::QxEngineCallGuard(const QxDatabaseTarget& target, bool creating)
{
    const int timeout = QxEngineTimeoutMs();
    m_id = Watchdog::instance().add({QxEngineStuckMessage(target, creating, (timeout + 999) / 1000), std::this_thread::get_id()},
                                    timeout);
}

QxEngineCallGuard::~QxEngineCallGuard()
{
    Watchdog::instance().remove(m_id);
}

} // namespace Qx
