// A capture device that OpenCV opens. Such devices have no serial number, so each station takes the first free one.
#include "cameras/devices/families/families.h"

#include "platform/host.h"

#include <QFile>
#include <opencv2/imgproc.hpp>
#include <opencv2/videoio.hpp>

#include <bitset>

namespace {

constexpr int deviceCount = 32;
constexpr int noDevice = -1;

// The devices that a station has open.
std::bitset<deviceCount> gisCountUse;

// The first free device from this one on.
int checkCount(int from)
{
    for (int n = from; n < deviceCount; ++n)
        if (!gisCountUse[n])
            return n;
    return noDevice;
}

class OpenCvDevice : public CameraDevice {
public:
    using CameraDevice::CameraDevice;

    std::optional<cv::Size> open() override
    {
        m_index = checkCount(0);
        while (m_index != noDevice && !openCapture(m_index))
            m_index = checkCount(m_index + 1);
        if (m_index == noDevice)
            return std::nullopt;

        gisCountUse.set(m_index);
        set(cv::CAP_PROP_AUTO_EXPOSURE, 1);
        set(cv::CAP_PROP_FRAME_WIDTH, 1920);
        set(cv::CAP_PROP_FRAME_HEIGHT, 1080);
        set(cv::CAP_PROP_FOURCC, cv::VideoWriter::fourcc('M', 'J', 'P', 'G'));
        return cv::Size(static_cast<int>(m_capture.get(cv::CAP_PROP_FRAME_WIDTH)),
                        static_cast<int>(m_capture.get(cv::CAP_PROP_FRAME_HEIGHT)));
    }

    void close() override
    {
        if (m_index != noDevice)
            gisCountUse.reset(m_index);
        m_capture.release();
    }

    NextPass acquire() override
    {
        if (readPicture() && m_picture.size() == frames().size() && m_picture.type() == CV_8UC3)
            frames().deliver([this](cv::Mat& frame) {
                cv::cvtColor(m_picture, frame, frames().isColour() ? cv::COLOR_BGR2BGRA : cv::COLOR_BGR2GRAY);
                return true;
            });
        return NextPass::AfterPause;
    }

    void applyExposure(const ImageSettings& settings) override { set(cv::CAP_PROP_EXPOSURE, settings.exposure * 4); }
    void applyGain(const ImageSettings& settings) override { set(cv::CAP_PROP_GAIN, settings.gain); }
    void applySharpness(const ImageSettings& settings) override { set(cv::CAP_PROP_SHARPNESS, settings.sharpness); }
    void applyContrast(const ImageSettings& settings) override { set(cv::CAP_PROP_CONTRAST, settings.contrast); }
    void applyGamma(const ImageSettings& settings) override { set(cv::CAP_PROP_GAMMA, settings.gamma + 64); }
    void applySpeed(int speed) override { set(cv::CAP_PROP_FPS, speed <= 3 ? 35 - 10 * speed : 5); }

private:
    // A capture serves one thread at a time, and its back-ends may throw.
    template <typename Call>
    bool withCapture(Call call)
    {
        const std::lock_guard lock(m_captureMutex);
        try {
            return call();
        } catch (const cv::Exception&) {
            return false;
        }
    }

    // Under a stand-in root the device is a file of MJPEG pictures.
    bool openCapture(int index)
    {
        const QString path = platform::hostPath(QString("/dev/video%1").arg(index));
        return withCapture([&] {
            if (platform::root().isEmpty())
                return m_capture.open(index);
            return QFile::exists(path) && m_capture.open(path.toStdString(), cv::CAP_FFMPEG);
        });
    }

    bool readPicture()
    {
        return withCapture([this] { return m_capture.read(m_picture); });
    }

    void set(cv::VideoCaptureProperties property, int value)
    {
        withCapture([&] { return m_capture.set(property, value); });
    }

    std::mutex m_captureMutex;
    cv::VideoCapture m_capture;
    int m_index = noDevice;
    cv::Mat m_picture;
};

} // namespace

std::unique_ptr<CameraDevice> makeOpenCvDevice(const DeviceContext& context)
{
    return std::make_unique<OpenCvDevice>(context);
}
