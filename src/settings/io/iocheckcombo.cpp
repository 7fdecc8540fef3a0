/*
 * Shows one row of an IoAssignment and reports what the operator changes, without storing the
 * assignment itself. Changes leave as signals that carry the row number; display() rewrites the
 * widgets from the assignment it is given. The trigger combo lists only the choices from
 * m_firstTrigger on, so that offset is added on the way out and taken off on the way in.
 */
#include "settings/io/iocheckcombo.h"

#include "core/fonts.h"
#include "core/texts.h"
#include "settings/io/ioassignment.h"
#include "settings/pages/pagelayout.h"
#include "settings/touchcombo.h"
#include "uikit/controls/checkbox.h"
#include "uikit/screenfit.h"
#include "uikit/skin.h"

#include <QHBoxLayout>

#include <algorithm>

namespace {

int spacing()
{
    return acrossSettingsScreen(10, 2);
}

} // namespace

IOCheckComBO::IOCheckComBO(QWidget* screen, int row) : QWidget(screen), m_row(row)
{
    const QFont comboFont = screenFont(fitted(28, 12));
    m_trigger = createTouchCombo({}, comboFont, this);
    m_cutMode = createTouchCombo({text(Text::CutAll), text(Text::CutSelf), text(Text::CutNothing)}, comboFont, this);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins({});
    layout->setSpacing(spacing());
    for (ComboBox* combo : {m_trigger, m_cutMode})
        combo->setFixedSize(onSettingsScreen(QSize(175, 50), QSize(72, 36)));
    layout->addWidget(m_trigger);
    for (int slot = 0; slot < maxDetections; ++slot) {
        m_boxes[slot] = new CheckBox(this, {});
        layout->addWidget(m_boxes[slot]);
        connect(m_boxes[slot], &CheckBox::stateChanged, this,
                [this, slot](int state) { emit clickeCheckBox(m_row, slot, state); });
    }
    layout->addWidget(m_cutMode);
    layout->addStretch();

    // activated comes only from the operator, so refilling the combo reports nothing.
    connect(m_trigger, qOverload<int>(&ComboBox::activated), this,
            [this](int index) { emit changeTrigin(m_row, m_firstTrigger + index); });
    connect(m_cutMode, qOverload<int>(&ComboBox::activated), this,
            [this](int mode) { emit changeCutMode(m_row, mode); });
}

void IOCheckComBO::display(const IoAssignment& assignment)
{
    // setChecked makes a box emit stateChanged, which the lambda would pass on as a click; the
    // IOWidget would then change the assignment and display again in the middle of this pass.
    const QSignalBlocker silence(this);
    setVisible(m_row < assignment.count);
    updateTriginCombo(assignment);
    fitBoxes(assignment);
    for (int slot = 0; slot < maxDetections; ++slot) {
        m_boxes[slot]->setVisible(slot < assignment.count);
        m_boxes[slot]->setText(assignment.slotName(slot));
        m_boxes[slot]->setChecked(assignment.owner[slot] == m_row);
        // A slot that another row owns counts as unavailable, so it has to be released there
        // first.
        setCheckdisable(slot, assignment.isAvailable(m_row, slot));
    }
    m_cutMode->setCurrentIndex(assignment.cutMode[m_row]);
}

void IOCheckComBO::updateTriginCombo(const IoAssignment& assignment)
{
    m_firstTrigger = assignment.firstTrigger(m_row);
    m_trigger->clear();
    for (int choice = m_firstTrigger; choice < assignment.count; ++choice)
        m_trigger->addItem(assignment.triggerName(choice));
    // With 4 detections and a first trigger of 2, the combo holds choices 2 and 3, and trigger 3
    // sits at index 1.
    m_trigger->setCurrentIndex(assignment.trigger[m_row] - m_firstTrigger);
}

// The boxes share the room between the combos; a long name takes a second line.
void IOCheckComBO::fitBoxes(const IoAssignment& assignment)
{
    // Needs the row's final width. One spacing comes off here and one per box below, which makes
    // the count + 1 gaps. At width 1740 with combos of 175 and a spacing of 10, the room is 1380,
    // and eight slots get 172 - 10 = 162 each.
    const int room = width() - m_trigger->width() - m_cutMode->width() - spacing();
    const QSize boxSize(std::min(room / assignment.count - spacing(), acrossSettingsScreen(200, 105)),
                        m_trigger->height());
    for (CheckBox* box : m_boxes)
        box->setFixedSize(boxSize);
}

void IOCheckComBO::setCheckdisable(int slot, bool available)
{
    m_boxes[slot]->setEnabled(available);
    setTextColour(m_boxes[slot], available ? Qt::yellow : Qt::gray);
}
