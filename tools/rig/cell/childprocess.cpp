/*
 * Ties a child's life to ours, through end() and through a signal that the kernel sends it.
 */
#include "rig/cell/childprocess.h"

#include <csignal>
#include <sys/prctl.h>
#include <unistd.h>

namespace rig {

bool ChildProcess::isRunning()
{
    return state() != NotRunning && !waitForFinished(0);
}

void ChildProcess::end()
{
    if (state() == NotRunning)
        return;
    kill();
    waitForFinished(-1);
}

void ChildProcess::setupChildProcess()
{
    setsid();
    // Also comes when just the thread that started the child ends.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
}

} // namespace rig
