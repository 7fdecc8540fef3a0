// The panel's wall clock. Durations are measured with QElapsedTimer, since this one can be set.
#pragma once

#include <QDateTime>

namespace platform {

// Under a stand-in root, the clock runs ahead by the number of seconds in this file.
constexpr char clockOffsetFile[] = "/etc/clock-offset";

QDateTime now();
QDate today();

} // namespace platform
