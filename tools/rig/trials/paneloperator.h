// Someone at the small screen of a cell, who knows where the buttons are and waits for the boxes.
#pragma once

#include "core/words.h"

#include <QPoint>

#include <vector>

namespace rig {

class MouldingCell;
class Screen;

class PanelOperator {
public:
    PanelOperator(Screen& screen, MouldingCell& cell) : m_screen(screen), m_cell(cell) {}

    bool showsBox() const;
    // Unlike the notice that is up while the program is busy starting. Takes half a second to be sure.
    bool isAwaitedByBox() const;

    // Each waits for its box.
    [[nodiscard]] bool answerYes();
    [[nodiscard]] bool confirmMessage();

    // These two end with the question whether to save. The switches are among the factory's, on the camera page.
    [[nodiscard]] bool flipSwitches(const std::vector<Word>& words);
    [[nodiscard]] bool drawRegion();

private:
    bool awaitBox() const;
    bool tapInBox(QPoint point);
    void tapMenu(int row);
    void tapEditor(int row);

    Screen& m_screen;
    MouldingCell& m_cell;
};

} // namespace rig
