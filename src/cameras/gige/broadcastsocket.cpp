#include "cameras/gige/broadcastsocket.h"

#include <QRandomGenerator>

#include <algorithm>
#include <netinet/in.h>
#include <sys/socket.h>

namespace {

constexpr int bindAttempts = 1000;
constexpr int lowestOwnPort = 10001;
constexpr int portCount = 65536;
constexpr std::chrono::milliseconds receiveTimeout{200};

sockaddr_in endpoint(Ipv4 address, std::uint16_t port)
{
    sockaddr_in result{};
    result.sin_family = AF_INET;
    result.sin_addr.s_addr = htonl(address);
    result.sin_port = htons(port);
    return result;
}

bool bindTo(const Socket& socket, const sockaddr_in& local)
{
    return socket.isOpen() && ::bind(socket.descriptor(), reinterpret_cast<const sockaddr*>(&local), sizeof local) == 0;
}

} // namespace

CBroadcastSocket::CBroadcastSocket(Ipv4 interfaceAddress, std::uint16_t port)
    : m_interfaceAddress(interfaceAddress), m_port(port)
{
    Init();
}

void CBroadcastSocket::Init()
{
    for (int attempt = 0; attempt < bindAttempts; ++attempt) {
        if (bindBoth(static_cast<std::uint16_t>(QRandomGenerator::global()->bounded(lowestOwnPort, portCount))))
            return;
    }
    m_receiver.reset();
    m_sender.reset();
}

// The sender's address chooses the interface, but a socket bound to it hears no broadcasts. Hence two on one port.
bool CBroadcastSocket::bindBoth(std::uint16_t ownPort)
{
    return bindTo(m_receiver.emplace(AF_INET, SOCK_DGRAM, 0), endpoint(INADDR_BROADCAST, ownPort)) &&
           bindTo(m_sender.emplace(AF_INET, SOCK_DGRAM, 0), endpoint(m_interfaceAddress, ownPort));
}

int CBroadcastSocket::send(const void* data, std::size_t length) const
{
    if (!isOpen())
        return -1;
    const sockaddr_in everyone = endpoint(INADDR_BROADCAST, m_port);
    return static_cast<int>(::sendto(m_sender->descriptor(), data, length, 0,
                                     reinterpret_cast<const sockaddr*>(&everyone), sizeof everyone));
}

int CBroadcastSocket::recv(void* buffer, std::size_t size) const
{
    if (!isOpen())
        return -1;
    if (m_receiver->waitForData(QDeadlineTimer(receiveTimeout)) != Socket::Wait::Readable)
        return 0;
    return std::max(0, static_cast<int>(::recv(m_receiver->descriptor(), buffer, size, 0)));
}
