// A steel mould and the cameras that look into it, each at one half with four cavities. No two pictures are alike: the
// mould never stops in quite the same place, the light drifts, and the sensors are noisy.
#pragma once

#include "rig/foldercamera.h"
#include "scenes/mould.h"

#include <opencv2/core.hpp>

#include <vector>

class Region;

namespace rig {

class WatchedMould {
public:
    // Cavities are counted from 0, camera by camera, and within a camera's view row by row.
    static constexpr int cavitiesPerCamera = 4;

    // Plugs the cameras in. They see the closed mould.
    WatchedMould(int cameraCount, cv::Size imageSize);

    int cameraCount() const { return static_cast<int>(m_views.size()); }
    int cavityCount() const { return cameraCount() * cavitiesPerCamera; }
    FolderCamera& camera(int index) { return m_views.at(index).camera; }

    // Stores the serial numbers and, for the product and the mould detection, a template, a defect region on every
    // cavity and a position region on a guide pin.
    void teach() const;

    void showClosed();
    // The mould stops in a new place.
    void showFull();
    // Empty but for the parts in these cavities.
    void showHolding(const std::vector<int>& cavities);
    bool wasSeen();

private:
    struct View {
        scenes::Mould mould;
        cv::Rect window;           // What the camera sees of it.
        std::vector<int> cavities; // Those in the window, as the mould counts them.
        FolderCamera camera;
    };

    static std::vector<Region> regionsOf(const View& view);
    void show(View& view, const cv::Mat& scene);

    cv::Mat m_closed;
    std::vector<View> m_views;
    cv::RNG m_random;
    cv::Point2d m_stop;
};

} // namespace rig
