/*
 * Creates the sliders, buttons and output list for the selected region and turns their signals
 * into edits of it. ShowHideROIPara() is the hub: it lays the controls out near the region, loads
 * them from it and decides which show, and several slots end with a call to it. Slider changes
 * take a shorter path through setParameter(), which stores the value, runs the region's test and
 * repaints. Loading has to block the signals of the sliders and the list, or filling them in would
 * write to the store. Step buttons and their table are matched by index, so their orders must
 * agree.
 */
#include "cameras/view/regionoverlay.h"

#include "cameras/station/camerastation.h"
#include "cameras/view/backdrop.h"
#include "cameras/view/regioneditor.h"
#include "core/fonts.h"
#include "core/globals.h"
#include "core/wizardpara.h"
#include "uikit/controls/colorbutton.h"
#include "uikit/controls/combobox.h"
#include "uikit/controls/fittedlabel.h"
#include "uikit/controls/slider.h"
#include "uikit/screenfit.h"

namespace {

constexpr int rowGap = 5;
constexpr int controlGap = 3;

struct StepButton {
    EditStep step;
    const char* pointCaption;
    const char* radiusCaption;
};

// SlotSize() and loadCaptions() find a row by button index. With the edit point on a circle's
// radius, the step uses the second number and caption: the first button then adds 10 instead of
// going up by 1.
constexpr StepButton stepButtons[] = {
    {{{0, -1}, 10}, "Y -1", "+10"},
    {{{-1, 0}, 1}, "X -1", "+1"},
    {{{0, 1}, -1}, "Y +1", "-1"},
    {{{1, 0}, -10}, "X +1", "-10"},
};

// By move mode; by a circle's edit point.
constexpr Text moveModeCaptions[] = {Text::HideSettings, Text::MoveAll, Text::SingleDisplay};
constexpr Text circlePointCaptions[] = {Text::InnerRadius, Text::OuterRadius, Text::Centre};

bool showsAllParameters()
{
    return gpWPara->isOn(Word::ShowAllParameters);
}

QString editPointCaption(const Region& region, int editPoint)
{
    if (region.polygon())
        return text(Text::PointNumber).arg(editPoint + 1);
    if (region.circle())
        return text(circlePointCaptions[editPoint % editpoint::CircleCount]);
    return text(editPoint == editpoint::BottomRight ? Text::BottomRightPoint : Text::TopLeftPoint);
}

// Below the region if there is room, else above it, else as low as the move buttons allow.
int topOfRows(const QRect& imageBox, ViewScale scale, int rowCount)
{
    // Each row needs its height and the gap, 45 + 5 on a large screen and 40 + 5 on a small one;
    // one more pixel is allowed for each.
    const int height = rowCount * byScreen(51, 46);
    const int limit = gShowH - byScreen(70, 50);
    const int below = static_cast<int>((imageBox.bottom() + 1) * scale.y);
    const int above = static_cast<int>(imageBox.top() * scale.y);
    if (below + height < limit)
        return below + rowGap;
    // With the limit at 1000, rows of 204 in all and a region from 300 to 900, below would end at
    // 1104, so the rows start at 96 and end at the region's top. A region starting at 200 leaves
    // no room there either, and they start at 796, over it.
    return (height < above ? above : limit) - height;
}

QRect firstRow(const QRect& imageBox, ViewScale scale, int rowCount)
{
    const int top = topOfRows(imageBox, scale, rowCount);
    if (!isSmallScreen())
        return {QPoint(fitted(400), top), QPoint(gShowW / 2 + fitted(424), top + 44)};

    // The rows follow the region, but stay clear of the editor's column.
    constexpr int span = 600;
    // On a screen 1024 wide the rows start no further right than 264.
    const int left = std::min(static_cast<int>(imageBox.left() * scale.x), gShowW - 160 - span);
    return {left, top, span + 1, 40};
}

} // namespace

// The backdrop is created first, and Qt stacks later children of the view above it.
RegionOverlay::RegionOverlay(QWidget& view, CameraStation& station, RegionEditor& editor)
    : m_view(view), m_station(station), m_editor(editor), m_backdrop(new Backdrop(&view))
{
    // ShowHideROIPara() touches every control, so all must exist before it runs.
    createParameterControls();
    createShapeControls();
    createMoveButtons();
    ShowHideROIPara();
}

