#include "cameras/gige/arping.h"

#include "cameras/gige/bigendian.h"
#include "cameras/gige/socket.h"

#include <linux/if_ether.h>
#include <net/if.h>
#include <net/if_arp.h>
#include <netinet/in.h>
#include <netpacket/packet.h>

namespace {

constexpr std::chrono::seconds answerTime{1};

struct ArpFrame {
    MacAddress destination{0xff, 0xff, 0xff, 0xff, 0xff, 0xff};
    MacAddress source{};
    BigEndian<std::uint16_t> etherType{ETH_P_ARP};
    BigEndian<std::uint16_t> hardwareType{ARPHRD_ETHER};
    BigEndian<std::uint16_t> protocol{ETH_P_IP};
    std::uint8_t hardwareLength = sizeof(MacAddress);
    std::uint8_t protocolLength = sizeof(Ipv4);
    BigEndian<std::uint16_t> operation{ARPOP_REQUEST};
    MacAddress senderMac{};
    BigEndian<Ipv4> senderAddress;
    MacAddress targetMac{};
    BigEndian<Ipv4> targetAddress;
    std::uint8_t padding[18]{};
};

static_assert(sizeof(ArpFrame) == ETH_ZLEN);
constexpr ssize_t bytesNeeded = offsetof(ArpFrame, padding);

bool sendRequest(const Socket& socket, Ipv4 candidate, const HostInterface& host)
{
    ArpFrame request;
    request.source = request.senderMac = host.mac;
    request.senderAddress = host.address;
    request.targetAddress = candidate;

    sockaddr_ll link{};
    link.sll_family = AF_PACKET;
    link.sll_protocol = htons(ETH_P_ARP);
    link.sll_ifindex = static_cast<int>(if_nametoindex(qPrintable(host.name)));
    return ::sendto(socket.descriptor(), &request, sizeof request, 0, reinterpret_cast<const sockaddr*>(&link),
                    sizeof link) >= 0;
}

bool claims(const ArpFrame& frame, Ipv4 candidate, const HostInterface& host)
{
    return frame.operation == ARPOP_REPLY && frame.targetMac == host.mac && frame.senderAddress == candidate;
}

} // namespace

ArpProbe arpping(Ipv4 candidate, const HostInterface& host)
{
    const Socket socket(AF_PACKET, SOCK_RAW, htons(ETH_P_ARP));
    if (!socket.isOpen())
        return ArpProbe::NotStarted;
    if (!sendRequest(socket, candidate, host))
        return ArpProbe::InUse;

    const QDeadlineTimer deadline(answerTime);
    Socket::Wait outcome;
    while ((outcome = socket.waitForData(deadline)) == Socket::Wait::Readable) {
        ArpFrame frame;
        const ssize_t length = ::recv(socket.descriptor(), &frame, sizeof frame, 0);
        if (length < 0 || (length >= bytesNeeded && claims(frame, candidate, host)))
            return ArpProbe::InUse;
    }
    return outcome == Socket::Wait::TimedOut ? ArpProbe::Free : ArpProbe::InUse;
}
