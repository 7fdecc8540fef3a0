/*
 * Tests a camera station from the picture source to the files it leaves: templates and ignore
 * masks, inspection, temperature zones, NG frames and result pictures. Most tests create a folder
 * camera, let CheckCameraID discover it and open the station on it; others call open() without
 * one. Opening again stands for a restart, after which just the files can bring back what was
 * taught. Limits such as gTempNum and gisColor are globals and must be set before the station
 * opens.
 */
#include "cameras/discovery/discovery.h"
#include "cameras/station/framefiles.h"
#include "cameras/station/picturehandover.h"
#include "cameras/station/regionlabel.h"
#include "rig/foldercamera.h"
#include "viewfixture.h"

#include <QtEndian>
#include <opencv2/core.hpp>

#include <csignal>
#include <sys/resource.h>

namespace {

// No multiple of four, so the rows of its files are padded.
const cv::Size oddSize(322, 241);

// The same type and seed give the same pixels, so a test can make a frame again for comparison
// instead of keeping it. The upper bound of 256 is exclusive.
cv::Mat noise(int type, int seed)
{
    cv::Mat frame(oddSize, type);
    cv::RNG(seed).fill(frame, cv::RNG::UNIFORM, 0, 256);
    return frame;
}

// The spare byte of a colour pixel is nobody's concern.
bool samePixels(const cv::Mat& a, const cv::Mat& b)
{
    return a.type() == b.type() && imageFromFrame(a) == imageFromFrame(b);
}

class Station : public ViewFixture {
protected:
    void openFolderCamera(const cv::Mat& picture = noise(CV_8UC1, 1))
    {
        // The old view has to go before its camera is replaced, and discovery must run before
        // cameraList has an entry to open.
        view.reset();
        camera.emplace("CAM000000001", picture);
        CheckCameraID();
        open(cameraList.at(0));
    }

    void setAge(const QString& path, int minutes)
    {
        QFile file(path);
        // ReadWrite creates a missing file, so this also puts down empty files with stray names.
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        file.setFileTime(QDateTime::currentDateTime().addSecs(-60 * minutes), QFile::FileModificationTime);
    }

    QStringList templateFiles() const { return QDir(templateFolder(0, 0)).entryList(QDir::Files, QDir::Name); }
    std::vector<cv::Mat>& templates() { return station->data().templates[0]; }

