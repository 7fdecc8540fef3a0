#include "settings/io/iocheckcombo.h"

#include "core/fonts.h"
#include "core/globals.h"
#include "core/texts.h"
#include "settings/io/ioassignment.h"
#include "settings/touchcombo.h"
#include "uikit/controls/checkbox.h"
#include "uikit/skin.h"

#include <QHBoxLayout>

IOCheckComBO::IOCheckComBO(QWidget* screen, int row) : QWidget(screen), m_row(row)
{
    const QFont comboFont = screenFont(byScreen(28, 12));
    m_trigger = createTouchCombo({}, comboFont, this);
    m_cutMode = createTouchCombo({text(Text::CutAll), text(Text::CutSelf), text(Text::CutNothing)}, comboFont, this);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins({});
    layout->setSpacing(byScreen(10, 3));
    const auto addCell = [&](QWidget* widget, int width) {
        widget->setFixedSize(width, byScreen(50, 36));
        layout->addWidget(widget);
    };
    addCell(m_trigger, byScreen(175, 78));
    for (int slot = 0; slot < maxDetections; ++slot) {
        m_boxes[slot] = new CheckBox(this, {});
        addCell(m_boxes[slot], byScreen(162, 63));
        connect(m_boxes[slot], &CheckBox::stateChanged, this,
                [this, slot](int state) { emit clickeCheckBox(m_row, slot, state); });
    }
    addCell(m_cutMode, byScreen(175, 78));
    layout->addStretch();

    connect(m_trigger, qOverload<int>(&ComboBox::activated), this,
            [this](int index) { emit changeTrigin(m_row, m_firstTrigger + index); });
    connect(m_cutMode, qOverload<int>(&ComboBox::activated), this,
            [this](int mode) { emit changeCutMode(m_row, mode); });
}

void IOCheckComBO::display(const IoAssignment& assignment)
{
    const QSignalBlocker silence(this);
    setVisible(m_row < assignment.count);
    updateTriginCombo(assignment);
    for (int slot = 0; slot < maxDetections; ++slot) {
        m_boxes[slot]->setVisible(slot < assignment.count);
        m_boxes[slot]->setText(assignment.slotName(slot));
        m_boxes[slot]->setChecked(assignment.owner[slot] == m_row);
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
    m_trigger->setCurrentIndex(assignment.trigger[m_row] - m_firstTrigger);
}

void IOCheckComBO::setCheckdisable(int slot, bool available)
{
    m_boxes[slot]->setEnabled(available);
    setTextColour(m_boxes[slot], available ? Qt::yellow : Qt::gray);
}
