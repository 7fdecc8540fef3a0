/*
 * Files the result pictures handed over through shared globals as JPEGs, on a thread of its own.
 * run() visits each camera and detection, takes what is flagged there under pMutexSaveFail, and
 * renders and writes it after releasing that lock. Each result is queued in m_filed and signalled,
 * for the receiver to collect with takeFiled(). m_mutex guards that queue and the end flag, on
 * which the pauses wait, so the destructor can cut them short.
 */
#include "mainwindow/storage/savefialimagethread.h"

#include "cameras/station/picturehandover.h"
#include "core/globals.h"
#include "core/programfolder.h"
#include "platform/clock.h"
#include "platform/files.h"

#include <QBuffer>
#include <QDir>

#include <algorithm>
#include <filesystem>
#include <utility>
#include <vector>

using namespace std::chrono_literals;

namespace {

constexpr auto pauseBetweenPasses = 100ms;
constexpr auto pauseAfterPicture = 200ms;
constexpr auto pauseWithinPair = 1000ms; // The names count in seconds.

struct Pending {
    PerKind<ResultPicture> pictures;
    int firstNgRegion = 0;
};

// Clears each flag as it takes the picture, so a hand-over is filed once. The region is copied
// before it is reset, and the reset happens only if an NG picture was taken.
Pending takePending(int camera, int detection)
{
    const std::lock_guard lock(pMutexSaveFail);
    Pending pending{{}, gFailIndex[camera][detection]};
    for (const PictureKind kind : {PictureKind::Ng, PictureKind::Ok}) {
        if (std::exchange(gisSaveFail[camera][detection][kind], false))
            pending.pictures[kind] = std::exchange(gpFailImage[camera][detection][kind], {});
    }
    if (!pending.pictures.ng.isNull())
        gFailIndex[camera][detection] = 0;
    return pending;
}

// Leaves the newest kept - 1, so that one more may come. QDir's own sort by time makes local time of both times in
// every comparison, which with thousands of pictures kept cost more than writing the picture.
void makeRoom(const QDir& folder, int kept)
{
    struct Picture {
        std::filesystem::file_time_type written;
        QString path;
    };
    std::vector<Picture> pictures;
    for (const QFileInfo& picture : folder.entryInfoList({"*.jpg"}, QDir::Files, QDir::Name)) {
        // With an error code, last_write_time() doesn't throw if the file has vanished meanwhile;
        // it gives the smallest time, which sorts as the oldest.
        std::error_code gone;
        pictures.push_back({std::filesystem::last_write_time(QFile::encodeName(picture.filePath()).constData(), gone),
                            picture.filePath()});
    }
    // A limit of 100 keeps 99 old pictures; 1, 0 or a negative limit keeps none.
    const size_t keep = std::max(kept - 1, 0);
    if (pictures.size() <= keep)
        return;
    std::stable_sort(pictures.begin(), pictures.end(),
                     [](const Picture& a, const Picture& b) { return a.written > b.written; });
    for (auto old = pictures.begin() + keep; old != pictures.end(); ++old)
        QFile::remove(old->path);
}

bool writeJpeg(const QImage& image, const QString& path)
{
    // The picture is encoded in memory first, so a failed encoding leaves the disk untouched.
    QBuffer jpeg;
    return image.save(&jpeg, "JPG") && platform::replaceFile(path, jpeg.data());
}

FiledPicture file(const ResultPicture& picture, int camera, int detection, PictureKind kind, int firstNgRegion)
{
    const QDir folder(alarmImageFolder(camera, detection, kind));
    makeRoom(folder, kind == PictureKind::Ng ? gPicNumNG.load() : gPicNumOK.load());

    const QDateTime now = platform::now();
    // Region 3 at 07:08:09 on 6 May 2024 gives 3_2024-05-06_07.08.09.jpg; region 0 gives the same
    // name without "3_".
    const QString prefix = firstNgRegion > 0 ? QString::number(firstNgRegion) + '_' : QString();
    const QString path = folder.absolutePath() + '/' + prefix + now.toString("yyyy-MM-dd_hh.mm.ss") + ".jpg";
    return {camera, detection, kind, now, writeJpeg(picture.render(), path) ? path : QString()};
}

} // namespace

SaveFialImageThread::SaveFialImageThread()
{
    const std::lock_guard lock(pMutexSaveFail);
    gisSaveFail = {};
    gFailIndex = {};
}

SaveFialImageThread::~SaveFialImageThread()
{
    {
        const std::lock_guard lock(m_mutex);
        // Set under the mutex, so that the change can't fall between the thread's test of the flag
        // and its going to sleep, which would lose the wake-up.
        m_ending = true;
    }
    m_endRequested.notify_one();
    wait();
    const std::lock_guard ended(m_mutex); // The thread sanitizer can't see into wait().
}

std::vector<FiledPicture> SaveFialImageThread::takeFiled()
{
    const std::lock_guard lock(m_mutex);
    return std::exchange(m_filed, {});
}

void SaveFialImageThread::run()
{
    // Once the end is requested the pauses return at once, but the pass in progress still files
    // what it finds before the loop ends.
    do {
        for (int camera = 0; camera < maxCameras; ++camera) {
            for (int detection = 0; detection < maxDetections; ++detection)
                filePending(camera, detection);
        }
    } while (pause(pauseBetweenPasses));
}

void SaveFialImageThread::filePending(int camera, int detection)
{
    const auto [pictures, firstNgRegion] = takePending(camera, detection);
    const bool hasNg = !pictures.ng.isNull();
    const bool hasOk = !pictures.ok.isNull();

    if (hasNg) {
        announce(file(pictures.ng, camera, detection, PictureKind::Ng, firstNgRegion));
        // Both pictures of a pair go to the NG folder with the same prefix, so a second must pass
        // for their names to differ.
        pause(hasOk ? pauseWithinPair : pauseAfterPicture);
    }
    if (hasOk) {
        // Beside an NG picture it shows the re-detection, and is filed with the picture that it released.
        const PictureKind kind = hasNg ? PictureKind::Ng : PictureKind::Ok;
        announce(file(pictures.ok, camera, detection, kind, firstNgRegion));
        pause(pauseAfterPicture);
    }
}

void SaveFialImageThread::announce(FiledPicture picture)
{
    {
        const std::lock_guard lock(m_mutex);
        m_filed.push_back(std::move(picture));
    }
    // Emitted after the mutex is released, because a directly connected receiver that calls
    // takeFiled() would lock it again on the same thread.
    emit pictureFiled();
}

bool SaveFialImageThread::pause(std::chrono::milliseconds time)
{
    std::unique_lock lock(m_mutex);
    return !m_endRequested.wait_for(lock, time, [this] { return m_ending; });
}
