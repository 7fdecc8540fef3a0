#include "cameras/gige/gevforceip.h"

#include "cameras/gige/gvcp.h"

#include <thread>

namespace {

constexpr int maxSends = 4;
constexpr int receivesPerSend = 200;
constexpr std::chrono::milliseconds pauseBetweenReceives{5};

// One counter for all senders, so that a late answer to an earlier sender is never taken for ours.
std::uint16_t nextRequestId()
{
    static std::uint16_t last = 0;
    return ++last;
}

} // namespace

CGevForceIp::CGevForceIp(Ipv4 interfaceAddress) : CBroadcastSocket(interfaceAddress, gvcpPort) {}

bool CGevForceIp::GevSetForceIpCustom(const MacAddress& mac, Ipv4 address, Ipv4 mask, Ipv4 gateway,
                                      std::array<std::uint8_t, 2> options, bool wait) const
{
    GvcpForceIpCommand command;
    command.head = gvcpHead(GvcpCode::ForceIp, gvcpBroadcastAllowed | (wait ? gvcpAcknowledgeRequired : 0),
                            sizeof command - sizeof command.head, nextRequestId());
    command.mac = mac;
    command.address = address;
    command.mask = mask;
    command.gateway = gateway;
    command.options = options;

    for (int sends = 0; sends < maxSends; ++sends) {
        if (send(&command, sizeof command) < 0)
            return false;
        if (!wait)
            return true;
        if (const std::optional<bool> agreed = awaitAcknowledge(command.head.requestId))
            return *agreed;
    }
    return false;
}

std::optional<bool> CGevForceIp::awaitAcknowledge(std::uint16_t requestId) const
{
    for (int receives = 0; receives < receivesPerSend; ++receives) {
        GvcpAckHead answer;
        const bool whole = recv(&answer, sizeof answer) == sizeof answer;
        if (whole && answer.is(GvcpCode::ForceIpAck) && answer.requestId == requestId)
            return answer.status == 0;
        std::this_thread::sleep_for(pauseBetweenReceives);
    }
    return std::nullopt;
}
