#include "cameras/gige/gevdiscovery.h"

#include <algorithm>
#include <string_view>

namespace {

constexpr std::size_t maxDevices = 250;
constexpr int bytesNeeded = offsetof(gvcp_discovery_ack_s, serialAndUserName);

} // namespace

CGevDiscovery::CGevDiscovery(std::string filter, Ipv4 interfaceAddress)
    : CBroadcastSocket(interfaceAddress, gvcpPort), m_filter(std::move(filter)), m_thread([this] { RevThread(); })
{
}

CGevDiscovery::~CGevDiscovery()
{
    m_stop = true;
    m_thread.join();
}

void CGevDiscovery::SendDiscovery()
{
    {
        const std::lock_guard lock(m_mutex);
        m_devices.clear();
    }
    const gvcp_cmd_head_s command =
        gvcpHead(GvcpCode::Discovery, gvcpBroadcastAllowed | gvcpAcknowledgeRequired, 0, ++m_requestId);
    send(&command, sizeof command);
}

std::vector<gvcp_discovery_ack_s> CGevDiscovery::GetDiscoveryList() const
{
    const std::lock_guard lock(m_mutex);
    return m_devices;
}

void CGevDiscovery::RevThread()
{
    while (isOpen() && !m_stop) {
        gvcp_discovery_ack_s answer;
        if (recv(&answer, sizeof answer) >= bytesNeeded && answer.head.is(GvcpCode::DiscoveryAck))
            DeviceListAdd(answer);
    }
}

void CGevDiscovery::DeviceListAdd(const gvcp_discovery_ack_s& device)
{
    const std::string_view info(device.manufacturerInfo, sizeof device.manufacturerInfo);
    if (info.substr(0, m_filter.size()) != m_filter)
        return;

    const std::lock_guard lock(m_mutex);
    const bool known = std::any_of(m_devices.begin(), m_devices.end(), [&](const gvcp_discovery_ack_s& listed) {
        return listed.mac == device.mac && listed.address == device.address;
    });
    if (!known && m_devices.size() < maxDevices)
        m_devices.push_back(device);
}
