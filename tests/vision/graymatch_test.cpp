/*
 * These tests teach a grey comparison from one or more crops and look at the marks it leaves on
 * another crop, mostly by weighing their defect area against the alarm area. Good crops are
 * photographed afresh, with small moves and changed light, and must stay quiet; scraps, covers and
 * spots painted in beforehand must be marked. The later tests use flat greys, where the exact
 * pixels to be marked are known, to pin down tolerance, mask, sizes and input that cannot be
 * compared.
 */
#include "scenes/scenes.h"
#include "trials.h"
#include "vision/light.h"

#include <gtest/gtest.h>

using namespace trials;
using scenes::Kind;
using scenes::photograph;

namespace {

const cv::Size sceneSize(400, 300);
// Leaves at least 40 pixels of scene on each side, so that a small move brings real surroundings
// into the region and not a border.
const cv::Rect region(90, 40, 221, 219);

// Sizes are width first: the default has 60 columns and 50 rows.
cv::Mat flat(int grey, cv::Size size = {60, 50})
{
    return {size, CV_8U, cv::Scalar(grey)};
}

cv::Mat roughCrop(cv::RNG& random, const cv::Mat& scene)
{
    scenes::Shot shot = anyShot(random, 1, 0.04);
    shot.ragged = 2;
    // The whole scene is photographed and then cropped, so pixels that move into the region come
    // from the scene beside it.
    return photograph(scene, shot)(region);
}

TEST(GrayMatch, PassesRoughGoodFramesAndMarksTheWholeOfAScrap)
{
    cv::RNG random(1);
    for (const Kind kind : scenes::allKinds) {
        const cv::Mat scene = scenes::scene(kind, sceneSize, 1);
        const GrayMatch model = taughtGreys({photograph(scene)(region)});
        // Each sign comes twice, with fresh shots and a fresh place for the scrap.
        for (const int difference : {60, -60, 60, -60}) {
            EXPECT_EQ(defectArea(differences(model, roughCrop(random, scene))), 0) << name(kind);

            // A fresh copy each time, so that scraps do not pile up in the scene.
            cv::Mat spoilt = scene.clone();
            const cv::Rect scrap = anywhereIn(random, region, {24, 16});
            scenes::addScrap(spoilt, scrap, difference);
            const cv::Mat marks = differences(model, roughCrop(random, spoilt));
            // The scrap is placed in the scene, but the marks count from the region's corner: one
            // at (100, 50) shows at (10, 10). Only its own pixels are weighed, so marks elsewhere
            // cannot make up for a missed scrap.
            EXPECT_GT(defectArea(marks(scrap - region.tl()).clone()), 2 * alarmArea) << name(kind) << scrap;
        }
    }
}

TEST(GrayMatch, ForgivesLightThatChangesSlowlyButNoScrapOrMarkInIt)
{
    cv::RNG random(3);
    // Holds the generator by reference, so each call draws another shot, and the light and falloff
    // given replace what was drawn.
    const auto inLight = [&](const cv::Mat& scene, double light, cv::Point2d falloff) {
        scenes::Shot shot = anyShot(random, 1, 0);
        shot.ragged = 2;
        shot.light = light;
        shot.falloff = falloff;
        return photograph(scene, shot)(region);
    };
    for (const Kind kind : scenes::allKinds) {
        const cv::Mat scene = scenes::scene(kind, sceneSize, 4);
        const GrayMatch model = taughtGreys({photograph(scene)(region)});
        for (const double light : {0.8, 1.2}) {
            for (const cv::Point2d falloff : {cv::Point2d(0.1, 0.1), {-0.1, 0.1}}) {
                EXPECT_LE(defectArea(differences(model, inLight(scene, light, falloff))), alarmArea) << name(kind);

                // On busy texture, a few marks of 6 × 6 hide among greys that the texture has nearby in any light.
                for (const cv::Size size : {cv::Size(24, 16), {kind == Kind::Texture ? 24 : 6, 6}}) {
                    cv::Mat spoilt = scene.clone();
                    const cv::Rect scrap = anywhereIn(random, region, size);
                    scenes::addScrap(spoilt, scrap, random(2) ? 60 : -60);
                    const cv::Mat marks = differences(model, inLight(spoilt, light, falloff));
                    // More than half of the scrap's own pixels must be marked, which is at least
                    // 19 of the 36 in a mark of 6 × 6.
                    EXPECT_GT(cv::countNonZero(marks(scrap - region.tl())), scrap.area() / 2) << name(kind) << scrap;
                }
            }
        }
        // Forgiveness has an end: at 0.4 of the light even an unspoilt scene must raise the alarm.
        EXPECT_GT(defectArea(differences(model, inLight(scene, 0.4, {}))), alarmArea) << name(kind);
    }
}

// Over a dim mould with highlights, light that adds to every grey is no gain.
TEST(GrayMatch, ForgivesStrayLight)
{
    cv::RNG random(5);
    const cv::Mat scene = scenes::scene(Kind::Glare, {1024, 768}, 21);
    for (int trial = 0; trial < 8; ++trial) {
        const cv::Rect area = anywhereIn(random, {{}, scene.size()}, {880, 660});
        const GrayMatch model = taughtGreys({photograph(scene)(area)});
        for (const int stray : {30, -15}) {
            scenes::Shot shot = anyShot(random, 1, 0);
            shot.ragged = 2;
            // Added after the photograph, and clipped to 0 and 255. One gain cannot explain it: 30
            // more takes a grey of 20 to 2.5 times its value, but 200 to only 1.15 times.
            const cv::Mat crop = photograph(scene, shot)(area) + cv::Scalar(stray);
            EXPECT_LE(defectArea(differences(model, crop)), alarmArea) << area << stray;
        }
    }
}

// The light of a hall changes all of the frame; something stuck changes only where it lies. Measured against the
// frame's light, a region that is evenly darker or lighter as a whole is covered, even where the frame's light moved.
TEST(GrayMatch, TakesNoEvenChangeOfAWholeRegionForLightThatTheFrameDoesNotShare)
{
    cv::RNG random(7);
    const cv::Size frameSize(1000, 750);
    const cv::Rect area(380, 260, 220, 220);
    cv::Mat grain(frameSize, CV_8U);
    random.fill(grain, cv::RNG::UNIFORM, 0, 24);
    const cv::Mat plain = scenes::scene(Kind::Plain, frameSize, 9);
    const cv::Mat onGrain = plain + grain;
    for (const cv::Mat& base : {plain, onGrain}) {
        // Both surfaces are brought to a mean of 160, so that the strongest cover, 1.33, gives
        // about 213 on average before the light is applied.
        const cv::Mat scene = base + cv::Scalar(160 - cv::mean(base)[0]);
        const cv::Mat taught = photograph(scene);
        const GrayMatch model = taughtGreys({taught(area).clone()});
        // The model and the probe come from the same photograph, so both measure against the same
        // taught light.
        const vision::LightProbe probe(taught, cv::Mat::zeros(frameSize, CV_8U), cv::Mat(frameSize, CV_8U, 255));
        const auto judged = [&](const cv::Mat& seen, double light, cv::Point2d falloff) {
            scenes::Shot shot = anyShot(random, 1, 0);
            shot.light = light;
            shot.falloff = falloff;
            const cv::Mat frame = photograph(seen, shot);
            // The function refers to the local frame, which is declared first and so outlives the
            // object that may call it.
            vision::FrameLight frameLight(probe, [&] { return frame; });
            cv::Mat marks = cv::Mat::zeros(area.size(), CV_8U);
            // The crop's corner in the frame goes along, since the crop alone does not tell where
            // in the frame's light it lies.
            model.Match(frame(area).clone(), marks, frameLight, area.tl());
            return defectArea(marks);
        };
        // Two of the twelve pairs are passed over below: at 0.8, covers of 1.3 and 1.33 come to
        // 1.04 and 1.06 of the taught greys.
        for (const double light : {0.8, 1.0, 1.2}) {
            for (const double cover : {0.67, 0.7, 1.3, 1.33}) {
                // What shows as the templates did in their own light is good before any light is looked at.
                if (std::abs(light * cover - 1) < 0.1)
                    continue;
                cv::Mat covered = scene.clone();
                // Source and target are the same pixels. Size and type stay as they are, so
                // nothing is reallocated and the result lands in the covered scene.
                covered(area).convertTo(covered(area), CV_8U, cover);
                EXPECT_GT(judged(covered, light, {}), area.area() / 2) << light << " " << cover;
            }
        }
        const std::pair<double, cv::Point2d> relit[] = {
            {0.75, {}}, {1.3, {}}, {0.8, {0.1, 0.1}}, {1.2, {-0.1, 0.1}}, {1.2, {0.1, -0.1}}, {1.0, {0.1, 0.1}},
        };
        for (const auto& [light, falloff] : relit)
            EXPECT_LE(judged(scene, light, falloff), alarmArea) << light << " " << falloff;
    }
}

TEST(GrayMatch, TellsSmoothThingsWhoseGreyTheTextureHasTooFromItsBurrs)
{
    cv::RNG random(1);
    cv::Mat texture = flat(0, {100, 100});
    // Greys from 60 to 199, as the upper bound is exclusive.
    random.fill(texture, cv::RNG::UNIFORM, 60, 200);
    const GrayMatch model = taughtGreys({texture});
    EXPECT_LE(defectArea(differences(model, burred(random, texture))), alarmArea);

    // The last one touches the left border, where there is texture on three sides only.
    for (const cv::Rect thing : {cv::Rect(41, 38, 24, 16), cv::Rect(41, 39, 6, 6), cv::Rect(0, 39, 6, 6)}) {
        cv::Mat spoilt = texture.clone();
        // Just 6 above the brightest grey that the texture can hold, so the thing stands out by
        // its smoothness more than by its grey.
        spoilt(thing) = 205;
        EXPECT_GT(defectArea(differences(model, spoilt)), thing.area() / 3) << thing;
    }
}

TEST(GrayMatch, ShowsSmallMarksExactlyEvenInACorner)
{
    // The second mark ends at column 59 and row 49, exactly in the bottom right corner.
    for (const cv::Rect mark : {cv::Rect(20, 21, 6, 6), cv::Rect(54, 44, 6, 6)}) {
        cv::Mat crop = flat(150);
        crop(mark) = 90;
        const cv::Mat marks = differences(taughtGreys({flat(150)}), crop);
        // Together the two checks fix the marks to the pixel: as many as the mark has, and none
        // outside its rectangle.
        EXPECT_EQ(cv::countNonZero(marks), mark.area());
        EXPECT_EQ(cv::boundingRect(marks), mark);
    }
}

// In another light the tolerance changes with every grey, so that something is judged alike in any light. But what
// lies within the tolerance of the templates in their own light is good, as it was.
TEST(GrayMatch, ToleratesTheSensitivityLessTheAmplificationInAnyLight)
{
    const struct {
        int sensitivity, amplification, tolerated;
    } cases[] = {{25, 0, 25}, {0, 0, 0}, {60, 0, 60}, {60, 1, 40}, {60, 4, 20}};
    const cv::Rect patch(20, 15, 20, 20);
    // The light is applied after the patch, so it scales the difference too: at 0.8, a patch 26
    // above 150 becomes 141 on 120, a difference of 21.
    const auto patched = [&](int difference, double light) {
        cv::Mat crop = flat(150);
        crop(patch) += cv::Scalar(difference);
        crop.convertTo(crop, CV_8U, light);
        return crop;
    };
    for (const auto& [sensitivity, amplification, tolerated] : cases) {
        const GrayMatch model = taughtGreys({flat(150)}, {}, sensitivity, amplification);
        for (const double light : {1.0, 0.8, 1.2}) {
            // At 0.8 or 1.2 the flat grey itself changes by 30. Where that is within the
            // tolerance, as with 40 and 60, the crop is judged in the templates' own light and the
            // limit below would not hold.
            if (light != 1 && 0.2 * 150 <= tolerated)
                continue;
            for (const int sign : {1, -1}) {
                EXPECT_EQ(cv::countNonZero(differences(model, patched(sign * tolerated, light))), 0) << tolerated;
                // One grey beyond the limit must mark the full patch of 400 pixels, so the limit
                // is checked from both sides.
                const cv::Mat marks = differences(model, patched(sign * (tolerated + 1), light));
                EXPECT_EQ(cv::countNonZero(marks), patch.area()) << tolerated << " " << light;
                EXPECT_EQ(cv::boundingRect(marks), patch) << tolerated << " " << light;
            }
        }
    }
}

TEST(GrayMatch, AcceptsAFrameLikeAnyOfItsTemplates)
{
    cv::RNG random(2);
    const cv::Mat steel = scenes::scene(Kind::Steel, sceneSize, 1), other = scenes::scene(Kind::Steel, sceneSize, 2);
    // The second scene must fail against the first alone; otherwise its passing below would not
    // show that the second template is used.
    EXPECT_GT(defectArea(differences(taughtGreys({steel(region)}), roughCrop(random, other))), alarmArea);

    const GrayMatch both = taughtGreys({steel(region), other(region)});
    for (const cv::Mat& scene : {steel, other})
        EXPECT_EQ(defectArea(differences(both, roughCrop(random, scene))), 0);
    EXPECT_GT(defectArea(differences(both, flat(5, region.size()))), alarmArea);
}

TEST(GrayMatch, MarksOnlyWithinTheMask)
{
    cv::Mat mask = flat(0);
    const GrayMatch blind = taughtGreys({flat(200)}, mask);
    // A mask that shows nothing still makes a valid model, one that marks nothing.
    EXPECT_TRUE(blind.IsValid());
    EXPECT_EQ(cv::countNonZero(differences(blind, flat(0))), 0);

    cv::circle(mask, {30, 25}, 20, 255, cv::FILLED);
    // Cuts a gap one pixel wide through the disc, which would close if the marks were widened or
    // smoothed after masking.
    mask.col(30) = 0;
    // Black differs from 200 in each pixel, so the marks must equal the mask itself, in place and
    // in value.
    EXPECT_EQ(cv::norm(differences(taughtGreys({flat(200)}, mask), flat(0)), mask), 0);
}

TEST(GrayMatch, WhatCannotBeComparedDiffersEverywhere)
{
    GrayMatch model = taughtGreys({flat(120)});
    for (const cv::Mat& crop : {flat(120, {61, 50}), cv::Mat(50, 60, CV_8UC3, cv::Scalar::all(120)), cv::Mat()}) {
        const cv::Mat marks = differences(model, crop);
        // At least, not exactly: the marks need not have the template's size when the crop is a
        // column wider.
        EXPECT_GE(cv::countNonZero(marks), 60 * 50);
    }

    model.Clear();
    EXPECT_FALSE(model.IsValid());
    EXPECT_EQ(cv::countNonZero(differences(model, flat(120))), 60 * 50);
    // With neither a template nor a crop there is no size that the marks could take.
    EXPECT_TRUE(differences(model, cv::Mat()).empty());

    EXPECT_FALSE(taughtGreys({cv::Mat()}).IsValid());
    EXPECT_FALSE(taughtGreys({flat(120)}, flat(255, {5, 5})).IsValid());
}

TEST(GrayMatch, WorksOnRegionsOfAnySize)
{
    for (const cv::Size size : {cv::Size(1, 1), {2, 7}, {300, 1}, {13, 14}, {14, 14}, {23, 71}}) {
        // The second template has another size than the crops, and must neither spoil the model
        // nor get in the way of the first.
        const GrayMatch model = taughtGreys({flat(120, size), flat(0, {400, 400})});
        EXPECT_EQ(cv::countNonZero(differences(model, flat(130, size))), 0) << size;
        // A difference of 90 marks each pixel even where the region is a single pixel or a single
        // row; the 10 above passes at the same sizes.
        EXPECT_EQ(cv::countNonZero(differences(model, flat(30, size))), size.area()) << size;
    }
}

} // namespace
