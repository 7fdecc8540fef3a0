// File operations that survive a power cut or a full disk: the target is either the old file or the whole new one.
#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace platform {

enum class FileAccess { Everyone, OwnerOnly };

[[nodiscard]] std::optional<QByteArray> readFile(const QString& path);

[[nodiscard]] bool replaceFile(const QString& path, const QByteArray& content,
                               FileAccess access = FileAccess::Everyone);

// Replaces the target, if there is one.
[[nodiscard]] bool copyFile(const QString& source, const QString& target);

// Renames a damaged file to "<path>.damaged-<time>", so that it can be made anew and still be looked into.
// True also when there is no such file.
[[nodiscard]] bool keepAside(const QString& path);

} // namespace platform
