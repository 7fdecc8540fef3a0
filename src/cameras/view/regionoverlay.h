// The controls that appear in a view beside the selected region, and the buttons that move it.
#pragma once

#include "cameras/view/regionfunctions.h"

#include <QObject>
#include <QPoint>

#include <vector>

class CameraStation;
class ColorButton;
class ComboBox;
class RegionEditor;
class Slider;

// The handlers are ordinary private methods despite their slot-like names: the class declares no
// Q_OBJECT, so SLOT() strings can't reach them, while member pointers can. View, station and
// editor are held by reference and must outlive the overlay.
class RegionOverlay : public QObject {
public:
    // The controls become children of the view, hidden.
    RegionOverlay(QWidget& view, CameraStation& station, RegionEditor& editor);

    void ShowHideROIPara();

private:
    using Action = void (RegionOverlay::*)();
    // Unscoped, so the values 0, 1 and 2 convert to an index without a cast.
    enum Parameter { First, Second, Third };
    static constexpr int stepButtonCount = 4;

    void createParameterControls();
    void createShapeControls();
    void createMoveButtons();
    // An Action takes no arguments, which is why each fixed step or direction below has a small
    // wrapper of its own.
    ColorButton* createButton(const QString& caption, Action action);
    std::vector<QWidget*> parameterControls() const;

    void layOut(const Region& region);
    void loadSliders(const Region& region);
    void loadCaptions(const Region& region);
    void showParameterControls(const Region& region);

    void SlotMinWH(int value);
    void SlotSensitivity(int value) { setParameter(Second, value); }
    void SlotArea(int value) { setParameter(Third, value); }
    void setParameter(Parameter parameter, int value);
    void SlotChangeFunc();
    void SlotChangeParaSow();
    void SlotChangeTemper() { SlotChangeParaSow(); }
    void SlotOutN(int output);
    void SlotChangeObject();
    // The wrappers below pass 0 to 3 in the order Add10, Add1, Sub1, Sub10, so index and wrapper
    // must change together.
    void SlotSize(int button);
    void SlotAdd10() { SlotSize(0); }
    void SlotAdd1() { SlotSize(1); }
    void SlotSub1() { SlotSize(2); }
    void SlotSub10() { SlotSize(3); }
    // The y axis points down in Qt, so {0, -1} is one step up.
    void SlotMove(QPoint shift);
    void SlotMoveT() { SlotMove({0, -1}); }
    void SlotMoveB() { SlotMove({0, 1}); }
    void SlotMoveL() { SlotMove({-1, 0}); }
    void SlotMoveR() { SlotMove({1, 0}); }
    void SlotMoveAll();
    void SlotNextROI();

    QWidget& m_view;
    CameraStation& m_station;
    RegionEditor& m_editor;
    bool m_switched = false; // The sliders edit the second set of a spot or temperature region.

    // Has no default value, unlike the pointers below, so the constructor must set it before
    // anything reads it.
    QWidget* m_backdrop;
    std::array<Slider*, parameterCount> m_sliders{};
    QWidget* m_functionLabel = nullptr;
    ColorButton* m_functionButton = nullptr;
    ColorButton* m_greySwitch = nullptr;
    ColorButton* m_temperatureSwitch = nullptr;
    ComboBox* m_outputChoice = nullptr;
    ColorButton* m_nextRegionButton = nullptr;
    ColorButton* m_pointSelector = nullptr;
    std::array<ColorButton*, stepButtonCount> m_stepButtons{};
    std::vector<ColorButton*> m_moveButtons; // The last one changes the move mode.
};
