// A TCP server on the loopback that serves one client after the other on a thread of its own, so that it answers also
// while the test's thread is busy.
#pragma once

#include <QByteArray>

#include <atomic>
#include <functional>
#include <thread>

namespace rig {

class LoopbackServer {
public:
    class Client {
    public:
        Client(int socket, const std::atomic<bool>& stopping) : m_socket(socket), m_stopping(stopping) {}

        // Both wait a moment at most, and are false once the client or the server has gone.
        bool receive(QByteArray& held) const;
        bool linger() const;

        void send(const QByteArray& bytes) const;

    private:
        int m_socket;
        const std::atomic<bool>& m_stopping;
    };

    // Port 0 is any free one. The connection is closed when the function returns.
    LoopbackServer(quint16 port, std::function<void(const Client&)> serve);
    ~LoopbackServer();

    quint16 port() const { return m_port; }

private:
    void acceptClients();

    std::function<void(const Client&)> m_serve;
    int m_listener;
    quint16 m_port = 0;
    std::atomic<bool> m_stopping{false};
    std::thread m_thread;
};

} // namespace rig
