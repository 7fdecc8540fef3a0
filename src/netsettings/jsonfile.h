// The JSON files of the network settings. Each holds one object.
#pragma once

#include "platform/files.h"

#include <QJsonObject>

// Nothing for a file that is missing, unreadable or no JSON object.
std::optional<QJsonObject> readJsonFile(const QString& path);

// Creates the file's folder too.
[[nodiscard]] bool replaceJsonFile(const QString& path, const QJsonObject& content,
                                   platform::FileAccess access = platform::FileAccess::Everyone);
