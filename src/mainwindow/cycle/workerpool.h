// Threads that wait for the cameras' pixel work, so that an inspection does not have to start any.
#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

class WorkerPool {
public:
    using Job = std::function<void(int index)>;

    // The caller works too, so this many jobs run at once.
    explicit WorkerPool(int width);
    ~WorkerPool();

    // Runs the job for every index below the count, and returns when all are done.
    void run(int count, const Job& job);

private:
    void serve();
    void takeJobs(std::unique_lock<std::mutex>& lock);

    std::mutex m_mutex;
    std::condition_variable m_jobsWaiting;
    std::condition_variable m_jobsDone;
    const Job* m_job = nullptr;
    int m_unstarted = 0;
    int m_unfinished = 0;
    bool m_closing = false;
    std::vector<std::thread> m_threads;
};
