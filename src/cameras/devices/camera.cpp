#include "cameras/devices/camera.h"

#include "cameras/devices/camerathread.h"
#include "cameras/devices/families/families.h"
#include "core/globals.h"
#include "core/wizardpara.h"

namespace {

struct SettingWord {
    Word first;
    int ImageSettings::*setting;
};

constexpr SettingWord settingWords[] = {
    {Word::Exposure, &ImageSettings::exposure},   {Word::Gain, &ImageSettings::gain},
    {Word::Sharpness, &ImageSettings::sharpness}, {Word::Contrast, &ImageSettings::contrast},
    {Word::Gamma, &ImageSettings::gamma},
};

ImageSettings imageSettings(const WizardPara& para, int slot)
{
    ImageSettings settings;
    for (const SettingWord& row : settingWords)
        settings.*row.setting = para[row.first + slot];
    settings.autoExposure = para.isOn(Word::AutoExposure);
    settings.autoShading = para.isOn(Word::AutoShading);
    return settings;
}

DeviceMaker standIn;

// Null for a type that no family has.
std::unique_ptr<CameraDevice> makeDevice(const DeviceContext& context)
{
    if (standIn)
        return standIn(context);
    switch (context.info.type) {
    case CameraType::Simulated: return makeSimulatedDevice(context);
    case CameraType::Galaxy: return makeGalaxyDevice(context);
    case CameraType::Ids: return makeIdsDevice(context);
    case CameraType::MindVision: return makeMindVisionDevice(context);
    case CameraType::Mvs: return makeMvsDevice(context);
    case CameraType::Network: return makeNetworkDevice(context);
    case CameraType::Video4Linux: return makeVideo4LinuxDevice(context);
    case CameraType::OpenCv: return makeOpenCvDevice(context);
    }
    return nullptr;
}

} // namespace

void standInForDevices(DeviceMaker maker)
{
    standIn = std::move(maker);
}

Camera::Camera(int slot, const cameraInfo& info, OperationLog& log)
    : m_slot(slot),
      m_info(info),
      m_frames(std::make_unique<FrameExchange>(slot)),
      m_device(makeDevice({slot, m_info, *m_frames, log}))
{
}

Camera::~Camera()
{
    CameraClose();
}

bool Camera::isStarted() const
{
    return isOpened() && m_thread->isRunning();
}

bool Camera::isThermal() const
{
    return m_device && m_device->isThermal();
}

void Camera::CameraOpen()
{
    CameraClose();
    if (!m_device)
        return;
    const cv::Size size = m_device->open().value_or(cv::Size());
    // Templates, masks and regions are all made for the size that the camera had at first.
    if (size.empty() || (!m_size.empty() && size != m_size)) {
        m_device->close();
        return;
    }

    m_size = size;
    if (m_slot == 0) {
        gImageW = size.width;
        gImageH = size.height;
    }
    m_frames->reset(size);
    m_thread = std::make_unique<CameraThread>(*m_device);

    CameraChangeTrig(true);
    SetAdjustPlus();
    SetExposeTime();
    SetContrast();
    SetSharp();
    SetGamma();
}

int Camera::CameraStart()
{
    if (isOpened() && !isStarted() && m_device->start())
        m_thread->setRunning(true);
    return isStarted() ? 1 : 0;
}

void Camera::CameraStop()
{
    if (!isOpened())
        return;
    m_device->stop();
    m_thread->setRunning(false);
}

void Camera::CameraClose()
{
    if (!isOpened())
        return;
    CameraStop();
    m_thread.reset();
    m_device->close();
    m_frames->reset(m_size);
    m_pictureAskedAt.reset();
}

std::optional<Frame> Camera::takeFrame()
{
    std::optional<Frame> frame = isOpened() ? m_frames->take() : std::nullopt;
    if (frame && m_pictureAskedAt && frame->delivered >= *m_pictureAskedAt) {
        m_pictureAskedAt.reset();
        m_device->applyTrigger(true, false);
    }
    return frame;
}

void Camera::askForPicture()
{
    if (!isOpened() || !m_waitsForTrigger || m_pictureAskedAt)
        return;
    // Running free is the one other way to acquire that every family with a trigger input has.
    m_pictureAskedAt = FrameExchange::now();
    m_device->applyTrigger(false, false);
}

