#include "foundation/ParallelJobs.h"

#include "foundation/SlabPool.h"

#include <algorithm>
#include <system_error>

namespace crv::misc {

ParallelJobs::ParallelJobs(size_t threads, std::function<void()> onThreadStart)
    : m_maxThreads(threads)
    , m_onThreadStart(std::move(onThreadStart))
{
}

ParallelJobs::~ParallelJobs()
{
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_stop = true;
    }
    m_added.notify_all();
    for (auto& t : m_threads)
        t.join();
}

size_t ParallelJobs::DefaultThreads()
{
    const unsigned n = std::thread::hardware_concurrency();
    return n > 1 ? std::min<size_t>(n - 1, 8) : 0;
}

size_t ParallelJobs::Add(std::function<void()> job)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    m_jobs.emplace_back();
    m_jobs.back().work = std::move(job);
    const size_t number = m_jobs.size() - 1;
    if (m_idle < m_jobs.size() - m_next && m_threads.size() < m_maxThreads) {
        try {
            m_threads.emplace_back([this] { prv_Work(); });
        } catch (const std::system_error&) {
            // No more threads: the ones running and the maker do the work.
        }
    }
    const bool wake = m_idle > 0;
    lock.unlock();
    if (wake)
        m_added.notify_one();
    return number;
}

size_t ParallelJobs::Count() const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_jobs.size();
}

bool ParallelJobs::IsDone(size_t job) const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    return job < m_jobs.size() && m_jobs[job].state == State::Done;
}

void ParallelJobs::prv_Run(std::unique_lock<std::mutex>& lock, size_t job)
{
    m_jobs[job].state = State::Running;
    std::function<void()> work = std::move(m_jobs[job].work);
    lock.unlock();
    std::exception_ptr error;
    try {
        work();
    } catch (...) {
        error = std::current_exception();
    }
    // What the job holds goes before the job is told done: its maker may drop what the job refers to.
    work = nullptr;
    lock.lock();
    m_jobs[job].state = State::Done;
    m_jobs[job].error = error;
    if (m_makerWaiting > 0)
        m_ended.notify_all();
}

void ParallelJobs::Wait(size_t job)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    while (m_jobs.at(job).state != State::Done) {
        if (m_jobs[job].state == State::Waiting) {
            prv_Run(lock, job);
        } else {
            ++m_makerWaiting;
            m_ended.wait(lock);
            --m_makerWaiting;
        }
    }
    if (m_jobs[job].error)
        std::rethrow_exception(m_jobs[job].error);
}

void ParallelJobs::WaitAll()
{
    for (size_t i = 0; i < Count(); ++i)
        Wait(i);
}

void ParallelJobs::prv_Work()
{
    // Jobs make the model's small objects side by side: each thread takes its slots a few at a time.
    const crv::slab::ThreadCache cache;
    if (m_onThreadStart)
        m_onThreadStart();
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        while (m_next < m_jobs.size() && m_jobs[m_next].state != State::Waiting)
            ++m_next;
        if (m_stop)
            return;
        if (m_next == m_jobs.size()) {
            ++m_idle;
            m_added.wait(lock);
            --m_idle;
            continue;
        }
        prv_Run(lock, m_next++);
    }
}

} // namespace crv::misc
