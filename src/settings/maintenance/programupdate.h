// Staging of an update archive, which the start script applies to the program folder at the next start.
#pragma once

#include <QString>

// Whether the file's name is that of an archive that the start script can unpack.
bool isUpdateArchive(const QString& path);

// Stages the archive whole, in place of any that was staged before, or changes nothing.
[[nodiscard]] bool stageUpdate(const QString& path);
