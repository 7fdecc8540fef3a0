/*
 * Puts each detection function before flat or grained frames whose right answer can be worked out
 * by hand. A test adds regions, teaches a template and calls passes, which inspects one frame and
 * publishes the outcome. What was found is then read from result, reports, ngRegions, operationLog
 * and the station's ngImage; reports and operationLog hold the last frame only. Parameters and
 * region limits can be changed between frames without teaching again.
 */
#include "enginefixture.h"

#include <gmock/gmock.h>
#include <opencv2/imgproc.hpp>

using testing::ElementsAre;
using testing::FieldsAre;
using Function = RegionFunction;

namespace {

struct Detections : EngineFixture {
    Detections() { para[Word::MinSpot] = 1; }

    static cv::Mat plain(int grey = 128) { return {imageSize, CV_8UC1, cv::Scalar(grey)}; }

    // The outline through the centres of its edge pixels encloses 20 x 20.
    static cv::Mat withPatch(int grey, cv::Mat frame = plain())
    {
        // Copies of a cv::Mat share their pixels, so a frame handed in is painted itself.
        frame(patch).setTo(grey);
        return frame;
    }

    static inline const cv::Rect field{100, 100, 200, 150};
    static inline const cv::Rect patch{150, 120, 21, 21};
};

TEST_F(Detections, GreyFunctionsKeepToTheirBandsAndLimits)
{
    const struct {
        Function function;
        // For Spot, p1 packs two greys: 0x3214 is 50 and 20, and 0x1432 is the same band the other
        // way round. Grey 21 and 50 count, 20 and 51 do not, and p2 to p3 are the allowed areas,
        // both ends included. For BlackArea, p2 is the highest grey that counts, but grey 0 does
        // not count. For WhiteArea and WhiteCount a point has to be brighter than p2, so 200 is
        // not enough and a p2 of 255 finds nothing.
        int p1, p2, p3;
        int patchGrey;
        int value;
        bool ok;
    } cases[] = {
        {Function::Spot, 0x3214, 400, 400, 21, 400, true},  {Function::Spot, 0x1432, 400, 400, 50, 400, true},
        {Function::Spot, 0x3214, 401, 500, 30, 400, false}, {Function::Spot, 0x3214, 0, 399, 30, 400, false},
        {Function::Spot, 0x3214, 1, 500, 20, 0, false},     {Function::Spot, 0x3214, 0, 500, 51, 0, true},
        {Function::BlackArea, 0, 50, 400, 50, 400, true},   {Function::BlackArea, 0, 50, 399, 1, 400, false},
        {Function::BlackArea, 0, 50, 0, 0, 0, true},        {Function::BlackArea, 0, 50, 0, 51, 0, true},
        {Function::WhiteArea, 0, 200, 400, 201, 400, true}, {Function::WhiteArea, 0, 200, 399, 255, 400, false},
        {Function::WhiteArea, 0, 200, 0, 200, 0, true},     {Function::WhiteArea, 0, 255, 0, 255, 0, true},
        {Function::WhiteCount, 0, 200, 1, 201, 1, true},    {Function::WhiteCount, 5, 200, 0, 201, 1, false},
        {Function::NoOperation, 0, 0, 0, 255, 0, true},
    };
    teach(plain());
    for (const auto& c : cases) {
        SCOPED_TRACE(&c - cases);
        regions().clear();
        add(c.function, box(field), c.p1, c.p2, c.p3);
        EXPECT_EQ(passes(withPatch(c.patchGrey)), c.ok);
        EXPECT_EQ(result(0).ok, c.ok);
        // One blob with the full 21 x 21 box where something was found, none otherwise.
        EXPECT_EQ(result(0).blobs, std::vector<cv::Rect>(c.value > 0 ? 1 : 0, patch));
        // Only Spot has a lower limit in p2; the others keep a grey there, and their reports show
        // 0.
        const int low = c.function == Function::Spot ? c.p2 : 0;
        EXPECT_THAT(reports,
                    ElementsAre(FieldsAre(slot, detection, 0, static_cast<int>(c.function), c.value, low, c.p3, c.ok)));
    }
}

TEST_F(Detections, ADefectIsHeldAgainstItsOwnOrTheCommonLimit)
{
    add(Function::Defect, box(field));
    teach(plain());
    const cv::Mat frame = withPatch(30);
    passes(frame);
    // The filter may change the area a little, so the limits below are built around the measured
    // value instead of 400.
    const int area = result(0).value;
    ASSERT_NEAR(area, 400, 80);

    // A value equal to the limit passes and one above it fails. With templateIsNg the judgement
    // turns round: the frame has to differ from the template by at least the limit, so area passes
    // and area + 1 fails.
    const struct {
        bool ownParameters, templateIsNg;
        int ownLimit, commonLimit;
        bool ok;
    } cases[] = {
        {true, false, area, 0, true},         {true, false, area - 1, 999, false}, {false, false, 0, area, true},
        {false, false, 999, area - 1, false}, {true, true, area, 999, true},       {true, true, area + 1, 0, false},
    };
    for (const auto& c : cases) {
        para[Word::ShowAllParameters] = c.ownParameters;
        para[Word::TemplateIsNg] = c.templateIsNg;
        para[Word::AlarmArea] = c.commonLimit;
        regions()[0].p3 = c.ownLimit;
        EXPECT_EQ(passes(frame), c.ok) << &c - cases;
        // The report carries the region's own limit even where the common one has decided.
        EXPECT_EQ(reports.at(0).high, c.ownLimit);
    }
}

TEST_F(Detections, EachFunctionIsFilteredByItsOwnSize)
{
    add(Function::Defect, box(field), 3);
    add(Function::WhiteArea, box(field), 3, 200, 10);
    teach(plain());
    cv::Mat scratched = plain();
    // The scratch is 6 points high, so a filter of 3 leaves it and one of 10 wipes it out.
    scratched(cv::Rect(120, 150, 100, 6)).setTo(255);
    passes(scratched);
    EXPECT_THAT(ngRegions(), ElementsAre(0, 1));

    // With both common sizes at 10 the white area loses the scratch, while the defect region still
    // finds it by its own size of 3.
    para[Word::FilterSize] = 10;
    para[Word::MinSpot] = 10;
    passes(scratched);
    EXPECT_THAT(ngRegions(), ElementsAre(0));
    EXPECT_GT(cv::countNonZero(station->ngImage), 0) << "the clean region wiped out the other's marks";

    // Without parameters of its own the defect region goes by the common size as well.
    para[Word::ShowAllParameters] = 0;
    EXPECT_TRUE(passes(scratched));
}

TEST_F(Detections, TheWhiteCountJoinsNeighboursAndStopsAt99ExceptInThePreview)
{
    // Fifteen dots in each of ten rows, 5 points wide and 8 apart, so the gaps are 3 across and 9
    // down. A size of 5 bridges the gaps across and joins each row into one, hence at most 10 in
    // the second region.
    cv::Mat dots = plain();
    for (int i = 0; i < 150; ++i)
        dots(cv::Rect(110 + i % 15 * 8, 110 + i / 15 * 14, 5, 5)).setTo(255);
    add(Function::WhiteCount, box(field), 1, 200, 100);
    add(Function::WhiteCount, box(field), 5, 200, 100);
    teach(dots);
    passes(dots);
    EXPECT_EQ(result(0).value, 99);
    EXPECT_EQ(result(0).blobs.size(), 99U);
    EXPECT_LE(result(1).value, 10);

    // RunTest works on the edit store, so it needs the regions copied there first.
    station->editStore = station->liveStore;
    engine->RunTest(detection, 0);
    EXPECT_EQ(result(0).value, 150);
}

TEST_F(Detections, ThePreviewShowsTheEditedRegionOnTheShownTemplateAndJudgesNothing)
{
    teach(plain());
    add(Function::BlackArea, box(field), 0, 50, 0);
    add(Function::Defect, box(field));
    // The swap leaves the live store without regions, so what the preview shows can only come from
    // the edited ones.
    station->editStore.regions[detection].swap(regions());
    station->templates[detection][2] = withPatch(30);
    station->shownTemplate = 2;

    engine->RunTest(detection, 0);
    engine->publish();
    EXPECT_EQ(result(0).value, 400);
    EXPECT_EQ(cv::boundingRect(station->ngImage), patch);
    // The value of 400 is far above the limit of 0, yet everything stays ok and nothing is
    // reported.
    EXPECT_TRUE(station->hasTestResult && station->ok && result(0).ok && reports.empty());

    for (const int withoutPreview : {1, 2}) {
        station->hasTestResult = false;
        engine->RunTest(detection, withoutPreview);
        EXPECT_EQ(cv::countNonZero(station->ngImage), 0);
        EXPECT_FALSE(station->hasTestResult);
    }
}

TEST_F(Detections, LookNeitherOutsideTheShapeNorAtWhatIsIgnored)
{
    // The slanted side runs along x + y = 400, so (230, 110) lies inside and (260, 260) outside.
    const RePolygon triangle(QPolygon({{100, 100}, {300, 100}, {100, 300}}));
    add(Function::Defect, triangle, 3, 25, 50);
    add(Function::BlackArea, triangle, 3, 50, 50);
    // The circle's box spans 120 to 220 both ways. A patch from 121 to 132 lies in that box but
    // stays about 54 from the centre, outside the radius of 50.
    add(Function::Ignore, Circle({170, 170}, 50));
    cv::Mat ignored = plain(0);
    ignored(cv::Rect(101, 101, 100, 35)).setTo(1);
    station->ignoreMasks[detection] = ignored;
    teach(plain());

    const struct {
        cv::Point place;
        bool seen;
    } cases[] = {
        {{230, 110}, true},  {{260, 260}, false}, // In the box, but outside the triangle.
        {{160, 160}, false},                      // In the ignore region.
        {{150, 103}, false},                      // On ignored points.
        {{121, 121}, true},                       // On ignored points that the ignore region's box takes back.
    };
    for (const auto& [place, seen] : cases) {
        cv::Mat frame = plain();
        frame(cv::Rect(place, cv::Size(12, 12))).setTo(30);
        passes(frame);
        EXPECT_EQ(ngRegions(), (seen ? std::vector{0, 1} : std::vector<int>{})) << place;
        // An Ignore region is not judged, so it adds no report.
        EXPECT_EQ(reports.size(), 2U);
    }
}

TEST_F(Detections, BrightnessIsMatchedToTheTemplateEvenWithoutADefectRegion)
{
    add(Function::WhiteArea, box(field), 0, 200, 100);
    teach(plain());
    // Matching 64 to the template's 128 doubles the greys: the patch goes from 120 to 240 and so
    // passes the threshold of 200.
    const cv::Mat dim = withPatch(120, plain(64));
    EXPECT_TRUE(passes(dim));

    para[Word::MatchBrightness] = 1;
    EXPECT_FALSE(passes(dim));
    EXPECT_EQ(result(0).value, 400);
    // The matching must work on a copy and leave the caller's frame as it was.
    EXPECT_EQ(dim.at<uchar>(patch.tl()), 120);
}

// Light changes all of the frame; a plain part stuck over a whole region changes only that region.
TEST_F(Detections, ARegionCoveredEvenlyIsNgWhereTheRestOfTheFrameIsNotRelitAlike)
{
    add(Function::Defect, box(field), 1, 25, 100);
    cv::Mat grained = plain();
    cv::RNG(3).fill(grained, cv::RNG::UNIFORM, 150, 170);
    teach(grained);
    const auto relit = [&](double frameLight, double regionLight) {
        cv::Mat frame;
        grained.convertTo(frame, CV_8U, frameLight);
        // Source and target are the same pixels with the same size and type, so the region is
        // relit in place.
        frame(field).convertTo(frame(field), CV_8U, regionLight);
        return frame;
    };
    for (const double light : {0.8, 1.0, 1.2, 0.7, 1.3})
        EXPECT_TRUE(passes(relit(light, 1))) << light;
    // The last pair gives the region 1.2 * 0.67, about 0.8 of its light. A whole frame at 0.8
    // passes above, so the cover can only be told by comparing the region with the rest of the
    // frame.
    for (const auto& [light, cover] : {std::pair(1.0, 0.7), {1.0, 1.3}, {1.2, 0.7}, {1.2, 0.67}})
        EXPECT_FALSE(passes(relit(light, cover))) << light << " " << cover;
}

TEST_F(Detections, AColourCameraIsJudgedByGreyOrByHue)
{
    gisColor = true;
    para[Word::MotionCorrection] = motionCorrectionOn;
    const cv::Mat good(imageSize, CV_8UC4, cv::Scalar(200, 100, 100, 0));
    // All three channels are 0.4 of the good colour, so the hue stays and only the brightness
    // drops.
    const cv::Scalar darker(80, 40, 40, 0);
    const cv::Scalar asBrightButGreen(100, 151, 100, 0);

    for (const bool byGrey : {true, false}) {
        gisGrayHue = byGrey;
        // Made after gisGrayHue is set; the new station has no regions, so they are added and
        // taught again.
        newStation();
        add(Function::Defect, box(field));
        teach(good);
        for (const cv::Scalar& colour : {darker, asBrightButGreen}) {
            cv::Mat frame = good.clone();
            frame(patch).setTo(colour);
            // By grey only the darker patch fails, by hue only the green one.
            EXPECT_EQ(passes(frame), (colour == darker) != byGrey) << byGrey << colour;
            EXPECT_EQ(reports.size(), 1U);
        }
    }
}

TEST_F(Detections, TemperaturesAreCompensatedJudgedInWholeDegreesAndKept)
{
    add(Function::Temperature, box(field), 0xFA14, 20, 0x1450); // 6 degrees less; from 20 to 80.
    teach(plain());
    // Readings are in hundredths of a degree, and whole degrees decide: 2599 - 600 gives 19, below
    // 20, while 8699 - 600 gives 80.99, which still counts as 80.
    const std::pair<int, bool> cases[] = {{2599, false}, {2600, true}, {8699, true}, {8700, false}};
    for (const auto& [reading, ok] : cases) {
        temperature = reading;
        history.clear();
        EXPECT_EQ(passes(plain()), ok) << reading;
        // The report shows the compensated value but the upper limit as it is stored: 5200 is
        // 0x1450, of which only the low byte, 80, is the limit.
        EXPECT_THAT(reports, ElementsAre(FieldsAre(slot, detection, 0, 9, reading - 600, 20, 5200, ok)));
        EXPECT_THAT(history, ElementsAre(ElementsAre(FieldsAre(0, testing::Gt(0), (reading - 600) / 100.0))));
    }

    history.clear();
    // Lowers the limit so far that a reading of 0, compensated to -6 degrees, passes. The failure
    // without a reading then shows that none is not taken for 0.
    regions()[0].p2 = -40;
    temperature.reset();
    EXPECT_FALSE(passes(plain()));
    EXPECT_FALSE(result(0).ok);
    temperature = 0;
    withHistory = false;
    EXPECT_TRUE(passes(plain()));
    EXPECT_TRUE(history.empty());
}

TEST_F(Detections, ARegionThatCannotBeJudgedMakesTheDetectionNg)
{
    // Each shape or size stops its region at a different check, and the code in the log tells
    // which: -8, for example, stands for a similarity box that is too small, be it in both
    // directions or only in height.
    const struct {
        Function function;
        Region::Shape shape;
        int filterSize;
        int code;
    } cases[] = {
        {Function::Defect, UnknownShape(3), 3, -1},
        {Function::Spot, ClustomRect(QRect(QPoint(90, 90), QPoint(50, 120))), 3, -1},
        {Function::Defect, box({640, 0, 50, 50}), 3, -3},
        {Function{11}, box(field), 3, -5},
        {Function::Defect, box(field), 0, -6},
        {Function::WhiteCount, box(field), 2000000000, -6},
        {Function::Similarity, box({200, 200, 3, 3}), 3, -8},
        {Function::Similarity, box({200, 200, 200, 19}), 3, -8},
    };
    for (const auto& c : cases) {
        regions().clear();
        add(c.function, c.shape, c.filterSize);
        // A sound second region shows that the first one's failure does not end the inspection.
        // Its circle reaches far beyond the frame and is judged all the same.
        add(Function::Defect, Circle({600, 400}, 60000));
        teach(plain());
        EXPECT_FALSE(passes(plain()));
        EXPECT_THAT(operationLog.lines, ElementsAre(QString("REG RUN ERROR = 3, 1, %1").arg(c.code)));
        EXPECT_THAT(ngRegions(), ElementsAre(0));
        // Only the second region is reported. Its last field is 0 although its value of 0 is
        // within 0 to 100, because that field gives the result of the whole detection.
        EXPECT_THAT(reports, ElementsAre(FieldsAre(slot, detection, 1, 0, 0, 0, 100, 0)));
    }
}

TEST_F(Detections, ARegionThatCannotBeJudgedKeepsItsLastValueAndBlobs)
{
    add(Function::WhiteCount, box(field), 3, 200, 0);
    teach(plain());
    EXPECT_FALSE(passes(withPatch(250)));
    EXPECT_EQ(result(0).value, 1);
    ASSERT_EQ(result(0).blobs.size(), 1U);
    const cv::Rect blob = result(0).blobs[0];

    // A size this large cannot be used, so the region is no longer judged. The plain frame would
    // give 0, so the 1 below is left from the frame before.
    regions()[0].p1 = 2000000000;
    EXPECT_FALSE(passes(plain()));
    EXPECT_THAT(operationLog.lines, ElementsAre("REG RUN ERROR = 3, 1, -6"));
    EXPECT_EQ(result(0).value, 1);
    EXPECT_THAT(result(0).blobs, ElementsAre(blob));

    // With a usable size the next frame replaces the old value and blobs.
    regions()[0].p1 = 3;
    EXPECT_TRUE(passes(plain()));
    EXPECT_EQ(result(0).value, 0);
    EXPECT_TRUE(result(0).blobs.empty());
}

TEST_F(Detections, NothingPassesWithoutTrainingOrWithoutAFrame)
{
    // Expects the frame to fail with exactly one log line, which carries the given code.
    const auto expectFault = [&](const cv::Mat& frame, int code) {
        EXPECT_FALSE(passes(frame));
        EXPECT_THAT(operationLog.lines, ElementsAre(QString("REG RUN ERROR = 3, 1, %1").arg(code)));
    };
    para[Word::DetectionEnabled + detection] = 0;
    newStation();
    // With no region added there is nothing to judge, so the untrained station passes; one region
    // is enough to change that.
    EXPECT_TRUE(passes(plain()));

    add(Function::Defect, box(field));
    // The codes keep the stages apart: -2 before any teaching, -4 after teaching an empty image,
    // and -6 for an empty frame on a trained station.
    expectFault(plain(), -2);
    teach({});
    expectFault(plain(), -4);
    teach(plain());
    expectFault({}, -6);
}

TEST_F(Detections, ListenersHearOfAnInspectionOnlyWhenItIsPublishedAndOnlyOnce)
{
    add(Function::Temperature, box(field));
    add(Function::Defect, UnknownShape(0));
    teach(plain());
    temperature = 3000;
    // The temperature region accounts for the report and the history entry, the unknown shape for
    // the log line, so each listener has one thing to hear.
    const auto heard = [&] { return std::vector{reports.size(), history.size(), size_t(operationLog.lines.size())}; };

    engine->inspect(detection);
    EXPECT_THAT(heard(), ElementsAre(0, 0, 0));
    engine->publish();
    // The first call hands everything over, so the second finds nothing left to tell.
    engine->publish();
    EXPECT_THAT(heard(), ElementsAre(1, 1, 1));
}

} // namespace
