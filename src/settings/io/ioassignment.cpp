/*
 * Converts the Multi-detection set-up between a record's words and plain arrays, and keeps the
 * arrays consistent while they are edited. Loading ends in setCount, which trims what the count
 * rules out; isAvailable is the test by which slots are kept here and offered on screen.
 */
#include "settings/io/ioassignment.h"

#include "core/io/ionames.h"
#include "core/wizardpara.h"

#include <algorithm>

namespace {

template <std::size_t size>
QString nameIn(const std::array<IoName, size>& names, int choice)
{
    return choice >= 0 && choice < static_cast<int>(size) ? names[choice].text() : QString();
}

} // namespace

IoAssignment::IoAssignment(const WizardPara& para)
{
    for (int i = 0; i < maxDetections; ++i) {
        owner[i] = para[Word::StageRow + i];
        trigger[i] = para[Word::RowTrigger + i];
        cutMode[i] = para[Word::RowCutMode + i];
        inputName[i] = para[Word::InputName + i];
        outputName[i] = para[Word::OutputName + i];
    }
    setCount(para[Word::MultiDetectionCount]);
}

void IoAssignment::storeIn(WizardPara& para) const
{
    para[Word::MultiDetectionCount] = count;
    for (int i = 0; i < maxDetections; ++i) {
        para[Word::StageRow + i] = owner[i];
        para[Word::RowTrigger + i] = trigger[i];
        para[Word::RowCutMode + i] = cutMode[i];
    }
}

void IoAssignment::setCount(int detections)
{
    count = detections;
    for (int row = 0; row < count; ++row)
        trigger[row] = std::min(trigger[row], count - 1);

    const PerDetection<int> formerOwner = owner;
    // Emptied first, then refilled from the left, so each slot is tested only against those
    // already kept. With three slots, owners 1, 0, 1 become 1, none, 1: row 0 may not follow row
    // 1.
    owner.fill(noRow);
    for (int slot = 0; slot < count; ++slot) {
        const int row = formerOwner[slot];
        if (row >= 0 && row < count && isAvailable(row, slot))
            owner[slot] = row;
    }
}

void IoAssignment::setTrigger(int row, int choice)
{
    trigger[row] = choice;
    // Raising row 0 to 2 turns triggers 0, 1, 3 into 2, 2, 3; lowering a row leaves those below
    // alone.
    for (int below = row + 1; below < maxDetections; ++below)
        trigger[below] = std::max(trigger[below], trigger[below - 1]);
}

int IoAssignment::firstTrigger(int row) const
{
    return row == 0 ? 0 : std::clamp(trigger[row - 1], 0, count - 1);
}

bool IoAssignment::isAvailable(int row, int slot) const
{
    // A row of higher number at or before the slot, or one of lower number at or after it, blocks
    // it; the row's own slots do not.
    for (int taken = 0; taken < count; ++taken) {
        const int other = owner[taken];
        if (other != noRow && ((other > row && taken <= slot) || (other < row && taken >= slot)))
            return false;
    }
    return true;
}

bool IoAssignment::isLastSlotOwned() const
{
    return owner[count - 1] != noRow;
}

QString IoAssignment::triggerName(int choice) const
{
    return nameIn(gInName, inputName[choice]);
}

// The last slot drives the clamp.
QString IoAssignment::slotName(int slot) const
{
    return nameIn(gOutName, outputName[slot < count - 1 ? slot + 1 : 0]);
}
