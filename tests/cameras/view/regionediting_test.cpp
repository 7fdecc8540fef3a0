/*
 * Drives the region editor with simulated finger strokes and checks what ends up in the edit
 * store. A test picks a tool with takeTool() or a pending copy with copyTo(), strokes the view and
 * reads the result from edited(). View and tests share `state`: the test sets the tool there and
 * sees there whether the view has put it down again. Screen and image coordinates coincide until a
 * test changes the zoom, so strokes compare directly with region areas.
 */
#include "cameras/station/framefiles.h"
#include "viewfixture.h"

#include <QSignalSpy>
#include <opencv2/core.hpp>

namespace {

class RegionEditing : public EditingFixture {
protected:
    // Drops the old selection and its controls before setting the tool, so the next stroke starts
    // with nothing selected.
    void takeTool(DrawingMode mode, bool freeHand = false)
    {
        view->DeselectROI();
        view->ShowHideROIPara();
        state.editor.drawingMode = mode;
        state.editor.freeHand = freeHand;
    }

    // Sends exactly one move for each point after the first and releases at the last one, so a
    // test knows which points the view receives.
    void trace(const QPolygon& path)
    {
        finger::press(view.get(), path.first());
        for (const QPoint& point : path.mid(1))
            finger::moveTo(view.get(), point);
        finger::release(view.get(), path.last());
    }

    void copyTo(QPoint point, Answer answer)
    {
        // The flag and the answer must be in place before the tap, because the tap itself raises
        // the question.
        state.editor.copyPending = true;
        user.willAnswer({answer});
        tap(point);
    }

