// What the parameters in force mean for the cycle.
//
// A slot is one countdown with its delay and trigger. It is the same as a detection, except on two-sided moulds:
// there the product slot and the mould slot serve whichever side is being worked.
#pragma once

#include "core/globals.h"
#include "core/wizardpara.h"

constexpr int productSlot = 0;
constexpr int mouldSlot = 1;
constexpr int slotsPerSide = 2;

inline bool isOn(Word word)
{
    return gpWPara->isOn(word);
}

inline int slotCount()
{
    return gpWPara->isTwoSided() ? slotsPerSide : gDNum;
}

// The one whose OK lets the mould close.
inline int lastSlot()
{
    return gpWPara->isMultiDetection() ? gDNum - 1 : mouldSlot;
}

inline int slotOf(int detection)
{
    return gpWPara->isTwoSided() ? detection % slotsPerSide : detection;
}

inline int detectionOf(int slot, Side side)
{
    return gpWPara->isTwoSided() && side == Side::B ? slotOf(slot) + slotsPerSide : slotOf(slot);
}

// On either side.
inline bool isSlotEnabled(int slot)
{
    return gpWPara->isEnabled(detectionOf(slot, Side::A)) || gpWPara->isEnabled(detectionOf(slot, Side::B));
}

// Whether the ejector waits for the product's OK.
inline bool controlsEjector()
{
    return !isOn(Word::NoEjectorControl) && !isOn(Word::CavityOutputs);
}

// Whether each product is to be seen before it is ejected, so that a monitor that cannot see keeps the ejector cut. In
// pulse mode the ejector's output carries the OK pulse, and in the Multi-detection function a stage.
inline bool guardsEjection()
{
    return !isOn(Word::PulseMode) && !gpWPara->isMultiDetection() && !isOn(Word::NoEjectorControl) &&
           isSlotEnabled(productSlot);
}

// Whether the ejector is cut from each good mould until the next good product. Without a product detection whose OK
// permits it, nothing would ever permit it again, and the machine would stand with no alarm. So it would in a chain,
// whose first stage drives the ejector's output and is judged only once in a cycle. In pulse mode a cut that stands
// would be an OK that nobody gave, and the machine would miss the next one in it.
inline bool cutsEjectorUntilProduct()
{
    return isOn(Word::CutEjectorWhenClamping) && isSlotEnabled(productSlot) && controlsEjector() &&
           !gpWPara->isMultiDetection() && !isOn(Word::PulseMode);
}

// Whether the ejector is left permitted while the product is judged, for its verdict to cut: by the option that cuts
// it only on an alarm, or by sorting by cavity.
inline bool leavesEjectorToVerdict()
{
    return !isOn(Word::NoEjectorControl) && (isOn(Word::CavityOutputs) || isOn(Word::CutEjectorOnlyOnAlarm));
}

// Whether the mould's delay begins with the edge that started the cycle, which is not going to come again.
inline bool mouldStartsWithCycle()
{
    return !isOn(Word::SemiAutomatic) && gpWPara->function() != SystemFunction::TwoColor;
}

// Whether an NG of this slot is sorted out by its cavities instead of stopping the machine.
inline bool sortsByCavity(int slot)
{
    return slot == productSlot && isOn(Word::CavityOutputs);
}

// The machine that a function works with, by the signals that it gives: Auto parts runs the cycle of Standard, and its
// good moulds update the templates besides.
inline SystemFunction machineOf(SystemFunction function)
{
    return function == SystemFunction::AutoParts ? SystemFunction::Standard : function;
}

// Whether the clamp is cut as soon as the mould has opened, rather than late in the delay or only on an alarm.
inline bool cutsClampEarly()
{
    return !isOn(Word::PreCut) && !isOn(Word::CutClampOnlyOnAlarm);
}
