#include "core/globals.h"
#include "inspection/alignedframe.h"
#include "inspection/pixels/miscfunc.h"
#include "scenes/scenes.h"
#include "support/sandbox.h"

#include <gmock/gmock.h>
#include <opencv2/imgproc.hpp>

using testing::ElementsAre;

namespace {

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
    EXPECT_THAT(bytes, ElementsAre(254, 76, 149, 29, 76, 129));
    RGBA2Hue(bytes.data(), pixels.data(), 3, 2);
    EXPECT_THAT(bytes, ElementsAre(0, 0, 85, 170, 254, 0));
    Gray2RGBA(bytes.data(), pixels.data(), 3, 2);
    EXPECT_THAT(pixels, ElementsAre(0, 0, 0x555555, 0xAAAAAA, 0xFEFEFE, 0));

    uchar triples[] = {1, 2, 3, 4, 5, 6};
    uchar quads[8];
    uchar planes[3][2];
    RGB2RGBA(quads, triples, 2, 1);
    EXPECT_THAT(quads, ElementsAre(3, 2, 1, 0, 6, 5, 4, 0));
    ExtractRGBA(planes[0], planes[1], planes[2], quads, 2, 1);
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
    EXPECT_THAT(source, testing::HasSubstr("78074, \n    0, 601, "));
    EXPECT_THAT(source, testing::EndsWith("29767, \n};"));
}

TEST(Pixels, AMosaicIsInterpolatedFromTheNeighboursThatExist)
{
    gImageW = 11;
    gImageH = 8;
    const cv::Mat mosaic = texture()(cv::Rect(0, 0, gImageW, gImageH)).clone();
    cv::Mat pixels(mosaic.size(), CV_8UC4);
    Bayer2RGBA(mosaic.data, pixels.data);

    cv::Mat reference;
    cv::Mat colours;
    cv::cvtColor(mosaic, reference, cv::COLOR_BayerGR2BGR);
    cv::cvtColor(pixels, colours, cv::COLOR_BGRA2BGR);
    const cv::Rect inner(1, 1, gImageW - 2, gImageH - 2);
    EXPECT_EQ(largestDifference(colours(inner), reference(inner)), 0);

    const cv::Mat_<uchar> m = mosaic;
    EXPECT_EQ(pixels.at<cv::Vec4b>(0, 0), cv::Vec4b(m(0, 1), m(0, 0), m(1, 0), 0));
    EXPECT_EQ(pixels.at<cv::Vec4b>(0, 1),
              cv::Vec4b(m(0, 1), (m(0, 0) + m(0, 2) + m(1, 1) + 1) / 3, (m(1, 0) + m(1, 2) + 1) / 2, 0));
    cv::Mat lastRow(1, gImageW, CV_8UC4);
    BorderBayer2RGBA(mosaic.ptr(7), mosaic.ptr(6), lastRow.data, gImageW, 0, 0);
    EXPECT_EQ(largestDifference(lastRow, pixels.row(7)), 0);
}

TEST(Pixels, AnImageIsShiftedFirstAndThenTurned)
{
    const cv::Mat source = texture();
    const cv::Point centre(60, 50);
    const std::pair<cv::Point, double> cases[] = {{{5, -3}, 0}, {{-7, 9}, 0}, {{161, 0}, 0}, {{6, -4}, 25}};
    for (const auto& [shift, angle] : cases) {
        const cv::Point pad(50, 50);
        cv::Mat canvas;
        cv::warpAffine(source, canvas, cv::Matx23d(1, 0, pad.x + shift.x, 0, 1, pad.y + shift.y), {261, 220});
        cv::warpAffine(canvas, canvas, cv::getRotationMatrix2D(centre + pad, angle, 1), canvas.size());

        cv::Mat moved(source.size(), CV_8UC1, cv::Scalar(99));
        const uchar* const memory = moved.data;
        if (angle == 0)
            MoveImage(source, moved, shift.x, shift.y);
        else
            TransformImage(source, moved, shift, centre, angle);
        EXPECT_EQ(moved.data, memory);
        // A warp places its samples to 1/32 of a pixel, so two ways to the same place can round differently.
        EXPECT_LE(largestDifference(moved, canvas(cv::Rect(pad, source.size()))), angle == 0 ? 0 : 8) << shift;
    }
}

TEST(Pixels, PiecesOfAnAlignedFrameAreThoseOfTheWhole)
{
    for (const Placement placement : {Placement{}, Placement{{9, -5}, {}, 0}, Placement{{9, -5}, {80, 60}, -12}}) {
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
    const uchar* const memory = shiftedBy(1).data;
    const cv::Mat held = shiftedBy(2);
    EXPECT_EQ(held.data, memory);

    const cv::Mat before = held.clone();
    shiftedBy(3);
    EXPECT_EQ(largestDifference(held, before), 0);
}

} // namespace
