// The System V semaphore under which the monitor and the video service take turns at a shared frame.
#pragma once

#include <sys/types.h>

#include <chrono>

// The video service may run as another user.
constexpr int ipcOpenToAll = 0666;

class CNT_Semaphore {
public:
    explicit CNT_Semaphore(key_t key) : m_key(key) {}

    // Creates or opens the set and frees its first semaphore, whoever held it. The set's id, or -1.
    int create_sem(int count);

    // The wait has a limit, since the video service may have died while it held the semaphore.
    [[nodiscard]] bool P_sem(std::chrono::milliseconds patience) const;
    void V_sem() const;

private:
    key_t m_key;
    int m_semId = -1;
};
