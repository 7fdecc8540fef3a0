// A MindVision camera. The thermal models take their zones and give their temperatures through text commands.
#include "cameras/devices/families/families.h"

#include "cameras/devices/devicelists.h"
#include "core/globals.h"
#include "core/operationlog.h"
#include "core/wizardpara.h"

#include <QDebug>

#include <algorithm>
#include <cstdio>
#include <utility>

namespace {

using namespace platform::sdk;
using mindvision::Setting;

constexpr char thermalProduct[] = "MV-GF120";
constexpr int paletteControl = 0x8001;
constexpr int emissivityControl = 0x8002;
constexpr int initialiseControl = 0x800A;
constexpr int customResolution = 255;
constexpr int factoryParameterSet = 255;
constexpr int manualWhiteBalance = 0;
constexpr int continuousMode = 0;
constexpr int hardwareTriggerMode = 2;
constexpr int replySize = 64;

// Sensors of this width have no media types to choose from, and narrower ones send grey images bottom-up.
constexpr int mediumSensorWidth = 2048;

struct LensCut {
    int sensorWidth;
    cv::Size size;
};

// What lens optimisation keeps of a sensor, since the lens blurs the rim.
const LensCut lensCuts[] = {{1280, {1120, 840}}, {1600, {1300, 1000}}, {2048, {1600, 1200}}, {3088, {2592, 1944}}};

// The size of the images taken from a sensor: the whole sensor, unless cutting is on and its width
// is in the table. A 1600 by 1200 sensor gives 1300 by 1000. The height is capped for flatter
// sensors, so 2048 by 1088 gives 1600 by 1088; the width needs no cap, as each cut is narrower
// than its sensor.
cv::Size imageSizeOf(cv::Size sensor)
{
    for (const LensCut& cut : lensCuts)
        if (gisCut && cut.sensorWidth == sensor.width)
            return {cut.size.width, std::min(cut.size.height, sensor.height)};
    return sensor;
}

class MindVisionDevice : public CameraDevice {
public:
    using CameraDevice::CameraDevice;

    std::optional<cv::Size> open() override
    {
        // The pointer leads into gCList and is used only within this call, since the next listing
        // replaces the entries.
        const mindvision::DeviceInfo* device = findDevice(gCList, info());
        if (!device)
            return std::nullopt;
        m_thermal = device->productName.contains(thermalProduct);
        if (m_thermal)
            qDebug("found MV-GF120 : %d", info().index);

        if (const Status status = mindvision::initCamera(*device, m_handle); status != ok) {
            report(QString("Mind Fail = %1").arg(status));
            return std::nullopt;
        }
        report(QString("Mind Open %1 = %2").arg(slot() + 1).arg(gSerialNB[slot()]));

        // Read before anything is selected: the resolution, the output format, the mirrors and the
        // setting ranges are all worked out from it.
        m_capability = m_handle->capability();
        // Decides the output format and the buffer size in deliver(). A colour sensor still gives
        // grey images when gisColor is off.
        m_deliversRgb = gisColor && !m_capability.monochromeSensor;
        GUI_init_parameter();
        const cv::Size size = selectResolution();
        selectOutputFormat(m_thermal);
        selectMirrorsAndSpeed();
        return size;
    }

    // Once frames have been delivered, the remembered line is dropped, so the next opening is
    // logged even if its line is the same. Without a delivery it stays, and repeated failures
    // remain quiet.
    void close() override
    {
        m_handle.reset();
        if (frames().hasDelivered())
            m_lastReport.clear();
    }

    bool start() override { return m_handle->play() == ok; }
    void stop() override { m_handle->stop(); }

    NextPass acquire() override
    {
        mindvision::RawImage image;
        // A buffer that was obtained is given back even when its image has the wrong size and is
        // dropped. The release comes after deliver(), which still reads from the buffer.
        if (m_handle->getImageBuffer(image, frameWait) == ok) {
            if (cv::Size(image.width, image.height) == frames().size())
                deliver(image);
            m_handle->releaseImageBuffer(image);
        }
        return NextPass::AfterPause;
    }

    void applyExposure(const ImageSettings& settings) override
    {
        // The manual time is written only with automatic exposure off. The setting counts steps,
        // which are turned into microseconds for the camera. The text command that follows asks
        // for no reply, hence the size of 0.
        m_handle->set(Setting::AutoExposure, settings.autoExposure);
        if (!settings.autoExposure)
            m_handle->setExposureTime(settings.exposure * microsecondsPerExposureStep);
        m_handle->commonCall(settings.autoShading ? "set_awdr_enable(true)" : "set_awdr_enable(false)", 0);
    }

    void applyGain(const ImageSettings& settings) override
    {
        set(Setting::AnalogGain, gainScale.toCamera(settings.gain, m_handle->analogGainRange()));
    }