ColorButton* RegionOverlay::createButton(const QString& caption, Action action)
{
    auto* button = new ColorButton(caption, &m_view);
    connect(button, &ColorButton::clicked, this, action);
    return button;
}

void RegionOverlay::createParameterControls()
{
    for (Slider*& slider : m_sliders)
        slider = new Slider(0, 1, 1, 0, &m_view, {});
    connect(m_sliders[First], &Slider::valueChanged, this, &RegionOverlay::SlotMinWH);
    connect(m_sliders[Second], &Slider::valueChanged, this, &RegionOverlay::SlotSensitivity);
    connect(m_sliders[Third], &Slider::valueChanged, this, &RegionOverlay::SlotArea);

    constexpr int smallLabelSize = 16;
    auto* functionLabel = new FittedLabel(text(Text::Function), &m_view, byScreen(30, smallLabelSize), Qt::green);
    functionLabel->setSmallestSize(smallLabelSize);
    m_functionLabel = functionLabel;
    m_functionButton = createButton({}, &RegionOverlay::SlotChangeFunc);
    m_greySwitch = createButton(text(Text::GraySwitch), &RegionOverlay::SlotChangeParaSow);
    m_temperatureSwitch = createButton(text(Text::TemperatureSwitch), &RegionOverlay::SlotChangeTemper);

    m_outputChoice = new ComboBox(&m_view);
    // The list index is the stored output itself, so N1 stands for 0.
    for (int output = 0; output < cavityOutputCount; ++output)
        m_outputChoice->addItem(QString("N%1").arg(output + 1), output);
    m_outputChoice->setFont(screenFont(byScreen(20, 12)));
    m_outputChoice->setItemHeight(50);
    connect(m_outputChoice, qOverload<int>(&ComboBox::currentIndexChanged), this, &RegionOverlay::SlotOutN);
}

void RegionOverlay::createShapeControls()
{
    constexpr Action steps[stepButtonCount] = {&RegionOverlay::SlotAdd10, &RegionOverlay::SlotAdd1,
                                               &RegionOverlay::SlotSub1, &RegionOverlay::SlotSub10};
    m_pointSelector = createButton({}, &RegionOverlay::SlotChangeObject);
    for (int index = 0; index < stepButtonCount; ++index) {
        m_stepButtons[index] = createButton({}, steps[index]);
        m_stepButtons[index]->SetRepeat();
    }
    m_nextRegionButton = createButton(text(Text::RegionSwitch), &RegionOverlay::SlotNextROI);
}

void RegionOverlay::createMoveButtons()
{
    constexpr std::pair<Text, Action> moves[] = {
        {Text::MoveUp, &RegionOverlay::SlotMoveT},
        {Text::MoveDown, &RegionOverlay::SlotMoveB},
        {Text::MoveLeft, &RegionOverlay::SlotMoveL},
        {Text::MoveRight, &RegionOverlay::SlotMoveR},
    };
    const auto create = [&](const QString& caption, Action action) {
        ColorButton* button = m_moveButtons.emplace_back(new ColorButton(caption, &m_view, ButtonStyle::Large));
        connect(button, &ColorButton::clicked, this, action);
        return button;
    };
    for (const auto& [caption, action] : moves)
        create(text(caption), action)->SetRepeat();
    // Must stay the last of m_moveButtons: loadCaptions() finds it with back(), and the width loop
    // below leaves it out.
    ColorButton* modeButton = create({}, &RegionOverlay::SlotMoveAll);

    // Every caption stands on one line, so the buttons are as wide as the longest needs.
    QRect place = fitted(QRect(300, 0, 200, 75), QRect(380, 0, 50, 30));
    for (std::size_t index = 0; index + 1 < m_moveButtons.size(); ++index)
        place.setWidth(std::max(place.width(), m_moveButtons[index]->widthForOneLine()));
    // The mode button's caption changes later, so it is made wide enough for each of its captions.
    // The text set while measuring is replaced by loadCaptions().
    int modeWidth = place.width() + 20;
    for (const Text caption : moveModeCaptions) {
        modeButton->setText(text(caption));
        modeWidth = std::max(modeWidth, modeButton->widthForOneLine());
    }
    place.moveTop(gShowH - place.height() - 5);
    for (ColorButton* button : m_moveButtons) {
        if (button == modeButton)
            place.setWidth(modeWidth);
        button->setGeometry(place);
        place.translate(place.width() + byScreen(10, 5), 0);
    }
}

