// A whole workplace in the root that is in force: the machine, its mould and cameras, and the installed monitor,
// taught and ready to be switched on. The program folder becomes the working directory.
#pragma once

#include "rig/cell/installedprogram.h"
#include "rig/cell/mouldingmachine.h"
#include "rig/cell/screen.h"
#include "rig/cell/watchedmould.h"
#include "rig/ioboard.h"

namespace rig {

class MouldingCell {
public:
    // The settings are the factory's, but the mould is inspected when the ejector is back, not after a fixed time, and
    // both delays are 0.2 s. Change them with changeParameters() before switching on.
    MouldingCell(const Screen& screen, int cameraCount, cv::Size imageSize);

    // Starts the program, after killing one that runs. True once it has come up and lets the machine work.
    [[nodiscard]] bool switchOn();

    IoBoard board;
    WatchedMould mould;
    MouldingMachine machine; // It stops waiting when the program ends.
    InstalledProgram program;

private:
    const Screen& m_screen;
};

} // namespace rig