    std::optional<rig::FolderCamera> camera;
};

TEST_F(Station, ThereIsNoneWithoutACamera)
{
    EXPECT_FALSE(CameraStation::open(0, {0, CameraType::Mvs, "CAM000000001"}, state.cycle, {&operationLog}));
}

TEST_F(Station, ASampledFrameComesBackAsTemplateAfterARestart)
{
    for (const bool colour : {false, true}) {
        gisColor = colour;
        openFolderCamera(noise(colour ? CV_8UC3 : CV_8UC1, 1));
        ASSERT_TRUE(waitUntil([&] { return station->takeOverFrame(); }));
        const cv::Mat frame = station->data().working;

        station->SaveReTrainImage(mouldDetection);
        // The same buffer, not just equal pixels: the sampled frame itself is on display.
        EXPECT_EQ(station->displayed().data, frame.data);
        EXPECT_EQ(QImage("cammer12/template0.bmp").depth(), colour ? 32 : 8);

        // The camera now delivers another picture, so a match with the old frame can only come
        // from the saved file.
        openFolderCamera(noise(colour ? CV_8UC3 : CV_8UC1, 2));
        EXPECT_TRUE(samePixels(station->data().templates[mouldDetection][0], frame)) << "colour " << colour;
    }
}

TEST_F(Station, TakesOnlyTemplateFilesThatFitAndMakesUpTheFirst)
{
    gTempNum = 5;
    QDir().mkpath(templateFolder(0, 0));
    // The station is grey and has slots 0 to 4. File 1 has four channels, file 3 has 100 rows
    // instead of 241, and file 4 is no bitmap. File 2 remains, which makes two templates with the
    // made-up first.
    saveFrame(templateFile(0, 0, 1), noise(CV_8UC4, 1));
    saveFrame(templateFile(0, 0, 2), noise(CV_8UC1, 2));
    saveFrame(templateFile(0, 0, 3), noise(CV_8UC1, 3).rowRange(0, 100));
    writeFile(templateFile(0, 0, 4), "BM, but no picture");
    openFolderCamera();

    EXPECT_EQ(station->data().templateCount(0), 2);
    EXPECT_TRUE(samePixels(templates()[2], noise(CV_8UC1, 2)));
    // The made-up template is a white rectangle on black, half as wide and high as the frame: 322
    // / 2 = 161 and 241 / 2, rounded up, = 121, starting at a quarter, (80, 60). Equal counts for
    // the whole picture and for the rectangle show that nothing outside it is set.
    EXPECT_EQ(cv::countNonZero(templates()[0]), 161 * 121);
    EXPECT_EQ(cv::countNonZero(templates()[0](cv::Rect(80, 60, 161, 121)) == 255), 161 * 121);

    const QImage madeUpInGrey = imageFromFrame(templates()[0]);
    gisColor = true;
    openFolderCamera();
    EXPECT_EQ(imageFromFrame(templates()[0]), madeUpInGrey);
}

TEST_F(Station, TakesNoFileThatIsCutShort)
{
    QDir().mkpath(templateFolder(0, 0));
    for (const QString& path : {templateFile(0, 0, 1), ignoreMaskFile(0, 0)}) {
        saveFrame(path, noise(CV_8UC1, 1));
        // The first half still holds an intact header that promises the full size, so the missing
        // rows must be noticed.
        ASSERT_TRUE(QFile::resize(path, QFile(path).size() / 2));
    }
    openFolderCamera();
    EXPECT_TRUE(templates()[1].empty());
    EXPECT_TRUE(station->data().ignoreMasks[0].empty());
}

TEST_F(Station, ALostOrShortenedPictureIsReportedAndLetsNothingPass)
{
    gTempNum = 2;
    openFolderCamera();
    EXPECT_FALSE(station->hadDamagedTemplates()) << "nothing was taught yet";
    live(mouldDetection) = {regionOf(box(20, 20, 200, 200))};
    ASSERT_TRUE(station->data().liveStore.SaveDatatoFile());

    const auto plain = [](int grey) { return cv::Mat(oddSize, CV_8UC1, grey); };
    const QString first = templateFile(0, mouldDetection, 0);
    const QString second = templateFile(0, mouldDetection, 1);
    const QString mask = ignoreMaskFile(0, mouldDetection);
    for (const QString& damaged : {first, second, mask}) {
        for (const QString& path : {first, second})
            saveFrame(path, plain(200));
        // The mask is filled with 255 just in the round in which it is the damaged file. What is
        // left of it must not let the wrong frame pass.
        saveFrame(mask, plain(damaged == mask ? 255 : 0));
        // 1000 bytes are a little over three rows, as 322 grey pixels are padded to 324 bytes.
        writeFile(damaged, fileContent(damaged).chopped(1000));
        openFolderCamera();
        EXPECT_TRUE(station->hadDamagedTemplates()) << damaged.toStdString();

        for (const int grey : {200, 100}) {
            // Grey 200 equals the templates and has to pass despite the damage; grey 100 has to
            // fail.
            station->data().working = plain(grey);
            station->engine().inspect(mouldDetection);
            EXPECT_EQ(station->data().ok, grey == 200) << damaged.toStdString();
        }
    }
}

TEST_F(Station, AddsTemplatesToFreeSlotsAndThenReplacesTheOldest)
{
    gTempNum = 4;
    openFolderCamera();
    TemplateStore& store = station->templates();
    station->SaveReTrainImage(0);
    for (int slot = 1; slot <= 3; ++slot)
        EXPECT_EQ(store.add(0, noise(CV_8UC1, slot)), slot);

    // Slot 0 is the oldest but is never replaced, and the stray files, older than slot 2, do not
    // count because their names are not exactly template and a number. That leaves slot 2 as the
    // oldest.
    setAge(templateFile(0, 0, 0), 50);
    setAge(templateFile(0, 0, 2), 10);
    for (const char* stray : {"/template-1.bmp", "/template copy.bmp", "/template01.bmp"})
        setAge(templateFolder(0, 0) + stray, 40);
    EXPECT_EQ(store.add(0, noise(CV_8UC1, 9)), 2);
    EXPECT_TRUE(samePixels(templates()[2], noise(CV_8UC1, 9)));

    // Number 17 lies beyond the four slots. As the oldest file it is deleted, and the new template
    // goes to the last slot, 3, although slot 1 was filled earlier.
    setAge(templateFile(0, 0, 17), 30);
    EXPECT_EQ(store.add(0, noise(CV_8UC1, 9)), 3);
    EXPECT_FALSE(QFile::exists(templateFile(0, 0, 17)));
}

TEST_F(Station, DeletingTemplatesSparesOnlyTheFirst)
{
    gTempNum = 4;
    openFolderCamera();
    TemplateStore& store = station->templates();
    for (int slot = 1; slot <= 3; ++slot)
        store.add(0, noise(CV_8UC1, slot));

    // Without effect, as the first template cannot be removed.
    store.remove(0, 0);
    store.remove(0, 1);
    EXPECT_EQ(templateFiles(), QStringList({"template2.bmp", "template3.bmp"}));
    // The search skips the emptied slot 1 and wraps around at both ends: back from 0 leads to 3,
    // and on from 3 leads to 0.
    EXPECT_EQ(store.neighbour(0, 0, 1), 2);
    EXPECT_EQ(store.neighbour(0, 0, -1), 3);
    EXPECT_EQ(store.neighbour(0, 3, 1), 0);

    store.removeAllButFirst(0);
    EXPECT_EQ(templateFiles(), QStringList()) << "the first has no file, so none may stay in its place";
    EXPECT_EQ(station->data().templateCount(0), 1);

    station->SaveReTrainImage(0);
    store.removeAllButFirst(0);
    EXPECT_EQ(templateFiles(), QStringList("template0.bmp"));
}

TEST_F(Station, AFullDiskLeavesThePreviousTemplateFileButNoClearedIgnorePoints)
{
    openFolderCamera();
    station->templates().replace(0, 0, noise(CV_8UC1, 1));
    const QByteArray before = fileContent(templateFile(0, 0, 0));
    saveFrame(ignoreMaskFile(0, 0), noise(CV_8UC1, 3));

    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    // One byte less than the existing file, so a template of the same size cannot be written
    // completely. The hard limit stays, which allows the soft one to be raised again.
    const rlimit tiny{before.size() - 1u, limit.rlim_max};
    // By default this signal would end the process; ignored, it lets the write fail with an error
    // that the store can report.
    std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &tiny);
    station->templates().replace(0, 0, noise(CV_8UC1, 2));
    station->clearIgnorePoints(0);
    setrlimit(RLIMIT_FSIZE, &limit);

