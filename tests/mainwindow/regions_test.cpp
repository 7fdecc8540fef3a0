/*
 * Checks how changes to inspection regions are worded for the log and how a region is found from
 * two pictures. The first test feeds describeChanges a table of region lists before and after an
 * edit and compares its lines and its positioning flag. The others give regionAroundPart a picture
 * with parts and one without: first flat pictures with known rectangles, then rendered scenes with
 * noise.
 */
#include "inspection/cammersingleton.h"
#include "mainwindow/editor/automaticregion.h"
#include "mainwindow/editor/regionchangelog.h"
#include "scenes/mould.h"
#include "scenes/photograph.h"
#include "support/panelfixture.h"

#include <opencv2/imgproc.hpp>

using Regions = PanelFixture;

TEST_F(Regions, EveryChangeGetsItsLine)
{
    const Region plain;
    Region tuned = plain;
    tuned.p1 = 4, tuned.p2 = 30, tuned.p3 = 150;
    Region position = plain;
    position.function = RegionFunction::Position;
    Region black = plain;
    black.function = RegionFunction::BlackArea;
    // Differs from its partner in p2 alone, and the table expects no line: the numbers of a black
    // area are not reported, though moving one is.
    Region blackTuned = black;
    blackTuned.p2 = 99;
    Region moved = black;
    moved.shape = ClustomRect(QRect(10, 10, 30, 30));

    const struct {
        std::vector<Region> before, after;
        QString event;
        bool affectsPositioning;
    } cases[] = {
        {{plain}, {plain}, "", false},
        {{},
         {plain},
         "Added rectangular  area 1, function is Defect Detection,the sensitivity is 25,, the filter size is 3, the "
         "alarm area is 100",
         false},
        {{plain, position}, {plain}, "Deleted rectangular  area 2, function is Position", true},
        {{plain},
         {tuned},
         "Changed the rectangular  area 1, The function is Defect detection, Changing the sensitivity  from 25 to 30, "
         "Changing the area  from 100 to 150, Changing the minimun size from 3 to 4",
         false},
        {{plain},
         {position},
         "Changed the rectangular  area 1, Changing the function from Defectto Target positioning ",
         true},
        {{black}, {blackTuned}, "", false},
        {{black},
         {moved},
         "Changed the rectangular  area 1, The function is ,Detection position has been modified",
         false},
    };
    for (const auto& c : cases) {
        // The index counts from 0, so 2 is worded as "camera 3" in the expected line.
        CammerSingleton before(2);
        CammerSingleton after(2);
        before.regions[mouldDetection] = c.before;
        after.regions[mouldDetection] = c.after;

        const RegionChanges changes = describeChanges(before, after);
        EXPECT_EQ(changes.lines.join('\n'), c.event.isEmpty() ? "" : "Detection Mold of camera 3 " + c.event);
        EXPECT_EQ(changes.affectsPositioning, c.affectsPositioning) << c.event.toStdString();
    }
}

TEST_F(Regions, TheAutomaticRegionSurroundsWhatDiffers)
{
    for (const int type : {CV_8UC1, CV_8UC4}) {
        const cv::Mat mould(480, 640, type, cv::Scalar::all(150));
        cv::Mat product = mould.clone();
        // The speck stays in the picture for the second half too. A region stretched to it would
        // have to be at least 502 wide, from 100 to 602, and break the limit of 440 below.
        product(cv::Rect(600, 20, 2, 2)) = cv::Scalar::all(0);
        EXPECT_FALSE(regionAroundPart(product, mould)) << "a speck is no part";

        const cv::Rect parts[] = {{100, 100, 80, 80}, {400, 260, 80, 80}};
        for (const cv::Rect& part : parts)
            product(part) = cv::Scalar::all(40);
        const std::optional<Region> region = regionAroundPart(product, mould);

        ASSERT_TRUE(region);
        // For rectangles, | is the bounding box and & the overlap, so this holds only if the
        // region covers both parts in full.
        EXPECT_EQ(region->area() & (parts[0] | parts[1]), parts[0] | parts[1]);
        EXPECT_LT(region->area().width, 380 + 2 * 30);
        // Parts of 40 on a ground of 150 differ by 110, a fifth of which is 22.
        EXPECT_NEAR(region->p2, 110 / 5, 2);
    }
}

TEST_F(Regions, TheAutomaticRegionIgnoresSensorNoise)
{
    const scenes::Mould mould({640, 480}, 1, {2, 1});
    scenes::Shot later;
    later.seed = 2;
    later.light = 1.02;

    const std::optional<Region> region =
        regionAroundPart(scenes::photograph(mould.holding({0})), scenes::photograph(mould.empty(), later));

    ASSERT_TRUE(region);
    const cv::Rect cavity = mould.cavities()[0];
    // Bounded from both sides: the region must cover over nine tenths of the cavity, yet stay
    // below twice its area, so noise elsewhere cannot stretch it.
    EXPECT_GT((region->area() & cavity).area(), cavity.area() * 9 / 10);
    EXPECT_LT(region->area().area(), cavity.area() * 2);
    EXPECT_GE(region->p2, 10);
}
