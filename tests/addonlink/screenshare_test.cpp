/*
 * Drives screen sharing through System V shared memory: a segment and a semaphore are offered in
 * JSON, the fixture's screen goes into the segment as I420, and the tests read it back by the
 * offered ids. The first tests go through a connected link, the last runs a video thread on its
 * own segment. That thread has to end before its segment is removed.
 */
#include "linkfixture.h"

#include "addonlink/video/videothread.h"
#include "platform/host.h"
#include "rig/videoreader.h"

#include <QGuiApplication>
#include <QJsonArray>
#include <QScreen>

#include <sys/sem.h>
#include <sys/shm.h>

namespace {

// A plain red picture in I420.
QByteArray redFrame(int width, int height)
{
    const int pixels = width * height;
    // I420 holds the full luma plane, then U and V at a quarter of its size each. For 64 by 48
    // that is 3072 + 768 + 768 = 4608 bytes.
    return QByteArray(pixels, char(82)) + QByteArray(pixels / 4, char(90)) + QByteArray(pixels / 4, char(240));
}

QImage redImage(QSize size, QImage::Format format = QImage::Format_RGB32)
{
    QImage image(size, format);
    image.fill(Qt::red);
    return image;
}

class ScreenShare : public LinkFixture {
protected:
    QJsonObject offeredStream(std::size_t nth)
    {
        const QJsonArray streams = received("offervideomem", nth)["memoryinfo"].toArray();
        EXPECT_EQ(streams.size(), 1);
        return streams.at(0).toObject();
    }

    bool showsRed(const QJsonObject& stream)
    {
        const QByteArray red = redFrame(stream["width"].toInt(), stream["height"].toInt());
        return waitUntil([&] { return rig::readSharedFrame(stream) == red; });
    }

    const QSize screenSize = QGuiApplication::primaryScreen()->size();
};

TEST_F(ScreenShare, ASecondProcessReadsTheScreenUntilVideoIsSwitchedOff)
{
    screen = redImage(screenSize);
    ASSERT_TRUE(connectLink({{"device_workvideo", true}}));

    const QJsonObject stream = offeredStream(1);
    const QByteArray keyPath = platform::hostPath("/tmp").toUtf8();
    // Size and flags of 0 look up what exists and create nothing. ftok takes only the low 8 bits
    // of its number, 232 for 1000 and 208 for 2000, so the two keys still differ.
    const int shmid = shmget(ftok(keyPath, 1000), 0, 0);
    const int semid = semget(ftok(keyPath, 2000), 0, 0);
    EXPECT_EQ(stream, (QJsonObject{{"shmid", shmid},
                                   {"semid", semid},
                                   {"cameraid", 0},
                                   {"width", screenSize.width()},
                                   {"height", screenSize.height()},
                                   {"size", screenSize.width() * screenSize.height() * 3 / 2},
                                   {"fps", 20}}));
    EXPECT_TRUE(showsRed(stream));

    link->setWorkTask(true, false);
    link->InitStart();
    shmid_ds segment{};
    // Linux keeps a removed segment while anyone is attached, so -1 also shows that the share
    // thread has let go.
    EXPECT_EQ(shmctl(shmid, IPC_STAT, &segment), -1);
    EXPECT_EQ(semctl(semid, 0, GETVAL), -1);

    peer.emplace();
    EXPECT_EQ(received("offervideomem"), json(R"({"memoryinfo": []})"));
}

TEST_F(ScreenShare, ARestartFreesTheSemaphoreThatADeadReaderHeld)
{
    ASSERT_TRUE(connectLink({{"device_workvideo", true}}));
    const QJsonObject stream = offeredStream(1);
    const int semid = stream["semid"].toInt();

    rig::dieHoldingSemaphore(stream);
    screen = redImage(screenSize);
    ASSERT_TRUE(waitUntil([&] { return semctl(semid, 0, GETNCNT) == 1; })) << "the share thread waits its turn";

    screen = {};
    link->InitStart();
    // Equal ids mean that the restart reuses the segment and the semaphore, so a reader's ids stay
    // valid.
    EXPECT_EQ(offeredStream(2), stream);
    EXPECT_EQ(semctl(semid, 0, GETVAL), 1);
    shmid_ds segment{};
    shmctl(stream["shmid"].toInt(), IPC_STAT, &segment);
    // A second attachment here would be one left behind by the thread before the restart.
    EXPECT_EQ(segment.shm_nattch, 1u);

    screen = redImage(screenSize);
    EXPECT_TRUE(showsRed(stream));
}

TEST_F(ScreenShare, AnyGrabIsFittedToTheSegmentButOnlyWhileTheLinkMaySend)
{
    // I420 needs even sides, so 65 by 49 is shared as 64 by 48.
    const VideoShareInfo share = VideoShareInfo::open(0, 65, 49);
    const QJsonObject stream{
        {"shmid", share.shmid}, {"semid", share.semid}, {"size", share.size}, {"width", 64}, {"height", 48}};
    screen = redImage({33, 21}, QImage::Format_RGB16);

    int grabs = 0;
    std::atomic<int> passes{0};
    std::atomic<bool> maySend{false};
    {
        const VideoThread thread(
            {{0, share}}, [&] { return ++grabs, screen; }, [&] { return ++passes, maySend.load(); });
        ASSERT_TRUE(waitUntil([&] { return grabs > 0; }));
        passes = 0;
        // Two more questions after a grab give at least one refusal time to take effect before the
        // segment is read.
        ASSERT_TRUE(waitUntil([&] { return passes > 1; }));
        EXPECT_EQ(rig::readSharedFrame(stream), QByteArray(64 * 48 * 3 / 2, 0));

        maySend = true;
        EXPECT_TRUE(showsRed(stream));
    }
    share.remove();
}

} // namespace