    EXPECT_TRUE(station->templates().lastSaveFailed());
    EXPECT_TRUE(fileContent(templateFile(0, 0, 0)) == before);
    // The failed save may leave no partial file beside the old template.
    EXPECT_EQ(templateFiles(), QStringList("template0.bmp"));
}

TEST_F(Station, SharedParametersFollowTheSystemFunction)
{
    open();
    // Entry n names the detection whose regions detection n has after CopyPara. With Turntable, 2
    // takes those of 0 and 3 those of 1.
    const std::pair<SystemFunction, std::array<int, 4>> cases[] = {{SystemFunction::Standard, {0, 0, 2, 3}},
                                                                   {SystemFunction::Turntable, {0, 1, 0, 1}},
                                                                   {SystemFunction::MultiDetection, {0, 1, 2, 3}}};
    for (const auto& [function, sources] : cases) {
        para[Word::FunctionInForce] = static_cast<int>(function);
        for (int detection = 0; detection < 4; ++detection)
            live(detection) = {regionOf(box(100 + detection, 100, 50, 50))};
        station->CopyPara();
        for (int detection = 0; detection < 4; ++detection)
            EXPECT_EQ(live(detection).at(0).area().x, 100 + sources[detection]);
    }
}

TEST_F(Station, JudgesATemperatureRegionByItsZoneOnTheCamera)
{
    camera.emplace("CAM000000001", noise(CV_8UC3, 1), rig::Family::MindVision, QJsonObject{{"product", "MV-GF120"}});
    // Zone 2 is the region with index 1. The ignored region before it keeps its number although it
    // has no temperature.
    camera->setTemperature(2, 30, 42, 90);
    CheckCameraID();
    open(cameraList.at(0));
    live() = {regionOf(box(100, 100, 200, 200), RegionFunction::Ignore),
              regionOf(box(600, 300, 200, 200), RegionFunction::Temperature)};
    station->engine().train(0);

    station->engine().inspect(0);
    EXPECT_FALSE(station->data().ok) << "the camera does not know the zone yet";
    station->SetTempRoi();
    station->engine().inspect(0);
    EXPECT_TRUE(station->data().ok);
    // The middle value of 42 degrees counts, in hundredths.
    EXPECT_EQ(station->data().results[0][1].value, 4200);
}

