// The few messages of the GigE Vision control protocol that the address repair needs, as they are on the wire.
#pragma once

#include "cameras/gige/bigendian.h"
#include "cameras/gige/hostinterface.h"

#include <cstddef>

constexpr std::uint16_t gvcpPort = 3956;

constexpr std::uint8_t gvcpAcknowledgeRequired = 0x01;
constexpr std::uint8_t gvcpBroadcastAllowed = 0x10;

enum class GvcpCode : std::uint16_t {
    Discovery = 0x0002,
    DiscoveryAck = 0x0003,
    ForceIp = 0xF008, // MindVision's own, as is its acknowledge.
    ForceIpAck = 0xF009,
};

struct gvcp_cmd_head_s {
    std::uint8_t key = 0x42;
    std::uint8_t flags = 0;
    BigEndian<std::uint16_t> command;
    BigEndian<std::uint16_t> length;
    BigEndian<std::uint16_t> requestId;
};

struct GvcpAckHead {
    BigEndian<std::uint16_t> status;
    BigEndian<std::uint16_t> answer;
    BigEndian<std::uint16_t> length;
    BigEndian<std::uint16_t> requestId;

    bool is(GvcpCode code) const { return answer == static_cast<std::uint16_t>(code); }
};

struct gvcp_discovery_ack_s {
    GvcpAckHead head;
    std::uint8_t versionAndMode[10]{};
    MacAddress mac{};
    std::uint8_t ipConfiguration[20]{};
    BigEndian<Ipv4> address;
    std::uint8_t reserved[12]{};
    BigEndian<Ipv4> mask;
    std::uint8_t gatewayAndNames[112]{};
    char manufacturerInfo[48]{};
    std::uint8_t serialAndUserName[32]{};
};

struct GvcpForceIpCommand {
    gvcp_cmd_head_s head;
    MacAddress mac{};
    BigEndian<Ipv4> address;
    BigEndian<Ipv4> mask;
    BigEndian<Ipv4> gateway;
    std::array<std::uint8_t, 2> options{};
    std::uint8_t reserved[36]{};
};

static_assert(sizeof(gvcp_discovery_ack_s) == 256 && sizeof(GvcpForceIpCommand) == 64);

inline gvcp_cmd_head_s gvcpHead(GvcpCode command, std::uint8_t flags, std::uint16_t length, std::uint16_t requestId)
{
    gvcp_cmd_head_s head;
    head.flags = flags;
    head.command = static_cast<std::uint16_t>(command);
    head.length = length;
    head.requestId = requestId;
    return head;
}
