/*
 * Inspects rendered photographs of a mould that is shifted, turned, covered or filled, and checks
 * that the engine lines each frame up with the template before it judges. A test sets words in
 * para, adds regions, teaches an image and then passes shots. The fixture adds one Defect region
 * for each cavity in order, so until a test clears the regions, region 5 watches cavity 5.
 */
#include "enginefixture.h"
#include "scenes/mould.h"
#include "scenes/photograph.h"
#include "scenes/scenes.h"
#include "vision/trials.h"

#include <gmock/gmock.h>
#include <opencv2/imgproc.hpp>

using testing::ElementsAre;

namespace {

struct MouldInspection : EngineFixture {
    MouldInspection()
    {
        para[Word::MotionCorrection] = motionCorrectionOn;
        for (const cv::Rect& cavity : mould.cavities())
            add(RegionFunction::Defect, box(cavity));
    }

    // Shots made here differ only in scene, shift and turn, because the seed is fixed.
    static cv::Mat shot(const cv::Mat& scene, cv::Point2d shift, double turn = 0)
    {
        scenes::Shot shot;
        shot.seed = 2;
        shot.shift = shift;
        shot.turn = turn;
        return scenes::photograph(scene, shot);
    }

    // First passes the empty mould under the same shift and turn; only then does the later failure
    // speak for the scrap and not for a poor alignment.
    void expectOnlyTheScrapIsFound(cv::Point2d shift, double turn)
    {
        teach(scenes::photograph(mould.empty()));
        EXPECT_TRUE(passes(shot(mould.empty(), shift, turn)));

        const cv::Rect cavity = mould.cavities()[5];
        // A square of 16 x 16 in the middle of the cavity, so 256 points.
        const cv::Rect scrap(cavity.x + cavity.width / 2 - 8, cavity.y + cavity.height / 2 - 8, 16, 16);
        cv::Mat scene = mould.empty();
        scenes::addScrap(scene, scrap, -70);
        EXPECT_FALSE(passes(shot(scene, shift, turn)));
        EXPECT_THAT(ngRegions(), ElementsAre(5));
        ASSERT_EQ(result(5).blobs.size(), 1U);
        // The scrap is sought where it lies in the unshifted scene, so the results must be in the
        // template's coordinates. The blob has to cover more than 192 of the 256 points; left
        // unaligned, a shift of (-13, -8) would leave an overlap of only 3 x 8.
        EXPECT_GT((result(5).blobs[0] & scrap).area(), scrap.area() * 3 / 4);
        EXPECT_GT(cv::countNonZero(station->ngImage(scrap)), scrap.area() / 2);
    }

