// One camera with all that belongs to it: frames, regions, templates, engine and results. It has no widgets, so the
// detection cycle works on it without a screen. GUI thread only.
#pragma once

#include "cameras/devices/camera.h"
#include "cameras/station/recentframes.h"
#include "cameras/station/templatestore.h"
#include "core/monitorstate.h"
#include "inspection/cammerrecong.h"

class CameraStation : private ZoneThermometer {
public:
    // Opens the camera, loads and trains its templates and regions, and lets it stream. Null if it does not open.
    // The listeners must include the operation log.
    [[nodiscard]] static std::unique_ptr<CameraStation> open(int slot, const cameraInfo& info, CycleState& cycle,
                                                             const InspectionListeners& listeners);
    ~CameraStation() override;
    Q_DISABLE_COPY_MOVE(CameraStation)

    int slot() const { return m_data.slot; }
    cv::Size imageSize() const { return m_data.imageSize; }
    // What was missing or damaged while loading, of which the operator is to be told: regions; and templates or the
    // ignore mask of a detection that is in use.
    bool hadDamagedRegions() const { return m_hadDamagedRegions; }
    bool hadDamagedTemplates() const { return m_hadDamagedTemplates; }

    Camera& camera() { return *m_camera; }
    const Camera& camera() const { return *m_camera; }
    // The stores, the working and the aligned frame, the templates, the ignore masks and the results.
    StationData& data() { return m_data; }
    const StationData& data() const { return m_data; }
    CammerRecong& engine() { return *m_engine; }
    TemplateStore& templates() { return m_templates; }

    // Makes the camera's newest frame the working frame. False if none has come since the last call.
    bool takeOverFrame();
    // When the camera delivered the working frame; long ago for one that it has not delivered.
    Frame::Clock::time_point frameDelivered() const { return m_frameDelivered; }
    int meanGrey() const { return m_meanGrey; }

    // What the view paints; black while it is empty. The frame is shared, not copied; the caller repaints.
    void display(const cv::Mat& frame) { m_displayed = frame; }
    const cv::Mat& displayed() const { return m_displayed; }
    // These also make it the shown one.
    void displayTemplate(int detection, int templateSlot);
    void displayRecentNg(int detection, int index);

    void keepRecentNg(int detection) { m_recentNg[detection].add(m_data.aligned); }
    const RecentFrames& recentNg(int detection) const { return m_recentNg[detection]; }
    int shownRecentNg() const { return m_shownRecentNg; }

    // The working frame becomes template 0, and is displayed. Training is left to the caller.
    void SaveReTrainImage(int detection);
    // Puts the last inspection's picture into gpFailImage. Draws nothing and copies no pixels.
    void SaveFailImage(int detection, PictureKind kind);
    // Stamps that picture with the way of release, and advances its image state.
    void UpdateFailImage(int detection, PictureKind kind);

    // The edit store becomes a copy of the live store, masks and all; and the other way round.
    void BackMask();
    void RestorMask();
    // In the live store, the detections that share parameters take the regions of those that they follow.
    void CopyPara();

    // These two write the file at once.
    void clearIgnorePoints(int detection);
    void clearIgnorePoints(int detection, cv::Rect area);

    // Sends the live store's temperature rectangles to a thermal camera, which has zones for the first two detections.
    void SetTempRoi();

    PerDetection<bool> releaseMarks{};   // The operator released this camera; re-detection passes it by.
    PerDetection<bool> awaitsTemplate{}; // The next inspected frame is to become the first template.

private:
    CameraStation(std::unique_ptr<Camera> camera, CycleState& cycle, const InspectionListeners& listeners);

    // False if there is a file that can't be read.
    bool LoadIgnorePoint(int detection);
    void SaveIgnorePoint(int detection) const;

    std::optional<int> getZone_temperature(int detection, int region, ZoneReading kind) override;
    bool keepsTemperatureHistory() const override;

    std::unique_ptr<Camera> m_camera;
    CycleState& m_cycle;
    StationData m_data;
    TemplateStore m_templates;
    std::optional<CammerRecong> m_engine; // Made last, since it trains on what was loaded.
    bool m_hadDamagedRegions = false;
    bool m_hadDamagedTemplates = false;

    cv::Mat m_displayed;
    int m_meanGrey = 0;
    Frame::Clock::time_point m_frameDelivered;
    PerDetection<RecentFrames> m_recentNg;
    int m_shownRecentNg = 0;
};