    const QPolygon triangle{{{300, 200}, {600, 200}, {300, 500}}};
};

TEST_F(RegionEditing, DrawsMovesAndResizesARectangle)
{
    takeTool(DrawingMode::Rectangle);
    // Both ends of the stroke belong to the rectangle: 399 - 100 + 1 = 300 pixels across, and the
    // same down.
    drag({100, 200}, {399, 499});
    ASSERT_EQ(edited().size(), 1u);
    EXPECT_EQ(edited()[0].area(), cv::Rect(100, 200, 300, 300));
    EXPECT_EQ(state.editor.drawingMode, DrawingMode::Off);
    EXPECT_TRUE(view->hasSelectedRegion());

    drag({250, 350}, {252, 352});
    EXPECT_EQ(edited()[0].area().tl(), cv::Point(100, 200)) << "a trembling finger moves nothing";
    drag({250, 350}, {290, 330});
    EXPECT_EQ(edited()[0].area(), cv::Rect(140, 180, 300, 300));
    // After the move the last pixel is (140 + 299, 180 + 299) = (439, 479). Pulling that corner by
    // (100, 20) turns 300 x 300 into 400 x 320.
    drag({439, 479}, {539, 499});
    EXPECT_EQ(edited()[0].mask().size(), cv::Size(400, 320));
    // A move by -320 would put the left edge at 140 - 320 = -180. It ends at x = 3 instead, with
    // the size unchanged.
    drag({340, 340}, {20, 340});
    EXPECT_EQ(edited()[0].area(), cv::Rect(3, 180, 400, 320)) << "it stays on the screen, whole";
    EXPECT_TRUE(live().empty());
}

TEST_F(RegionEditing, DrawsMovesAndResizesACircle)
{
    takeTool(DrawingMode::Circle);
    // The stroke spans 301 x 200 pixels and the shorter side becomes the diameter, so the circle
    // has its centre at (200, 200) and radius 100.
    drag({100, 100}, {400, 299});
    ASSERT_EQ(edited().size(), 1u);
    EXPECT_EQ(edited()[0].area(), cv::Rect(100, 100, 200, 200));

    drag({200, 200}, {300, 300});
    // The centre is now (300, 300), which puts (400, 300) on the rim. Pulling the rim to x = 450
    // gives radius 150, and the box starts at 300 - 150 = 150.
    drag({400, 300}, {450, 300});
    EXPECT_EQ(edited()[0].circle()->centre, QPoint(300, 300));
    EXPECT_EQ(edited()[0].area(), cv::Rect(150, 150, 300, 300));
}

TEST_F(RegionEditing, ASmallOrBackwardDragOnlyEndsTheTool)
{
    for (const DrawingMode tool : {DrawingMode::Rectangle, DrawingMode::Circle}) {
        // One narrow side is enough to reject the shape: 500 to 509 covers only ten pixels, even
        // where the other side covers 201. The last end point lies up and left of the start.
        for (const QPoint to : {QPoint(500, 500), QPoint(509, 700), QPoint(700, 509), QPoint(300, 300)}) {
            takeTool(tool);
            drag({500, 500}, to);
            EXPECT_TRUE(edited().empty());
            EXPECT_EQ(state.editor.drawingMode, DrawingMode::Off);
        }
    }
}

TEST_F(RegionEditing, TapsOutAPolygonAndReshapesIt)
{
    takeTool(DrawingMode::Polygon);
    // The third tap lands beside the first vertex. With only two vertices set it neither closes
    // the outline nor adds a vertex, as the finished triangle shows.
    for (const QPoint& point : {triangle[0], triangle[1], triangle[0] + QPoint(3, 3), triangle[2]})
        tap(point);
    EXPECT_TRUE(edited().empty()) << "two points are too few to close";
    // The closing tap needs no exact hit and adds no vertex. startEditing() has connected
    // polygonClosed to SavePolygon(), so this tap alone stores the region.
    tap(triangle[0] + QPoint(9, -9));
    ASSERT_EQ(edited().size(), 1u);
    EXPECT_EQ(edited()[0].polygon()->vertices, triangle);
    EXPECT_EQ(state.editor.drawingMode, DrawingMode::Off);

    // A grip inside the outline moves all vertices by (20, 20), which brings the second one to
    // (620, 220). The next drag grips that vertex and moves it alone.
    drag({380, 280}, {400, 300});
    drag({620, 220}, {720, 240});
    EXPECT_EQ(edited()[0].polygon()->vertices, QPolygon({{320, 220}, {720, 240}, {320, 520}}));
    EXPECT_EQ(edited()[0].area(), cv::Rect(320, 220, 400, 300));

    // The single move of -350 would put the left edge at 320 - 350 = -30. A polygon skips such a
    // step entirely, where a rectangle goes as far as the limit.
    trace(QPolygon() << QPoint(400, 300) << QPoint(50, 300));
    EXPECT_EQ(edited()[0].area().x, 320) << "a step that would leave the screen is not taken";
}

TEST_F(RegionEditing, AFreeHandOutlineNeedsSixPointsAndStaysOnTheScreen)
{
    // The sixth point lies off the screen at x = -40 and is stored at x = 3.
    const QPolygon path({{200, 200}, {300, 150}, {400, 200}, {400, 400}, {200, 400}, {-40, 300}, {150, 250}});
    takeTool(DrawingMode::Polygon, /*freeHand*/ true);
    // Six traced points leave no region, while all seven leave one with six vertices, so the
    // traced count is one more than the stored count.
    trace(path.mid(0, 6));
    EXPECT_TRUE(edited().empty());
    EXPECT_EQ(state.editor.drawingMode, DrawingMode::Off);

    takeTool(DrawingMode::Polygon, /*freeHand*/ true);
    trace(path);
    ASSERT_EQ(edited().size(), 1u);
    EXPECT_EQ(edited()[0].polygon()->vertices.size(), 6);
    EXPECT_EQ(edited()[0].area().x, 3);
}

TEST_F(RegionEditing, WorksThroughTheZoomAndPansBesideTheRegions)
{
    state.view = {0, {-400, -200}, 2, {}, ZoomButtons::All};
    takeTool(DrawingMode::Rectangle);
    // View = 2 * image + pan, so the stroke starts at image ((200 + 400) / 2, (100 + 200) / 2) =
    // (300, 150) and ends at (499, 349), which is 200 pixels each way.
    drag({200, 100}, {598, 498});
    ASSERT_EQ(edited().size(), 1u);
    EXPECT_EQ(edited()[0].area(), cv::Rect(300, 150, 200, 200));

    drag({400, 300}, {480, 300});
    // The corner at image (539, 349) shows at 2 * 539 - 400 = 678 and 2 * 349 - 200 = 498. Its 80
    // view pixels widen the region by 40.
    drag({678, 498}, {758, 498});
    EXPECT_EQ(edited()[0].area(), cv::Rect(340, 150, 240, 200));
    EXPECT_EQ(state.view.pan, QPointF(-400, -200));

    // A stroke that begins outside the regions pans by its full length in view pixels, drops the
    // selection and leaves the zoom centre at the finger's last position.
    drag({1600, 800}, {1500, 760});
    EXPECT_EQ(state.view.pan, QPointF(-500, -240));
    EXPECT_EQ(state.view.zoomCentre, QPoint(1500, 760));
    EXPECT_FALSE(view->hasSelectedRegion());
}

TEST_F(RegionEditing, TheFirstRegionGetsTheFirstEnabledFunctionAndLaterOnesTakeAfterIt)
{
    para[Word::FilterSize] = 4;
    para[Word::AlarmArea] = 77;
    const auto drawPolygon = [&] {
        takeTool(DrawingMode::Polygon);
        for (const QPoint& point : triangle)
            tap(point);
        // Saves directly, without a closing tap, so the three vertices are all the polygon gets.
        view->SavePolygon();
        const Region& region = edited().back();
        return std::tuple(region.function, region.p1, region.p2, region.p3);
    };
    const auto first = [&](std::initializer_list<Word> enabled) {
        enableOnly(enabled);
        // The list must be empty, or the new region would copy the function of the one before it.
        edited().clear();
        return drawPolygon();
    };
    EXPECT_EQ(first({Word::IgnoreEnabled}), std::tuple(RegionFunction::Defect, 4, 25, 77));
    // Spot wins although Defect is enabled too. Its p1 of 12800 is 50 * 256 + 0, two grey limits
    // in one number.
    EXPECT_EQ(first({Word::DefectEnabled, Word::SpotEnabled}), std::tuple(RegionFunction::Spot, 12800, 80, 500));
    EXPECT_EQ(first({Word::WhiteCountEnabled}), std::tuple(RegionFunction::WhiteCount, 5, 128, 1));
    EXPECT_EQ(first({Word::TemperatureEnabled}), std::tuple(RegionFunction::Temperature, 4, 25, 77));

    // Temperature is no longer enabled, yet the second region still takes it over from the first.
    enableOnly({Word::SpotEnabled});
    EXPECT_EQ(drawPolygon(), std::tuple(RegionFunction::Temperature, 4, 25, 77));
}

TEST_F(RegionEditing, CopiesTheSelectedRegionOrTheOneSelectedBefore)
{
    edited() = {regionOf(RePolygon(triangle), RegionFunction::Spot), regionOf(box(1000, 100, 101, 101))};
    station->data().editStore.cavityOutput[0] = 2;

    copyTo({1600, 300}, Answer::No);
    EXPECT_EQ(edited().size(), 2u);
    EXPECT_FALSE(state.editor.copyPending);
    // Nothing was selected before, so the last region is copied. Its 101 pixels centre on the tap:
    // 1600 - 50 = 1550 and 300 - 50 = 250.
    copyTo({1600, 300}, Answer::Yes);
    ASSERT_EQ(edited().size(), 3u);
    EXPECT_EQ(edited()[2].area(), cv::Rect(1550, 250, 101, 101)) << "the last region, centred on the tap";

    // Selects the triangle between two taps on empty ground. It is no longer selected when the
    // copy is made, but it is remembered as the source.
    tap({100, 900});
    tap({350, 250});
    tap({100, 900});
    copyTo({50, 600}, Answer::Yes);
    ASSERT_EQ(edited().size(), 4u);
    // A polygon is placed by its first vertex: (300, 200) moves to the tap at (50, 600). Function
    // and cavity output come along.
    EXPECT_EQ(edited()[3].polygon()->vertices, triangle.translated(-250, 400));
    EXPECT_EQ(edited()[3].function, RegionFunction::Spot);
    EXPECT_EQ(station->data().editStore.cavityOutput[3], 2);
    EXPECT_TRUE(edited()[3].IsSelected() && !edited()[0].IsSelected());
}

TEST_F(RegionEditing, RefusesTheFiftyFirstRegion)
{
    // The list is full from the start, so each of the three ways to add a region has to refuse and
    // report once. A refused drawing tool stays in hand.
    edited().assign(maxRegions, regionOf(box(1500, 100, 50, 50)));
    takeTool(DrawingMode::Rectangle);
    drag({100, 100}, {300, 300});
    EXPECT_EQ(state.editor.drawingMode, DrawingMode::Rectangle);

    takeTool(DrawingMode::Polygon);
    for (const QPoint& point : triangle)
        tap(point);
    view->SavePolygon();
    EXPECT_EQ(state.editor.drawingMode, DrawingMode::Polygon);

    takeTool(DrawingMode::Off);
    copyTo({500, 500}, Answer::Yes);
    EXPECT_EQ(edited().size(), 50u);
    EXPECT_EQ(user.messages.count(text(Text::RegionLimitReached)), 3);
}

TEST_F(RegionEditing, DeletingARegionTakesItsIgnoredPointsAndItsOutputAlong)
{
    saveFrame(ignoreMaskFile(0, 0), cv::Mat(station->imageSize(), CV_8UC1, 255));
    open();
    startEditing();
    // Filled only now, because open() replaced the station and edited() reads from the current
    // one.
    edited() = {regionOf(box(100, 100, 80, 80)), regionOf(box(300, 100, 90, 90)), regionOf(box(500, 100, 70, 70))};
    station->data().editStore.cavityOutput = {1, 2, 3};

    tap({340, 140});
    view->DeleteROI();

    ASSERT_EQ(edited().size(), 2u);
    EXPECT_EQ(edited()[1].area().x, 500);
    EXPECT_EQ(station->data().editStore.cavityOutput[1], 3);
    EXPECT_FALSE(view->hasSelectedRegion());
    // Reads the file afresh on each call, so the counts prove what was written to disk and not
    // just what the view holds.
    const auto ignoredInFile = [] { return cv::countNonZero(frameFromImage(QImage(ignoreMaskFile(0, 0)), CV_8UC1)); };
    EXPECT_EQ(ignoredInFile(), 1920 * 1080 - 90 * 90);

    view->deleteAllRegions();
    EXPECT_TRUE(edited().empty());
    EXPECT_EQ(ignoredInFile(), 0);
}

TEST_F(RegionEditing, APressInTheGridOnlyChoosesTheCameraAndLiveFramesAreNotEdited)
{
    edited() = {regionOf(box(100, 100, 200, 200))};
    const QSignalSpy pressed(view.get(), &CammerWidget::pressed);
    const QSignalSpy chosen(view.get(), &CammerWidget::cameraChosen);
    // A shown camera equal to the number of cameras stands for the grid. The first tap leaves it
    // for camera 0 and must not select the region under the finger.
    state.view.shownCamera = numCamera = 2;

    tap({200, 200});
    EXPECT_EQ(state.view.shownCamera, 0);
    gSource = ImageSource::Live;
    tap({200, 200});

    EXPECT_EQ(pressed.count(), 2);
    EXPECT_EQ(chosen.count(), 1);
    EXPECT_FALSE(view->hasSelectedRegion());
}

} // namespace
