// Tells a MindVision GigE camera, found by its MAC address, to take another IP address.
#pragma once

#include "cameras/gige/broadcastsocket.h"

class CGevForceIp : public CBroadcastSocket {
public:
    explicit CGevForceIp(Ipv4 interfaceAddress);

    // With `wait`, true means that the camera agreed; without, only that the command went out.
    [[nodiscard]] bool GevSetForceIpCustom(const MacAddress& mac, Ipv4 address, Ipv4 mask, Ipv4 gateway,
                                           std::array<std::uint8_t, 2> options, bool wait) const;

private:
    // Whether the camera agreed; nothing if it did not answer.
    std::optional<bool> awaitAcknowledge(std::uint16_t requestId) const;
};
