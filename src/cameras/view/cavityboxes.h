// The row of check boxes in which the operator says which of the mould's cavities a camera sees.
#pragma once

#include "inspection/cammersingleton.h"

class CheckBox;
class QWidget;

class CavityBoxes {
public:
    // The boxes become children of the view, hidden.
    CavityBoxes(QWidget& view, CammerSingleton& editStore);

    void ShowHideCheckBox(bool shown);
    void SetCheckBoxState(int detection);

private:
    void SlotClickCheckBox(int cavity, bool checked);

    CammerSingleton& m_editStore;
    QWidget* m_backdrop;
    std::array<CheckBox*, cavityCount> m_boxes{};
};
