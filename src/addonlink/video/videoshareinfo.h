// One video stream for the video service: a System V segment that holds the newest frame as planar I420, and the
// semaphore that guards it. Copies share the attachment, which ends with the last of them.
#pragma once

#include "addonlink/video/cnt_semaphore.h"

#include <map>
#include <memory>

struct VideoShareInfo {
    static constexpr int screenStream = 0;
    static constexpr int fps = 20;

    // Creates or opens the stream's segment and semaphore. An odd width or height is rounded down, as I420 demands.
    static VideoShareInfo open(int id, int width, int height);
    // The segment itself goes once nobody has it attached.
    void remove() const;

    bool isUsable() const { return shmAddr && semid != -1; }

    int cameraid = screenStream;
    int width = 0;
    int height = 0;
    int size = 0;
    int shmid = -1;
    int semid = -1;
    std::shared_ptr<void> shmAddr;
    std::shared_ptr<CNT_Semaphore> semaphore;
};

using VideoShares = std::map<int, VideoShareInfo>;
