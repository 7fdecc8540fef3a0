/*
 * Edits an IoAssignment through a count combo and one row widget per possible detection. A change
 * of count, slot or trigger goes into m_assignment, which may adjust other rows too, and
 * displayRows() then redraws them all from it. Nothing reaches the edit copy until accept() has
 * checked the last slot. The names come in separately, through ResetIOName.
 */
#include "settings/io/iowidget.h"

#include "core/fonts.h"
#include "core/texts.h"
#include "core/wizardpara.h"
#include "settings/io/iocheckcombo.h"
#include "settings/pages/pagelayout.h"
#include "settings/touchcombo.h"
#include "uikit/controls/colorbutton.h"
#include "uikit/fittedtext.h"
#include "uikit/globalboxes.h"
#include "uikit/screenfit.h"
#include "uikit/skin.h"

#include <QPainter>

namespace {

constexpr int fewestDetections = 2;

} // namespace

IOWidget::IOWidget(QWidget* settingsScreen) : QWidget(settingsScreen), m_assignment(*gpWPara)
{
    resize(settingsScreenSize());
    createCountCombo();
    createRows();
    createButtons();
    displayRows();
    hide();
}

void IOWidget::ResetIOName(const PerDetection<int>& inputNames, const PerDetection<int>& outputNames)
{
    m_assignment.inputName = inputNames;
    m_assignment.outputName = outputNames;
    displayRows();
}

void IOWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawPixmap(rect(), *gpPixmapBG);
    painter.setPen(Qt::cyan);
    const int margin = acrossSettingsScreen(250, 130);
    drawFittedText(painter, QRect(margin, downSettingsScreen(25, 10), width() - 2 * margin, downSettingsScreen(50, 36)),
                   Qt::AlignCenter, text(Text::MultiDetectionIoSettings), fitted(35, 22));
}

void IOWidget::createCountCombo()
{
    QStringList counts;
    for (int count = fewestDetections; count <= maxDetections; ++count)
        counts << text(Text::Times2 + (count - fewestDetections));
    ComboBox* combo = createTouchCombo(counts, screenFont(fitted(32, 16)), this);
    combo->setGeometry(onSettingsScreen(QRect(30, 25, 175, 50), QRect(7, 10, 110, 36)));
    combo->setCurrentIndex(m_assignment.count - fewestDetections);
    // Connected after the index is set: the slot redraws the rows, whose pointers are still null
    // here.
    connect(combo, qOverload<int>(&ComboBox::currentIndexChanged), this, &IOWidget::SlotChangeDetectNum);
}

void IOWidget::createRows()
{
    for (int row = 0; row < maxDetections; ++row) {
        m_rows[row] = new IOCheckComBO(this, row);
        // Set before the first displayRows(), as the boxes are sized from the row's width.
        m_rows[row]->setGeometry(
            onSettingsScreen(QRect(30, 100 + 70 * row, 1740, 50), QRect(7, 62 + 47 * row, 688, 36)));
        connect(m_rows[row], &IOCheckComBO::clickeCheckBox, this, &IOWidget::SlotClickCheckBox);
        connect(m_rows[row], &IOCheckComBO::changeTrigin, this, &IOWidget::SlotChangeTrigin);
        connect(m_rows[row], &IOCheckComBO::changeCutMode, this, &IOWidget::SlotChangeCutMode);
    }
}

void IOWidget::createButtons()
{
    const auto addButton = [this](Text caption, const QRect& geometry, void (IOWidget::*slot)()) {
        auto* button = new ColorButton(text(caption), this);
        button->setGeometry(geometry);
        connect(button, &ColorButton::clicked, this, slot);
    };
    addButton(Text::Reset, onSettingsScreen(QRect(1320, 855, 200, 75), QRect(465, 452, 110, 40)), &IOWidget::reset);
    addButton(Text::Confirm, onSettingsScreen(QRect(1550, 855, 200, 75), QRect(583, 452, 110, 40)), &IOWidget::accept);
}

void IOWidget::accept()
{
    // A refusal leaves the screen open and the edit copy as it was.
    if (!m_assignment.isLastSlotOwned()) {
        warn(text(Text::LastDetectionNotChosen));
        return;
    }
    // Stored before accepted() goes out, so a receiver finds the new set-up in the edit copy.
    m_assignment.storeIn(*gpWParaBak);
    hide();
    emit accepted();
}

void IOWidget::reset()
{
    // Only the owners go; the count, triggers, cut modes and names stay.
    m_assignment.owner.fill(noRow);
    displayRows();
}

void IOWidget::SlotChangeDetectNum(int index)
{
    // A shorter chain gives up slots for good: raising the count again brings back none of them.
    m_assignment.setCount(index + fewestDetections);
    displayRows();
}

void IOWidget::SlotClickCheckBox(int row, int slot, int state)
{
    m_assignment.owner[slot] = state == Qt::Checked ? row : noRow;
    // All rows are redrawn, since one slot limits the others: once row 1 owns slot 2, row 0 can no
    // longer take slot 2 or later, nor row 2 slots 0 to 2.
    displayRows();
}

void IOWidget::SlotChangeTrigin(int row, int choice)
{
    m_assignment.setTrigger(row, choice);
    displayRows();
}

void IOWidget::SlotChangeCutMode(int row, int mode)
{
    // No redraw, as no other row depends on the cut mode.
    m_assignment.cutMode[row] = mode;
}

void IOWidget::displayRows()
{
    for (IOCheckComBO* row : m_rows)
        row->display(m_assignment);
}
