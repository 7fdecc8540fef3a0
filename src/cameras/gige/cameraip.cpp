#include "cameras/gige/cameraip.h"

#include "cameras/gige/arping.h"
#include "cameras/gige/gevforceip.h"

#include <QRandomGenerator>

#include <netinet/in.h>

namespace {

constexpr char mindVisionMark[] = "F622";
constexpr std::size_t maxLinks = 32;
constexpr std::chrono::milliseconds answerTime{200};
constexpr int maxProbes = 5;
constexpr int drawsPerProbe = 100;

bool canReachCameras(const HostInterface& host)
{
    const Ipv4 firstByte = host.address >> 24;
    return firstByte != 0 && firstByte != 255 && host.address != INADDR_LOOPBACK &&
           host.address != INADDR_ALLHOSTS_GROUP;
}

// Every byte lies in 10..254, which keeps clear of the low numbers that routers and panels usually have.
Ipv4 drawAddress()
{
    Ipv4 address = 0;
    for (std::size_t byte = 0; byte < sizeof address; ++byte)
        address = address << 8 | static_cast<Ipv4>(QRandomGenerator::global()->bounded(10, 255));
    return address;
}

std::optional<Ipv4> drawCandidate(const HostInterface& host)
{
    for (int draw = 0; draw < drawsPerProbe; ++draw) {
        const Ipv4 candidate = (host.address & host.mask) | (drawAddress() & ~host.mask);
        if (suitsCamera(candidate, host.address, host.mask))
            return candidate;
    }
    return std::nullopt;
}

// Nothing when every candidate is taken, or when nobody could be asked: a camera is better left where it is than moved
// onto an address that may be in use.
std::optional<Ipv4> findFreeAddress(const HostInterface& host)
{
    for (int probe = 0; probe < maxProbes; ++probe) {
        const std::optional<Ipv4> candidate = drawCandidate(host);
        if (!candidate)
            continue;
        switch (arpping(*candidate, host)) {
        case ArpProbe::Free: return candidate;
        case ArpProbe::NotStarted: return std::nullopt;
        case ArpProbe::InUse: break;
        }
    }
    return std::nullopt;
}

} // namespace

int RepairAllCameraIP()
{
    CIpConfig config;
    if (!config.Init())
        return -1;

    int moved = 0;
    const int cameras = config.RefreshDevList();
    for (int index = 0; index < cameras; ++index) {
        if (!config.IsDevIPValid(index) && config.AutoSetIpAddr(index))
            ++moved;
    }
    return moved;
}

bool CIpConfig::Init()
{
    DeviceEnumeInit();
    return !m_links.empty();
}

void CIpConfig::DeviceEnumeInit()
{
    m_links.clear();
    for (const HostInterface& host : GetNetInfo()) {
        if (canReachCameras(host) && m_links.size() < maxLinks)
            m_links.push_back({host, std::make_unique<CGevDiscovery>(mindVisionMark, host.address)});
    }
}

int CIpConfig::RefreshDevList()
{
    for (const Link& link : m_links)
        link.discovery->SendDiscovery();
    std::this_thread::sleep_for(answerTime);

    m_devices.clear();
    for (const Link& link : m_links) {
        for (const gvcp_discovery_ack_s& answer : link.discovery->GetDiscoveryList())
            m_devices.push_back({answer, link.host});
    }
    return static_cast<int>(m_devices.size());
}

bool CIpConfig::IsDevIPValid(int index) const
{
    if (!isListed(index))
        return false;
    const auto& [camera, host] = m_devices[index];
    return camera.address != host.address && (camera.address & camera.mask) == (host.address & host.mask);
}

bool CIpConfig::AutoSetIpAddr(int index) const
{
    if (!isListed(index))
        return false;
    const auto& [camera, host] = m_devices[index];
    const std::optional<Ipv4> address = findFreeAddress(host);
    return address && CGevForceIp(host.address)
                          .GevSetForceIpCustom(camera.mac, *address, host.mask, INADDR_ANY, {0, 1}, /*wait*/ true);
}
