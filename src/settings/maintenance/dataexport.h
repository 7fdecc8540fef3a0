// The export of the whole program folder to a USB stick.
#pragma once

#include <QString>

// Copies the program folder, less the credentials, into a folder on the stick that is named after the time. Only when
// all of it is on the stick are the test images deleted. The stick is unmounted either way.
[[nodiscard]] bool exportProgramFolder(const QString& stick);
