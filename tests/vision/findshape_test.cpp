/*
 * Most tests here build a synthetic scene, teach a shape from one rectangle of it, photograph the
 * scene again under a known shift, turn and light, and check that the reported correction undoes
 * that shot. Covers, blur and look-alikes go into the scene or frame between teaching and finding.
 * Other tests hold the opposite side: pictures that fix no place must leave the model invalid, and
 * a hidden model must score low. Two reach below the matcher, one refining a pose level by level,
 * one comparing four-at-a-time arithmetic with the single version. Random draws come from
 * generators with fixed seeds, so the order of calls on a generator is part of each case.
 */
#include "scenes/mould.h"
#include "scenes/scenes.h"
#include "trials.h"
#include "vision/pictures.h"
#include "vision/shape/edges.h"
#include "vision/shape/fit.h"
#include "vision/shape/pyramid.h"

#include <gtest/gtest.h>

using namespace trials;
using scenes::Kind;
using scenes::photograph;

namespace {

// Shared by most scenes below. The margins that the tests rely on are worked out for this size, so
// a change here moves what lies inside and outside the rectangles.
const cv::Size frameSize(800, 600);
// Columns 210 to 590 and rows 140 to 459, which leaves 140 rows above and below and about 210
// columns on either side for the model to move into.
const cv::Rect box(210, 140, 381, 320);

TEST(FindShape, PlacesFramesThatAreShiftedTurnedRelitAndPartlyCovered)
{
    // One generator runs through the whole test, so adding a kind or a range changes the draws of
    // those that come after it.
    cv::RNG random(1);
    for (const Kind kind : scenes::allKinds) {
        const cv::Mat scene = scenes::scene(kind, frameSize, 1);
        // The same range goes to the teaching and to the shot, which ties the turns that are drawn
        // to those the model was taught for. With 0 the model has only its shift to find.
        for (const int range : {0, 15, 180}) {
            const FindShape model = taughtShape(photograph(scene), box, range);
            // The list is built once, before its first pass, so the cover is drawn ahead of both
            // shots. The uncovered scene goes first.
            for (const cv::Mat& seen : {scene, partlyCovered(random, scene, box)}) {
                scenes::Shot shot = anyShot(random, 45, 0.2, range);
                // Turning about the model's own centre keeps the shift equal to the way that
                // centre moves. About a point 100 pixels off, a turn of 15 degrees would carry the
                // centre another 2 × 100 × sin 7.5° = 26 pixels.
                shot.pivot = centreOf(box);
                const Correction found = correction(model, photograph(seen, shot), box, 60);
                EXPECT_TRUE(found.undoes(shot)) << name(kind) << ": " << shot.shift << " and " << shot.turn
                                                << " degrees against " << found.shift << " and " << found.angle;
            }
        }
    }
}

TEST(FindShape, PlacesAFaintMottledSurfaceInUnevenLight)
{
    cv::RNG random(2);
    cv::Mat scene;
    // The sum is an unevaluated matrix expression; wrapping it in a Mat computes it, so that
    // convertTo can round it to bytes. The mottling is scaled by 3 around a grey of 150, which
    // leaves little contrast for edges.
    cv::Mat(150 + 3 * scenes::clouds(frameSize, {24, 24}, random)).convertTo(scene, CV_8U);
    const FindShape model = taughtShape(photograph(scene), box, 10);
    for (int trial = 0; trial < 8; ++trial) {
        cv::Mat relit;
        // A gain that differs from pixel to pixel, varying over cells of 600 pixels, so that it
        // drifts across the box instead of adding structure of its own. The depth of the result is
        // named because the picture and the gain need not share one.
        cv::multiply(scene, 1 + 0.02 * scenes::clouds(frameSize, {600, 600}, random), relit, 1, CV_8U);
        scenes::Shot shot = anyShot(random, 30, 0.2, 10);
        shot.pivot = centreOf(box);
        // The cover is laid on the relit scene before the photograph, so it shifts and turns along
        // with the surface.
        EXPECT_TRUE(correction(model, photograph(partlyCovered(random, relit, box), shot), box).undoes(shot)) << trial;
    }
}

// Quarter circles on tiles, each turned one way or the other at random: dark inside, and outside a glow that fades.
// Blurring moves such one-sided edges, and all of them turn the same way.
cv::Mat quarterCircles(cv::Size size, int tile, cv::RNG& random)
{
    // One tile more each way holds the cut-off last one: with tiles of 28, row 599 falls in tile
    // 21, while 600 / 28 alone gives 21 rows, numbered 0 to 20.
    cv::Mat_<uchar> tiles(size.height / tile + 1, size.width / tile + 1);
    // The upper bound is exclusive, so a tile holds 0 or 1.
    random.fill(tiles, cv::RNG::UNIFORM, 0, 2);
    cv::Mat_<uchar> scene(size);
    // forEach may run on several threads. The body only reads the tiles and writes its own pixel;
    // drawing from the generator in here would make the scene depend on timing.
    scene.forEach([&](uchar& grey, const int* at) {
        // The place within the tile as fractions from 0 up to but not including 1. The index holds
        // the row first, then the column.
        const float down = static_cast<float>(at[0] % tile) / tile, across = static_cast<float>(at[1] % tile) / tile;
        const float x = tiles(at[0] / tile, at[1] / tile) ? 1 - across : across;
        // Signed distance from arcs of radius 0.5 around two opposite corners, negative inside.
        // The arcs meet a tile's sides at their middles, for instance x = 0.5, down = 0, so they
        // join up with those of the next tile whichever way it is turned.
        const float beyond = std::min(std::hypot(x, down), std::hypot(1 - x, 1 - down)) - 0.5F;
        // Flat 70 inside, a jump to 190 at the arc, then a decay: at a corner that no arc
        // surrounds, beyond is 0.5 and the grey is back to 70 + 120 × e^-2 = 86. Only the outer
        // side slopes, which makes the edge one-sided.
        grey = cv::saturate_cast<uchar>(beyond < 0 ? 70 : 70 + 120 * std::exp(-4 * beyond));
    });
    // The function returns the untyped base class; the move hands the header over, and the pixels
    // are not copied.
    return std::move(scene);
}

TEST(FindShape, KeepsTheAngleInABlurredFrameWhoseEdgesAreOneSided)
{
    cv::RNG random(5);
    // Centred on (400, 300), the middle of the frame.
    const cv::Rect model(300, 220, 200, 160);
    // The model's 160 rows hold between two and a half and nearly six tiles, so the arcs range
    // from a few long ones to many short ones.
    for (const int tile : {28, 40, 64}) {
        const cv::Mat scene = quarterCircles(frameSize, tile, random);
        const FindShape shape = taughtShape(photograph(scene), model, 15);
        for (int trial = 0; trial < 4; ++trial) {
            // Turns are drawn with 10 against the 15 taught, so that the true angle does not sit
            // at the limit of the range.
            scenes::Shot shot = anyShot(random, 30, 0.1, 10);
            shot.pivot = centreOf(model);
            cv::Mat frame;
            // Only the frame is blurred; the model was taught from the sharp photograph. The empty
            // size lets OpenCV derive the kernel from the sigma of 1.
            cv::GaussianBlur(photograph(scene, shot), frame, {}, 1.0);
            const Correction found = correction(shape, frame, model);
            EXPECT_TRUE(found.undoes(shot)) << tile << ": " << shot.shift << " and " << shot.turn << " degrees against "
                                            << found.shift << " and " << found.angle;
        }
    }
}

// A dark disc and a light wedge, drawn sharp: out of focus, a frame's edges are far softer than the template's.
cv::Mat sharpShapes(cv::Size size, cv::RNG& random)
{
    // OpenCV's drawing calls take whole numbers with this many fractional bits, so 4 bits place
    // shapes to a sixteenth of a pixel.
    constexpr int bits = 4;
    constexpr double unit = 1 << bits;
    // The conversion to whole numbers rounds: 3.3 becomes 52.8, then 53, which is drawn at 3.3125.
    const auto at = [&](cv::Point2d point) { return cv::Point(point * unit); };
    cv::Mat scene(size, CV_8U, cv::Scalar(215));
    const cv::Point2d middle(size.width / 2.0, size.height / 2.0);
    const double radius = random.uniform(150.0, 400.0), direction = random.uniform(0.0, CV_2PI);
    // The centre lies a radius away from the middle, give or take 60, so the rim passes within 60
    // pixels of the middle. The model reaches 80 pixels up and down and 100 to the sides, so the
    // rim crosses it whatever is drawn.
    const cv::Point2d centre =
        middle + (radius + random.uniform(-60.0, 60.0)) * cv::Point2d(std::cos(direction), std::sin(direction));
    // The fractional bits apply to the radius as well as to the centre, hence the scaling of both.
    cv::circle(scene, at(centre), cvRound(radius * unit), 60, cv::FILLED, cv::LINE_AA, bits);
    // At most 90 and 70 pixels from the middle, so that the sharp corner falls inside the model's
    // 200 × 160 and fixes a place along the rim.
    const cv::Point2d tip = middle + cv::Point2d(random.uniform(-90.0, 90.0), random.uniform(-70.0, 70.0));
    const std::vector<cv::Point> wedge{at(tip), at(tip + cv::Point2d(-300, 120)), at(tip + cv::Point2d(-300, 260))};
    // Drawn after the disc and so on top of it: the wedge's edge is a step of 25 against the
    // background's 215 but of 130 against the disc's 60.
    cv::fillConvexPoly(scene, wedge, 190, cv::LINE_AA, bits);
    return scene;
}

TEST(FindShape, PlacesSharpShapesInABlurredFrame)
{
    cv::RNG random(6);
    const cv::Rect model(300, 220, 200, 160);
    for (int scene = 0; scene < 5; ++scene) {
        // Each round draws new shapes, and the six shots after it are tried on the same model.
        const cv::Mat shapes = sharpShapes(frameSize, random);
        const FindShape shape = taughtShape(photograph(shapes), model, 15);
        for (int trial = 0; trial < 6; ++trial) {
            scenes::Shot shot = anyShot(random, 30, 0.1, 10);
            shot.pivot = centreOf(model);
            cv::Mat frame;
            cv::GaussianBlur(photograph(shapes, shot), frame, {}, 1.0);
            const Correction found = correction(shape, frame, model);
            EXPECT_TRUE(found.undoes(shot)) << scene << ": " << shot.shift << " and " << shot.turn
                                            << " degrees against " << found.shift << " and " << found.angle;
        }
    }
}

// Dark blocks on a lighter surface, lit from one side: a thin highlight runs beside each edge that faces the light.
cv::Mat highlightedBlocks(cv::Size size, cv::RNG& random)
{
    constexpr int bits = 4;
    constexpr double gap = 3.5;
    const auto at = [&](cv::Point2d point) { return cv::Point(point * (1 << bits)); };
    // A unit vector towards the light, up and to the left, since rows count downwards.
    const cv::Point2d light(-std::sqrt(0.5), -std::sqrt(0.5));
    cv::Mat scene;
    cv::Mat(150 + 6 * scenes::clouds(size, {40, 40}, random)).convertTo(scene, CV_8U);
    // Later blocks paint over earlier ones and over their highlights, so some edges end up partly
    // hidden.
    for (int block = 0; block < 40; ++block) {
        const cv::Point2d centre(random.uniform(0.0, 1.0) * size.width, random.uniform(0.0, 1.0) * size.height);
        const cv::Size2d half(random.uniform(10.0, 50.0), random.uniform(10.0, 50.0));
        const double turn = random.uniform(0.0, CV_PI);
        // The block's own axes, at right angles and of length 1, so that the half sizes measure
        // true pixels at any turn.
        const cv::Point2d across(std::cos(turn), std::sin(turn)), down(-std::sin(turn), std::cos(turn));
        // The corners go round clockwise as seen on screen. The outward normals below depend on
        // this order; the other way round they would point into the block.
        const cv::Point2d corners[] = {
            centre - half.width * across - half.height * down, centre + half.width * across - half.height * down,
            centre + half.width * across + half.height * down, centre - half.width * across + half.height * down};
        std::vector<cv::Point> outline;
        for (const cv::Point2d& corner : corners)
            outline.push_back(at(corner));
        cv::fillConvexPoly(scene, outline, random.uniform(50, 100), cv::LINE_AA, bits);
        for (int side = 0; side < 4; ++side) {
            const cv::Point2d from = corners[side], to = corners[(side + 1) % 4];
            // A quarter turn of the side's direction: along the top, (1, 0) gives (0, -1), which
            // points up and away from the block.
            const cv::Point2d along = (to - from) / cv::norm(to - from), outwards(along.y, -along.x);
            // Sides that the light only grazes get no highlight. Unturned, the top and left sides
            // pass with 0.71; turned by 45 degrees, only one side faces the light, with 1, and its
            // neighbours get 0.
            if (outwards.dot(light) > 0.2)
                cv::line(scene, at(from + gap * outwards), at(to + gap * outwards), 230, 1, cv::LINE_AA, bits);
        }
    }
    return scene;
}

// Out of focus, each lit edge runs into its highlight, and all of them seem to move the same way. Started at the right
// pose, the edges must keep it.
TEST(FindShape, KeepsThePlaceOfEdgesThatBlurringRunsIntoAHighlightBeside)
{
    using namespace vision;
    const cv::Rect model(300, 220, 200, 160);
    // In the model's own coordinates, (100, 80), not in the frame's.
    const cv::Point2d centre = cv::Point(model.size() / 2);
    // Each scene has a generator of its own, so a seed named in a failure can be run again by
    // itself.
    for (int seed = 1; seed < 5; ++seed) {
        cv::RNG random(seed);
        const cv::Mat scene = highlightedBlocks(frameSize, random);
        const cv::Mat taught = photograph(scene)(model);
        // Estimated once, on the full picture, and handed to the edge picking of each level.
        const float noise = estimateNoise(taught);
        Pyramid pictures(taught), masks(cv::Mat(model.size(), CV_8U, cv::Scalar(255)));
        std::vector<EdgeLevel> levels;
        // The coarsest level goes first, and the refining below follows the order of this list,
        // each level starting from the pose that the one before it left.
        for (int level = 2; level >= 0; --level)
            levels.push_back(pickEdges(pictures.level(level), masks.level(level), level, centre, noise));
        for (int trial = 0; trial < 6; ++trial) {
            scenes::Shot shot = anyShot(random, 30, 0.1, 10);
            shot.pivot = centreOf(model);
            cv::Mat frame;
            cv::GaussianBlur(photograph(scene, shot), frame, {}, 1.0);
            Pyramid seen(frame);
            // The pose that the shot gives the model: its centre moves by the shift, and its angle
            // is the shot's turn with the sign reversed and in radians.
            const Pose truth{cv::Point2d(centreOf(model)) + shot.shift, -shot.turn * CV_PI / 180};
            // Starting at the true pose leaves nothing to search for, so whatever the result is
            // off by is drift that the refining itself brought in.
            Fit fit(truth, 15 * CV_PI / 180);
            for (const EdgeLevel& edges : levels)
                fit.refine(seen.level(edges.level), edges);
            // The two limits match in size: a tenth of a degree moves a corner of the model, 128
            // pixels from its centre, by 0.22 pixels.
            EXPECT_LT(cv::norm(fit.pose().centre - truth.centre), 0.2) << seed << ", " << trial;
            EXPECT_LT(std::abs(fit.pose().angle - truth.angle) * 180 / CV_PI, 0.1) << seed << ", " << trial;
        }
    }
}

TEST(FindShape, FindsAModelThatHasPartlyLeftThePicture)
{
    const cv::Mat scene = scenes::scene(Kind::Steel, frameSize, 2);
    // Reaches exactly to the frame's right and bottom borders, so a shift down and to the right
    // pushes part of the model out. With 71.3 and 48.8, about 79% of it stays in view.
    const cv::Rect toTheCorner(200, 150, 600, 450);
    scenes::Shot shot;
    shot.shift = {71.3, 48.8};
    EXPECT_TRUE(correction(taughtShape(scene, toTheCorner), photograph(scene, shot), toTheCorner).undoes(shot));
}

TEST(FindShape, PrefersItsOwnCoveredCavityToAClearOneNextDoor)
{
    const scenes::Mould mould({1200, 900}, 3);
    // The second cavity, which has others like it in the same mould.
    const cv::Rect cavity = mould.cavities()[1];
    cv::RNG random(3);
    const FindShape model = taughtShape(photograph(mould.empty()), cavity);
    // The larger margin exceeds the whole 1200 × 900 frame, so that the clear neighbours compete
    // as well.
    for (const int margin : {320, 8000}) {
        const scenes::Shot shot = anyShot(random, 30, 0.1);
        // The cover is placed over the taught cavity alone, which leaves the wrong answers looking
        // better than the right one.
        const cv::Mat frame = photograph(partlyCovered(random, mould.empty(), cavity), shot);
        EXPECT_TRUE(correction(model, frame, cavity, margin).undoes(shot)) << margin;
    }
}

TEST(FindShape, TellsCloseTwinsApartByTheirSurface)
{
    cv::RNG random(4);
    cv::Mat scene;
    // Mottling with cells of 8 pixels, finer than the discs, is what differs between one group of
    // discs and the next.
    cv::Mat(160 + 3 * scenes::clouds(frameSize, {8, 8}, random)).convertTo(scene, CV_8U);
    for (int x = 0; x < scene.cols; x += 60)
        for (int y = 0; y < scene.rows; y += 60)
            cv::circle(scene, {x, y}, 16, 60, cv::FILLED, cv::LINE_AA);

    // Holds the discs at columns 360 and 420 and rows 300 and 360. The same edges recur every 60
    // pixels, so after a shift of more than 30 a neighbouring group lies nearer the taught place
    // than the right one does.
    const cv::Rect four(330, 270, 120, 120);
    const FindShape model = taughtShape(photograph(scene), four);
    for (int trial = 0; trial < 8; ++trial) {
        const scenes::Shot shot = anyShot(random, 40, 0.2);
        EXPECT_TRUE(correction(model, photograph(partlyCovered(random, scene, four), shot), four).undoes(shot))
            << trial;
    }
}

// In a dim mould, a run of burnt-out highlights a little further on fits a small turned model's edges better than its
// own place, and only the surface tells them apart.
TEST(FindShape, WeighsItsOwnPlaceAgainstLookAlikesWhoseEdgesFitBetter)
{
    const cv::Mat scene = scenes::scene(Kind::Glare, {1024, 768}, 22);
    const cv::Rect small(218, 284, 100, 80);
    const FindShape model = taughtShape(photograph(scene), small, 30);
    scenes::Shot shot;
    // The numbers stand in full because the case is this one picture; with a changed digit the
    // look-alike need not have the better edges. The turn of 13.6 degrees lies well within the 30
    // taught.
    shot.seed = 685975;
    shot.shift = {-27.926429617802402, -26.508193922538268};
    shot.light = 1.0934314116175394;
    shot.turn = 13.576519175888976;
    shot.pivot = centreOf(small);
    const Correction found = correction(model, photograph(scene, shot), small);
    EXPECT_TRUE(found.undoes(shot)) << found.shift << " and " << found.angle << " degrees";
}

// Light lines that run through the model let its edges slide along them; the faint mottling between them does not.
TEST(FindShape, FindsItsPlaceAlongLinesByWhatLiesBetweenThem)
{
    const cv::Rect model(300, 220, 200, 160);
    for (int seed = 11; seed < 14; ++seed) {
        cv::RNG random(seed);
        cv::Mat scene;
        cv::Mat(120 + 6 * scenes::clouds(frameSize, {24, 24}, random)).convertTo(scene, CV_8U);
        // The lines at columns 370 and 480 fall inside the model. They run from top to bottom of
        // the scene, so a move straight along them leaves their edges as they are.
        for (int x = 40; x < frameSize.width; x += 110)
            cv::line(scene, {x, 0}, {x, frameSize.height}, 190, 10, cv::LINE_AA);
        const FindShape shape = taughtShape(photograph(scene), model, 15);
        for (int trial = 0; trial < 8; ++trial) {
            scenes::Shot shot = anyShot(random, 30, 0.1, 10);
            shot.pivot = centreOf(model);
            cv::Mat frame;
            // Cover, photograph and blur in this order: the cover belongs to the scene, moves with
            // it and is blurred like it.
            cv::GaussianBlur(photograph(partlyCovered(random, scene, model), shot), frame, {}, 1.0);
            const Correction found = correction(shape, frame, model);
            EXPECT_TRUE(found.undoes(shot)) << seed << ": " << shot.shift << " and " << shot.turn << " degrees against "
                                            << found.shift << " and " << found.angle;
        }
    }
}

TEST(FindShape, LooksFurtherAfieldWhenNothingIsNearTheTaughtPlace)
{
    // Far from the taught place, a model is placed that shows most of itself, turned, relit or with a little covered.
    const struct {
        Kind kind;
        cv::Rect model;
        int rotationRange;
        double turn, light;
        bool covered;
    } cases[] = {
        {Kind::Texture, {150, 120, 90, 90}, 0, 0, 1, false},
        {Kind::Steel, {150, 120, 100, 80}, 30, 17, 0.85, false},
        {Kind::Glare, {150, 120, 200, 160}, 180, -120, 1, false},
        {Kind::Steel, {150, 120, 200, 160}, 15, 6, 1.1, true},
        {Kind::Texture, {150, 120, 100, 80}, 0, 0, 0.9, true},
    };
    for (const auto& [kind, model, rotationRange, turn, light, covered] : cases) {
        const cv::Mat scene = scenes::scene(kind, {1200, 900}, 2);
        scenes::Shot shot;
        // Far beyond the model's own size, yet the place stays in the picture: the largest model's
        // centre goes from (250, 200) to about (870, 681), with 128 pixels to its corners.
        shot.shift = {620.3, 480.8};
        shot.turn = turn;
        shot.light = light;
        shot.pivot = centreOf(model);
        // A copy, because the model is still to be taught from the uncovered scene.
        cv::Mat seen = scene.clone();
        // Both sides shrink by the root of 0.1, so the area shrinks to a tenth: 200 × 160 gives 63
        // × 51 pixels.
        if (covered) // a tenth, at one corner
            seen(cv::Rect(model.tl(), cv::Size2d(model.size()) * std::sqrt(0.1))) = 25;
        EXPECT_TRUE(correction(taughtShape(photograph(scene), model, rotationRange), photograph(seen, shot), model)
                        .undoes(shot))
            << name(kind) << " " << model << " turned by " << turn;
    }
}

TEST(FindShape, EitherPlacesAModelUnderALargeLightPartOrScoresLow)
{
    cv::RNG random(15);
    int placed = 0, trials = 0;
    for (const cv::Size size : {cv::Size(640, 480), cv::Size(1280, 960)}) {
        // The engine's guide when no position region is drawn: it reaches the frame's right and bottom borders.
        const cv::Rect guide(size / 4, size * 3 / 4);
        for (int trial = 0; trial < 60; ++trial, ++trials) {
            // The kinds take turns, so 60 trials give 15 to each of the four for either frame
            // size.
            const Kind kind = scenes::allKinds[trial % 4];
            const cv::Mat scene = scenes::scene(kind, size, 200 + trial);
            const FindShape model = taughtShape(photograph(scene), guide);
            const cv::Rect part = partOver(random, guide, random.uniform(0.6, 0.9));
            const scenes::Shot shot = anyShot(random, 3, 0.1);
            const Correction found = correction(model, photograph(withLightPart(random, scene, part), shot), guide);
            placed += found.undoes(shot);
            // A correction points against the shot's shift, so a perfect one adds up to zero and
            // the length of the sum is the error in pixels.
            const double miss = cv::norm(cv::Point2d(found.shift) + shot.shift);
            // A result reported as not found passes with any shift; one reported as found must be
            // less than 110 pixels off. How many are placed properly is checked over the whole run
            // below.
            EXPECT_TRUE(!found.found || miss < 110)
                << name(kind) << " " << size << " " << trial << ": " << found.shift << " at score " << found.score;
        }
    }
    // In whole numbers: 120 trials ask for at least 102.
    EXPECT_GE(placed, trials * 85 / 100);
}

TEST(FindShape, FollowsOnlyWhatTheMaskShows)
{
    const cv::Mat scene = scenes::scene(Kind::Texture, frameSize, 4);
    cv::Mat mask = cv::Mat::zeros(box.size(), CV_8U);
    // The mask is as large as the box, not the frame. Its shown part holds 1 instead of 255, so
    // the test also needs any value but 0 to count as shown.
    mask.colRange(0, 90) = 1;

    // The strip under the mask moves one way, and all the rest another.
    scenes::Shot strip, rest;
    strip.shift = {-12, 7};
    rest.shift = {25, -20};
    cv::Mat frame = photograph(scene, rest);
    // The masked columns, 210 to 299 of the scene, move left by 12 to 198 to 287. The copy ends at
    // column 289, so the whole strip is in the frame at its own shift.
    photograph(scene, strip).colRange(0, box.x + 80).copyTo(frame.colRange(0, box.x + 80));

    EXPECT_TRUE(correction(taughtShape(scene, box, 0, mask), frame, box).undoes(strip));
    EXPECT_TRUE(correction(taughtShape(scene, box), frame, box).undoes(rest));
}

TEST(FindShape, ScoresTheShareThatItSeesAndKeepsToItsLimits)
{
    const cv::Mat scene = scenes::scene(Kind::Texture, frameSize, 5);
    cv::Mat halfCovered = scene.clone();
    // Blacks out the left half of the box and what lies beside it, so that about half of the model
    // remains to be scored.
    halfCovered.colRange(0, centreOf(box).x) = 25;
    scenes::Shot turned;
    // Four times the range of 10 degrees that the model is taught with.
    turned.turn = 40;

    const struct {
        const char* what;
        cv::Mat frame;
        double lowest, highest;
    } cases[] = {
        {"the same", photograph(scene), 85, 100},
        {"half covered", photograph(halfCovered), 35, 60},
        {"turned beyond the range", photograph(scene, turned), 0, 20},
        {"another scene", scenes::scene(Kind::Texture, frameSize, 6), 0, 20},
        {"no light", cv::Mat::zeros(frameSize, CV_8U), 0, 0},
    };
    // The last argument is the lowest score that counts as found.
    const FindShape model = taughtShape(scene, box, 10, {}, 70);
    for (const auto& [what, frame, lowest, highest] : cases) {
        const Correction result = correction(model, frame, box);
        EXPECT_GE(result.score, lowest) << what;
        EXPECT_LE(result.score, highest) << what;
        // Each band of scores lies wholly on one side of 70, so its lower end alone tells whether
        // the model should be found: 85 does, 35 does not although half the model is seen.
        EXPECT_EQ(result.found, lowest >= 70) << what;
    }
}

// A plain sky with a mast of crossing struts: all the model's edges are on the mast.
cv::Mat mastInTheSky(cv::RNG& random)
{
    cv::Mat sky;
    cv::Mat(95 + 2 * scenes::clouds(frameSize, {80, 80}, random)).convertTo(sky, CV_8U);
    const int left = 360, right = 440;
    cv::line(sky, {left, 0}, {left, frameSize.height}, 40, 3, cv::LINE_AA);
    cv::line(sky, {right, 0}, {right, frameSize.height}, 40, 3, cv::LINE_AA);
    // The step is the height of the strut just drawn, at least 30, so the loop ends, and each
    // strut begins at the level where the last one stopped.
    for (int y = 0; y < frameSize.height;) {
        const int rise = random.uniform(30, 70);
        const bool up = random.uniform(0, 2) != 0;
        // Rows count downwards, so a strut that goes up starts at the lower end on the left mast.
        // One that runs past the frame is clipped.
        cv::line(sky, {left, up ? y + rise : y}, {right, up ? y : y + rise}, 40, 2, cv::LINE_AA);
        y += rise;
    }
    return sky;
}

TEST(FindShape, ScoresAModelWhoseEdgesAreHalfCoveredByWhatTheRestShows)
{
    cv::RNG random(21);
    const cv::Mat scene = mastInTheSky(random);
    const FindShape model = taughtShape(scene, box, 15, {}, 50);
    // Stops here if teaching failed, since the trials would then say nothing about covers.
    ASSERT_TRUE(model.IsValid());

    // A fifth of the box, but more than half of the mast, under a dark part, a light one, or one with a grain of its
    // own whose greys pass for the mast's and the sky's where the edges are.
    const cv::Rect part(330, 212, 140, 176);
    cv::Mat grain;
    // Stretched to greys from 50 to 90, between the struts' 40 and the sky's 95, so that grey
    // alone does not give the cover away.
    cv::normalize(scenes::scene(Kind::Texture, part.size(), 3), grain, 50, 90, cv::NORM_MINMAX);
    const cv::Mat parts[] = {cv::Mat(part.size(), CV_8U, cv::Scalar(25)), cv::Mat(part.size(), CV_8U, cv::Scalar(230)),
                             grain};
    cv::Mat coveredWhole = scene.clone();
    // The box becomes plain sky, but the mast still runs on above and below it. Those pieces must
    // not be taken for the model.
    coveredWhole(box) = 95;
    for (int trial = 0; trial < 6; ++trial) {
        cv::Mat covered = scene.clone();
        // Each of the three covers gets two of the six shots.
        parts[trial % 3].copyTo(covered(part));
        scenes::Shot shot = anyShot(random, 30, 0.1, 10);
        shot.pivot = centreOf(box);
        const Correction found = correction(model, photograph(covered, shot), box, 60);
        EXPECT_TRUE(found.undoes(shot)) << trial << " at score " << found.score;
        // The score has to show that something is missing even where the place is right.
        EXPECT_LE(found.score, 90) << trial;
        // The same shot as before, so what differs is how much of the model is hidden.
        EXPECT_FALSE(correction(model, photograph(coveredWhole, shot), box, 60).found) << trial;
    }
}

TEST(FindShape, IsInvalidWithoutStructureThatFixesAPlace)
{
    const cv::Mat steel = scenes::scene(Kind::Steel, frameSize, 1);
    const cv::Mat flat(frameSize, CV_8U, cv::Scalar(120));
    // Two clones, since the matrices would otherwise share their pixels with the flat picture and
    // with each other.
    cv::Mat oneEdge = flat.clone(), shading = flat.clone();
    // A straight edge from top to bottom: it fixes the place across itself but not along itself.
    // The faint case below squeezes its step from 80 greys to 20.
    oneEdge.colRange(0, 400) = 200;
    // The grey falls by 1 in 6 pixels from the top left, from 228 down to about 62 at the far
    // corner: a wide span of greys without an edge.
    shading.forEach<uchar>([](uchar& grey, const int* at) { grey = 240 - std::hypot(at[0] + 50, at[1] + 50) / 6; });

    const struct {
        const char* what;
        cv::Mat picture, mask;
    } cases[] = {
        {"flat", flat, {}},
        {"noise alone", photograph(flat), {}},
        {"shading", photograph(shading), {}},
        {"one straight edge", photograph(oneEdge), {}},
        {"one faint edge", photograph(100 + oneEdge / 4), {}},
        {"all masked", steel, cv::Mat::zeros(frameSize, CV_8U)},
        {"mask of another size", steel, cv::Mat::ones(10, 10, CV_8U)},
        {"colour", cv::Mat(frameSize, CV_8UC3, cv::Scalar(1, 2, 3)), {}},
        {"tiny", steel(cv::Rect(70, 64, 3, 3)), {}},
        {"empty", {}, {}},
    };
    for (const auto& [what, picture, mask] : cases) {
        // Starts from a model taught on real structure, so a failed teaching must also discard
        // what was there. An old shape left in place would be found in the steel scene below.
        FindShape model = taughtShape(steel, box);
        model.CreateShape(picture, 0.0, 0, 30, 400, 300, false, 255, mask, 5, 0);
        EXPECT_FALSE(model.IsValid()) << what;
        EXPECT_FALSE(correction(model, steel, box).found) << what;
    }
}

// A model that fits as well a little further on would be placed there as soon as something covers it.
TEST(FindShape, IsInvalidWhereItsOwnSurroundingsHoldALookAlike)
{
    cv::Mat wavyStripes(frameSize, CV_8U), rowOfMarks(frameSize, CV_8U, cv::Scalar(120));
    // Bands 40 rows apart that swing by 12 rows over 60 columns. The swing breaks up the straight
    // edges, yet the pattern repeats exactly after 40 rows or 60 columns.
    wavyStripes.forEach<uchar>([](uchar& grey, const int* at) {
        grey = std::sin((at[0] + 12 * std::sin(at[1] * CV_2PI / 60)) * CV_2PI / 40) > 0 ? 170 : 90;
    });
    // Marks 20 wide, one every 50 columns, so the row fits itself again after a shift of 50. Their
    // rows, 250 to 349, lie wholly inside the box.
    for (int x = 0; x < frameSize.width; x += 50)
        cv::rectangle(rowOfMarks, cv::Rect(x, 250, 20, 100), 200, cv::FILLED, cv::LINE_AA);

    const struct {
        const char* what;
        cv::Mat scene;
        bool valid;
    } cases[] = {
        {"wavy stripes", wavyStripes, false},
        {"a row of like marks", rowOfMarks, false},
        {"a mould", scenes::scene(Kind::Steel, frameSize, 2), true},
        {"busy texture", scenes::scene(Kind::Texture, frameSize, 2), true},
    };
    for (const auto& [what, scene, valid] : cases) {
        for (const int range : {0, 15}) {
            const FindShape model = taughtShape(photograph(scene), box, range);
            EXPECT_EQ(model.IsValid(), valid) << what << " " << range;
            // Looked for in the very scene it was taught from, where a valid model must be found
            // and an invalid one still must not.
            EXPECT_EQ(correction(model, photograph(scene), box).found, valid) << what << " " << range;
        }
    }
}

TEST(FindShape, MayTurnOnlyWhereItsEdgesFixTheAngle)
{
    cv::Mat roundMark(frameSize, CV_8U, cv::Scalar(128));
    // The disc sits 72 pixels from the box's centre, so turning the model by 20 degrees moves it
    // by 25 pixels. A shift takes that back exactly, which is why a round mark fixes no angle even
    // off centre.
    cv::circle(roundMark, centreOf(box) + cv::Point(60, 40), 30, 146, cv::FILLED, cv::LINE_AA);
    cv::Mat withStick = roundMark.clone();
    // The stick runs from the disc's centre out to the left, and its direction is what settles the
    // angle.
    cv::line(withStick, centreOf(box) + cv::Point(60, 40), centreOf(box) + cv::Point(-100, 60), 146, 5, cv::LINE_AA);
    cv::RNG random(8);
    const struct {
        const char* what;
        cv::Mat scene;
        int rotationRange;
        bool valid;
    } cases[] = {
        {"a round mark, shifted", roundMark, 0, true},
        {"a round mark, turned", roundMark, 20, false},
        {"a round mark with a stick, turned", withStick, 20, true},
    };
    for (const auto& [what, scene, rotationRange, valid] : cases) {
        const FindShape model = taughtShape(photograph(scene), box, rotationRange);
        EXPECT_EQ(model.IsValid(), valid) << what;
        // Cases that expect an invalid model have no place to check and skip the shots.
        for (int trial = 0; valid && trial < 4; ++trial) {
            scenes::Shot shot = anyShot(random, 30, 0.1, rotationRange);
            shot.pivot = centreOf(box);
            EXPECT_TRUE(correction(model, photograph(scene, shot), box).undoes(shot)) << what << " " << trial;
        }
    }
}

TEST(FindShape, FindsTheSameWithTheProcessorsWiderRegistersAsWithout)
{
    // OpenCV's switch for its optimised code sets ours back to what every processor has.
    struct Optimised {
        // The switch holds for the whole process, so it is put back however this test ends, and
        // later tests do not run with it off.
        ~Optimised() { cv::setUseOptimized(true); }
    } restored;
    cv::RNG random(16);
    const cv::Rect model(150, 120, 200, 160);
    const struct {
        Kind kind;
        int rotationRange;
        cv::Point2d shift; // far away, only places that show most of the model are sought
        bool covered;
    } cases[] = {
        {Kind::Steel, 0, {20, -15}, false},     {Kind::Glare, 180, {-30, 25}, true},
        {Kind::Texture, 15, {820, 470}, false}, {Kind::Steel, 180, {610, 490}, true},
        {Kind::Texture, 30, {12, 8}, true},
    };
    for (const auto& [kind, rotationRange, shift, covered] : cases) {
        const cv::Mat scene = scenes::scene(kind, {1200, 900}, 3);
        const FindShape shape = taughtShape(photograph(scene), model, rotationRange);
        // The drawn shift is replaced on the next line; the light and the turn stay as drawn.
        scenes::Shot shot = anyShot(random, 0, 0.1, rotationRange);
        shot.shift = shift;
        shot.pivot = centreOf(model);
        // Made once, before the switch is touched, so both searches get the same pixels.
        const cv::Mat frame = photograph(covered ? partlyCovered(random, scene, model) : scene, shot);
        Correction found[2];
        for (const bool optimised : {false, true}) {
            cv::setUseOptimized(optimised);
            // The flag serves as the index: 0 holds the result without the optimised code, 1 the
            // one with it.
            found[optimised] = correction(shape, frame, model);
        }
        // Compared without a tolerance, so both paths must also round alike.
        EXPECT_EQ(found[0].found, found[1].found) << name(kind);
        EXPECT_EQ(found[0].shift, found[1].shift) << name(kind);
        EXPECT_EQ(found[0].angle, found[1].angle) << name(kind);
        EXPECT_EQ(found[0].score, found[1].score) << name(kind);
    }
}

TEST(FindShape, TakesFourCrossSectionsAtATimeAsItTakesOne)
{
    using namespace vision;
    // A piece of a larger frame, so that its rows lie further apart than it is wide.
    const cv::Mat frame = scenes::scene(Kind::Texture, {160, 120}, 2);
    const cv::Mat picture = frame(cv::Rect(17, 9, 101, 77));
    const float margin = CrossSection::reach + 0.6F; // for the sharpness, half a pixel further inside
    cv::RNG random(5);
    for (int round = 0; round < 500; ++round) {
        float x[4], y[4], normalX[4], normalY[4];
        for (int i = 0; i < 4; ++i) {
            // Now and then on whole pixels, where a fraction is 0.
            x[i] = random.uniform(margin, picture.cols - 1 - margin);
            y[i] = random(4) == 0 ? std::floor(random.uniform(margin, picture.rows - 1 - margin))
                                  : random.uniform(margin, picture.rows - 1 - margin);
            // Cosine and sine of one angle give a normal of length 1.
            const double direction = random.uniform(-CV_PI, CV_PI);
            normalX[i] = static_cast<float>(std::cos(direction));
            normalY[i] = static_cast<float>(std::sin(direction));
        }
        const Fours atX = cv::v_load(x), atY = cv::v_load(y), towardsX = cv::v_load(normalX),
                    towardsY = cv::v_load(normalY);
        float greys[4], rises[4], bends[4], sharpnesses[4];
        cv::v_store(greys, greysAt(picture, atX, atY));
        const FourCrossSections sections = crossSections(picture, atX, atY, towardsX, towardsY);
        cv::v_store(rises, sections.rise);
        cv::v_store(bends, sections.bend);
        cv::v_store(sharpnesses, sharpnessesAt(picture, atX, atY, towardsX, towardsY));
        for (int i = 0; i < 4; ++i) {
            const cv::Point2f at(x[i], y[i]), normal(normalX[i], normalY[i]);
            const CrossSection section = crossSection(picture, at, normal);
            // Bitwise the same result is asked of both versions, so they must do their float
            // arithmetic in the same order. A multiply and add fused in one of them alone could
            // already change the last digit.
            EXPECT_EQ(greys[i], greyAt(picture, at)) << at;
            EXPECT_EQ(rises[i], section.rise) << at << " " << normal;
            EXPECT_EQ(bends[i], section.bend) << at << " " << normal;
            EXPECT_EQ(sharpnesses[i], sharpnessAt(picture, at, normal)) << at << " " << normal;
        }
    }
}

TEST(FindShape, SurvivesModelsAndFramesOfAnySize)
{
    const cv::Mat scene = scenes::scene(Kind::Texture, {200, 200}, 1);
    // Each size serves as model and as frame, so single pixels, single rows and models larger than
    // the frame all meet.
    const cv::Size sizes[] = {{1, 1}, {5, 5}, {200, 1}, {6, 200}, {13, 17}, {63, 65}, {200, 200}};
    for (const cv::Size modelSize : sizes) {
        const cv::Rect piece({}, modelSize);
        const FindShape model = taughtShape(scene, piece, 20, {}, 80);
        for (const cv::Size size : sizes) {
            // The clone gives the frame memory of its own, so a read past its border does not
            // quietly land on the rest of the scene.
            const Correction result = correction(model, scene(cv::Rect({}, size)).clone(), piece);
            // Model and frame are cut from the same corner of the scene, so if anything is found
            // the only right shift is zero.
            EXPECT_TRUE(!result.found || result.shift == cv::Point()) << modelSize << " in " << size;
        }
        cv::Mat nothing;
        // An empty picture is refused whether or not the model is valid, and the outputs may be
        // null.
        EXPECT_FALSE(model.Find(nothing, 0, nullptr, nullptr, nullptr, nullptr));
    }
}

} // namespace
