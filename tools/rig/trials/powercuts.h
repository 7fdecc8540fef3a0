// Kills the installed program in the middle of its work, starts it again, and looks at what it has kept.
// What the kernel has accepted survives a kill, so this tries the order of the writes, not the disk's cache.
#pragma once

#include "rig/trials/findings.h"

namespace rig {

class MouldingCell;
class Screen;

// In turn while it cycles, saves settings, saves regions and changes the day. The seed chooses the moments.
Findings cutPower(Screen& screen, MouldingCell& cell, int cuts, quint32 seed);

} // namespace rig
