// What a camera view costs the cycle's thread.

#include "cameras/discovery/discovery.h"
#include "cameras/station/camerastation.h"
#include "cameras/station/picturehandover.h"
#include "cameras/view/cammerwidget.h"
#include "core/fonts.h"
#include "core/globals.h"
#include "core/texts.h"
#include "inspection/pixels/miscfunc.h"
#include "report.h"
#include "rig/foldercamera.h"
#include "scenes/mould.h"
#include "support/panelfixture.h"

#include <QApplication>
#include <QPainter>
#include <opencv2/imgproc.hpp>

namespace {

const cv::Size sensorSize(2592, 1944);
constexpr QSize gridCell(480, 540);
constexpr QSize wholeScreen(1920, 1080);
constexpr int runs = 101;

// One frame for each of eight cameras, so that none is still in the processor's cache when its turn comes again.
class Frames {
public:
    // Each frame needs pixels of its own: copying a cv::Mat shares them, and all turns would then
    // read the same memory. In colour, cvtColor puts a new four-channel picture in place of the
    // clone.
    explicit Frames(const cv::Mat& picture)
    {
        for (cv::Mat& frame : m_frames) {
            frame = picture.clone();
            if (gisColor)
                cv::cvtColor(picture, frame, cv::COLOR_GRAY2BGRA);
        }
    }

    const cv::Mat& next() { return m_frames[m_turn++ % m_frames.size()]; }

private:
    PerCamera<cv::Mat> m_frames;
    std::size_t m_turn = 0;
};

// The plain way: converts the whole frame, scales that, and draws the picture alone.
class PlainView : public QWidget {
public:
    // The attribute spares this view the erasing of its background, which paintEvent covers fully
    // anyway.
    explicit PlainView(Frames& frames) : m_frames(frames) { setAttribute(Qt::WA_OpaquePaintEvent); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const cv::Mat& frame = m_frames.next();
        // A BGRA frame has the layout of Format_RGB32, 4 bytes a pixel without padding, so 2592 x
        // 1944 x 4 = 20,155,392 bytes are copied in one go.
        if (gisColor)
            std::copy(frame.datastart, frame.dataend, m_converted.bits());
        else
            Gray2RGBA(frame.data, reinterpret_cast<int*>(m_converted.bits()), frame.cols, frame.rows);
        QPainter(this).drawImage(0, 0, m_converted.scaled(size()));
    }

private:
    Frames& m_frames;
    QImage m_converted{sensorSize.width, sensorSize.height, QImage::Format_RGB32};
};

void addRegions(CameraStation& station)
{
    for (int index = 0; index < maxRegions; ++index) {
        // Ten boxes to a row, 180 pixels apart both ways: index 23 lies at x = 60 + 3 * 180 = 600
        // and y = 140 + 2 * 180 = 500. At 140 x 120 they never overlap.
        const QRect box(60 + index % 10 * 180, 140 + index / 10 * 180, 140, 120);
        station.data().liveStore.regions[productDetection].emplace_back(ClustomRect(box), sensorSize);
    }
}

void measure(RunningCore& core, const cv::Mat& picture, const std::string& kind)
{
    CammerWidget view(CameraStation::open(0, cameraList.at(0), core.state.cycle, {&core.operationLog}), core.state,
                      nullptr);
    CameraStation& station = view.station();
    station.camera().CameraStop();
    addRegions(station);
    Frames frames(picture);
    PlainView plain(frames);

    // Times the station's view against the plain one at the same size. Both are shown and their
    // pending events dealt with first, so that resizing and first painting fall outside the times;
    // repaint() then paints at once, where update() would only queue.
    const auto compare = [&](const std::string& what, QSize size, DisplayState display, bench::Target target = {}) {
        core.state.cycle.display = display;
        for (QWidget* widget : std::initializer_list<QWidget*>{&view, &plain}) {
            widget->resize(size);
            widget->show();
        }
        QApplication::processEvents();
        const double ours = bench::medianMilliseconds(runs, [&] {
            station.display(frames.next());
            view.repaint();
        });
        bench::slowDown(kind + what, ours, bench::medianMilliseconds(runs, [&] { plain.repaint(); }), target);
    };
    compare(" frame in a grid cell", gridCell, DisplayState::Waiting, bench::atMost(0.5));
    compare(" frame in a grid cell, with 50 results", gridCell, DisplayState::Result);
    compare(" frame on the whole screen", wholeScreen, DisplayState::Waiting);

    // From here on the view still has the size of the last comparison, 1920 x 1080, so the strip
    // that starts at 900 with a height of 180 ends exactly at its lower edge.
    core.state.cycle.display = DisplayState::Result;
    bench::figure(kind + " strip under the status bar",
                  bench::medianMilliseconds(runs, [&] { view.repaint(0, 900, 1920, 180); }), "ms");
    bench::figure(kind + " result picture, taken",
                  bench::medianMilliseconds(runs, [&] { station.SaveFailImage(0, PictureKind::Ok); }), "ms");
    bench::figure(kind + " result picture, drawn by the other thread",
                  bench::medianMilliseconds(5, [] { gpFailImage[0][0][PictureKind::Ok].render(); }), "ms");
}

} // namespace

int main(int argc, char** argv)
{
    // QApplication picks its platform when it is constructed, so this has to come first.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QApplication application(argc, argv);
    fillTextTable();
    installFonts();
    RunningCore core;
    core.para[Word::ShowRegionsLive] = 0;
    core.state.view.shownCamera = numCamera = maxCameras;

    const cv::Mat picture = scenes::Mould(sensorSize, 1).full();
    const rig::FolderCamera camera("CAM000000001", picture);
    CheckCameraID();

    bench::heading("Camera view, 2592 x 1944");
    for (const bool colour : {false, true}) {
        // Frames reads this global when it is built and PlainView at every paint, so it must not
        // change within one measure().
        gisColor = colour;
        measure(core, picture, colour ? "Colour" : "Grey");
    }
}
