/*
 * Listens on the loopback address and hands each connection to the given function on the server's
 * own thread; further clients wait in the listen queue until it returns. That function is expected
 * to loop on receive or linger, whose short waits let it notice a stop, because the destructor
 * joins the thread and so waits for it.
 */
#include "rig/loopbackserver.h"

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace rig {
namespace {

constexpr int momentMs = 10;

bool awaitEvent(int socket, short event)
{
    pollfd watched{socket, event, 0};
    return poll(&watched, 1, momentMs) > 0;
}

} // namespace

// True with held unchanged means that nothing came in this wait. Bytes that arrive during a stop
// are still appended, though the result is false.
bool LoopbackServer::Client::receive(QByteArray& held) const
{
    if (!awaitEvent(m_socket, POLLIN))
        return !m_stopping;
    char bytes[65536];
    const ssize_t count = recv(m_socket, bytes, sizeof bytes, 0);
    if (count <= 0)
        return false;
    held.append(bytes, static_cast<int>(count));
    return !m_stopping;
}

bool LoopbackServer::Client::linger() const
{
    // Waits for the peer to close its sending side; unread data does not end the wait.
    return !awaitEvent(m_socket, POLLRDHUP) && !m_stopping;
}

// Without MSG_NOSIGNAL, writing to a client that has gone would raise SIGPIPE and end the process.
void LoopbackServer::Client::send(const QByteArray& bytes) const
{
    ::send(m_socket, bytes.constData(), bytes.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
}

LoopbackServer::LoopbackServer(quint16 port, std::function<void(const Client&)> serve)
    : m_serve(std::move(serve)), m_listener(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0))
{
    const int yes = 1;
    setsockopt(m_listener, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);

    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    auto* const anyAddress = reinterpret_cast<sockaddr*>(&address);
    socklen_t length = sizeof address;
    if (bind(m_listener, anyAddress, length) != 0 || listen(m_listener, SOMAXCONN) != 0)
        qFatal("Can't listen on port %d", port);
    // Reads back the port that the system chose when 0 was asked for.
    getsockname(m_listener, anyAddress, &length);
    m_port = ntohs(address.sin_port);

    m_thread = std::thread(&LoopbackServer::acceptClients, this);
}

LoopbackServer::~LoopbackServer()
{
    m_stopping = true;
    m_thread.join();
    // Closing alone would leave the port open while a child that is being started still holds a copy.
    shutdown(m_listener, SHUT_RDWR);
    close(m_listener);
}

void LoopbackServer::acceptClients()
{
    while (!m_stopping) {
        const int client = awaitEvent(m_listener, POLLIN) ? accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC) : -1;
        if (client == -1)
            continue;
        m_serve(Client(client, m_stopping));
        close(client);
    }
}

} // namespace rig
