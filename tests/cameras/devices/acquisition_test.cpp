/*
 * Takes pictures from simulated cameras of each family and from video device files, and checks
 * them after the whole way through discovery, opening, streaming and conversion. The global
 * switches and the settings words are set before the cameras start, and the cameras are closed and
 * started again for each new combination. Other tests cover the reuse of frame buffers, the cut
 * and mirror of MindVision pictures, failures to open or stream, and the YV12 formulas on their
 * own.
 */
#include "devicefixture.h"

#include "cameras/devices/network/yv12.h"
#include "cameras/devices/video4linux/videofilter.h"
#include "platform/host.h"

#include <QBuffer>
#include <QImage>
#include <opencv2/imgproc.hpp>

#include <set>

namespace {

using rig::Family;

// A grey row of 70 bytes is no multiple of four, so a wrong row step would shear the picture.
const cv::Size oddSize(70, 50);
const cv::Size thermalSize(352, 288);

// Four quarters of different colours, so that a mirror or a swap of channels shows.
cv::Mat quarters(cv::Size size)
{
    // The order is blue, green, red. In grey the quarters become about 108, 149, 53 and 203, so
    // they can still be told apart.
    const cv::Scalar colours[] = {{90, 100, 130}, {170, 150, 140}, {50, 60, 40}, {200, 210, 190}};
    cv::Mat picture(size, CV_8UC3);
    for (int i = 0; i < 4; ++i)
        picture(cv::Rect({i % 2 * size.width / 2, i / 2 * size.height / 2}, size / 2)) = colours[i];
    return picture;
}

cv::Mat converted(const cv::Mat& picture, cv::ColorConversionCodes code)
{
    cv::Mat result;
    cv::cvtColor(picture, result, code);
    return result;
}

// Compares the middles of the quarters, away from the edges that a mosaic or a codec blurs.
void expectQuarters(const cv::Mat& frame, bool inColour, double tolerance)
{
    // A fatal assertion leaves only this helper; the calling test goes on.
    ASSERT_EQ(frame.type(), gisColor ? CV_8UC4 : CV_8UC1);
    const cv::Mat colours = quarters(frame.size());
    // Grey is spread over three equal channels, so that one comparison serves both modes.
    const cv::Mat expected = inColour ? colours : converted(converted(colours, cv::COLOR_BGR2GRAY), cv::COLOR_GRAY2BGR);
    const cv::Mat shown = converted(frame, gisColor ? cv::COLOR_BGRA2BGR : cv::COLOR_GRAY2BGR);
    for (int i = 0; i < 4; ++i) {
        // At 70 columns the middles start at 70 / 8 = 8 and 5 * 70 / 8 = 43 and are 17 wide, well
        // inside the quarters 0 to 34 and 35 to 69.
        const cv::Rect middle({(i % 2 * 4 + 1) * frame.cols / 8, (i / 2 * 4 + 1) * frame.rows / 8}, frame.size() / 4);
        EXPECT_LE(cv::norm(shown(middle), expected(middle), cv::NORM_INF), tolerance) << "quarter " << i;
    }
}

void writeVideoDevice(int node, const cv::Mat& picture)
{
    QBuffer jpeg;
    // The row step is passed because QImage would otherwise take rows to be padded to four bytes.
    QImage(picture.data, picture.cols, picture.rows, int(picture.step), QImage::Format_BGR888).save(&jpeg, "JPEG", 100);
    // Sixty equal JPEGs in a row make a motion JPEG stream that lasts for several reads.
    writeFile(platform::hostPath(QString("/dev/video%1").arg(node)), jpeg.data().repeated(60));
}

class Acquisition : public DeviceFixture {};

} // namespace