    void applySharpness(const ImageSettings& settings) override
    {
        set(Setting::Sharpness, sharpnessScale.toCamera(settings.sharpness, sharpnessRange()));
    }

    void applyContrast(const ImageSettings& settings) override
    {
        set(Setting::Contrast, contrastScale.toCamera(settings.contrast, contrastRange()));
    }

    void applyGamma(const ImageSettings& settings) override
    {
        set(Setting::Gamma, gammaScale.toCamera(settings.gamma, gammaRange()));
    }

    void balanceWhite() override { m_handle->balanceWhiteOnce(); }
    bool hasTriggerInput() const override { return true; }

    void applyTrigger(bool external, bool) override
    {
        m_handle->set(Setting::TriggerMode, external ? hardwareTriggerMode : continuousMode);
    }

    // In colour mode the steps are shifted by one, so speed 1 is written as 2; in grey mode it
    // stays 1.
    void applySpeed(int speed) override { m_handle->set(Setting::FrameSpeed, gisColor ? speed + 1 : speed); }
    bool reloadsForDefaults() const override { return true; }
    bool speedsAllStationsAfterDefaults() const override { return true; }

    // Loading the factory set comes first, because it may overwrite whatever was selected before.
    // Resolution, format, mirrors and speed are then chosen again, and automatic exposure is kept
    // as the caller has it. Last, the camera's values are read back into the settings, so that the
    // two agree.
    void restoreDefaults(ImageSettings& settings) override
    {
        m_handle->loadParameterSet(factoryParameterSet);
        selectResolution();
        selectOutputFormat(false);
        m_handle->set(Setting::AutoExposure, settings.autoExposure);
        selectMirrorsAndSpeed();

        // The inverse of the apply methods: it takes the same scale and range and turns the
        // camera's value into a setting. The former setting goes in as well.
        const auto readBack = [this](Setting setting, SettingScale scale, Range<int> range, int& value) {
            value = scale.fromCamera(m_handle->get(setting), range, value);
        };
        // Undoes the multiplication in applyExposure(); a part of a step is cut off.
        settings.exposure = static_cast<int>(m_handle->exposureTime() / microsecondsPerExposureStep);
        readBack(Setting::AnalogGain, gainScale, m_handle->analogGainRange(), settings.gain);
        readBack(Setting::Sharpness, sharpnessScale, sharpnessRange(), settings.sharpness);
        readBack(Setting::Contrast, contrastScale, contrastRange(), settings.contrast);
        readBack(Setting::Gamma, gammaScale, gammaRange(), settings.gamma);
    }

    bool isThermal() const override { return m_thermal; }

    // The camera knows zones by position alone, so the two detections share them.
    void setZones(const std::vector<TemperatureZone>& zones) override
    {
        for (const TemperatureZone& zone : zones) {
            // Zones are numbered from one in the camera and from zero here; readZone() must add
            // the same one. Position 0 with an area of 30 by 40 at 10, 20 is sent as
            // "set_user_roi_pos(1 10 20 30 40)".
            const int id = zone.position + 1;
            const QRect& area = zone.area;
            call(QString::asprintf("set_user_roi_pos(%d %d %d %d %d)", id, area.x(), area.y(), area.width(),
                                   area.height()));
            call(QString::asprintf("get_user_roi_pos(%d)", id));
            call(QString::asprintf("set_user_roi_enable(%d %s)", id, "true"));
            call(QString::asprintf("get_user_roi_enable(%d)", id));
        }
    }

    std::optional<ZoneTemperatures> readZone(int, int position) override
    {
        // A missing reply becomes an empty text, in which sscanf finds no numbers, so it ends as
        // no result, like a malformed one. The order is maximum, average, minimum: "35 30 25"
        // gives a maximum of 35 and a minimum of 25.
        const QByteArray reply = call(QString::asprintf("get_user_roi_temp(%d)", position + 1)).value_or(QByteArray());
        ZoneTemperatures degrees;
        if (std::sscanf(reply.constData(), "%d %d %d", &degrees.maximum, &degrees.average, &degrees.minimum) != 3)
            return std::nullopt;
        qDebug("result:%s MaxValue:%d AvageValue:%d MinValue:%d  \r\n", reply.constData(), degrees.maximum,
               degrees.average, degrees.minimum);
        return degrees;
    }

    // Only the low 16 bits are passed on, so 65539 would select palette 3.
    void selectPalette(int palette) override { m_handle->specialControl(paletteControl, palette & 0xFFFF); }
    void setEmissivity(int hundredths) override { m_handle->specialControl(emissivityControl, hundredths); }

private:
    // These ranges serve both for writing a setting and for reading it back in restoreDefaults(),
    // so the two conversions match. They need the capability that open() reads.
    Range<int> sharpnessRange() const { return sharpnessScale.inWholeSteps(m_capability.sharpness); }
    Range<int> contrastRange() const { return contrastScale.inWholeSteps(m_capability.contrast); }
    Range<int> gammaRange() const { return gammaScale.inWholeSteps(m_capability.gamma); }

