// Broadcasts commands through one interface and hears the broadcast answers, so that it can talk to a camera whose
// address lies in no subnet of ours.
#pragma once

#include "cameras/gige/hostinterface.h"
#include "cameras/gige/socket.h"

#include <optional>

class CBroadcastSocket {
public:
    // The port is the cameras'; our own is drawn by lot.
    CBroadcastSocket(Ipv4 interfaceAddress, std::uint16_t port);

    // The number of bytes sent, or -1.
    int send(const void* data, std::size_t length) const;
    // Waits up to 200 ms. The datagram's length, cut to the size; 0 when none came; -1 without a socket.
    int recv(void* buffer, std::size_t size) const;

    bool isOpen() const { return m_sender.has_value(); }

private:
    void Init();
    bool bindBoth(std::uint16_t ownPort);

    std::optional<Socket> m_sender;
    std::optional<Socket> m_receiver;
    Ipv4 m_interfaceAddress;
    std::uint16_t m_port;
};
