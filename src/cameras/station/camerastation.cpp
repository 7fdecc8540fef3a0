#include "cameras/station/camerastation.h"

#include "cameras/station/framefiles.h"
#include "cameras/station/picturehandover.h"
#include "core/globals.h"
#include "core/programfolder.h"
#include "core/texts.h"
#include "core/wizardpara.h"

#include <QFile>
#include <opencv2/core.hpp>

namespace {

struct ReleaseStamp {
    ImageState from;
    ImageState to;
    Text heading;
    std::optional<Text> method;
};

constexpr ReleaseStamp releaseStamps[] = {
    {ImageState::ReleasedByDontDetect, ImageState::NgReady, Text::AlarmClearMethod, Text::SkipDetection},
    {ImageState::ReleasedAsTemplate, ImageState::NgReady, Text::AlarmClearMethod, Text::AddAsTemplate},
    {ImageState::ReleasedByMouldDetection, ImageState::NgReady, Text::AlarmClearMethod, Text::RedetectSwitchesToMould},
    {ImageState::ReleasedByRedetection, ImageState::NgStamped, Text::AlarmClearMethod, Text::Redetect},
    {ImageState::NgStamped, ImageState::BothReady, Text::RedetectOkImage, std::nullopt},
};

// While the monitor runs, Multi-detection can be given more detections, and any other function can become a two-sided
// one.
int detectionsThatCanRun()
{
    constexpr int detectionsOfBothSides = 4;
    return gpWPara->isMultiDetection() ? maxDetections : detectionsOfBothSides;
}

} // namespace

std::unique_ptr<CameraStation> CameraStation::open(int slot, const cameraInfo& info, CycleState& cycle,
                                                   const InspectionListeners& listeners)
{
    auto camera = std::make_unique<Camera>(slot, info, *listeners.operationLog);
    camera->CameraOpen();
    if (!camera->isOpened())
        return nullptr;
    return std::unique_ptr<CameraStation>(new CameraStation(std::move(camera), cycle, listeners));
}

CameraStation::CameraStation(std::unique_ptr<Camera> camera, CycleState& cycle, const InspectionListeners& listeners)
    : m_camera(std::move(camera)), m_cycle(cycle), m_data(m_camera->slot(), m_camera->size()), m_templates(m_data)
{
    m_hadDamagedRegions = !m_data.liveStore.LoadDatafromFile(imageSize());
    for (int detection = 0; detection < detectionsThatCanRun(); ++detection) {
        const bool templatesWhole = m_templates.load(detection);
        const bool maskWhole = LoadIgnorePoint(detection);
        if (gpWPara->isEnabled(detection) && m_data.liveStore.regionCount(detection) > 0)
            m_hadDamagedTemplates |= !templatesWhole || !maskWhole;
    }
    m_engine.emplace(m_data, static_cast<ZoneThermometer*>(this), listeners);

    SetTempRoi();
    m_camera->CameraStart();
}

CameraStation::~CameraStation() = default;

bool CameraStation::takeOverFrame()
{
    std::optional<Frame> frame = m_camera->takeFrame();
    if (!frame)
        return false;
    m_data.working = std::move(frame->image);
    m_meanGrey = frame->brightness;
    m_frameDelivered = frame->delivered;
    return true;
}

void CameraStation::displayTemplate(int detection, int templateSlot)
{
    m_data.shownTemplate = templateSlot;
    display(m_data.templates[detection][templateSlot]);
}

void CameraStation::displayRecentNg(int detection, int index)
{
    m_shownRecentNg = index;
    display(m_recentNg[detection].at(index));
}

void CameraStation::SaveReTrainImage(int detection)
{
    m_data.aligned.set(m_data.working);
    display(m_data.working);
    m_templates.replace(detection, 0, m_data.working);
}

