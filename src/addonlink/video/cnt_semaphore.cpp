#include "addonlink/video/cnt_semaphore.h"

#include <sys/sem.h>

int CNT_Semaphore::create_sem(int count)
{
    // The caller of semctl has to declare its argument.
    union Argument {
        int value;
        void* pointer;
    };

    const int id = semget(m_key, count, IPC_CREAT | ipcOpenToAll);
    if (id != -1 && semctl(id, 0, SETVAL, Argument{1}) != -1)
        m_semId = id;
    return id;
}

bool CNT_Semaphore::P_sem(std::chrono::milliseconds patience) const
{
    sembuf take{0, -1, 0};
    const timespec limit{patience.count() / 1000, patience.count() % 1000 * 1'000'000};
    return m_semId != -1 && semtimedop(m_semId, &take, 1, &limit) == 0;
}

void CNT_Semaphore::V_sem() const
{
    sembuf giveBack{0, +1, 0};
    if (m_semId != -1)
        semop(m_semId, &giveBack, 1);
}
