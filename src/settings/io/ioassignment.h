// The set-up of the Multi-detection function. Each row has a trigger and a cut mode, and owns some of the output
// slots; every slot that has an owner becomes one detection. The rows' slots and triggers never go backwards.
#pragma once

#include "core/capacity.h"

#include <QString>

class WizardPara;

struct IoAssignment {
    explicit IoAssignment(const WizardPara& para);
    // All but the names, which the naming screen stores.
    void storeIn(WizardPara& para) const;

    // Releases the slots and triggers that a chain of this length does not have.
    void setCount(int detections);
    // The rows below follow if they would be left behind.
    void setTrigger(int row, int choice);
    int firstTrigger(int row) const;

    // Whether the row can own the slot without crossing another row's.
    bool isAvailable(int row, int slot) const;
    bool isLastSlotOwned() const;

    QString triggerName(int choice) const;
    QString slotName(int slot) const;

    int count = 2;
    PerDetection<int> owner{};      // By slot: a row, or noRow.
    PerDetection<int> trigger{};    // By row: an index into TriginNo.
    PerDetection<int> cutMode{};    // By row.
    PerDetection<int> inputName{};  // By trigger choice: an index into gInName.
    PerDetection<int> outputName{}; // For the clamp, then by slot: an index into gOutName.
};
