// Moves the MindVision GigE cameras that lie outside the subnet of their interface to free addresses inside it.
#pragma once

#include "cameras/gige/gevdiscovery.h"

#include <memory>

// The number of cameras moved; -1 when the host has no usable interface. Blocks until it is done.
int RepairAllCameraIP();

// The state of one repair.
class CIpConfig {
public:
    // False when the host has no usable interface.
    [[nodiscard]] bool Init();
    // Asks on every interface, and returns the number of cameras. One that answers on two is listed twice.
    int RefreshDevList();
    bool IsDevIPValid(int index) const;
    // False when no address is free, or the camera does not take it.
    [[nodiscard]] bool AutoSetIpAddr(int index) const;

private:
    struct Link {
        HostInterface host;
        std::unique_ptr<CGevDiscovery> discovery;
    };
    struct Device {
        gvcp_discovery_ack_s answer;
        HostInterface host;
    };

    void DeviceEnumeInit();
    bool isListed(int index) const { return index >= 0 && index < static_cast<int>(m_devices.size()); }

    std::vector<Link> m_links;
    std::vector<Device> m_devices;
};
