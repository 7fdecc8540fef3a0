/*
 * Tests the controls that the view lays over the picture for the selected region. select() puts
 * one region into the edit store and taps it, then a test works sliders and buttons by their
 * captions and checks the stored region. Some buttons carry the name of the current choice as
 * their caption, so pressing one both confirms that choice and steps to the next. Changes made
 * behind the view's back, such as new settings, show after ShowHideROIPara().
 */
#include "uikit/controls/combobox.h"
#include "uikit/controls/slider.h"
#include "viewfixture.h"

namespace {

class Overlay : public EditingFixture {
protected:
    void select(const Region& region)
    {
        view->DeselectROI();
        view->ShowHideROIPara();
        edited() = {region};
        // The middle of a polygon's bounding box may lie on its edge: for (300, 200), (600, 200),
        // (300, 500) it is (450, 350), right on the slanted side. A point just inside the anchor
        // is used instead.
        tap(region.polygon() ? region.viewAnchor() + QPoint(30, 30) : region.imageBox().center());
        ASSERT_TRUE(view->hasSelectedRegion());
    }

    void press(const QString& caption) { finger::tapButton(view.get(), caption); }
    void press(Text caption) { finger::tapButton(view.get(), caption); }
    bool offers(Text caption) const { return finger::findButton(view.get(), text(caption)) != nullptr; }

    // The visible sliders' names, from the top.
    QStringList sliderNames() const
    {
        // The map sorts by height, which gives the order from the top. Two visible sliders at the
        // same height would count as one.
        QMap<int, QString> byHeight;
        for (const Slider* slider : view->findChildren<Slider*>()) {
            if (slider->isVisible())
                byHeight[slider->y()] = slider->objectName();
        }
        return byHeight.values();
    }

    Slider* slider(Text name) const { return view->findChild<Slider*>(text(name)); }

