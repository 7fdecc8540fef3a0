#include "platform/sdk/galaxy.h"

#include "platform/sdk/folder/folderdevice.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <map>

namespace platform::sdk::galaxy {
namespace {

using namespace folder;

struct FloatRow {
    const char* name;
    Range<double> range;
};

const std::map<Float, FloatRow> floatRows{
    {Float::ExposureTime, {"ExposureTime", {20, 100020}}},
    {Float::Gain, {"Gain", {0, 24}}},
    {Float::Gamma, {"Gamma", {0.1, 10.1}}},
    {Float::Sharpness, {"Sharpness", {0, 5}}},
};

// The other features are remembered by their number.
template <typename Feature>
QString nameOf(Feature feature)
{
    return "Feature" + QString::number(static_cast<int>(feature) & 0x0FFFFFFF);
}

class FolderHandle : public Handle {
public:
    explicit FolderHandle(std::unique_ptr<FolderDevice> device) : m_device(std::move(device)) {}

    int get(Integer feature) override
    {
        switch (feature) {
        case Integer::Width: return m_device->sensorSize().width;
        case Integer::Height: return m_device->sensorSize().height;
        default: return m_device->setting(nameOf(feature)).toInt();
        }
    }

    std::optional<Range<double>> range(Float feature) override
    {
        return m_device->isConnected() ? std::optional(floatRows.at(feature).range) : std::nullopt;
    }

    Status set(Integer feature, int value) override { return m_device->remember(nameOf(feature), value); }
    Status set(Float feature, double value) override { return m_device->remember(floatRows.at(feature).name, value); }
    Status set(Enumeration feature, int value) override { return m_device->remember(nameOf(feature), value); }
    Status set(Boolean feature, bool value) override { return m_device->remember(nameOf(feature), value); }

    Status send(Command command) override
    {
        return command == Command::AcquisitionStart ? m_device->start() : m_device->stop();
    }

    Status getImage(std::uint8_t* target, std::size_t size, std::chrono::milliseconds wait) override
    {
        const cv::Mat frame = m_device->waitForFrame(wait);
        if (frame.empty() || frame.total() != size)
            return failed;
        std::memcpy(target, frame.data, size);
        return ok;
    }

private:
    std::unique_ptr<FolderDevice> m_device;
};

} // namespace

Status initialise()
{
    return ok;
}

Status updateDeviceList(QStringList& serialNumbers, std::chrono::milliseconds)
{
    serialNumbers.clear();
    for (const Description& camera : listCameras(Family::Galaxy))
        serialNumbers << camera.serialNumber().left(32);
    return ok;
}

Status openDevice(int number, std::unique_ptr<Handle>& handle)
{
    const std::vector<Description> cameras = listCameras(Family::Galaxy);
    if (number < 1 || number > static_cast<int>(cameras.size()))
        return failed;
    std::unique_ptr<FolderDevice> opened = FolderDevice::open(cameras[number - 1].folder);
    if (!opened)
        return failed;
    handle = std::make_unique<FolderHandle>(std::move(opened));
    return ok;
}

void adjustContrast(const std::uint8_t* source, std::uint8_t* target, std::size_t size, int contrast)
{
    constexpr int midGrey = 128;
    std::array<std::uint8_t, 256> table{};
    for (int grey = 0; grey < 256; ++grey)
        table[grey] = cv::saturate_cast<std::uint8_t>(midGrey + (grey - midGrey) * (100 + contrast) / 100);
    std::transform(source, source + size, target, [&table](std::uint8_t grey) { return table[grey]; });
}

} // namespace platform::sdk::galaxy