TEST_F(Station, SendsTheReflectionTemperatureThatTheOperatorSet)
{
    camera.emplace("CAM000000001", cv::Mat(512, 640, CV_8UC1, cv::Scalar(80)), rig::Family::Network);
    CheckCameraID();
    open(cameraList.at(0));
    Region zone = regionOf(box(100, 100, 200, 200), RegionFunction::Temperature);
    // The reflection temperature shares p3 with another value and sits in its second byte, as a
    // signed number.
    zone.p3 = withSecondByte(zone.p3, -5);
    live() = {zone};
    station->SetTempRoi();

    const QByteArray preset = QByteArray::fromHex(camera->setting("Record3624").toString().toLatin1());
    // The rules begin at byte 8, and the reflection temperature is a float 12 bytes into a rule.
    constexpr int firstRuleReflection = 8 + 12;
    ASSERT_GE(preset.size(), firstRuleReflection + 4);
    EXPECT_EQ(qFromLittleEndian<float>(preset.constData() + firstRuleReflection), -5.0F);
}

TEST_F(Station, KeepsTheLastThreeNgFrames)
{
    openFolderCamera();
    for (int shot = 0; shot < 4; ++shot) {
        station->data().aligned.set(noise(CV_8UC1, shot + 1));
        station->keepRecentNg(mouldDetection);
    }
    EXPECT_EQ(station->recentNg(mouldDetection).count(), 3);
    // Three places are used in turn. The frames have the seeds 1 to 4, so the fourth overwrote the
    // first at place 0, while place 1 still has seed 2.
    EXPECT_TRUE(samePixels(station->recentNg(mouldDetection).at(0), noise(CV_8UC1, 4)));
    EXPECT_TRUE(samePixels(station->recentNg(mouldDetection).at(1), noise(CV_8UC1, 2)));
    EXPECT_TRUE(station->recentNg(productDetection).at(0).empty());
}

TEST_F(Station, AResultPictureShowsTheMomentAtWhichItWasTaken)
{
    open();
    StationData& data = station->data();
    live() = {regionOf(box(200, 300, 100, 100)), regionOf(box(600, 300, 100, 100))};
    data.aligned.set(cv::Mat(data.imageSize, CV_8UC1, 90));
    // Only the second region fails; the first keeps its good result and must be drawn green.
    data.results[0][1] = {false, 400, {{640, 340, 20, 20}}};
    gFailIndex = {};
    station->SaveFailImage(0, PictureKind::Ng);

    // From here on the frame, the results and the regions change. The NG picture must still show
    // grey 90, one green region and one red one.
    data.aligned.set(cv::Mat(data.imageSize, CV_8UC1, 200));
    data.results[0][0].ok = false;
    station->SaveFailImage(0, PictureKind::Ok);
    live().clear();

    // The index counts from one, so 2 is the region at index 1. The first region has failed since
    // then and would give 1.
    EXPECT_EQ(gFailIndex[0][0], 2) << "the first NG region stays until the picture is written";
    const QImage picture = gpFailImage[0][0][PictureKind::Ng].render();
    ASSERT_EQ(picture.size(), QSize(1920, 1080));
    EXPECT_EQ(picture.pixel(1000, 800), qRgb(90, 90, 90));
    EXPECT_EQ(picture.pixel(200, 350), qRgb(0, 255, 0));
    // The points lie on left edges: x = 600 for the region, 640 for the defect.
    EXPECT_EQ(picture.pixel(600, 350), qRgb(255, 0, 0));
    EXPECT_EQ(picture.pixel(640, 350), qRgb(255, 0, 0)) << "the defect's box";
    EXPECT_GT(countPixels(picture, {5, 55, 45, 30}, Qt::red), 20) << "the word NG";
}