// The move buttons are left out, since they show with a selection in each move mode; otherwise no
// button would remain to bring these controls back.
std::vector<QWidget*> RegionOverlay::parameterControls() const
{
    std::vector<QWidget*> controls = {m_backdrop,          m_functionLabel, m_functionButton,   m_greySwitch,
                                      m_temperatureSwitch, m_outputChoice,  m_nextRegionButton, m_pointSelector};
    controls.insert(controls.end(), m_sliders.begin(), m_sliders.end());
    controls.insert(controls.end(), m_stepButtons.begin(), m_stepButtons.end());
    return controls;
}

void RegionOverlay::ShowHideROIPara()
{
    m_station.data().hasTestResult = false;
    // Each refresh returns to the first slider set, so a slot that wants to keep the second must
    // not come through here.
    m_switched = false;

    const Region* region = m_editor.selected();
    if (region) {
        // Placed and filled before they show, so that no control appears with another region's
        // values.
        layOut(*region);
        loadSliders(*region);
        loadCaptions(*region);
    } else {
        // Without a selection the modes start over, so the next region begins with its controls
        // showing.
        m_editor.resetModes();
    }

    if (region && m_editor.moveMode() == MoveMode::SelectedWithControls) {
        showParameterControls(*region);
    } else {
        for (QWidget* control : parameterControls())
            control->hide();
    }
    for (ColorButton* button : m_moveButtons)
        button->setVisible(region != nullptr);
    m_view.update();
}

void RegionOverlay::layOut(const Region& region)
{
    const std::vector<int> sliderRows =
        showsAllParameters() ? std::vector<int>{Second, Third, First} : std::vector<int>{Second};
    const int rowCount = static_cast<int>(sliderRows.size()) + 1;
    const QRect first = firstRow(region.imageBox(), viewScaleFor(m_station.imageSize()), rowCount);

    QRect row = first;
    for (const int index : sliderRows) {
        m_sliders[index]->setGeometry(row);
        row.translate(0, row.height() + rowGap);
    }
    // After the loop, row is the button row, so the union covers the sliders and it. This has to
    // come before placeNext() starts to move row sideways.
    m_backdrop->setGeometry(first.united(row).adjusted(-8, -3, 8, 5));

    const auto placeNext = [&row](QWidget* control, int width) {
        control->setGeometry(row.left(), row.top(), width, row.height());
        row.translate(width + controlGap, 0);
    };
    const int wide = fitted(120, 70);
    const int narrow = fitted(93, 56);
    placeNext(m_functionLabel, fitted(80, 40));
    placeNext(m_functionButton, wide);
    placeNext(m_greySwitch, wide);
    // The two switches share a place because a region has one function and at most one of them
    // shows.
    m_temperatureSwitch->setGeometry(m_greySwitch->geometry());
    placeNext(m_outputChoice, fitted(55, 44));
    placeNext(m_nextRegionButton, wide);
    placeNext(m_pointSelector, narrow);
    for (ColorButton* button : m_stepButtons)
        placeNext(button, narrow);
}

void RegionOverlay::loadSliders(const Region& region)
{
    const ParameterSliders& sliders = slidersOf(region.function, m_switched);
    for (int index = 0; index < parameterCount; ++index) {
        // A parameter without a slider keeps the old range here; showParameterControls() hides
        // that slider.
        if (const std::optional<ParameterSlider>& slider = sliders[index]) {
            // A new range clamps the old value, which must not be written into this region.
            const QSignalBlocker silence(m_sliders[index]);
            m_sliders[index]->Reset(slider->minimum, slider->maximum, 1, slider->read(region.*regionParameters[index]),
                                    text(slider->name));
        }
    }
}

