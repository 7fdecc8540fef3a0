/*
 * Runs a separate reader program with the ids and the size of a shared stream, and hands back what
 * it prints.
 */
#include "rig/videoreader.h"

#include "rig/standintools.h"

#include <QProcess>

namespace rig {
namespace {

QByteArray runReader(const QJsonObject& stream, const QStringList& options)
{
    QStringList arguments;
    for (const char* key : {"shmid", "semid", "size"})
        arguments << QString::number(stream[key].toInt());

    QProcess reader;
    reader.start(builtFile("bin/rig-video-reader"), arguments + options);
    // Waits 30 seconds at most, Qt's default. A reader that could not start leaves the output
    // empty.
    reader.waitForFinished();
    return reader.readAllStandardOutput();
}

} // namespace

QByteArray readSharedFrame(const QJsonObject& stream)
{
    return runReader(stream, {});
}

void dieHoldingSemaphore(const QJsonObject& stream)
{
    runReader(stream, {"--die"});
}

} // namespace rig
