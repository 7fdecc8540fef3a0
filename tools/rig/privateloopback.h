// The add-on link has a fixed port and fixed System V keys. Whoever uses them beside others calls this first.
#pragma once

namespace rig {

// Gives the calling thread, and the threads and programs that it starts from here on, a network with nothing but a
// loopback, and System V objects of their own. False where the kernel refuses that. Further calls do nothing.
bool tryPrivateLoopback();

// The same; but where it is refused, this waits for a machine-wide lock instead and holds it until the process ends.
void usePrivateLoopback();

} // namespace rig
