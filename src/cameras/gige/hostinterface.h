// The host's network interfaces, as the address repair needs to know them.
#pragma once

#include <QString>

#include <array>
#include <cstdint>
#include <vector>

using Ipv4 = std::uint32_t; // In host byte order.
using MacAddress = std::array<std::uint8_t, 6>;

struct HostInterface {
    QString name;
    MacAddress mac{};
    Ipv4 address = 0;
    Ipv4 mask = 0;
};

// One entry per IPv4 address of the interfaces that the program may use; at most 64.
std::vector<HostInterface> GetNetInfo();

// Whether the address lies in the host's subnet, and is neither the host's own, the subnet's nor its broadcast address.
constexpr bool suitsCamera(Ipv4 address, Ipv4 host, Ipv4 mask)
{
    const Ipv4 network = host & mask;
    return (address & mask) == network && address != host && address != network && address != (network | ~mask);
}