TEST_F(Acquisition, EachFamilyDeliversItsPictureInGreyAndInColour)
{
    struct Case {
        const char* name;
        Family family;
        cv::Size size;
        bool colourSensor;
        bool showsColour;
        double tolerance;
    };
    // In the order of discovery. A network camera's green comes out a little off, as in the stored templates.
    const Case cases[] = {
        {"network", Family::Network, thermalSize, true, true, 6},
        {"galaxy", Family::Galaxy, oddSize, true, false, 0},
        {"ids", Family::Ids, oddSize, true, false, 0},
        {"mvs-colour", Family::Mvs, oddSize, true, true, 0},
        {"mvs-mono", Family::Mvs, oddSize, false, false, 0},
        {"mind-colour", Family::MindVision, {2050, 50}, true, true, 0},
        {"mind-mono", Family::MindVision, {2050, 50}, false, false, 0},
    };
    // The temporary object goes at once, but its camera stays to be found. The MindVision pictures
    // are 2050 wide because narrow sensors are mirrored, which would swap the quarters.
    for (const Case& c : cases)
        rig::FolderCamera(c.name, quarters(c.size), c.family, {{"colour", c.colourSensor}});
    // The offset is the camera's slot: Galaxy is second in the cases, so its words are at + 1.
    para[Word::Contrast + 1] = 50; // Neutral on a Galaxy camera.

    for (const bool colour : {false, true}) {
        gisColor = colour;
        startCameras();
        // The slots index the cases below, so a missing or extra camera must end the test here.
        ASSERT_EQ(cameras.size(), std::size(cases));
        for (Camera* camera : cameras) {
            const Case& c = cases[camera->slot()];
            SCOPED_TRACE(testing::Message() << c.name << (colour ? " in colour" : " in grey"));
            const Frame frame = nextFrame(*camera);
            EXPECT_EQ(camera->size(), c.size);
            // Brightness is the mean of the first channel without its fraction; in a colour frame
            // that channel is blue.
            EXPECT_EQ(frame.brightness, int(cv::mean(frame.image)[0]));
            expectQuarters(frame.image, colour && c.showsColour, c.tolerance);
        }
    }
}

// A scene that stands still, even a black one, comes anew with every frame that the camera takes: only so can the
// cycle tell a camera that has stopped.
TEST_F(Acquisition, AStillSceneComesFrameAfterFrame)
{
    const std::pair<const char*, Family> families[] = {{"network", Family::Network},
                                                       {"galaxy", Family::Galaxy},
                                                       {"ids", Family::Ids},
                                                       {"mvs", Family::Mvs},
                                                       {"mind", Family::MindVision}};
    for (const auto& [name, family] : families)
        rig::FolderCamera(name, plain(0, thermalSize), family);

    startCameras();
    ASSERT_EQ(cameras.size(), std::size(families));
    for (Camera* camera : cameras) {
        // nextFrame returns an empty frame when the wait runs out, so a camera that passes on only
        // changed pictures fails here.
        for (int frame = 0; frame < 3; ++frame)
            ASSERT_FALSE(nextFrame(*camera).image.empty()) << families[camera->slot()].first << " frame " << frame;
    }
}

TEST_F(Acquisition, VideoDevicesDeliverTheirPictureInGreyAndInColour)
{
    // OpenCV stations take the first free device, and a Video4Linux camera that has left its node is searched for.
    writeVideoDevice(1, quarters({160, 120}));
    writeVideoDevice(3, quarters({96, 64}));
    // The stored entry names node 1, which the first OpenCV camera occupies by then; the size of
    // 96 by 64 shows that the filtered camera ends up on node 3.
    cameraTypeList = {{CameraType::Video4Linux, 1}};
    // The filtered camera is started third, so it reads the words of slot 2. Contrast 150 leaves
    // its picture unchanged.
    para[Word::Contrast + 2] = 150;
    para[Word::Gamma + 2] = para[Word::Sharpness + 2] = 0;

    for (const bool colour : {false, true}) {
        gisColor = colour;
        closeCameras();
        Camera& first = start({0, CameraType::OpenCv});
        Camera& second = start({1, CameraType::OpenCv});
        Camera& filtered = start({0, CameraType::Video4Linux});
        // Both nodes are spoken for, so a third OpenCV camera finds nothing to open.
        EXPECT_FALSE(start({2, CameraType::OpenCv}).isOpened());

        EXPECT_EQ(first.size(), cv::Size(160, 120));
        EXPECT_EQ(second.size(), cv::Size(96, 64));
        EXPECT_EQ(filtered.size(), cv::Size(96, 64));
        expectQuarters(nextFrame(first).image, colour, 4);
        // The filtered picture stays grey in colour mode too, though the frame then has four
        // channels.
        expectQuarters(nextFrame(filtered).image, false, 4);
    }
}

