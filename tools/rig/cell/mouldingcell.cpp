#include "rig/cell/mouldingcell.h"

#include "core/io/terminals.h"
#include "rig/cell/teaching.h"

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
    const auto hasHeld = [&, start = IoBoard::Clock::now()] {
        return wasHeld || board.firstSwitched(1 << Output::Clamp, true, start);
    };
    program.start(m_screen);
    return machine.await([&] { return hasHeld() && machine.mayClamp(); });
}

} // namespace rig
