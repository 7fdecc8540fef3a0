// The row of check boxes in which the operator says which of the mould's cavities a camera sees. They are kept with
// the mould detection, whose cavity line on the live view names them, and the boxes show and change those alone.
#pragma once

#include "inspection/cammersingleton.h"

class CheckBox;
class QWidget;

class CavityBoxes {
public:
    // The boxes become children of the view, hidden.
    CavityBoxes(QWidget& view, CammerSingleton& editStore);

    void ShowHideCheckBox(bool shown);
    void SetCheckBoxState();

private:
    void SlotClickCheckBox(int cavity, bool checked);

    CammerSingleton& m_editStore;
    QWidget* m_backdrop;
    std::array<CheckBox*, cavityCount> m_boxes{};
};
