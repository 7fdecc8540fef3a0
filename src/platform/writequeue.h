// Writes that wait for the disk on a thread of their own. One flush can take longer than a whole inspection, and the
// machine would wait for it if it were made on the detection cycle's thread.
#pragma once

#include <QString>

#include <functional>

namespace platform {

// The write holds all that it needs by value. It takes the place of one for the same file that has not yet begun.
void writeLater(const QString& file, std::function<void()> write);

// Returns when all of them are done.
void finishWrites();

} // namespace platform
