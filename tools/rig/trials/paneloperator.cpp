#include "rig/trials/paneloperator.h"

#include "core/wizardpara.h"
#include "platform/files.h"
#include "rig/cell/mouldingcell.h"
#include "settings/pages/controltable.h"

#include <algorithm>
#include <thread>

using namespace std::chrono_literals;

namespace rig {
namespace {

// Of the message box and the yes/no box, in the middle of the screen.
constexpr QRect box(302, 294, 420, 180);
constexpr QPoint yesButton(100, 135);
constexpr QPoint confirmButton(210, 122);

constexpr QPoint firstView(200, 680);
constexpr QRect bareSteel(440, 40, 60, 40);

// From the top. With several cameras the editor has one more, to choose among them.
enum MenuRow { SystemParameters = 2, AreaSettings = 4 };
enum EditorRow { EndSettings = 3, ChangeArea = 4, DrawRectangle = 5 };

template <typename Key>
QPoint settingsControl(Key Control::*field, const Key& key)
{
    const std::vector<Control> table = controlTable(WizardPara());
    const auto control = std::find_if(table.begin(), table.end(), [&](const Control& c) { return c.*field == key; });
    const QRect place = PageLayout().rectOf(control->place);
    return centredOnScreen(settingsScreenSize()).topLeft() + QPoint(place.left() + 10, place.center().y());
}

bool isIdle(qint64 process)
{
    return platform::readFile(QString("/proc/%1/status").arg(process)).value_or("").contains("(sleeping)");
}

} // namespace

// A box is known by its white frame.
bool PanelOperator::showsBox() const
{
    const QImage picture = m_screen.picture();
    for (int x = box.left(); x <= box.right(); ++x) {
        if (picture.pixelColor(x, box.top()) != Qt::white || picture.pixelColor(x, box.bottom()) != Qt::white)
            return false;
    }
    return true;
}

bool PanelOperator::isAwaitedByBox() const
{
    // Only the time counts in which the program has nothing to do, so a busy computer changes nothing.
    for (int idleLooks = 0; idleLooks < 20; idleLooks += isIdle(m_cell.program.processId())) {
        std::this_thread::sleep_for(25ms);
        if (!showsBox() || !m_cell.program.isRunning())
            return false;
    }
    return true;
}

bool PanelOperator::answerYes()
{
    return tapInBox(yesButton);
}

bool PanelOperator::confirmMessage()
{
    return tapInBox(confirmButton);
}

// The program takes the touches in their order, so only a box, which is a window of its own, has to be waited for.
bool PanelOperator::flipSwitches(const std::vector<Word>& words)
{
    tapMenu(SystemParameters);
    m_screen.tap(settingsControl(&Control::role, Role::ToCamera));
    for (const Word word : words)
        m_screen.tap(settingsControl(&Control::word, std::optional(word)));
    m_screen.tap(settingsControl(&Control::role, Role::Confirm));
    return awaitBox();
}

bool PanelOperator::drawRegion()
{
    tapMenu(AreaSettings);
    tapEditor(ChangeArea);
    tapEditor(DrawRectangle);
    m_screen.press(bareSteel.topLeft());
    m_screen.move(bareSteel.bottomRight());
    m_screen.release();
    tapEditor(EndSettings);
    return awaitBox();
}

bool PanelOperator::awaitBox() const
{
    return m_cell.machine.await([this] { return showsBox(); });
}

bool PanelOperator::tapInBox(QPoint point)
{
    if (!awaitBox())
        return false;
    m_screen.tap(box.topLeft() + point);
    return true;
}

void PanelOperator::tapMenu(int row)
{
    m_screen.tap(firstView);
    m_screen.tap({954, 142 + 65 * row});
}

void PanelOperator::tapEditor(int row)
{
    m_screen.tap({954, 22 + 46 * (row + (m_cell.mould.cameraCount() > 1))});
}

} // namespace rig