TEST_F(Acquisition, TheVideoFilterCarriesTheImageSettings)
{
    struct Case {
        int contrast, gamma, sharpness;
        const char* description;
        int brightness;
    };
    // The brightness follows from the grey of 200. Contrast works around 128: 72 * 1.2 + 128 = 214
    // and 72 * 0.5 + 128 = 164. With 0.8 it is 186, which the gamma lifts to 211. Sharpening does
    // not change a plain area.
    const Case cases[] = {
        {0, 0, 0, "eq=contrast=1.200000:", 214},
        {0, 0, 20, "unsharp=5:5:1.000000", 200},
        {140, 40, 0, "eq=contrast=0.800000:gamma=1.684000", 211},
        {125, 0, 10, "eq=contrast=0.500000:,unsharp=5:5:0.500000", 164},
    };
    writeVideoDevice(0, converted(plain(200), cv::COLOR_GRAY2BGR));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.description);
        EXPECT_EQ(filterDescription({0, 0, c.sharpness, c.contrast, c.gamma}), c.description);
        para[Word::Contrast] = c.contrast;
        para[Word::Gamma] = c.gamma;
        para[Word::Sharpness] = c.sharpness;
        closeCameras();
        EXPECT_NEAR(nextFrame(start({0, CameraType::Video4Linux})).brightness, c.brightness, 3);
    }
}

TEST_F(Acquisition, FramesAreHandedOverOnceAndLeftAloneWhileTheyAreKept)
{
    rig::FolderCamera source("CAM000000001", plain(10));
    Camera& camera = startCameras();

    std::set<const uchar*> buffers;
    for (int i = 0; i < 8; ++i)
        buffers.insert(nextFrame(camera).image.data);
    // The frames are dropped at once, so their buffers come round again. The addresses are only
    // compared, never read.
    EXPECT_LE(buffers.size(), 3U);

    std::vector<Frame> kept;
    // Seven kept frames are more than the three buffers in rotation, so the camera has to find
    // others instead of writing over these.
    while (kept.size() < 7)
        kept.push_back(nextFrame(camera));
    source.show(plain(99));
    ASSERT_TRUE(comesToShow(camera, 99));
    for (int i = 0; i < 6; ++i)
        nextFrame(camera);
    for (const Frame& frame : kept)
        EXPECT_EQ(cv::norm(frame.image, plain(10)), 0);

    camera.CameraStop();
    (void)camera.takeFrame();
    // One frame may still have been waiting when the camera stopped. The call before takes it
    // away, and after that nothing may come.
    EXPECT_FALSE(camera.takeFrame());
    EXPECT_EQ(camera.CameraStart(), 1);
    EXPECT_TRUE(comesToShow(camera, 99));
}

TEST_F(Acquisition, MindVisionCutsTheRimAndMirrorsNarrowSensorsInGrey)
{
    struct Case {
        cv::Size sensor;
        bool cut;
        cv::Rect view;
        bool mirrored;
    };
    // The cut is centred: 1280 by 1024 loses (1280 - 1120) / 2 = 80 columns and (1024 - 840) / 2 =
    // 92 rows on each side. A height of 720 is below 840 and stays whole, and so does the sensor
    // of 2592 by 40.
    const Case cases[] = {
        {{1280, 1024}, true, {80, 92, 1120, 840}, true},   {{1280, 720}, true, {80, 0, 1120, 720}, true},
        {{1280, 40}, false, {0, 0, 1280, 40}, true},       {{2592, 40}, true, {0, 0, 2592, 40}, false},
        {{2048, 1203}, true, {224, 1, 1600, 1200}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sensor);
        closeCameras();
        cv::Mat picture(c.sensor, CV_8UC1);
        // In random pixels a shift by a single row or column already shows.
        cv::randu(picture, 0, 256);
        rig::FolderCamera("CAM000000001", picture, Family::MindVision);
        gisCut = c.cut;

        cv::Mat expected = picture(c.view).clone();
        // Flip code 0 swaps top and bottom.
        if (c.mirrored)
            cv::flip(expected, expected, 0);
        const cv::Mat frame = nextFrame(startCameras()).image;
        ASSERT_EQ(frame.size(), expected.size());
        EXPECT_EQ(cv::norm(frame, expected), 0);
    }
}

