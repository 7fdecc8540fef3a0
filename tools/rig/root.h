// The folder that stands in for a panel computer.
#pragma once

#include <QString>

namespace rig {

// Makes the folder the root of this process and of those it starts, and lays out the devices, folders and stand-in
// tools of a panel in it.
void layOutRoot(const QString& folder);

// Where a panel has the program folder, under the root.
QString programFolder();

// Fills the program folder with all that an installation holds besides the executable.
void layOutProgramFiles();

} // namespace rig
