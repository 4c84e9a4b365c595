#include "host/QxTermination.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <cerrno>
#include <iterator>
#include <sys/socket.h>
#include <unistd.h>

namespace Qx {

namespace {

constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};
static_assert(std::size(kSignals) == QxTerminationQuit::kSignalCount);
int g_pipe[2] = {-1, -1}; // [0] read by the event loop, [1] written by the handler

// Only async-signal-safe work here: the number goes down the pipe.
void onSignal(int sig)
{
    const int saved = errno;
    const char byte = char(sig);
    [[maybe_unused]] const ssize_t n = ::write(g_pipe[1], &byte, 1);
    errno = saved;
}

} // namespace

QxTerminationQuit::QxTerminationQuit(QObject* parent) : QObject(parent)
{
    if (g_pipe[0] >= 0 || ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, g_pipe) != 0)
        return; // one at a time; without a pipe the signals keep their handlers
    m_notifier = new QSocketNotifier(g_pipe[0], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &QxTerminationQuit::OnSignal);
    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int i = 0; i < kSignalCount; ++i)
        ::sigaction(kSignals[i], &action, &m_previous[i]);
}

QxTerminationQuit::~QxTerminationQuit()
{
    if (!m_notifier)
        return;
    for (int i = 0; i < kSignalCount; ++i)
        ::sigaction(kSignals[i], &m_previous[i], nullptr);
    delete m_notifier;
    ::close(g_pipe[0]);
    ::close(g_pipe[1]);
    g_pipe[0] = g_pipe[1] = -1;
}

void QxTerminationQuit::OnSignal()
{
    char byte = 0;
    while (::read(g_pipe[0], &byte, 1) == 1)
        m_received = byte;
    // Every loop ends, a modal one as well, and no window is asked whether
    // it may close: nobody is there to answer.
    QCoreApplication::exit(0);
}

} // namespace Qx