TEST_F(Acquisition, FailuresToOpenAndToStartAreReported)
{
    rig::FolderCamera mute("NET", plain(50), Family::Network, {{"refusesToStream", true}});
    rig::FolderCamera mvs("MVS", plain(50), Family::Mvs, {{"refusesToOpen", true}});
    rig::FolderCamera mind("MIND", plain(50), Family::MindVision, {{"refusesToOpen", true}});
    gSerialNB[2] = "STORED";

    Camera& network = startCameras();
    EXPECT_TRUE(network.isOpened());
    // Without a stream the size is 384 by 288, not the 64 by 48 of the picture in the folder.
    EXPECT_EQ(network.size(), cv::Size(384, 288));
    EXPECT_EQ(network.CameraStart(), 0);

    for (Camera* closed : {cameras[1], cameras[2]}) {
        // These calls must do no harm on a camera that never opened.
        closed->CameraOpen();
        closed->SetExposeTime();
        closed->RestoreDefaultSettings(cameras);
        EXPECT_FALSE(closed->isOpened());
        EXPECT_EQ(closed->CameraStart(), 0);
    }
    mind.refuseToOpen(false);
    cameras[2]->CameraOpen();
    // MindVision failed twice, at the start and in the loop, but a repeated failure is logged
    // once. The 3 is slot 2 counted from one.
    EXPECT_EQ(operationLog.lines, QStringList({"Mind Fail = -1", "Mind Open 3 = STORED"}));
}

TEST(Yv12, FollowsTheFormulaForEveryColour)
{
    constexpr int side = 512; // A chroma sample for each pair of differences.
    constexpr int area = side * side;
    std::vector<uchar> source(area * 3 / 2);
    cv::randu(source, 0, 256);
    // The quarter planes have 65536 = 256 * 256 samples. The first takes the column x / 2 and the
    // second the row y / 2, so every pair of values occurs once.
    for (int i = 0; i < area / 4; ++i) {
        source[area + i] = i % 256;
        source[area * 5 / 4 + i] = i / 256;
    }
    cv::Mat colour(side, side, CV_8UC4);
    cv::Mat grey(side, side, CV_8UC1);
    ASSERT_TRUE(YV12_to_RGB32(source.data(), colour.data, side, side));
    ASSERT_TRUE(YV12_to_Gray(source.data(), grey.data, side, side, true));

    const auto level = [](double value) { return uchar(std::clamp(int(value), 0, 255)); };
    for (int i = 0; i < area; ++i) {
        const int x = i % side, y = i / side, luma = source[i], red = x / 2 - 128, blue = y / 2 - 128;
        // With luma 100, x = 300 and y = 100, red is 22 and blue is -78. The channels are -35,
        // raised to 0, then 138 and 130 with their fractions cut.
        const cv::Vec4b pixel(level(luma + 1.732446 * blue), level(luma - 0.698001 * blue - 0.703125 * red),
                              level(luma + 1.370705 * red), 0);
        ASSERT_EQ(colour.at<cv::Vec4b>(y, x), pixel);
        // The last argument turned the grey picture upside down, hence the row side - 1 - y. Grey
        // comes from the clamped colours, not from the luma.
        ASSERT_EQ(grey.at<uchar>(side - 1 - y, x), level(0.299 * pixel[2] + 0.587 * pixel[1] + 0.114 * pixel[0]));
    }
    EXPECT_FALSE(YV12_to_Gray(source.data(), grey.data, 1, 2));
}