TEST_F(Station, AReleaseStampsThePictureAndAdvancesItsState)
{
    open();
    const std::tuple<ImageState, QString, ImageState> cases[] = {
        {ImageState::ReleasedByDontDetect, "Alarm clear method:Don't Detect", ImageState::NgReady},
        {ImageState::ReleasedAsTemplate, "Alarm clear method:Add As Temp", ImageState::NgReady},
        {ImageState::ReleasedByRedetection, "Alarm clear method:Re-detected", ImageState::NgStamped},
        {ImageState::NgStamped, "OK Image Re-detect", ImageState::BothReady},
        {ImageState::OkReady, "", ImageState::OkReady}};
    for (const auto& [before, stamp, after] : cases) {
        state.cycle.image[0][1] = before;
        // SaveFailImage makes a new picture without a stamp, so what the previous case stamped
        // cannot show up in this one.
        station->SaveFailImage(1, PictureKind::Ng);
        station->UpdateFailImage(1, PictureKind::Ng);

        const ResultPicture& picture = gpFailImage[0][1][PictureKind::Ng];
        EXPECT_EQ(state.cycle.image[0][1], after);
        EXPECT_EQ(picture.stamp(), stamp);
        // The rectangle starts at x = 55, right of the word NG, which lies between 5 and 50, so
        // the red that is counted belongs to the stamp.
        EXPECT_EQ(countPixels(picture.render(), {55, 55, 200, 30}, Qt::red) > 0, !stamp.isEmpty());
    }
}

TEST(RegionLabels, NameTheLimitOfTheirFunction)
{
    using Medium = RegionLabels::Medium;
    const auto label = [](RegionFunction function, Medium medium, int count, std::optional<int> commonArea) {
        Region region;
        region.function = function;
        region.p2 = 20;
        // Low byte 80 and second byte 1 make 80 + 256 = 336. Functions that read the whole number
        // show 336, while Temperature shows the low byte, 80.
        region.p3 = withSecondByte(80, 1);
        return RegionLabels(medium, count, commonArea).label(region, 2, 3650);
    };
    // A common area replaces the region's own limit for Defect, but not for Spot below.
    EXPECT_EQ(label(RegionFunction::Defect, Medium::View, 10, 100), "3: 100 / 3650 ");
    EXPECT_EQ(label(RegionFunction::Defect, Medium::View, 10, std::nullopt), "3: 336 / 3650 ");
    // With more than ten regions the label drops the limit and keeps the value.
    EXPECT_EQ(label(RegionFunction::Defect, Medium::View, 11, 100), "3: 3650");
    EXPECT_EQ(label(RegionFunction::Spot, Medium::View, 1, 100), "3: 20--336 / 3650 ");
    EXPECT_EQ(label(RegionFunction::Similarity, Medium::View, 1, 100), "3: 20 / 3650 ");
    // The same 3650 is printed in degrees here, as 36.5; the archive label adds the raw number
    // after it.
    EXPECT_EQ(label(RegionFunction::Temperature, Medium::View, 1, 100), "3: 20--80 / 36.5 ");
    EXPECT_EQ(label(RegionFunction::Temperature, Medium::Archive, 1, 100), "3: 20--80 / 36.5  / 3650 ");
}

} // namespace
