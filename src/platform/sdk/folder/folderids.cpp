#include "platform/sdk/ids.h"

#include "platform/sdk/folder/framepump.h"

#include <map>

namespace platform::sdk::ids {
namespace {

using namespace folder;

const std::map<Setting, const char*> settingNames{
    {Setting::ColourMode, "ColourMode"},
    {Setting::AutoGain, "AutoGain"},
    {Setting::AutoShutter, "AutoShutter"},
    {Setting::HardwareGamma, "HardwareGamma"},
    {Setting::PixelClock, "PixelClock"},
    {Setting::HardwareGain, "Gain"},
    {Setting::Gamma, "Gamma"},
};

class FolderHandle : public Handle {
public:
    explicit FolderHandle(std::unique_ptr<FolderDevice> device) : m_device(std::move(device)) {}

    QString serialNumber() override { return m_device->description().serialNumber().left(12); }
    QSize maximumSize() override { return {m_device->sensorSize().width, m_device->sensorSize().height}; }

    Status set(Setting setting, int value) override { return m_device->remember(settingNames.at(setting), value); }
    Status setExposure(double milliseconds) override { return m_device->remember("ExposureTime", milliseconds * 1000); }
    Status setAreaOfInterest(QSize size) override { return statusOf(size == maximumSize()); }

    Status useImageMemory(QSize size) override
    {
        if (size != maximumSize())
            return failed;
        const std::lock_guard lock(m_memoryMutex);
        m_memory = cv::Mat::zeros(m_device->sensorSize(), CV_8UC1);
        m_frameNumber = 0;
        return ok;
    }

    void readImageMemory(const std::function<void(const std::uint8_t*, std::uint64_t)>& reader) override
    {
        const std::lock_guard lock(m_memoryMutex);
        if (!m_memory.empty())
            reader(m_memory.data, m_frameNumber);
    }

    Status captureVideo() override
    {
        if (!m_pump)
            m_pump.emplace(*m_device, [this](const cv::Mat& frame) {
                const std::lock_guard lock(m_memoryMutex);
                m_memory = frame;
                ++m_frameNumber;
            });
        return statusOf(m_device->isConnected());
    }

    Status stopLiveVideo() override
    {
        m_pump.reset();
        return ok;
    }

private:
    std::unique_ptr<FolderDevice> m_device;
    std::mutex m_memoryMutex;
    cv::Mat m_memory;
    std::uint64_t m_frameNumber = 0;
    std::optional<FramePump> m_pump;
};

} // namespace

int numberOfCameras()
{
    return static_cast<int>(listCameras(Family::Ids).size());
}

Status initCamera(int handleWord, std::unique_ptr<Handle>& handle)
{
    const std::vector<Description> cameras = listCameras(Family::Ids);
    const auto n = static_cast<std::size_t>(handleWord - byDeviceId(0));
    std::unique_ptr<FolderDevice> opened = n < cameras.size() ? FolderDevice::open(cameras[n].folder) : nullptr;
    if (!opened)
        return failed;
    handle = std::make_unique<FolderHandle>(std::move(opened));
    return ok;
}

} // namespace platform::sdk::ids
