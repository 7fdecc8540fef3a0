/*
 * Lays out one check box per cavity in a row on a backdrop, all children of the view, and ties
 * them to the mould detection's cavity flags in the edit store. A click writes its flag to the
 * store at once. The other direction is not automatic: after the store changes, SetCheckBoxState()
 * has to copy the flags into the boxes.
 */
#include "cameras/view/cavityboxes.h"

#include "cameras/view/backdrop.h"
#include "core/texts.h"
#include "uikit/controls/checkbox.h"
#include "uikit/screenfit.h"

namespace {

QRect placeOf(int cavity)
{
    return fitted(QRect(450 + 155 * cavity, 35, 120, 75), QRect(320 + 70 * cavity, 24, 60, 44));
}

} // namespace

CavityBoxes::CavityBoxes(QWidget& view, CammerSingleton& editStore)
    : m_editStore(editStore), m_backdrop(new Backdrop(&view))
{
    const int spare = fitted(15, 6);
    // The first and last places span the whole row; the result reaches 10 pixels further left and
    // is trimmed at top and bottom.
    m_backdrop->setGeometry(placeOf(0).united(placeOf(cavityCount - 1)).adjusted(-10, spare, 0, -spare));

    for (int cavity = 0; cavity < cavityCount; ++cavity) {
        CheckBox* box = m_boxes[cavity] = new CheckBox(&view, text(Text::Mould1 + cavity));
        box->setGeometry(placeOf(cavity));
        QObject::connect(box, &CheckBox::clicked, box,
                         [this, cavity](bool checked) { SlotClickCheckBox(cavity, checked); });
    }
    ShowHideCheckBox(false);
}

void CavityBoxes::ShowHideCheckBox(bool shown)
{
    m_backdrop->setVisible(shown);
    for (CheckBox* box : m_boxes)
        box->setVisible(shown);
}

void CavityBoxes::SetCheckBoxState()
{
    for (int cavity = 0; cavity < cavityCount; ++cavity)
        m_boxes[cavity]->setValue(m_editStore.cavityFlags[mouldDetection][cavity]);
}

void CavityBoxes::SlotClickCheckBox(int cavity, bool checked)
{
    m_editStore.cavityFlags[mouldDetection][cavity] = checked ? cavityChecked : 0;
}