    // Cuts the fraction off: 12.9 is written as 12.
    void set(Setting setting, double value) { m_handle->set(setting, static_cast<int>(value)); }
    std::optional<QByteArray> call(const QString& command)
    {
        return m_handle->commonCall(command.toLatin1(), replySize);
    }
    void GUI_init_parameter() { m_handle->specialControl(initialiseControl, 0); }

    // A lost camera is tried twice a second, which must not flood the logbook.
    void report(const QString& line)
    {
        // The exchange stores the new line and yields the former one, and only a change is logged.
        // Two failures in a row with the same status give one record; a different status gives
        // another.
        if (std::exchange(m_lastReport, line) != line)
            operationLog().InsertRecord(line);
    }

    // Centres the image on the sensor: 1300 by 1000 on 1600 by 1200 starts at 150, 100, and an
    // uncut image at 0, 0. It changes the camera's current record, so fields not named here keep
    // their values. open() returns the size as the frame size, against which acquire() checks each
    // image.
    cv::Size selectResolution()
    {
        const cv::Size sensor(m_capability.maximumWidth, m_capability.maximumHeight);
        const cv::Size size = imageSizeOf(sensor);
        mindvision::Resolution resolution = m_handle->resolution();
        resolution.index = customResolution;
        resolution.left = (sensor.width - size.width) / 2;
        resolution.top = (sensor.height - size.height) / 2;
        resolution.viewWidth = resolution.width = size.width;
        resolution.viewHeight = resolution.height = size.height;
        m_handle->setResolution(resolution);
        return size;
    }

    void selectOutputFormat(bool withPalette)
    {
        const int format = static_cast<int>(m_deliversRgb ? PixelFormat::Rgb8 : PixelFormat::Mono8);
        const bool colourSensor = !m_capability.monochromeSensor;
        // The palette needs RGB output, so it is left out when the images are grey.
        const bool usesPalette = withPalette && m_deliversRgb;
        if (colourSensor)
            m_handle->set(Setting::WhiteBalanceMode, manualWhiteBalance);
        if (usesPalette)
            selectPalette(0);

        // Here the media type chooses between colour and grey. A 1280 wide colour sensor gets type
        // 0 with gisColor on and type 1 with it off; a palette takes type 1 as well.
        if (usesPalette || (colourSensor && m_capability.maximumWidth != mediumSensorWidth)) {
            m_handle->set(Setting::MediaType, usesPalette || !gisColor ? 1 : 0);
            m_handle->set(Setting::OutputFormat, format);
        } else {
            // Reached by monochrome sensors and by colour sensors 2048 wide. The latter are turned
            // grey by the Monochrome switch instead of a media type; for a monochrome sensor the
            // switch stays off.
            m_handle->set(Setting::OutputFormat, format);
            m_handle->set(Setting::Monochrome, colourSensor && !gisColor);
        }
    }

    void selectMirrorsAndSpeed()
    {
        m_handle->set(Setting::HorizontalMirror, false);
        // Turns grey images of narrow sensors upright: a 1280 wide sensor is flipped in grey mode,
        // but not in colour mode, and one of 3088 is never flipped.
        m_handle->set(Setting::VerticalMirror, m_capability.maximumWidth < mediumSensorWidth && !gisColor);
        m_handle->set(Setting::FrameSpeed, 0);
    }

    void deliver(const mindvision::RawImage& image)
    {
        // A grey frame is filled directly, without the detour through m_processed. The function's
        // result tells the frames whether the picture was made.
        if (!frames().isColour()) {
            frames().deliver(
                [&](cv::Mat& frame) { return m_handle->processImage(image, frame.data, frame.total()) == ok; });
            return;
        }
        // Three bytes a pixel for RGB, one for grey: 1120 by 840 needs 2,822,400 or 940,800 bytes.
        // The size must follow m_deliversRgb, which also chose the camera's output format. An
        // image that can't be processed is dropped.
        m_processed.resize(frames().size().area() * std::size_t(m_deliversRgb ? 3 : 1));
        if (m_handle->processImage(image, m_processed.data(), m_processed.size()) != ok)
            return;
        if (m_deliversRgb)
            frames().deliverRgb(m_processed.data());
        else
            frames().deliverGrey(m_processed.data());
    }

    std::unique_ptr<mindvision::Handle> m_handle;
    // Describes the camera last opened; nothing but open() refreshes it.
    mindvision::Capability m_capability;
    bool m_thermal = false;
    bool m_deliversRgb = false;
    std::vector<uchar> m_processed;
    // The last line given to report(), kept across reopening so that repeats are recognised.
    QString m_lastReport;
};

} // namespace

std::unique_ptr<CameraDevice> makeMindVisionDevice(const DeviceContext& context)
{
    return std::make_unique<MindVisionDevice>(context);
}