    void type(Text name, const QString& digits)
    {
        // Tapping the value box opens the keypad. The digits take effect with the confirm key.
        finger::tap(slider(name), slider(name)->valueBox().center());
        finger::tapKeys(digits);
        finger::tapConfirm();
    }
};

TEST_F(Overlay, ShowsTheSlidersOfTheFunctionAndLeavesItsParametersAlone)
{
    para[Word::ShowAllParameters] = 1;
    const std::pair<RegionFunction, QStringList> cases[] = {
        {RegionFunction::Spot, {"Min Area", "Max Area", "Min Gray"}},
        {RegionFunction::Defect, {"Sensitivity", "Area", "filter Size"}},
        {RegionFunction::BlackArea, {"Max Gray", "Area"}},
        {RegionFunction::Similarity, {"Minimum score"}},
        {RegionFunction::NoOperation, {"Sensitivity", "Area", "filter Size"}}};
    for (const auto& [function, names] : cases) {
        Region region = regionOf(box(200, 200, 200, 200), function);
        // An unusually large value makes it visible if a slider writes its own value back while it
        // is being set up.
        region.p3 = 40000;
        select(region);
        EXPECT_EQ(sliderNames(), names);
        EXPECT_TRUE(edited()[0] == region) << "selecting changed it";
    }

    para[Word::ShowAllParameters] = 0;
    // The setting changed while the region stayed selected, so the controls have to be refreshed
    // by hand.
    view->ShowHideROIPara();
    EXPECT_EQ(sliderNames(), QStringList("Sensitivity"));
    tap({1700, 900});
    EXPECT_EQ(sliderNames(), QStringList());
    EXPECT_FALSE(offers(Text::MoveUp));
}

TEST_F(Overlay, LiesBelowTheRegionOrElseAboveItOrElseOverIt)
{
    // The first region ends at y = 400 and the slider starts 5 pixels below it. The second ends at
    // 950, too low for that, so the controls go above its top edge at 700. The third leaves no
    // room on either side.
    const std::pair<ClustomRect, int> cases[] = {
        {box(200, 200, 200, 200), 405}, {box(200, 700, 200, 250), 598}, {box(200, 50, 200, 900), 908}};
    for (const auto& [shape, top] : cases) {
        select(regionOf(shape));
        EXPECT_EQ(slider(Text::Sensitivity)->geometry(), QRect(400, top, 985, 45));
    }
}

TEST_F(Overlay, ASliderPreviewsItsEffectOnTheTemplate)
{
    // The made-up template is white from x = 480 on.
    select(regionOf(box(380, 400, 200, 100), RegionFunction::WhiteArea));
    type(Text::MinGray, "200");

    EXPECT_EQ(edited()[0].p2, 200);
    // Columns 480 to 579 of the region are white, 100 of its 200, over 100 rows. The tolerance
    // leaves room for a blurred edge.
    EXPECT_NEAR(station->data().results[0][0].value, 100 * 100, 300);
    const QImage shown = view->grab().toImage();
    // Cyan marks the pixels that count; the black half stays unmarked.
    EXPECT_EQ(shown.pixel(530, 450), qRgb(0, 255, 255));
    EXPECT_EQ(shown.pixel(430, 450), qRgb(0, 0, 0));
}

TEST_F(Overlay, TheSwitchesReachTheSecondByteOfAParameter)
{
    para[Word::ShowAllParameters] = 1;
    select(regionOf(box(200, 100, 200, 100), RegionFunction::Spot));
    type(Text::MinGray, "40");
    press(Text::GraySwitch);
    type(Text::MaxGray, "90");
    // The minimum sits in the low byte and the maximum in the high byte: 90 * 256 + 40 = 23080.
    // Setting one must leave the other alone.
    EXPECT_EQ(edited()[0].p1, 90 * 256 + 40);

    select(regionOf(box(200, 100, 200, 100), RegionFunction::Temperature));
    type(Text::HighTemperatureAlarm, "300");
    press(Text::TemperatureSwitch);
    for (int step = 0; step < 5; ++step)
        finger::tapButton(slider(Text::TemperatureCompensation), "- 1");
    // The compensation of -5 is kept as the byte 256 - 5 = 251, while the low byte keeps its 3.
    EXPECT_EQ(edited()[0].p1, 251 * 256 + 3);
    // Wrapping 300 to a byte would have given 300 - 256 = 44.
    EXPECT_EQ(edited()[0].p3, 255) << "the high alarm is limited, not wrapped";

    // Switching away and back makes the slider read the byte again, and 251 must come out as -5.
    press(Text::TemperatureSwitch);
    press(Text::TemperatureSwitch);
    EXPECT_EQ(slider(Text::TemperatureCompensation)->value(), -5);
}

TEST_F(Overlay, TheFunctionButtonStepsThroughWhatIsEnabled)
{
    enableOnly({Word::SpotEnabled, Word::SimilarityEnabled});
    select(regionOf(box(200, 200, 200, 200)));
    const auto stepFrom = [&](Text caption) {
        press(caption);
        return std::tuple(edited()[0].function, edited()[0].p1, edited()[0].p2, edited()[0].p3);
    };
    EXPECT_EQ(stepFrom(Text::DefectDetection), std::tuple(RegionFunction::Spot, 12800, 80, 500));
    // This change is gone after the next step, since stepping sets the parameters to default
    // values.
    edited()[0].p2 = 1;
    EXPECT_EQ(stepFrom(Text::SpotDetection), std::tuple(RegionFunction::Similarity, 12800, 80, 500));
    // Similarity is the last enabled function here, so the button starts over at Spot.
    EXPECT_EQ(stepFrom(Text::Similarity), std::tuple(RegionFunction::Spot, 12800, 80, 500));

    enableOnly({});
    view->ShowHideROIPara();
    EXPECT_FALSE(offers(Text::SpotDetection));
}

TEST_F(Overlay, TheStepButtonsNudgeTheChosenPoint)
{
    select(regionOf(box(200, 200, 100, 100)));
    press("X -1");
    press(Text::TopLeftPoint);
    press("Y +1");
    // The top left corner is chosen first: its x goes to 199 and the width to 101. Pressing its
    // caption steps to the opposite corner, where Y +1 makes the height 101.
    EXPECT_EQ(edited()[0].area(), cv::Rect(199, 200, 101, 101));

    select(regionOf(Circle({300, 300}, 100)));
    // A circle starts with the inner radius, so +10 makes it a ring. The next choices are the
    // outer radius, 100 - 1 = 99, and then the centre.
    press("+10");
    press(Text::InnerRadius);
    press("-1");
    press(Text::OuterRadius);
    press("X +1");
    EXPECT_TRUE(*edited()[0].circle() == Circle({301, 300}, 99, 10));
    EXPECT_EQ(edited()[0].mask().at<uchar>(99, 99), 0) << "it is a ring now";

    select(regionOf(RePolygon(QPolygon({{300, 200}, {600, 200}, {300, 500}}))));
    // Captions count points from 1. Pressing "point 1" steps on to the second vertex, which has
    // index 1.
    press(text(Text::PointNumber).arg(1));
    press("Y -1");
    EXPECT_EQ(edited()[0].polygon()->imageVertices()[1], QPoint(600, 199));
}

TEST_F(Overlay, MovesOneRegionOrAllUpToAPolygonAtTheEdge)
{
    select(regionOf(box(200, 200, 100, 100)));
    edited().push_back(regionOf(Circle({800, 200}, 50)));
    // The polygon already touches the left limit at x = 3, so it cannot take a step to the left.
    edited().push_back(regionOf(RePolygon(QPolygon({{3, 600}, {200, 600}, {100, 800}}))));
    edited().push_back(regionOf(box(1000, 200, 100, 100)));
    const auto lefts = [&] {
        std::vector<int> result;
        for (const Region& region : edited())
            result.push_back(region.area().x);
        return result;
    };

    press(Text::MoveLeft);
    EXPECT_EQ(lefts(), std::vector({199, 750, 3, 1000}));
    press(Text::HideSettings);
    EXPECT_EQ(sliderNames(), QStringList());
    press(Text::MoveAll);
    press(Text::MoveLeft);
    // Regions are moved in list order and the pass ends at the polygon that is stuck, so the box
    // behind it keeps x = 1000. To the right nothing is stuck and all four move.
    EXPECT_EQ(lefts(), std::vector({198, 749, 3, 1000}));
    press(Text::MoveRight);
    EXPECT_EQ(lefts(), std::vector({199, 750, 4, 1001}));

    // Tapping empty ground ends the selection; selecting the box again brings the full set of
    // controls back.
    tap({1700, 700});
    tap({250, 250});
    EXPECT_TRUE(offers(Text::HideSettings)) << "the mode ends with the selection";
}

TEST_F(Overlay, ReachesARegionThatLiesUnderAnother)
{
    select(regionOf(box(200, 200, 200, 200)));
    edited().push_back(regionOf(box(900, 100, 100, 100)));
    edited().push_back(regionOf(Circle({300, 300}, 60)));

    // The switch passes over the box at (900, 100), which shares no place with the selected one,
    // and goes back and forth between the two that overlap.
    press(Text::RegionSwitch);
    EXPECT_TRUE(edited()[2].IsSelected() && !edited()[0].IsSelected());
    press(Text::RegionSwitch);
    EXPECT_TRUE(edited()[0].IsSelected() && !edited()[2].IsSelected());
}

TEST_F(Overlay, AssignsCavityOutputsAndCavityNumbers)
{
    CammerSingleton& store = station->data().editStore;
    para[Word::CavityOutputs] = 1;
    select(regionOf(box(200, 200, 200, 200)));
    finger::choose(view->findChild<ComboBox*>(), 2);
    EXPECT_EQ(store.cavityOutput[0], 2);

    state.editor.detection = mouldDetection;
    // edited() follows the detection in `state`, so this region goes into the mould list, for
    // which no output can be chosen.
    select(regionOf(box(200, 200, 200, 200)));
    EXPECT_FALSE(view->findChild<ComboBox*>()->isVisible());

    store.cavityFlags[mouldDetection][0] = cavityChecked;
    // Loads the boxes from the store; it has to follow the change of the flag. Cavity 1 then
    // starts checked, so its press clears it, while the press on cavity 8 sets it.
    view->SetCheckBoxState();
    view->ShowHideCheckBox(true);
    press("1#");
    press("8#");
    EXPECT_EQ(store.cavityFlags[mouldDetection], (std::array{0, 0, 0, 0, 0, 0, 0, 2}));
}

TEST_F(Overlay, EveryControlFitsTheSmallScreen)
{
    // The view goes before the screen size changes and takes the station with it. `station` must
    // not be used until open() has set it again.
    view.reset();
    useScreen(smallScreen);
    para[Word::ShowAllParameters] = para[Word::CavityOutputs] = 1;
    open();
    startEditing();
    view->ShowHideCheckBox(true);
    edited() = {regionOf(box(800, 600, 200, 150), RegionFunction::Spot)};
    tap({900, 680});

    const QRect besideTheColumn(0, 0, 1024 - 130, 768);
    for (const QWidget* control : view->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        EXPECT_TRUE(control->isHidden() || besideTheColumn.contains(control->geometry()));
    // Hidden controls pass the check above unseen. Three sliders prove that the tap selected the
    // region and its controls were really on show.
    EXPECT_EQ(sliderNames().size(), 3);
}

} // namespace
