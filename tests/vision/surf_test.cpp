/*
 * Teaches a SURF model one or two pictures cut from a made-up scene, then checks the score it
 * gives to others. A score of 80 or more means known again, less than 50 means foreign, and what
 * cannot be compared must score exactly 0. Where a test needs a fresh view of a scene, the
 * fixture's crop supplies one with random shift and light.
 */
#include "scenes/mould.h"
#include "scenes/scenes.h"
#include "trials.h"

#include <gtest/gtest.h>

using namespace trials;
using scenes::photograph;

namespace {

const cv::Size sceneSize(640, 480);

struct Similarity : testing::Test {
    // The whole scene is photographed before it is cut, so a shift of up to 3 pixels brings in the
    // real surroundings at the edges. Light varies from 0.85 to 1.15.
    cv::Mat crop(const cv::Mat& scene, cv::Rect area) { return photograph(scene, anyShot(random, 3, 0.15))(area); }

    cv::RNG random{1};
    const scenes::Mould mould{sceneSize, 1};
    // Read from mould, so it must stay declared after it: members are initialised in order of
    // declaration.
    const cv::Rect cavity = mould.cavities()[2];
};

TEST_F(Similarity, KnowsTheSameSurfaceAgainHoweverLittleTextureItHas)
{
    std::vector<cv::Mat> surfaces{mould.full(), cv::Mat(sceneSize, CV_8U, cv::Scalar(70))};
    for (const scenes::Kind kind : scenes::allKinds)
        surfaces.push_back(scenes::scene(kind, sceneSize, 2));
    for (size_t i = 0; i < surfaces.size(); ++i) {
        for (const cv::Rect area : {cavity, cv::Rect(100, 90, 56, 48), cv::Rect(50, 50, 400, 330)}) {
            const SURF model = taughtLooks({photograph(surfaces[i])(area)});
            EXPECT_GE(similarity(model, crop(surfaces[i], area)), 80) << "surface " << i << area;
        }
    }
}

TEST_F(Similarity, TellsAPartFromAnotherAndFromItsCavityUnlessTaughtBoth)
{
    cv::Mat otherInside = mould.full();
    // The middle half of the cavity each way: 80 by 60 would give 40 by 30, starting 20 and 15 in
    // from the corner.
    const cv::Rect inside(centreOf(cavity) - cv::Point(cavity.size() / 4), cavity.size() / 2);
    scenes::scene(scenes::Kind::Plain, inside.size(), 1).convertTo(otherInside(inside), CV_8U, 0.4);

    cv::Mat holed = mould.full();
    cv::circle(holed, inside.tl(), cavity.width / 12, 140, cv::FILLED);

    const cv::Mat part = photograph(mould.full())(cavity);
    // A model that knows the part alone must reject each of these. Taught both, it must accept
    // both, so a second template may not blur the first.
    for (const cv::Mat& other : {mould.empty(), scenes::Mould(sceneSize, 2).full(), otherInside, holed}) {
        EXPECT_LT(similarity(taughtLooks({part}), crop(other, cavity)), 50);
        const SURF both = taughtLooks({part, photograph(other)(cavity)});
        EXPECT_GE(similarity(both, crop(other, cavity)), 80);
        EXPECT_GE(similarity(both, crop(mould.full(), cavity)), 80);
    }
}

TEST_F(Similarity, KnowsAPalePartThatTheLightBurnsOut)
{
    cv::Mat pale;
    // Squeezes 0 to 255 into 216 to 254. Times 1.15, every grey from 222 up would pass 255.
    mould.full().convertTo(pale, CV_8U, 0.15, 216);
    scenes::Shot lighter;
    lighter.light = 1.15;
    EXPECT_GE(similarity(taughtLooks({photograph(pale)(cavity)}), photograph(pale, lighter)(cavity)), 80);
}

TEST_F(Similarity, TellsPlainSurfacesApartByTheirTone)
{
    const auto plain = [](int grey) { return cv::Mat(80, 80, CV_8U, cv::Scalar(grey)); };
    EXPECT_LT(similarity(taughtLooks({photograph(plain(60))}), photograph(plain(110))), 50);
}

TEST_F(Similarity, IgnoresWhatTheMaskHides)
{
    cv::Mat mask = cv::Mat::zeros(cavity.size(), CV_8U);
    mask.colRange(0, mask.cols / 2) = 255;
    cv::Mat seen = crop(mould.full(), cavity);
    // Whites out just the half that the mask leaves out, so the same picture must pass with the
    // mask and fail without it.
    seen.setTo(255, ~mask);
    EXPECT_GE(similarity(taughtLooks({mould.full()(cavity)}, mask), seen), 80);
    EXPECT_LT(similarity(taughtLooks({mould.full()(cavity)}), seen), 50);
}

TEST_F(Similarity, ScoresNothingThatItCannotCompare)
{
    const cv::Mat part = mould.full()(cavity);
    SURF model = taughtLooks({part});
    for (const cv::Mat& wrong : {part.rowRange(1, part.rows), cv::Mat(part.size(), CV_8UC3), cv::Mat()})
        EXPECT_EQ(similarity(model, wrong), 0);
    model.Clear();
    EXPECT_EQ(similarity(model, part), 0);
    EXPECT_FALSE(taughtLooks({part}, cv::Mat::zeros(part.size(), CV_8U)).IsValid());
    EXPECT_FALSE(taughtLooks({cv::Mat()}).IsValid());
}

TEST_F(Similarity, JudgesNoRegionThatAShiftCouldSlidePast)
{
    const cv::Mat part = mould.full()(cavity);
    cv::Mat sliver = cv::Mat::zeros(part.size(), CV_8U);
    // The end of rowRange is exclusive, so this leaves 19 rows. The template keeps its full size:
    // it is the extent of the mask that is refused, while 20 is enough below.
    sliver.rowRange(10, 29) = 255;
    for (const auto& [size, mask] :
         {std::pair(cv::Size(2, 2), cv::Mat()), {{3, 3}, {}}, {{90, 1}, {}}, {{19, 40}, {}}, {part.size(), sliver}}) {
        const SURF model = taughtLooks({part(cv::Rect({}, size))}, mask);
        EXPECT_TRUE(model.IsTooSmall()) << size;
        EXPECT_FALSE(model.IsValid()) << size;
    }

    const cv::Mat texture = scenes::scene(scenes::Kind::Texture, sceneSize, 3);
    for (const cv::Size size : {cv::Size(20, 20), {20, 120}, {120, 20}}) {
        for (int trial = 0; trial < 20; ++trial) {
            const cv::Rect area = anywhereIn(random, {{}, sceneSize}, size);
            const cv::Mat taught = photograph(texture)(area);
            const SURF model = taughtLooks({taught});
            ASSERT_FALSE(model.IsTooSmall());
            EXPECT_GE(similarity(model, crop(texture, area)), 80) << area;
            // The inverted picture has its edges in the same places, and the flat one after it has
            // the same mean grey. Neither may pass for the surface.
            EXPECT_LT(similarity(model, 255 - taught), 50) << area;
            EXPECT_LT(similarity(model, cv::Mat(size, CV_8U, cv::mean(taught))), 50) << area;
        }
    }
}

} // namespace
