/*
 * Plays the cameras of a simulation: frames handed to a device reach the station only while it is
 * plugged and started. ModelCameras registers a factory that makes these devices and keeps a plain
 * pointer to each, so plugging by slot reaches the device and its folder camera together.
 */
#include "rig/model/modelcamera.h"

#include "cameras/devices/families/families.h"

namespace rig::model {

std::optional<cv::Size> ModelCamera::open()
{
    return m_plugged ? std::optional(m_size) : std::nullopt;
}

bool ModelCamera::start()
{
    m_streams = m_plugged;
    return m_streams;
}

void ModelCamera::setPlugged(bool plugged)
{
    m_plugged = plugged;
    // Plugging in again does not resume the stream; start() has to be called anew.
    m_streams = m_streams && plugged;
}

void ModelCamera::deliver(const cv::Mat& frame)
{
    if (m_plugged && m_streams)
        frames().deliverGrey(frame.data);
}

ModelCameras::ModelCameras(int count, cv::Size size) : m_devices(count), m_plugged(count, true)
{
    m_folders.reserve(count);
    // Slot 3 gets the name SIM000000003.
    for (int slot = 0; slot < count; ++slot)
        m_folders.emplace_back(QString("SIM%1").arg(slot, 9, 10, QChar('0')), cv::Mat(size, CV_8UC1, cv::Scalar(0)));
    standInForDevices([this, size](const DeviceContext& context) {
        auto device = std::make_unique<ModelCamera>(context, size);
        // A device made while its slot is unplugged must begin that way, or it would open.
        device->setPlugged(m_plugged.at(context.slot));
        m_devices.at(context.slot) = device.get();
        return device;
    });
}

ModelCameras::~ModelCameras()
{
    // The factory captures this object, so it must not outlast it.
    standInForDevices(nullptr);
}

void ModelCameras::plug(int slot, bool plugged)
{
    if (m_plugged.at(slot) == plugged)
        return;
    m_plugged.at(slot) = plugged;
    if (plugged)
        m_folders.at(slot).plug();
    else
        m_folders.at(slot).unplug();
    if (m_devices.at(slot))
        m_devices.at(slot)->setPlugged(plugged);
}

} // namespace rig::model
