// The installed program at the stand-in machine, with two small cameras and the small screen. It is not yet switched
// on.
#pragma once

#include "core/texts.h"
#include "rig/cell/mouldingcell.h"
#include "rig/cell/teaching.h"
#include "rig/privateloopback.h"
#include "rig/trials/paneloperator.h"
#include "support/printers.h"
#include "support/sandbox.h"

#include <gtest/gtest.h>

// Comes first, so that the screen, the program and its peer all share the network.
struct PrivateNetwork {
    PrivateNetwork() { rig::tryPrivateLoopback(); }
};

class SystemFixture : public testing::Test, PrivateNetwork {
protected:
    using Answer = rig::MouldingMachine::Answer;
    using Outcome = rig::MouldingMachine::Cycle::Outcome;

    // Under the second camera, in its third region.
    static constexpr int stuckCavity = 6;

    ~SystemFixture() override;

    [[nodiscard]] bool runsGoodCycle() { return machine.runCycle().outcome == Outcome::Good; }
    [[nodiscard]] bool raisesAlarm();
    // Whether the condition lasts while the monitor polls the board a hundred times.
    [[nodiscard]] bool lasts(const std::function<bool()>& condition);
    [[nodiscard]] bool logs(const QString& remark);
    // Waits until there are that many.
    QStringList pictures(int camera, int detection, PictureKind kind, int count);

    Sandbox sandbox;
    rig::Screen screen{rig::smallScreen};
    rig::MouldingCell cell{screen, 2, {640, 640}};
    rig::MouldingMachine& machine = cell.machine;
    rig::InstalledProgram& program = cell.program;
    rig::PanelOperator user{screen, cell};
};
