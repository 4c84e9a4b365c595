#pragma once
// A "database server" on localhost that takes connections and never says a
// word: the system completes the connections in the listening queue and
// nobody answers them. A client attaching to it waits inside the engine.

#include <QString>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace Qx::Test {

class QxSilentServer {
public:
    QxSilentServer()
    {
        m_fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        if (m_fd >= 0 && ::bind(m_fd, reinterpret_cast<sockaddr*>(&address), size) == 0 && ::listen(m_fd, 8) == 0
            && ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&address), &size) == 0)
            m_port = ntohs(address.sin_port);
    }
    ~QxSilentServer()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    QxSilentServer(const QxSilentServer&) = delete;
    QxSilentServer& operator=(const QxSilentServer&) = delete;

    bool IsListening() const { return m_port > 0; }
    // A database on it, as --database takes it.
    QString Target() const { return QStringLiteral("127.0.0.1/%1:/srv/qx/ufficio.fdb").arg(m_port); }
    // True once a client has connected.
    bool WaitForClient(int ms)
    {
        pollfd p{m_fd, POLLIN, 0};
        return ::poll(&p, 1, ms) == 1;
    }

private:
    int m_fd = -1;
    int m_port = 0;
};

} // namespace Qx::Test
