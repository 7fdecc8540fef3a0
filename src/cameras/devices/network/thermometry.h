// The temperature measurement of a network camera. The camera holds a rule for each zone, ten to a detection.
// A step that fails is logged, and the next one is still tried.
#pragma once

#include "cameras/devices/cameradevice.h"
#include "platform/sdk/network.h"

class Thermometry {
public:
    Thermometry(platform::sdk::network::Session& session, int channel) : m_session(session), m_channel(channel) {}

    void HK_DVR_STDMode();
    // Range 0 lets the camera choose.
    void HK_DVR_STDConfig(int temperatureRange);

    // The camera's other rules stay as they are.
    void writeRules(const std::vector<TemperatureZone>& zones, cv::Size imageSize, int distance);
    std::optional<ZoneTemperatures> read(int detection, int position);

private:
    QByteArray channelCondition() const;

    platform::sdk::network::Session& m_session;
    int m_channel;
};
