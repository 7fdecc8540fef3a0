/*
 * Keeps the total and the failures of each camera as one line of decimal numbers, two per camera
 * in camera order, read back in that same order.
 */
#include "mainwindow/storage/productioncounters.h"

#include "core/monitorstate.h"
#include "platform/files.h"
#include "platform/writequeue.h"

#include <QTextStream>

#include <tuple>

namespace {

constexpr char countFile[] = "count.txt";

int readCount(QTextStream& stream)
{
    constexpr qlonglong largest = 100000000;
    qlonglong count = 0;
    stream >> count;
    // A missing file or a value outside the range gives 0: -5 and 100000001 both become 0, while
    // 100000000 is kept.
    return count >= 0 && count <= largest ? static_cast<int>(count) : 0;
}

} // namespace

void CountRead()
{
    QTextStream stream(platform::readFile(countFile).value_or(QByteArray()));
    stream.setIntegerBase(10);
    for (int camera = 0; camera < maxCameras; ++camera) {
        gAllNum[camera] = readCount(stream);
        gFailNum[camera] = readCount(stream);
    }
}

void CountWrite()
{
    QByteArray line;
    for (int camera = 0; camera < maxCameras; ++camera)
        line += QByteArray::number(gAllNum[camera]) + ' ' + QByteArray::number(gFailNum[camera]) + ' ';

    // Reading does not wear the disk. A write that fails is made good by the next.
    platform::writeLater(countFile, [line] {
        // The line is captured by value, so the job stores the counts as they stood at the call.
        if (platform::readFile(countFile) != line)
            std::ignore = platform::replaceFile(countFile, line);
    });
}
