/*
 * Checks what the view paints by grabbing it into an image and reading single pixels or counting
 * colours. The fixture shows an even grey frame with three live regions, so a pixel that is not
 * grey must have been painted over it. Tests change the verdicts, the image source or the settings
 * and grab again. Two tests do without the view: one compares ScaledPicture with OpenCV's own
 * warp, the other measures the ink that CaptionLayout leaves.
 */
#include "cameras/station/framefiles.h"
#include "cameras/view/captionlayout.h"
#include "cameras/view/scaledpicture.h"
#include "viewfixture.h"

#include <QPainter>
#include <opencv2/imgproc.hpp>

namespace {

class Painting : public ViewFixture {
protected:
    void SetUp() override
    {
        open();
        station->display(cv::Mat(station->imageSize(), CV_8UC1, 100));
        state.cycle.currentDetection = productDetection;
        // The left edges lie at x = 200, 800 and 1400 and cross y = 500, where the outlines are
        // sampled later.
        live() = {regionOf(box(200, 400, 200, 200)), regionOf(box(800, 400, 200, 200)),
                  regionOf(box(1400, 400, 200, 200), RegionFunction::Position)};
    }

    void raiseAlarmInSecondRegion()
    {
        StationData& data = station->data();
        data.ok = data.results[0][1].ok = false;
        // One defect pixel in each of the first two regions, given as row and column. Only the
        // second region is marked as failed, so the other pixel must not show.
        data.ngImage.at<uchar>(501, 901) = data.ngImage.at<uchar>(501, 301) = 255;
        state.cycle.display = DisplayState::Alarm;
        gSource = ImageSource::Live;
    }

    QImage shown() { return view->grab().toImage(); }

