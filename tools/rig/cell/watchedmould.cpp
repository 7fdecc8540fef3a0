/*
 * Produces the pictures that the cameras deliver, from drawn moulds that are photographed with
 * noise, drifting light and a shifted stop. Two neighbouring cameras share one mould, each looking
 * at one half through its window. teach() stores undisturbed views as templates, and the show
 * functions then give each camera a varied picture of the same scenes. wasSeen() tells when all of
 * these have been fetched.
 */
#include "rig/cell/watchedmould.h"

#include "rig/cell/teaching.h"
#include "scenes/photograph.h"
#include "scenes/scenes.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>

namespace rig {
namespace {

constexpr int firstDesign = 15;
constexpr double sensorNoise = 2;
constexpr double stopScatter = 4; // Pixels
constexpr double lightDrift = 0.02;
constexpr int leastPositionMatch = 40;

QString serialNumberOf(int camera)
{
    // Padded with zeros so that the order of the serial numbers is the order of the cameras:
    // camera 0 is CAM000000001, and camera 9, CAM000000010, follows camera 8.
    return QString("CAM%1").arg(camera + 1, 9, 10, QChar('0'));
}

// The flank of the closed mould, out of the lamps' light, with the parting line across it.
cv::Mat closedMould(cv::Size size)
{
    // A new generator with its default state draws the same flank each time.
    cv::RNG random;
    cv::Mat picture;
    const cv::Mat tone =
        62 + 5 * scenes::clouds(size, cv::Size2d(size) / 2.0, random) + 2 * scenes::clouds(size, {60, 2}, random);
    tone.convertTo(picture, CV_8U);
    const int middle = size.height / 2;
    cv::line(picture, {0, middle + 4}, {size.width, middle + 4}, 96, 3);
    cv::line(picture, {0, middle}, {size.width, middle}, 18, 4);
    cv::GaussianBlur(picture, picture, {}, 2);
    return picture;
}

// The lower guide pin and the corner of the insert beside it, which look the same with and without parts.
cv::Rect guidePinIn(cv::Rect window)
{
    // Relative to the window, and mirrored for the right half. In a 1000x800 window the left one
    // is 210x104 at (30, 656), the right one starts at x = 760.
    const cv::Rect left(window.width * 3 / 100, window.height * 82 / 100, window.width * 21 / 100,
                        window.height * 13 / 100);
    return window.x == 0 ? left : cv::Rect({window.width - left.br().x, left.y}, left.size());
}

} // namespace

WatchedMould::WatchedMould(int cameraCount, cv::Size imageSize) : m_closed(closedMould(imageSize))
{
    for (int camera = 0; camera < cameraCount; ++camera) {
        // An even camera makes a mould twice as wide as its image, and the odd one after it copies
        // that mould. The mould counts its cavities in rows of four across both halves, so the
        // left half holds 0, 1, 4, 5 and the right half 2, 3, 6, 7.
        const int half = camera % 2;
        m_views.push_back({half == 0 ? scenes::Mould({2 * imageSize.width, imageSize.height}, firstDesign + camera)
                                     : m_views.back().mould,
                           {{half * imageSize.width, 0}, imageSize},
                           {2 * half, 2 * half + 1, 2 * half + 4, 2 * half + 5},
                           FolderCamera(serialNumberOf(camera), m_closed)});
    }
}

void WatchedMould::teach() const
{
    scenes::Shot shot;
    shot.noise = sensorNoise;
    for (int camera = 0; camera < cameraCount(); ++camera) {
        const View& view = m_views[camera];
        const std::vector<Region> regions = regionsOf(view);
        storeSerialNumber(camera, serialNumberOf(camera));
        teachDetection(camera, productDetection, scenes::photograph(view.mould.full()(view.window), shot), regions);
        teachDetection(camera, mouldDetection, scenes::photograph(view.mould.empty()(view.window), shot), regions);
    }
}

void WatchedMould::showClosed()
{
    for (View& view : m_views)
        show(view, m_closed);
}

void WatchedMould::showFull()
{
    // Drawn here and nowhere else, so the pictures after the ejection show the mould where it
    // stood when it opened.
    m_stop = {m_random.uniform(-stopScatter, stopScatter), m_random.uniform(-stopScatter, stopScatter)};
    for (View& view : m_views)
        show(view, view.mould.full()(view.window));
}

void WatchedMould::showHolding(const std::vector<int>& cavities)
{
    for (int camera = 0; camera < cameraCount(); ++camera) {
        View& view = m_views[camera];
        std::vector<int> inView;
        for (const int cavity : cavities) {
            // Cavity 5 belongs to camera 1 (5 / 4) and is its second (5 % 4 = 1), which the mould
            // counts as 3. Cameras without a named cavity get a picture of their half empty.
            if (cavity / cavitiesPerCamera == camera)
                inView.push_back(view.cavities[cavity % cavitiesPerCamera]);
        }
        show(view, view.mould.holding(inView)(view.window));
    }
}

bool WatchedMould::wasSeen()
{
    // Stops at the first camera that has not been seen. That loses nothing, since each camera
    // keeps its own state until the next call.
    return std::all_of(m_views.begin(), m_views.end(), [](View& view) { return view.camera.wasSeen(); });
}

std::vector<Region> WatchedMould::regionsOf(const View& view)
{
    std::vector<Region> regions;
    // The mould's cavities lie in its own coordinates; taking off the window's corner makes them
    // relative to the camera's image.
    for (const int cavity : view.cavities)
        regions.push_back(regionOver(view.mould.cavities()[cavity] - view.window.tl(), view.window.size()));

    Region& position = regions.emplace_back(regionOver(guidePinIn(view.window), view.window.size()));
    position.function = RegionFunction::Position;
    position.p1 = leastPositionMatch;
    return regions;
}

void WatchedMould::show(View& view, const cv::Mat& scene)
{
    scenes::Shot shot;
    shot.seed = m_random.uniform(2, 1'000'000);
    shot.noise = sensorNoise;
    shot.light = 1 + m_random.uniform(-lightDrift, lightDrift);
    shot.shift = m_stop;
    view.camera.show(scenes::photograph(scene, shot));
}

} // namespace rig
