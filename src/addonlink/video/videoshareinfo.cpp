#include "addonlink/video/videoshareinfo.h"

#include "platform/host.h"
#include "platform/tools.h"

#include <QFile>

#include <sys/shm.h>

namespace {

constexpr int segmentKeyPrefix = 100;
constexpr int semaphoreKeyPrefix = 200;

key_t streamKey(int prefix, int id)
{
    const int project = QString("%1%2").arg(prefix).arg(id).toInt();
    return ftok(QFile::encodeName(platform::hostPath("/tmp")).constData(), project);
}

std::shared_ptr<void> attach(int shmid)
{
    void* const address = shmat(shmid, nullptr, 0);
    if (reinterpret_cast<std::intptr_t>(address) == -1)
        return nullptr;
    return {address, shmdt};
}

} // namespace

VideoShareInfo VideoShareInfo::open(int id, int width, int height)
{
    VideoShareInfo share;
    share.cameraid = id;
    share.width = width - width % 2;
    share.height = height - height % 2;
    share.size = share.width * share.height * 3 / 2;
    share.shmid = shmget(streamKey(segmentKeyPrefix, id), share.size, IPC_CREAT | ipcOpenToAll);
    share.shmAddr = attach(share.shmid);
    share.semaphore = std::make_shared<CNT_Semaphore>(streamKey(semaphoreKeyPrefix, id));
    share.semid = share.semaphore->create_sem(1);
    return share;
}

void VideoShareInfo::remove() const
{
    if (shmid != -1)
        platform::runTool("ipcrm", {"-m", QString::number(shmid)});
    if (semid != -1)
        platform::runTool("ipcrm", {"-s", QString::number(semid)});
}
