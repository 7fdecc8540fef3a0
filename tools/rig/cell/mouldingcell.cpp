#include "rig/cell/mouldingcell.h"

#include "core/io/terminals.h"
#include "rig/cell/teaching.h"

#include <algorithm>

namespace rig {

MouldingCell::MouldingCell(const Screen& screen, int cameraCount, cv::Size imageSize)
    : mould(cameraCount, imageSize), machine(board, mould), m_screen(screen)
{
    machine.carriesOn = [this] { return program.isRunning(); };
    teachForScreen(screen.size());
    mould.teach();
    changeParameters([](WizardPara& para) {
        para[Word::SemiAutomatic] = 1;
        para[Word::Delay + productDetection] = 2;
        para[Word::Delay + mouldDetection] = 2;
    });
}

bool MouldingCell::switchOn()
{
    program.kill();
    machine.reset();

    // The monitor holds the clamp while it starts. A board that was left holding it gets no command for that.
    const bool wasHeld = !machine.mayClamp();
    const std::size_t commandsBefore = board.outputCommands().size();
    const auto hasHeld = [&] {
        const std::vector<IoBoard::OutputCommand> commands = board.outputCommands();
        return wasHeld || std::any_of(commands.begin() + commandsBefore, commands.end(),
                                      [](const auto& command) { return command.outputs >> Output::Clamp & 1; });
    };
    program.start(m_screen);
    return machine.await([&] { return hasHeld() && machine.mayClamp(); });
}

} // namespace rig
