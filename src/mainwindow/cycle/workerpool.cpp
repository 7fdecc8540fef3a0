/*
 * The caller and width - 1 threads draw indices from one shared count under the mutex, and release
 * it while a job runs.
 */
#include "mainwindow/cycle/workerpool.h"

WorkerPool::WorkerPool(int width)
{
    for (int worker = 1; worker < width; ++worker)
        m_threads.emplace_back(&WorkerPool::serve, this);
}

WorkerPool::~WorkerPool()
{
    {
        const std::lock_guard lock(m_mutex);
        m_closing = true;
    }
    m_jobsWaiting.notify_all();
    for (std::thread& thread : m_threads)
        thread.join();
}

void WorkerPool::run(int count, const Job& job)
{
    std::unique_lock lock(m_mutex);
    // Only a pointer is kept; the job outlives its use because run waits until m_unfinished is 0.
    m_job = &job;
    m_unstarted = m_unfinished = count;
    m_jobsWaiting.notify_all();

    takeJobs(lock);
    m_jobsDone.wait(lock, [this] { return m_unfinished == 0; });
}

void WorkerPool::serve()
{
    std::unique_lock lock(m_mutex);
    while (!m_closing) {
        // Looking for jobs before waiting catches a run whose notification came before this thread
        // waited.
        takeJobs(lock);
        m_jobsWaiting.wait(lock, [this] { return m_unstarted > 0 || m_closing; });
    }
}

void WorkerPool::takeJobs(std::unique_lock<std::mutex>& lock)
{
    while (m_unstarted > 0) {
        const int index = --m_unstarted;
        const Job& job = *m_job;
        lock.unlock();
        job(index);
        lock.lock();
        if (--m_unfinished == 0)
            m_jobsDone.notify_one();
    }
}
