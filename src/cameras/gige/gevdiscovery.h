// Asks for the GigE cameras behind one interface, and collects their answers on a thread of its own.
#pragma once

#include "cameras/gige/broadcastsocket.h"
#include "cameras/gige/gvcp.h"

#include <atomic>
#include <mutex>
#include <string>
#include <thread>

class CGevDiscovery : public CBroadcastSocket {
public:
    // Only cameras whose manufacturer information begins with the filter are listed.
    CGevDiscovery(std::string filter, Ipv4 interfaceAddress);
    ~CGevDiscovery();

    // Forgets the cameras heard so far, and asks anew.
    void SendDiscovery();
    // In the order in which they answered, each once.
    std::vector<gvcp_discovery_ack_s> GetDiscoveryList() const;

private:
    void RevThread();
    void DeviceListAdd(const gvcp_discovery_ack_s& device);

    const std::string m_filter;
    std::uint16_t m_requestId = 0;
    mutable std::mutex m_mutex;
    std::vector<gvcp_discovery_ack_s> m_devices;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};
