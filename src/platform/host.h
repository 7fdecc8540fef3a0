// The computer outside the program folder. On a panel it is the real one; when MOULD_MONITOR_ROOT names a folder,
// that folder is the whole outside world.
#pragma once

#include <QString>

namespace platform {

constexpr char rootVariable[] = "MOULD_MONITOR_ROOT";

// The folder that stands in for the computer; empty on a panel.
QString root();

// Where an absolute path of the panel, such as "/dev/led", is found. Relative paths stay as they are.
QString hostPath(const QString& path);

// Whether the program may use this network interface of the host.
bool isInterfaceUsable(const QString& name);

} // namespace platform