void RegionOverlay::loadCaptions(const Region& region)
{
    m_functionButton->setText(text(nameOf(region.function)));
    m_pointSelector->setText(editPointCaption(region, m_editor.editPoint()));
    for (int index = 0; index < stepButtonCount; ++index) {
        const StepButton& button = stepButtons[index];
        m_stepButtons[index]->setText(m_editor.editsRadius() ? button.radiusCaption : button.pointCaption);
    }
    // The caption names what the next press does: while the region alone moves, it offers to move
    // all.
    m_moveButtons.back()->setText(text(moveModeCaptions[static_cast<int>(m_editor.moveMode())]));

    // Setting the index would otherwise call SlotOutN() and write to the store.
    const QSignalBlocker silence(m_outputChoice);
    m_outputChoice->setCurrentIndex(m_station.data().editStore.cavityOutput[*m_editor.selection()]);
}

void RegionOverlay::showParameterControls(const Region& region)
{
    const ParameterSliders& sliders = slidersOf(region.function, m_switched);
    // A slider needs two things to show: a use in this function, and either the settings' leave or
    // being the second. For BlackArea with all parameters on, the second and third appear.
    for (int index = 0; index < parameterCount; ++index)
        m_sliders[index]->setVisible(sliders[index] && (index == Second || showsAllParameters()));

    const bool offersFunctions = offersAnyFunction(m_station.camera().isThermal());
    m_functionLabel->setVisible(offersFunctions);
    m_functionButton->setVisible(offersFunctions);
    m_greySwitch->setVisible(region.function == RegionFunction::Spot);
    m_temperatureSwitch->setVisible(region.function == RegionFunction::Temperature);
    m_outputChoice->setVisible(m_editor.detection() == productDetection && gpWPara->isOn(Word::CavityOutputs));

    m_backdrop->show();
    m_nextRegionButton->show();
    m_pointSelector->show();
    for (ColorButton* button : m_stepButtons)
        button->show();
}

void RegionOverlay::SlotMinWH(int value)
{
    const Region* region = m_editor.selected();
    // In the first slider set this slider is the emissivity, which goes to the camera as well; in
    // the second it is the compensation, which is only stored in the region.
    if (region && region->function == RegionFunction::Temperature && !m_switched)
        m_station.camera().setEmissivity(value);
    setParameter(First, value);
}

void RegionOverlay::setParameter(Parameter parameter, int value)
{
    Region* region = m_editor.selected();
    if (!region)
        return;
    if (const std::optional<ParameterSlider>& slider = slidersOf(region->function, m_switched)[parameter]) {
        int& stored = region->*regionParameters[parameter];
        // Passing the old value in keeps the byte that this slider does not edit.
        stored = slider->written(stored, value);
    }
    m_station.engine().RunTest(m_editor.detection(), *m_editor.selection());
    m_view.update();
}

void RegionOverlay::SlotChangeFunc()
{
    if (Region* region = m_editor.selected())
        giveNextFunction(*region, m_station.camera().isThermal());
    ShowHideROIPara();
}

void RegionOverlay::SlotChangeParaSow()
{
    // Only the sliders are reloaded, as ShowHideROIPara() would set m_switched back to false.
    m_switched = !m_switched;
    if (const Region* region = m_editor.selected())
        loadSliders(*region);
}

void RegionOverlay::SlotOutN(int output)
{
    // The outputs belong to the product detection's regions; writing for another detection would
    // change theirs.
    if (m_editor.selection() && m_editor.detection() == productDetection)
        m_station.data().editStore.cavityOutput[*m_editor.selection()] = output;
}

void RegionOverlay::SlotChangeObject()
{
    m_editor.nextEditPoint();
    ShowHideROIPara();
}

// The controls stay where they are, or a held button would slip from under the finger.
void RegionOverlay::SlotSize(int button)
{
    // step() rebuilds the region itself, so a repaint is all that is left to do.
    m_editor.step(stepButtons[button].step);
    m_view.update();
}

void RegionOverlay::SlotMove(QPoint shift)
{
    m_editor.move(shift);
    ShowHideROIPara();
}

void RegionOverlay::SlotMoveAll()
{
    m_editor.nextMoveMode();
    ShowHideROIPara();
}

void RegionOverlay::SlotNextROI()
{
    if (m_editor.selectNext())
        ShowHideROIPara();
}
