// A process that never outlives us, however we end. It does not hear the terminal's Ctrl-C, so that we can end
// everything in order.
#pragma once

#include <QProcess>

namespace rig {

class ChildProcess : public QProcess {
public:
    ~ChildProcess() override { end(); }

    // Needs no event loop.
    bool isRunning();
    // Kills it, and waits until it has gone.
    void end();

private:
    void setupChildProcess() override;
};

} // namespace rig
