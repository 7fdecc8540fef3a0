// rig-video-reader <segment id> <semaphore id> <size> [--die]
// Writes the shared frame to standard output. With --die it ends instead, without giving the semaphore back.
#include <sys/sem.h>
#include <sys/shm.h>

#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <string>

int main(int argc, char** argv)
{
    if (argc < 4)
        return EXIT_FAILURE;
    const void* const segment = shmat(std::atoi(argv[1]), nullptr, SHM_RDONLY);
    const int semaphore = std::atoi(argv[2]);

    sembuf take{0, -1, 0};
    const timespec patience{10, 0};
    if (reinterpret_cast<std::intptr_t>(segment) == -1 || semtimedop(semaphore, &take, 1, &patience) != 0 || argc > 4)
        return EXIT_FAILURE;

    const std::string frame(static_cast<const char*>(segment), std::atoi(argv[3]));
    sembuf giveBack{0, +1, 0};
    semop(semaphore, &giveBack, 1);

    std::cout << frame;
    return EXIT_SUCCESS;
}