    const QRgb steel = qRgb(100, 100, 100);
};

TEST(ScaledPicture, AgreesWithAPlainWarp)
{
    const Viewport viewports[] = {{{480, 270}, {}, 1},
                                  {{101, 77}, {}, 1},
                                  {{333, 250}, {-700, -411}, 5.2},
                                  {{333, 250}, {40, -60}, 1.2},
                                  {{333, 250}, {5000, 0}, 2}};
    for (const int type : {CV_8UC1, CV_8UC4}) {
        // Enlarging a few random values gives a smooth frame, where small differences in
        // interpolation stay within the tolerance of 4.
        cv::Mat coarse(7, 9, type);
        cv::randu(coarse, 0, 256);
        cv::Mat frame;
        cv::resize(coarse, frame, {643, 481});

        // One object serves all viewports of a type, so nothing left over from the previous one
        // may show in the next.
        ScaledPicture picture;
        for (const Viewport& viewport : viewports) {
            const QTransform t = viewport.fromImage(frame.size());
            // Qt maps pixel corners and OpenCV pixel centres. The centre of pixel x goes to s * (x
            // + 0.5) + d - 0.5 = s * x + d + (s - 1) / 2, a shift of half a pixel at s = 2.
            const cv::Matx23d warp(t.m11(), 0, t.dx() + (t.m11() - 1) / 2, 0, t.m22(), t.dy() + (t.m22() - 1) / 2);
            const cv::Size size(viewport.size.width(), viewport.size.height());
            cv::Mat warped;
            cv::warpAffine(frame, warped, warp, size, cv::INTER_LINEAR, cv::BORDER_REPLICATE);
            // The replicated border also fills the space beside the picture, which has to be
            // black. With a pan of 5000 nothing is covered and the whole result is black.
            const cv::Rect covered = toCvRect(t.mapRect(QRect(0, 0, frame.cols, frame.rows))) & cv::Rect({}, size);
            cv::Mat outside(size, CV_8UC1, 255);
            outside(covered).setTo(0);
            warped.setTo(0, outside);

            EXPECT_LE(cv::norm(frameFromImage(picture.of(frame, viewport), CV_8UC4),
                               frameFromImage(imageFromFrame(warped), CV_8UC4), cv::NORM_INF),
                      4)
                << "type " << type << ", zoom " << viewport.zoom;
        }
    }
}

TEST_F(Painting, FollowsTheDisplayedFrameAndTheSource)
{
    EXPECT_EQ(shown().pixel(1000, 900), steel);
    station->display(cv::Mat(station->imageSize(), CV_8UC1, 30));
    EXPECT_EQ(shown().pixel(1000, 900), qRgb(30, 30, 30));

    gSource = ImageSource::NgRecord;
    state.editor.record.image = QImage(64, 48, QImage::Format_RGB32);
    state.editor.record.image.fill(Qt::yellow);
    state.editor.record.count = 1;
    EXPECT_EQ(shown().pixel(1000, 900), qRgb(255, 255, 0));
    // The image is still there; the count alone decides that no record is shown.
    state.editor.record.count = 0;
    EXPECT_EQ(shown().pixel(1000, 900), qRgb(0, 0, 0));
}

TEST_F(Painting, ColoursTheRegionsByStateAndResult)
{
    const auto outlines = [&] {
        const QImage image = shown();
        return std::array{image.pixel(200, 500), image.pixel(800, 500), image.pixel(1400, 500)};
    };
    const QRgb green = qRgb(0, 255, 0);
    const QRgb darkBlue = qRgb(0, 0, 128);

    para[Word::ShowRegionsLive] = 0;
    EXPECT_EQ(outlines(), (std::array{steel, steel, steel}));
    para[Word::ShowRegionsLive] = 1;
    // Without a verdict the regions are dark blue. The Position region is not outlined on live
    // frames, only in the editor.
    EXPECT_EQ(outlines(), (std::array{darkBlue, darkBlue, steel}));
    raiseAlarmInSecondRegion();
    EXPECT_EQ(outlines(), (std::array{green, qRgb(255, 0, 0), steel}));
    EXPECT_GT(countPixels(shown(), {5, 50, 70, 40}, Qt::red), 100) << "the word NG";

    station->data().resetVerdicts();
    startEditing();
    // startEditing() has put the template on display. The grey frame comes back so that a missing
    // outline reads as `steel` again.
    station->display(cv::Mat(station->imageSize(), CV_8UC1, 100));
    EXPECT_EQ(outlines(), (std::array{green, green, green}));
    finger::tap(view.get(), {900, 500});
    // While one region is selected, the others are not drawn.
    EXPECT_EQ(outlines(), (std::array{steel, qRgb(255, 0, 255), steel}));
}

TEST_F(Painting, ASingleDefectPixelBlinksInAGridCellUntilTheStationIsOk)
{
    raiseAlarmInSecondRegion();
    state.view.shownCamera = numCamera = 8;
    view->resize(480, 540);
    // The cell is a quarter of the camera's width, so defects at x = 901 and 301 appear near 225
    // and 75. Scaled down, a single pixel must not get lost.
    const auto marksAround = [&](int x) { return countPixels(shown(), {x - 5, 245, 10, 10}, Qt::red); };
    EXPECT_EQ(marksAround(225), 0);
    EXPECT_EQ(shown().pixel(479, 400), qRgb(0, 0, 0)) << "the cell's frame";

    view->startAlarmBlink();
    ASSERT_TRUE(waitUntil([&] { return marksAround(225) == 1; }));
    EXPECT_EQ(marksAround(75), 0) << "that region is OK";

    station->data().ok = true;
    EXPECT_TRUE(waitUntil([&] { return marksAround(225) == 0; }));
}

TEST_F(Painting, APartOfTheViewLooksAsItDoesInTheWhole)
{
    raiseAlarmInSecondRegion();
    live().push_back(regionOf(Circle({600, 800}, 150, 40)));
    const QImage whole = shown();
    // The strips cut through the ring, run just above the regions' top edge at y = 400 and slice
    // the word NG. A partial repaint must leave no seams there.
    for (const QRect& part : {QRect(0, 900, 1920, 180), QRect(0, 370, 900, 25), QRect(0, 60, 400, 100)})
        EXPECT_EQ(view->grab(part).toImage(), whole.copy(part));
}

TEST_F(Painting, LinesThatWouldCollideOrBeCutOffMoveOn)
{
    const auto inkOf = [](std::initializer_list<int> places) {
        const Viewport cell{{480, 540}, {}, 1};
        QImage image(cell.size, QImage::Format_RGB32);
        image.fill(Qt::black);
        QPainter painter(&image);
        CaptionLayout layout(painter, cell);
        for (const int x : places)
            layout.write({x, 40}, "NG 1234 / Total 5678901", Qt::green, 40);
        return cv::sum(frameFromImage(image, CV_8UC4))[1];
    };
    // Camera x = 1800 is 450 in a cell 480 wide, too far right for the text. Overlapping or
    // clipped lines would lose green, so four times the ink of one line means that all four are
    // whole.
    EXPECT_EQ(inkOf({5, 100, 1800, 1800}), 4 * inkOf({5}));
}

} // namespace
