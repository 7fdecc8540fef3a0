/*
 * Checks the pixel functions and the aligned frame against three kinds of reference: values worked
 * out by hand, OpenCV's own result, and a slower drawing of the same movement. Movements without a
 * turn have to match exactly, while turned pictures get a tolerance because their samples are
 * interpolated. The later tests take a Placement, first for the share of an area that lies beyond
 * the picture, then for pieces cut from a frame and for the frame's memory.
 */
#include "core/globals.h"
#include "inspection/alignedframe.h"
#include "inspection/pixels/miscfunc.h"
#include "scenes/scenes.h"
#include "support/sandbox.h"

#include <gmock/gmock.h>
#include <opencv2/imgproc.hpp>

using testing::ElementsAre;

namespace {

// The largest difference in any one channel, so 0 means that the pictures are identical.
double largestDifference(const cv::Mat& a, const cv::Mat& b)
{
    return cv::norm(a, b, cv::NORM_INF);
}

cv::Mat texture()
{
    return scenes::scene(scenes::Kind::Texture, {161, 120}, 1);
}

TEST(Pixels, ConvertBetweenLayouts)
{
    std::vector<int> pixels{0x7FFFFFFF, 0x0000FF, 0x00FF00, 0xFF0000, 0x0100FF, 0x6464C8};
    std::vector<uchar> bytes(6);
    RGBA2Gray(bytes.data(), pixels.data(), 3, 2);
    // Red is in the lowest byte, so 0x0000FF gives 76 and 0xFF0000 gives 29. White comes out as
    // 254, not 255.
    EXPECT_THAT(bytes, ElementsAre(254, 76, 149, 29, 76, 129));
    RGBA2Hue(bytes.data(), pixels.data(), 3, 2);
    // The circle of hues is spread over a byte, which puts green and blue a third apart at 85 and
    // 170. Red with a trace of blue ends just short of the full turn at 254, and white, which has
    // no hue, gives 0.
    EXPECT_THAT(bytes, ElementsAre(0, 0, 85, 170, 254, 0));
    Gray2RGBA(bytes.data(), pixels.data(), 3, 2);
    EXPECT_THAT(pixels, ElementsAre(0, 0, 0x555555, 0xAAAAAA, 0xFEFEFE, 0));

    uchar triples[] = {1, 2, 3, 4, 5, 6};
    uchar quads[8];
    uchar planes[3][2];
    RGB2RGBA(quads, triples, 2, 1);
    EXPECT_THAT(quads, ElementsAre(3, 2, 1, 0, 6, 5, 4, 0));
    ExtractRGBA(planes[0], planes[1], planes[2], quads, 2, 1);
    // The planes go back in rotated order, so the first pixel turns from 3, 2, 1 into 2, 1, 3. Had
    // they gone back in their own order, quads would look the same even if nothing had been
    // written.
    GenRGBA(planes[1], planes[2], planes[0], quads, 1, 2);
    EXPECT_THAT(quads, ElementsAre(2, 1, 3, 0, 5, 4, 6, 0));
    Gray24To8(planes[0], triples, 2, 1);
    EXPECT_THAT(planes[0], ElementsAre(1, 4));
}

TEST(Pixels, TheGreyTableIsWrittenAsSource)
{
    const Sandbox sandbox;
    GenRGB2Gray();
    const std::string source = fileContent("a.c").toStdString();
    EXPECT_THAT(source, testing::StartsWith("int gaRGB2Gray[] = {\n\n    0, 306, 612, "));
    // The table holds one run of entries after another: this is where the first ends and the
    // second starts again from 0.
    EXPECT_THAT(source, testing::HasSubstr("78074, \n    0, 601, "));
    EXPECT_THAT(source, testing::EndsWith("29767, \n};"));
}

TEST(Pixels, AMosaicIsInterpolatedFromTheNeighboursThatExist)
{
    // Bayer2RGBA is given no size and takes it from these globals, so they must be set before the
    // call.
    gImageW = 11;
    gImageH = 8;
    // The clone packs the rows without gaps; a view into the texture would keep the wider
    // picture's row step, which a bare data pointer can't tell.
    const cv::Mat mosaic = texture()(cv::Rect(0, 0, gImageW, gImageH)).clone();
    cv::Mat pixels(mosaic.size(), CV_8UC4);
    Bayer2RGBA(mosaic.data, pixels.data);

    cv::Mat reference;
    cv::Mat colours;
    cv::cvtColor(mosaic, reference, cv::COLOR_BayerGR2BGR);
    cv::cvtColor(pixels, colours, cv::COLOR_BGRA2BGR);
    // The outermost pixels lack some neighbours, so they are left out here and worked out by hand
    // below.
    const cv::Rect inner(1, 1, gImageW - 2, gImageH - 2);
    EXPECT_EQ(largestDifference(colours(inner), reference(inner)), 0);

    const cv::Mat_<uchar> m = mosaic;
    EXPECT_EQ(pixels.at<cv::Vec4b>(0, 0), cv::Vec4b(m(0, 1), m(0, 0), m(1, 0), 0));
    // Three neighbours exist for the second channel and two for the third. The added 1 rounds the
    // mean: a sum of 5 over three gives 6 / 3 = 2, where 5 / 3 would be cut to 1.
    EXPECT_EQ(pixels.at<cv::Vec4b>(0, 1),
              cv::Vec4b(m(0, 1), (m(0, 0) + m(0, 2) + m(1, 1) + 1) / 3, (m(1, 0) + m(1, 2) + 1) / 2, 0));
    cv::Mat lastRow(1, gImageW, CV_8UC4);
    // The last row has no row below it, so the one above is its only neighbour.
    BorderBayer2RGBA(mosaic.ptr(7), mosaic.ptr(6), lastRow.data, gImageW, 0, 0);
    EXPECT_EQ(largestDifference(lastRow, pixels.row(7)), 0);
}

// The recipe step by step: a canvas padded to 1.414 times the longer side, shifted, turned and cut back.
cv::Mat shiftedOnACanvasAndTurned(const cv::Mat& source, cv::Point shift, cv::Point centre, double angle)
{
    // For 161 x 120 the side is 227 and the padding 33 and 53, which makes a canvas of 227 x 226.
    const auto side = static_cast<int>(std::max(source.rows, source.cols) * 1.414);
    const cv::Point pad((side - source.cols) / 2, (side - source.rows) / 2);
    cv::Mat canvas;
    cv::copyMakeBorder(source, canvas, pad.y, pad.y, pad.x, pad.x, cv::BORDER_CONSTANT, 0);
    cv::Mat shifted = cv::Mat::zeros(canvas.size(), CV_8UC1);
    // What is still on the canvas after the shift; taking the shift off again gives the part to
    // read. A shift of 5 to the right reads from column 0 and writes from column 5.
    const cv::Rect kept = cv::Rect(shift, canvas.size()) & cv::Rect({}, canvas.size());
    canvas(kept - shift).copyTo(shifted(kept));
    cv::warpAffine(shifted, canvas, cv::getRotationMatrix2D(centre + pad, angle, 1), canvas.size(), cv::INTER_LINEAR,
                   cv::BORDER_CONSTANT);
    return canvas(cv::Rect(pad, source.size()));
}

TEST(Pixels, AnImageIsShiftedFirstAndThenTurned)
{
    const cv::Mat source = texture();
    const cv::Point centre(60, 50);
    // Shifted by 70 to the left, the picture's first columns leave the canvas, and a half turn would bring them back
    // into view on the right.
    const std::pair<cv::Point, double> cases[] = {{{5, -3}, 0},  {{-7, 9}, 0},     {{161, 0}, 0},
                                                  {{6, -4}, 25}, {{-70, 10}, 175}, {{-40, 75}, -60}};
    for (const auto& [shift, angle] : cases) {
        // Filled with 99, so that a pixel left unwritten differs from the black expected where
        // nothing of the picture arrives.
        cv::Mat moved(source.size(), CV_8UC1, cv::Scalar(99));
        const uchar* const memory = moved.data;
        if (angle == 0)
            MoveImage(source, moved, shift.x, shift.y);
        else
            TransformImage(source, moved, shift, centre, angle);
        EXPECT_EQ(moved.data, memory);
        // A warp places its samples to 1/32 of a pixel, so two ways to the same place can round differently.
        const cv::Mat expected = shiftedOnACanvasAndTurned(source, shift, centre, angle);
        EXPECT_LE(largestDifference(moved, expected), angle == 0 ? 0 : 8) << shift;
        // The largest difference says nothing about how many pixels are off, so the area covered
        // may differ by no more than about one pixel a row.
        EXPECT_LE(std::abs(cv::countNonZero(moved) - cv::countNonZero(expected)), source.rows) << shift;
    }
}

TEST(Pixels, AMovementTellsWhatItBringsInFromBeyondThePicture)
{
    const cv::Size size(161, 120);
    constexpr double asDrawn = -1; // whatever is not wholly white where a white picture is moved was brought in
    const struct {
        Placement placement;
        cv::Rect area;
        bool rightHalfOnly;
        // The part of the counted pixels that is brought in. A shift by (-10, 5) empties the last
        // 10 columns and the first 5 rows: in the right half of 20 x 30 that is 300 + 50 of 600
        // pixels, or 7 / 12.
        double share;
    } cases[] = {
        {{}, {0, 0, 40, 30}, false, 0},
        {{{10, 0}, {}, 0}, {0, 0, 40, 30}, false, 0.25},
        {{{10, 0}, {}, 0}, {0, 0, 40, 30}, true, 0},
        {{{-10, 5}, {}, 0}, {121, 0, 40, 30}, true, 7 / 12.0},
        {{{400, 0}, {}, 0}, {50, 50, 40, 30}, false, 1},
        {{{6, -4}, {80, 60}, 25}, {60, 40, 40, 30}, false, 0},
        {{{6, -4}, {80, 60}, 25}, {0, 0, 40, 30}, false, asDrawn},
        {{{70, 0}, {60, 50}, 90}, {0, 0, 161, 120}, false, asDrawn},
        {{{-40, 75}, {60, 50}, -60}, {20, 10, 100, 100}, true, asDrawn},
        {{{500, 0}, {60, 50}, 10}, {20, 10, 100, 100}, false, 1},
    };
    for (const auto& [placement, area, rightHalfOnly, share] : cases) {
        cv::Mat counted;
        if (rightHalfOnly) {
            counted = cv::Mat::zeros(area.size(), CV_8UC1);
            counted.colRange(area.width / 2, area.width) = 1;
        }
        // An empty mask counts the whole area.
        const double found = shareBroughtIn(size, placement, area, counted);
        if (share != asDrawn) {
            EXPECT_NEAR(found, share, 1e-9) << area;
            continue;
        }
        cv::Mat drawn;
        drawPlaced(cv::Mat(size, CV_8UC1, cv::Scalar(255)), placement, area, drawn);
        const cv::Mat all = counted.empty() ? cv::Mat(area.size(), CV_8UC1, cv::Scalar(1)) : counted;
        // The comparison yields 255 and the mask 1, so their bitwise and is 1 exactly where a
        // counted pixel is wholly white.
        const double expected = 1 - cv::countNonZero((drawn == 255) & all) / double(cv::countNonZero(all));
        // Keeps the comparison below from passing on a case where hardly anything is brought in.
        EXPECT_GT(found, 0.02) << area;
        EXPECT_NEAR(found, expected, 0.01) << area;
    }
}

TEST(Pixels, PiecesOfAnAlignedFrameAreThoseOfTheWhole)
{
    for (const Placement placement : {Placement{}, Placement{{9, -5}, {}, 0}, Placement{{9, -5}, {80, 60}, -12}}) {
        // The areas lie inside, at the bottom edge and in the corner. With the plain shift by (9,
        // -5), the corner piece shows nothing but what was brought in.
        for (const cv::Rect area : {cv::Rect(40, 30, 50, 40), cv::Rect(0, 90, 40, 30), cv::Rect(0, 0, 5, 5)}) {
            AlignedFrame aligned;
            aligned.set(texture(), placement);
            cv::Mat buffer;
            const cv::Mat piece = aligned.cut(area, buffer).clone();
            EXPECT_LE(largestDifference(piece, aligned.image()(area)), placement.turns() ? 8 : 0) << area;
        }
    }
}

TEST(Pixels, AnAlignedFrameReusesItsMemoryOnlyWhileNobodyHoldsIt)
{
    AlignedFrame aligned;
    const auto shiftedBy = [&](int dx) {
        aligned.set(texture(), {{dx, 0}, {}, 0});
        return aligned.image();
    };
    // The returned picture is gone at the end of this statement and only its address is kept, so
    // nobody holds the memory when the next shift is set.
    const uchar* const memory = shiftedBy(1).data;
    const cv::Mat held = shiftedBy(2);
    EXPECT_EQ(held.data, memory);

    // A copy with pixels of its own; another header on the same memory would change along with
    // held and hide an overwrite.
    const cv::Mat before = held.clone();
    shiftedBy(3);
    EXPECT_EQ(largestDifference(held, before), 0);
}

} // namespace