std::chrono::milliseconds Camera::pictureAwaited() const
{
    if (!m_pictureAskedAt)
        return {};
    return std::chrono::duration_cast<std::chrono::milliseconds>(FrameExchange::now() - *m_pictureAskedAt);
}

bool Camera::hasDelivered() const
{
    return m_frames->hasDelivered();
}

std::chrono::milliseconds Camera::silence() const
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(m_frames->silence());
}

Frame::Clock::time_point Camera::openedAt() const
{
    return m_frames->openedAt();
}

std::optional<std::chrono::milliseconds> Camera::frameInterval() const
{
    const auto interval = m_frames->frameInterval();
    if (!interval)
        return std::nullopt;
    return std::chrono::ceil<std::chrono::milliseconds>(*interval);
}

void Camera::SetExposeTime()
{
    apply(&CameraDevice::applyExposure);
    SetWB();
}

void Camera::SetAdjustPlus()
{
    apply(&CameraDevice::applyGain);
    SetWB();
}

void Camera::SetSharp()
{
    apply(&CameraDevice::applySharpness);
}

void Camera::SetContrast()
{
    apply(&CameraDevice::applyContrast);
}

void Camera::SetGamma()
{
    apply(&CameraDevice::applyGamma);
}

void Camera::SetWB()
{
    if (isOpened() && gisColor)
        m_device->balanceWhite();
}

void Camera::CameraChangeTrig(bool restart)
{
    if (!isOpened())
        return;
    const bool external = gpWPara->isOn(Word::ExternalTrigger);
    m_device->applyTrigger(external, restart);
    m_waitsForTrigger = external && m_device->hasTriggerInput();
    m_pictureAskedAt.reset();
}

void Camera::applySpeed()
{
    if (!isOpened())
        return;
    CameraStop();
    m_device->applySpeed(gpWPara->value(Word::AcquisitionSpeed));
    CameraStart();
}

void Camera::RestoreDefaultSettings(const std::vector<Camera*>& stations)
{
    if (!isOpened())
        return;
    ImageSettings settings = imageSettings(*gpWParaBak, m_slot);
    settings.autoExposure = gpWPara->isOn(Word::AutoExposure);

    if (m_device->reloadsForDefaults()) {
        CameraStop();
        m_device->restoreDefaults(settings);
        CameraChangeTrig(false);
        if (m_device->speedsAllStationsAfterDefaults())
            CameraSetSpeed(stations);
        else
            applySpeed();
    } else {
        m_device->restoreDefaults(settings);
    }
    for (const SettingWord& row : settingWords)
        gpWParaBak->set(row.first + m_slot, settings.*row.setting);
}

void Camera::focusOnce()
{
    if (isOpened())
        m_device->focusOnce();
}

void Camera::SetTempRoi(const std::vector<TemperatureZone>& zones)
{
    if (isOpened() && isThermal())
        m_device->setZones(zones);
}

void Camera::HK_DVR_STDConfig()
{
    if (isOpened())
        m_device->configureThermometry();
}

void Camera::color_mode_actived(int palette)
{
    if (isOpened() && isThermal())
        m_device->selectPalette(palette);
}

void Camera::setEmissivity(int hundredths)
{
    if (isOpened())
        m_device->setEmissivity(hundredths);
}

std::optional<int> Camera::getZone_temperature(int detection, int region, ZoneReading kind)
{
    const auto degrees = isOpened() && isThermal() ? m_device->readZone(detection, region) : std::nullopt;
    if (!degrees)
        return std::nullopt;
    switch (kind) {
    case ZoneReading::Minimum: return degrees->minimum * 100;
    case ZoneReading::Maximum: return degrees->maximum * 100;
    default: return degrees->average * 100;
    }
}

void Camera::apply(void (CameraDevice::*setter)(const ImageSettings&))
{
    if (isOpened())
        (*m_device.*setter)(imageSettings(m_followsEditCopy ? *gpWParaBak : *gpWPara, m_slot));
}

void CameraSetSpeed(const Cameras& cameras)
{
    for (Camera* camera : cameras)
        camera->applySpeed();
}