void CameraStation::SaveFailImage(int detection, PictureKind kind)
{
    ResultPicture picture(m_data, detection, kind,
                          m_cycle.doorRedetection ? text(Text::SafetyDoorTriggers) : QString());

    const std::lock_guard lock(pMutexSaveFail);
    if (int& firstNg = gFailIndex[slot()][detection]; firstNg == 0)
        firstNg = picture.firstNgRegion();
    gpFailImage[slot()][detection][kind] = std::move(picture);
}

void CameraStation::UpdateFailImage(int detection, PictureKind kind)
{
    ImageState& state = m_cycle.image[slot()][detection];
    const auto stamp = std::find_if(std::begin(releaseStamps), std::end(releaseStamps),
                                    [&](const ReleaseStamp& row) { return row.from == state; });
    if (stamp == std::end(releaseStamps))
        return;
    state = stamp->to;

    const std::lock_guard lock(pMutexSaveFail);
    gpFailImage[slot()][detection][kind].setStamp(text(stamp->heading) + (stamp->method ? text(*stamp->method) : ""));
}

void CameraStation::BackMask()
{
    m_data.editStore = m_data.liveStore;
}

void CameraStation::RestorMask()
{
    m_data.liveStore = m_data.editStore;
    for (std::vector<Region>& regions : m_data.liveStore.regions) {
        for (Region& region : regions) {
            // The selected region may be in the middle of a drag, and its mask lags until the finger lifts.
            if (region.IsSelected())
                region.rebuild(imageSize());
            region.SetSelected(false);
        }
    }
}

void CameraStation::CopyPara()
{
    if (gpWPara->isMultiDetection())
        return;
    auto& regions = m_data.liveStore.regions;
    const int leaders = gpWPara->isTwoSided() ? 2 : 1;
    std::copy_n(regions.begin(), leaders, regions.begin() + leaders);
}

void CameraStation::clearIgnorePoints(int detection)
{
    m_data.ignoreMasks[detection].release();
    SaveIgnorePoint(detection);
}

void CameraStation::clearIgnorePoints(int detection, cv::Rect area)
{
    cv::Mat& mask = m_data.ignoreMasks[detection];
    if (!mask.empty()) {
        mask = mask.clone();
        mask(area).setTo(0);
    }
    SaveIgnorePoint(detection);
}

bool CameraStation::LoadIgnorePoint(int detection)
{
    const QString path = ignoreMaskFile(slot(), detection);
    const cv::Mat mask = frameFromImage(loadImage(path), CV_8UC1);
    if (mask.size() == imageSize() && cv::countNonZero(mask) > 0)
        m_data.ignoreMasks[detection] = mask;
    return !mask.empty() || !QFile::exists(path);
}

void CameraStation::SaveIgnorePoint(int detection) const
{
    const cv::Mat& mask = m_data.ignoreMasks[detection];
    const QString path = ignoreMaskFile(slot(), detection);
    // The old file would have points ignored after the next start that are believed to be watched.
    if (!saveFrame(path, mask.empty() ? cv::Mat::zeros(imageSize(), CV_8UC1) : mask))
        QFile::remove(path);
}

void CameraStation::SetTempRoi()
{
    std::vector<TemperatureZone> zones;
    for (const int detection : {productDetection, mouldDetection}) {
        for (int position = 0; position < m_data.liveStore.regionCount(detection); ++position) {
            const Region& region = m_data.liveStore.regions[detection][position];
            if (region.function == RegionFunction::Temperature && region.rectangle())
                zones.push_back(
                    {detection, position, region.imageBox(), lowByte(region.p1), signedDegrees(secondByte(region.p3))});
        }
    }
    m_camera->SetTempRoi(zones);
}

std::optional<int> CameraStation::getZone_temperature(int detection, int region, ZoneReading kind)
{
    return m_camera->getZone_temperature(detection, region, kind);
}

bool CameraStation::keepsTemperatureHistory() const
{
    return m_camera->type() == CameraType::Network || m_camera->type() == CameraType::Simulated;
}
