#include "cameras/discovery/finders.h"

#include "cameras/devices/devicelists.h"
#include "cameras/devices/network/login.h"
#include "cameras/discovery/discovery.h"
#include "cameras/gige/cameraip.h"
#include "cameras/gige/ensuredevicereach.h"
#include "platform/files.h"
#include "platform/host.h"
#include "platform/sdk/galaxy.h"
#include "platform/sdk/ids.h"

#include <QDebug>

#include <algorithm>
#include <thread>

namespace {

using namespace platform::sdk;
using namespace std::chrono_literals;

void add(FoundCameras& found, CameraType type, const QString& serialNumber = {}, const QString& address = {})
{
    found.cameras.append({found.count++, type, serialNumber, address});
}

template <typename DeviceInfo>
FoundCameras camerasOf(const std::vector<DeviceInfo>& devices, CameraType type)
{
    FoundCameras found;
    for (const DeviceInfo& device : devices)
        add(found, type, device.serialNumber);
    return found;
}

// The serial number of the camera that answers at this address.
std::optional<QString> GetDVRUserID(network::Library& library, int localAddress, const QString& address)
{
    library.selectLocalAddress(localAddress);
    const auto session = logInToCamera(library, address);
    return session ? std::optional(session->serialNumber()) : std::nullopt;
}

// A network camera is looked for at its factory host number only, once in each local network.
FoundCameras HotHikCameraEnumDevice()
{
    const auto library = network::initialise();
    const std::optional<QStringList> cIP = library->localAddresses();
    if (!cIP) {
        qDebug("The local addresses can't be read, error code: %d", network::lastError());
        return {};
    }

    FoundCameras found;
    for (int i = 0; i < cIP->size(); ++i) {
        const QString address = QString::asprintf("192.168.%d.64", cIP->at(i).section('.', 2, 2).toInt());
        const auto isThere = [&address](const cameraInfo& camera) { return camera.address == address; };
        if (std::any_of(found.cameras.cbegin(), found.cameras.cend(), isThere))
            continue;
        if (const std::optional<QString> serialNumber = GetDVRUserID(*library, i, address))
            add(found, CameraType::Network, *serialNumber, address);
    }
    return found;
}

FoundCameras listGalaxyCameras()
{
    QStringList serialNumbers;
    if (const Status status = galaxy::updateDeviceList(serialNumbers, 20ms); status != ok) {
        qInfo() << "findMerCamera emStatus:" << status;
        return {};
    }
    if (serialNumbers.isEmpty())
        qInfo("find 0 MerCamera ");

    FoundCameras found;
    for (const QString& serialNumber : qAsConst(serialNumbers))
        add(found, CameraType::Galaxy, serialNumber);
    return found;
}

} // namespace

FoundCameras findHikHotCamera()
{
    constexpr int logLevel = 3;
    FoundCameras found = HotHikCameraEnumDevice();
    network::setUpLog(logLevel, "./sdkLog1");
    return found;
}

FoundCameras findMerCamera()
{
    if (const Status status = galaxy::initialise(); status != ok)
        qInfo() << "findMerCamera emStatus:" << status;
    return listGalaxyCameras();
}

FoundCameras findIDSCamera()
{
    mindvision::initialise();
    FoundCameras found{{}, ids::numberOfCameras()};
    for (int i = 0; i < found.count; ++i)
        if (std::unique_ptr<ids::Handle> handle; ids::initCamera(ids::byDeviceId(i), handle) == ok)
            found.cameras.append({i, CameraType::Ids, handle->serialNumber()});
    return found;
}

FoundCameras findHikCamera()
{
    EnsureDeviceReach();
    listMvsDevices();
    return camerasOf(gDevList, CameraType::Mvs);
}

FoundCameras findMindCamera()
{
    // A camera takes this long to come up at its new address.
    if (RepairAllCameraIP() > 0)
        std::this_thread::sleep_for(6s);
    listMindVisionDevices();
    return camerasOf(gCList, CameraType::MindVision);
}

FoundCameras findAnalogCameraUseOpencv()
{
    FoundCameras found;
    for (const int count = CheckUSBCameraNum(); found.count < count;)
        add(found, CameraType::OpenCv);
    return found;
}

int recountCameras(CameraType type)
{
    switch (type) {
    case CameraType::Galaxy: return listGalaxyCameras().count;
    case CameraType::Ids: return ids::numberOfCameras();
    case CameraType::MindVision: return listMindVisionDevices();
    case CameraType::Mvs: return listMvsDevices();
    case CameraType::Network: return HotHikCameraEnumDevice().count;
    case CameraType::Video4Linux:
    case CameraType::OpenCv: return CheckUSBCameraNum();
    default: return getCameraTypeCount(type);
    }
}

int CheckUSBCameraNum()
{
    const std::optional<QByteArray> devices = platform::readFile(platform::hostPath("/proc/bus/input/devices"));
    if (!devices)
        return 0;
    // The copy is for whoever services the panel; a full disk must not cost us the cameras.
    if (!platform::replaceFile("devices", *devices))
        qWarning("The list of input devices could not be copied");
    const QByteArrayList lines = devices->toLower().split('\n');
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [](const QByteArray& line) {
        return line.contains("camera") || line.contains("webcam");
    }));
}
