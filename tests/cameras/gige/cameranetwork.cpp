/*
 * Builds two network namespaces joined by a veth pair and runs a scripted camera in the far one.
 * Namespaces belong to threads, so the constructing thread moves into the panel's namespace and
 * visits the far one just for the length of atFarEnd. A socket stays in the namespace where it was
 * created, which lets GigeResponder serve the far end from a thread that runs on the panel's side.
 */
#include "cameranetwork.h"

#include <QProcess>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sched.h>
#include <unistd.h>

namespace {

// The open descriptor keeps the namespace alive after the thread has left it.
int currentNamespace()
{
    return open("/proc/thread-self/ns/net", O_RDONLY | O_CLOEXEC);
}

int enterNewNamespace()
{
    return unshare(CLONE_NEWNET) == 0 ? currentNamespace() : -1;
}

bool ip(const QString& arguments)
{
    return QProcess::execute("ip", arguments.split(' ')) == 0;
}

// The default route lets in packets from foreign subnets, whatever the host's reverse-path filter is set to.
void bringUp(const QString& card, const QString& addressAndPrefix)
{
    EXPECT_TRUE(ip("address add " + addressAndPrefix + " dev " + card) && ip("link set " + card + " up") &&
                ip("route add default dev " + card));
}

} // namespace

CameraNetwork::CameraNetwork(const QString& panelAddressAndPrefix)
    : m_outside(currentNamespace()), m_far(enterNewNamespace()), m_panel(enterNewNamespace())
{
    const QString cable = QString("link add name %1 type veth peer name far0 netns /proc/%2/fd/%3");
    m_exists = m_far >= 0 && m_panel >= 0 && ip(cable.arg(panelCard).arg(getpid()).arg(m_far));
    if (!m_exists)
        return;
    atFarEnd([] { bringUp("far0", "192.168.1.20/24"); });
    bringUp(panelCard, panelAddressAndPrefix);
}

CameraNetwork::~CameraNetwork()
{
    // This moves the calling thread alone, so the object must be destroyed on the thread that made
    // it.
    setns(m_outside, CLONE_NEWNET);
    for (const int descriptor : {m_outside, m_far, m_panel})
        close(descriptor);
}

void CameraNetwork::occupy(const QString& address) const
{
    atFarEnd([&] { EXPECT_TRUE(ip("address add " + address + "/32 dev far0")); });
}

int CameraNetwork::openFarSocket(int port) const
{
    int descriptor = -1;
    atFarEnd([&] { descriptor = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0); });
    const int on = 1;
    setsockopt(descriptor, SOL_SOCKET, SO_BROADCAST, &on, sizeof on);
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_port = htons(port);
    EXPECT_EQ(bind(descriptor, reinterpret_cast<sockaddr*>(&local), sizeof local), 0);
    return descriptor;
}

void CameraNetwork::atFarEnd(const std::function<void()>& work) const
{
    // A failed ASSERT returns at once, so the work does not run in the wrong namespace.
    ASSERT_EQ(setns(m_far, CLONE_NEWNET), 0);
    work();
    ASSERT_EQ(setns(m_panel, CLONE_NEWNET), 0);
}

GigeResponder::GigeResponder(const CameraNetwork& network, Script script)
    : m_socket(network.openFarSocket(3956)), m_script(std::move(script)), m_thread([this] { serve(); })
{
}

GigeResponder::~GigeResponder()
{
    m_stop = true;
    // The socket may be closed once serve has ended, which takes at most one poll of 20 ms after
    // the script is done.
    m_thread.join();
    close(m_socket);
}

std::vector<QByteArray> GigeResponder::commands() const
{
    const std::lock_guard lock(m_mutex);
    return m_commands;
}

void GigeResponder::serve()
{
    while (!m_stop) {
        pollfd watched{m_socket, POLLIN, 0};
        if (poll(&watched, 1, 20) <= 0)
            continue;
        char buffer[1024];
        sockaddr_in peer{};
        socklen_t peerSize = sizeof peer;
        const auto length = recvfrom(m_socket, buffer, sizeof buffer, 0, reinterpret_cast<sockaddr*>(&peer), &peerSize);
        const QByteArray command(buffer, static_cast<int>(length));
        {
            // Recorded before it is answered, so whoever has seen the answer also finds the
            // command in commands().
            const std::lock_guard lock(m_mutex);
            m_commands.push_back(command);
        }
        // A broadcast reaches the asker although its address lies in another subnet.
        peer.sin_addr.s_addr = htonl(INADDR_BROADCAST);
        for (const QByteArray& answer : m_script(command))
            sendto(m_socket, answer.data(), answer.size(), 0, reinterpret_cast<sockaddr*>(&peer), peerSize);
    }
}