    const scenes::Mould mould{imageSize, 1};
    const cv::Rect landmark{180, 130, 280, 220};
};

TEST_F(MouldInspection, FollowsAShiftedMouldWithoutAPositionRegion)
{
    expectOnlyTheScrapIsFound({-13, -8}, 0);

    // The same shift fails without the correction, which shows that the pass above was owed to it.
    para[Word::MotionCorrection] = motionCorrectionOff;
    EXPECT_FALSE(passes(shot(mould.empty(), {-13, -8})));
}

TEST_F(MouldInspection, FollowsAShiftedAndTurnedMould)
{
    // The limits leave room for the turn of 3 and the shift of (11, -7) used below.
    para[Word::RotationRange] = 10;
    para[Word::MaxOffset] = 40;
    // Added after the cavities, so their regions keep their indices.
    add(RegionFunction::Position, box(landmark), 40);
    expectOnlyTheScrapIsFound({11, -7}, 3);
}

TEST_F(MouldInspection, FollowsATurnedMouldByAngleCorrection)
{
    para[Word::MotionCorrection] = motionCorrectionOff;
    para[Word::AngleCorrection] = 1;
    add(RegionFunction::AngleCorrection, box({20, 20, 600, 440}));
    expectOnlyTheScrapIsFound({6, 4}, -3);
}

TEST_F(MouldInspection, TakesAFrameAsItIsWhereNothingIsFound)
{
    para[Word::AngleCorrection] = 1;
    add(RegionFunction::Position, box(landmark), 40);
    teach(scenes::photograph(mould.empty()));

    const cv::Mat covered(imageSize, CV_8UC1, cv::Scalar(40));
    EXPECT_FALSE(passes(covered));
    // The same data pointer means that the frame itself is used, not a corrected copy.
    EXPECT_EQ(station->aligned.image().data, covered.data);
}

TEST_F(MouldInspection, GoesByTheFirstPositionRegionWithinTheLargestOffset)
{
    // The shift of 12 below is within this limit, the one of 70 beyond it.
    para[Word::MaxOffset] = 15;
    const cv::Rect cavity = mould.cavities()[1];
    add(RegionFunction::Position, box(cavity), 70);
    // A second position region in the corner must not undo what the first one finds.
    add(RegionFunction::Position, box({0, 0, 8, 8}), 100);
    teach(scenes::photograph(mould.empty()));
    EXPECT_TRUE(passes(shot(mould.empty(), {12, 0})));
    EXPECT_FALSE(passes(shot(mould.empty(), {0, 70})));
}

TEST_F(MouldInspection, AcceptsWhatAnyTemplateShows)
{
    teach(scenes::photograph(mould.empty()));
    const cv::Mat withInsert = shot(mould.holding({2}), {});
    EXPECT_FALSE(passes(withInsert));
    EXPECT_THAT(ngRegions(), ElementsAre(2));

    // A further template counts only after VarTrain. The first one stays valid, so both the filled
    // and the empty cavity pass afterwards.
    station->templates[detection][4] = scenes::photograph(mould.holding({2}));
    engine->VarTrain(detection);
    EXPECT_TRUE(passes(withInsert));
    EXPECT_TRUE(passes(shot(mould.empty(), {})));
    EXPECT_EQ(cv::countNonZero(station->ngImage), 0);
}

TEST_F(MouldInspection, TellsAMissingPartByItsSimilarity)
{
    for (Region& region : regions()) {
        region.function = RegionFunction::Similarity;
        region.p2 = 70;
    }
    teach(scenes::photograph(mould.full()));
    // Cavity 6 is the one left empty.
    const cv::Mat frame = shot(mould.holding({0, 1, 2, 3, 4, 5, 7}), {5, 3});
    EXPECT_FALSE(passes(frame));
    EXPECT_THAT(ngRegions(), ElementsAre(6));
    EXPECT_EQ(reports[6].low, 70);
    // A similarity has only a lower limit, which the report shows as a high of -1.
    EXPECT_EQ(reports[6].high, -1);

    // The limit is inclusive: the measured value itself passes, and one more fails.
    regions()[6].p2 = result(6).value;
    EXPECT_TRUE(passes(frame));
    ++regions()[6].p2;
    EXPECT_FALSE(passes(frame));
}

TEST_F(MouldInspection, JudgesNoRegionThatTheCorrectionFillsFromBeyondTheFrame)
{
    para[Word::MaxOffset] = 60;
    para[Word::RotationRange] = 10;
    regions().clear();
    add(RegionFunction::Position, box(landmark), 40);
    // The Position region takes index 0, so these are the indices of the next three.
    const int left = 1, middle = 2, corner = 3;
    // Black holds no point above 254, so judging the filled area would pass with a value of 0. The
    // region has to fail because it is not judged at all.
    add(RegionFunction::WhiteArea, box({3, 100, 80, 100}), 3, 254, 0);
    add(RegionFunction::WhiteArea, box({200, 150, 200, 150}), 3, 254, 0);
    add(RegionFunction::WhiteArea, box({3, 3, 60, 60}), 3, 254, 0);
    // Shares the box of the left region but needs no points of the frame, so it is reported in
    // every case.
    add(RegionFunction::Temperature, box({3, 100, 80, 100}), 0, 0, 100);
    temperature = 2000;
    teach(scenes::photograph(mould.empty()));

    // The mould moved left, so the correction moves the frame right and fills its left columns with black.
    const struct {
        cv::Point2d shift;
        double turn;
        // A shift of -2 fills two columns, short of the regions that start at 3, while -30 reaches
        // into two of them. A shift of (30, 20) fills the right and the bottom instead, where no
        // region lies.
        std::vector<int> unjudged;
    } cases[] = {
        {{-2, 0}, 0, {}},
        {{-30, 0}, 0, {left, corner}},
        {{-2, -2}, 6, {left, corner}},
        {{30, 20}, 0, {}},
    };
    for (const auto& [shift, turn, unjudged] : cases) {
        EXPECT_EQ(passes(shot(mould.empty(), shift, turn)), unjudged.empty()) << shift;
        EXPECT_EQ(ngRegions(), unjudged) << shift;
        EXPECT_EQ(operationLog.lines.size(), unjudged.size()) << shift;
        for (const QString& line : operationLog.lines)
            EXPECT_EQ(line, "REG RUN ERROR = 3, 1, -7");
        // Four regions besides the Position one can report, and each unjudged one drops out.
        EXPECT_EQ(reports.size(), 4 - unjudged.size()) << shift;
        EXPECT_LE(result(middle).value, 0);
    }
}

TEST_F(EngineFixture, FindsEveryStuckPartHoweverMuchOfTheGuideItCovers)
{
    para[Word::MotionCorrection] = motionCorrectionOn;
    trials::StuckParts stuckParts(imageSize);
    for (int trial = 0; trial < 240; ++trial) {
        const trials::StuckPart stuck = stuckParts.next();
        // Each trial starts without regions and teaches its own image, and it gets a Position
        // region only if it has a guide.
        regions().clear();
        if (stuck.guide)
            add(RegionFunction::Position, box(*stuck.guide), 5);
        add(RegionFunction::WhiteArea, box(stuck.watched), 3, 165, 100);
        teach(stuck.taught);
        EXPECT_FALSE(passes(stuck.frame)) << stuck.what << ": part " << stuck.part << ", region " << stuck.watched;
    }
}

} // namespace
