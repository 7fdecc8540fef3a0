// Stands in for the video service: a second process that reads a frame of a shared stream under its semaphore.
#pragma once

#include <QByteArray>
#include <QJsonObject>

namespace rig {

// The stream is an entry of the "memoryinfo" that the monitor offers. Its I420 frame; empty if it can't be read.
QByteArray readSharedFrame(const QJsonObject& stream);

// The reader ends while it holds the semaphore.
void dieHoldingSemaphore(const QJsonObject& stream);

} // namespace rig
