/*
 * Checks how a region's shape behaves on the screen and what it becomes in the image. Shapes are
 * given in view coordinates, and Region derives its area and mask from them by the ratio of the
 * image's size to the global screen size, which the fixture sets before a region is built. Most
 * tests use the screen's size for the image too, so that both coordinates agree. The others try
 * the limits of handles, picking, dragging and drawing with points on either side of them.
 */
#include "core/globals.h"
#include "inspection/region.h"
#include "inspection/shapes/geometry.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>
#include <opencv2/imgproc.hpp>

namespace {

// Both corners belong to the rectangle, as QRect counts them: 10 to 50 is 41 pixels wide.
QRect corners(int x1, int y1, int x2, int y2)
{
    return {QPoint(x1, y1), QPoint(x2, y2)};
}

int handleOf(const Region& region, QPoint point)
{
    // Neither a handle nor None, so a call that leaves the result unset fails the check below.
    int found = 99;
    const bool any = region.PtInCtrl(point, &found);
    EXPECT_EQ(any, found != handle::None);
    return found;
}

struct Shapes : testing::Test {
    Shapes()
    {
        gShowW = screen.width;
        gShowH = screen.height;
    }

    const cv::Size screen{1024, 768};
};

TEST_F(Shapes, AreKeptOnTheScreen)
{
    // The limits lie 3 pixels inside the 1024 x 768 screen. Keeping its size, -10 to 40 moves by
    // 13 to 3 to 53; otherwise just the near edge moves, to 3 to 40. The last rectangle has its
    // corners the wrong way round, and they are put in order as well.
    const struct {
        QRect given, shifted, clamped;
    } cases[] = {
        {corners(-10, 5, 40, 30), corners(3, 5, 53, 30), corners(3, 5, 40, 30)},
        {corners(1000, 700, 1030, 770), corners(991, 695, 1021, 765), corners(1000, 700, 1021, 765)},
        {corners(50, 41, 49, 2), corners(49, 3, 50, 42), corners(49, 3, 50, 41)},
    };
    for (const auto& [given, shifted, clamped] : cases) {
        for (const bool keepSize : {true, false}) {
            QRect rect = given;
            CheckInRange(&rect, 0, 0, keepSize);
            EXPECT_EQ(rect, keepSize ? shifted : clamped) << given.left() << ' ' << keepSize;
        }
    }
}

TEST_F(Shapes, DeriveTheirImageCoordinates)
{
    const cv::Size image(512, 192); // Two and four view pixels to one.
    // 10.5 and 3.5 round to the even neighbour; the size is scaled, not the far corner.
    EXPECT_EQ(Region(ClustomRect(corners(21, 14, 61, 43)), image).area(), cv::Rect(10, 4, 20, 8));
    // The centre is truncated, the radius the rounded mean of both directions.
    EXPECT_EQ(Region(Circle({103, 103}, 20), image).area(), cv::Rect(51 - 8, 25 - 8, 16, 16));
    // The area spans the outermost vertices without an extra pixel for the far edge: (100 - 20) /
    // 2 = 40 wide and (120 - 40) / 4 = 20 high.
    EXPECT_EQ(Region(RePolygon(QPolygon({{20, 40}, {100, 40}, {60, 120}})), image).area(), cv::Rect(10, 10, 40, 20));
    EXPECT_TRUE(Region(RePolygon(QPolygon(QVector<QPoint>{{20, 40}})), image).mask().empty());
}

TEST_F(Shapes, ARingLeavesOutItsMiddleAndIsClippedToTheImage)
{
    const Region ring(Circle({10, 100}, 30, 10), screen);
    ASSERT_EQ(ring.area(), cv::Rect(0, 70, 40, 60));
    // The mask starts at the area's corner, so y is taken from 70, while x needs no offset because
    // the ring is clipped at 0.
    const auto covers = [&](int x, int y) { return ring.mask().at<uchar>(y - 70, x) == 255; };
    EXPECT_FALSE(covers(19, 100));
    EXPECT_TRUE(covers(20, 100));
    EXPECT_TRUE(covers(10, 71));
    // The inner radius belongs to the ring and the outer does not: distances 10 and 29 are
    // covered, 9 and 30 are not.
    EXPECT_FALSE(covers(10, 70));

    // An inner radius beyond the outer one leaves nothing.
    EXPECT_EQ(cv::countNonZero(Region(Circle({100, 100}, 30, 50), screen).mask()), 0);
    // The square of this radius does not fit into a signed 32-bit integer, and the mask still has
    // to cover the whole image.
    EXPECT_EQ(cv::countNonZero(Region(Circle({100, 100}, 65535), screen).mask()), screen.area());
}

TEST_F(Shapes, APolygonCoversExactlyThePointsStrictlyInside)
{
    // The fixed seed gives the same polygons on every run, so a failing round can be repeated.
    cv::RNG random(1);
    for (int round = 0; round < 200; ++round) {
        // A coarse grid gives level edges, repeated vertices and crossings, and some vertices leave the image.
        const int grid = round % 2 == 0 ? 1 : 8;
        QPolygon vertices;
        std::vector<cv::Point> contour;
        for (int i = random.uniform(3, 12); i > 0; --i) {
            contour.emplace_back(random.uniform(0, 48 / grid) * grid - 8, random.uniform(0, 48 / grid) * grid - 8);
            vertices << QPoint(contour.back().x, contour.back().y);
        }
        const Region region(RePolygon(vertices), screen);
        for (int y = 0; y < 48; ++y) {
            for (int x = 0; x < 48; ++x) {
                const cv::Point point(x, y);
                // The mask covers no more than the area, so a point outside it must not be looked
                // up and counts as 0.
                const int pixel =
                    region.area().contains(point) ? region.mask().at<uchar>(point - region.area().tl()) : 0;
                // pointPolygonTest gives 0 for a point on an edge, so edges and vertices are
                // expected to stay out of the mask.
                ASSERT_EQ(pixel, cv::pointPolygonTest(contour, point, false) > 0 ? 255 : 0) << round << point;
            }
        }
    }
}

TEST_F(Shapes, OfferHandlesOnlyWhileSelected)
{
    const ClustomRect box(corners(100, 100, 299, 299));
    const Circle circle({500, 400}, 100);
    const RePolygon triangle(QPolygon({{100, 100}, {110, 110}, {300, 200}}));
    const struct {
        Region::Shape shape;
        QPoint point;
        // For a polygon, the index of the vertex. Its reach ends below 20 pixels in each
        // direction: 19 below vertex 2 is a hit and 20 is not. At (112, 112) two vertices are in
        // reach, and the first one wins although the second is nearer. A circle's Top is at the
        // larger y, unlike a rectangle's.
        int handle;
    } cases[] = {
        {box, {119, 119}, handle::TopLeft},
        {box, {130, 130}, handle::Left},
        {box, {310, 90}, handle::TopRight},
        {box, {90, 310}, handle::BottomLeft},
        {box, {300, 300}, handle::BottomRight},
        {box, {200, 60}, handle::Top},
        {box, {340, 200}, handle::Right},
        {box, {200, 260}, handle::Bottom},
        {box, {200, 200}, handle::None},
        {ClustomRect(corners(100, 100, 107, 299)), {98, 200}, handle::Left},
        {circle, {510, 500}, handle::Top},
        {circle, {500, 280}, handle::Bottom},
        {circle, {400, 410}, handle::Left},
        {circle, {430, 470}, handle::TopLeft},
        {circle, {570, 330}, handle::BottomRight},
        {circle, {579, 400}, handle::None},
        {triangle, {112, 112}, 0},
        {triangle, {290, 219}, 2},
        {triangle, {290, 220}, handle::None},
    };
    for (const auto& [shape, point, expected] : cases) {
        Region region(shape, screen);
        EXPECT_EQ(handleOf(region, point), handle::None);
        region.SetSelected(true);
        EXPECT_EQ(handleOf(region, point), expected) << point.x() << ',' << point.y();
    }
}

TEST_F(Shapes, ArePickedWithAFingersReachExceptLargePolygons)
{
    const struct {
        Region::Shape shape;
        // The pairs lie on either side of the limit. Rectangles and circles reach 20 pixels beyond
        // their bounding box, so a circle is hit even at that box's corner. The polygon from 100
        // to 138 has this reach too; the one to 139 is hit only strictly inside, and a point on
        // its edge misses.
        QPoint hit, miss;
    } cases[] = {
        {ClustomRect(corners(100, 100, 200, 200)), {220, 80}, {221, 80}},
        {Circle({100, 100}, 30), {50, 50}, {150, 100}},
        {RePolygon(QPolygon({{100, 100}, {138, 100}, {100, 200}})), {158, 220}, {159, 220}},
        {RePolygon(QPolygon({{100, 100}, {139, 100}, {100, 200}})), {101, 101}, {100, 150}},
    };
    for (const auto& [shape, hit, miss] : cases) {
        EXPECT_TRUE(Region(shape, screen).Contains(hit)) << hit.x();
        EXPECT_FALSE(Region(shape, screen).Contains(miss)) << miss.x();
    }
}

TEST_F(Shapes, FollowADraggedHandle)
{
    // Indexed by handle. The drag from (1, 1) to (6, 8) moves the edges that belong to the handle
    // by 5 and 7; the last entry belongs to no handle and stays as it was.
    const QRect afterHandle[] = {corners(15, 17, 50, 50), corners(10, 17, 50, 50), corners(10, 17, 55, 50),
                                 corners(15, 10, 50, 50), corners(10, 10, 55, 50), corners(15, 10, 50, 57),
                                 corners(10, 10, 50, 57), corners(10, 10, 55, 57), corners(10, 10, 50, 50)};
    for (int handle = 0; handle < 9; ++handle) {
        ClustomRect rectangle(corners(10, 10, 50, 50));
        rectangle.Resize(handle, {1, 1}, {6, 8});
        EXPECT_EQ(rectangle.viewRect, afterHandle[handle]) << handle;
    }

    Circle circle({100, 100}, 50, 40);
    circle.Resize(handle::Left, {}, {120, 120});
    // The new radius is the distance from the centre to the pointer, the root of 20² + 20², cut to
    // 28. The inner radius of 40 would exceed it and is brought down to 28.
    EXPECT_EQ(circle, Circle({100, 100}, 28, 28));
    circle.viewBox = QRect(10, 20, 101, 60);
    circle.UpdateAll();
    // The shorter side of the box, 60, gives the radius 30, and the circle sits at the box's top
    // left: its centre is (10 + 30, 20 + 30).
    EXPECT_EQ(circle, Circle({40, 50}, 30, 28));

    RePolygon polygon(QPolygon({{10, 10}, {100, 10}, {50, 50}}));
    polygon.Resize(0, {10, 10}, {2, 30}, 1, 1);
    polygon.Resize(1, {0, 0}, {5, 5}, 1, 1);
    // The first drag would take vertex 0 to (2, 30) and is refused as a whole, so y stays too. The
    // second moves vertex 1 by (5, 5).
    EXPECT_EQ(polygon.vertices, QPolygon({{10, 10}, {105, 15}, {50, 50}}));
}

TEST_F(Shapes, AreDrawnInTheCallersColourUnlessSelected)
{
    QImage canvas(300, 100, QImage::Format_RGB32);
    canvas.fill(Qt::black);
    QPainter painter(&canvas);
    painter.setPen(Qt::green);
    Circle ring({50, 50}, 40, 20);
    // The selected ring is drawn first, so its colours would show in the green shapes after it if
    // the painter kept them.
    ring.SetSelected(true);
    ring.Draw(painter);
    ClustomRect(corners(110, 10, 190, 90)).Draw(painter);
    RePolygon(QPolygon({{210, 10}, {290, 10}, {210, 90}})).Draw(painter);

    // The ring's outer edge is at 50 - 40 = 10 and its inner edge at 50 - 20 = 30, each in a
    // colour of its own.
    EXPECT_EQ(canvas.pixelColor(10, 50), Qt::magenta);
    EXPECT_EQ(canvas.pixelColor(30, 50), Qt::yellow);
    EXPECT_EQ(canvas.pixelColor(111, 50), Qt::green);
    EXPECT_EQ(canvas.pixelColor(210, 50), Qt::green);
}

} // namespace
