#include "foundation/ParallelJobs.h"

#include "foundation/ReusedBlock.h"
#include "foundation/SlabPool.h"
#include "platform/UsableCpus.h"

#include <algorithm>
#include <memory>
#include <new>
#include <system_error>
#include <thread>

#include <pthread.h>

namespace crv::misc {

namespace {

// The kept threads running code rather than waiting for work, so that a fork can wait until they all wait: a
// forked child must not start with a lock of the allocator that one of them held at the fork (the sanitizers'
// allocator, unlike the C library's, keeps no fork handlers of its own). A kept thread counts as running from
// its start, and from the moment it takes work until it waits again; while a fork waits, a waiting thread does
// not start again. Work that waits for what the forking thread does after the fork would keep the fork waiting.
class ForkGate {
public:
    static ForkGate& Get()
    {
        // Never destroyed, as the kept threads.
        static ForkGate* const gate = new ForkGate;
        return *gate;
    }

    // A kept thread begins to wait / ends its wait (held back while a fork waits).
    void Leave()
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        --m_running;
        t_running = false;
        if (m_closed)
            m_changed.notify_all();
    }
    void Enter()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        while (m_closed)
            m_changed.wait(lock);
        ++m_running;
        t_running = true;
    }
    // A new kept thread about to be started (counted at once: its start runs the allocator) and one that could
    // not be; Started on the new thread itself.
    void Starting()
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        ++m_running;
    }
    void NotStarted() { Leave(); }
    static void Started() { t_running = true; }

    // On the forking thread: closes the gate and waits until no other kept thread runs; whether that still holds.
    void WaitQuiet()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_closed = true;
        while (m_running > prv_Self())
            m_changed.wait(lock);
    }
    bool IsQuiet()
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        return m_running <= prv_Self();
    }
    void Open()
    {
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            m_closed = false;
        }
        m_changed.notify_all();
    }
    // The child has no other thread: only the forking one may run.
    void OpenInChild()
    {
        new (&m_mutex) std::mutex;
        new (&m_changed) std::condition_variable;
        m_running = prv_Self();
        m_closed = false;
    }

private:
    static size_t prv_Self() { return t_running ? 1 : 0; }

    static thread_local bool t_running;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    size_t m_running = 0;
    bool m_closed = false;
};

thread_local bool ForkGate::t_running = false;

// Threads kept between one set of jobs and the next: starting and ending eight threads costs about a
// millisecond, as much as some sets' work. A kept thread waits for work lent to it, runs it and waits again.
class KeptThreads {
public:
    static KeptThreads& Get()
    {
        // Never destroyed: its threads may still wait on it when the program ends.
        static KeptThreads* const kept = [] {
            auto* k = new KeptThreads;
            // The fork waits for the kept threads before the locks they may take are held for the fork: the
            // handlers registered last run first.
            crv::slab::WatchForksNow();
            ReusedBlock::WatchForksNow();
            pthread_atfork(&KeptThreads::Prepare, &KeptThreads::Parent, &KeptThreads::Child);
            return k;
        }();
        return *kept;
    }

    // Has a kept thread, or a new one, run work once; false when no thread could be had.
    bool Lend(std::function<void()> work)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_offers.push_back(std::move(work));
        if (m_idle >= m_offers.size()) {
            lock.unlock();
            m_offered.notify_one();
            return true;
        }
        ForkGate::Get().Starting();
        try {
            std::thread([this] { prv_Loop(); }).detach();
            return true;
        } catch (const std::system_error&) {
            ForkGate::Get().NotStarted();
            m_offers.pop_back();
            return false;
        }
    }

    // Starts count threads that wait for work; none when some can no longer be had.
    void Ready(size_t count)
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        for (size_t i = 0; i < count; ++i) {
            ForkGate::Get().Starting();
            try {
                std::thread([this] { prv_Loop(); }).detach();
            } catch (const std::system_error&) {
                ForkGate::Get().NotStarted();
                return;
            }
        }
    }

private:
    void prv_Loop()
    {
        ForkGate& gate = ForkGate::Get();
        ForkGate::Started();
        std::unique_lock<std::mutex> lock(m_mutex);
        for (;;) {
            while (m_offers.empty()) {
                ++m_idle;
                gate.Leave();
                m_offered.wait(lock);
                // Not while holding the lock a fork takes once the threads are quiet.
                lock.unlock();
                gate.Enter();
                lock.lock();
                --m_idle;
            }
            std::function<void()> work = std::move(m_offers.front());
            m_offers.pop_front();
            lock.unlock();
            work();
            work = nullptr;
            lock.lock();
        }
    }

    // The fork holds the lock so no thread is started meanwhile; under a sanitizer it first waits until no kept
    // thread runs. A forked child has none of the threads: it starts from none, with a lock and a condition of
    // its own (the parent's threads still count as waiting on the old one).
    static void Prepare()
    {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
        ForkGate& gate = ForkGate::Get();
        for (;;) {
            gate.WaitQuiet();
            Get().m_mutex.lock();
            // A thread started while the lock was free runs too.
            if (gate.IsQuiet())
                return;
            Get().m_mutex.unlock();
        }
#else
        // The C library's allocator takes its own locks around a fork, so its child never starts with one a kept
        // thread held, and the slab pool and block stock have handlers of their own: a fork need not wait for
        // the jobs. The toolkit forks as it starts where no session bus runs (its accessibility helper), while
        // the settings are still read on a kept thread, which kept the whole start waiting.
        Get().m_mutex.lock();
#endif
    }
    static void Parent()
    {
        Get().m_mutex.unlock();
        ForkGate::Get().Open();
    }
    static void Child()
    {
        KeptThreads& k = Get();
        new (&k.m_mutex) std::mutex;
        new (&k.m_offered) std::condition_variable;
        k.m_offers.clear();
        k.m_idle = 0;
        ForkGate::Get().OpenInChild();
    }

    std::mutex m_mutex;
    std::condition_variable m_offered;
    std::deque<std::function<void()>> m_offers;
    size_t m_idle = 0;
};

} // namespace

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
    // The threads lent to these jobs let go of them before they are gone.
    std::unique_lock<std::mutex> lock(m_mutex);
    ++m_makerWaiting;
    while (m_threads > 0)
        m_ended.wait(lock);
    --m_makerWaiting;
}

void ParallelJobs::RunDetached(std::function<void()> work)
{
    auto shared = std::make_shared<std::function<void()>>(std::move(work));
    if (!KeptThreads::Get().Lend([shared] {
            (*shared)();
            *shared = nullptr;
        }))
        (*shared)();
}

void ParallelJobs::KeepThreadsReady(size_t count)
{
    KeptThreads::Get().Ready(count);
}

size_t ParallelJobs::DefaultThreads()
{
    const unsigned n = crv::platform::UsableCpus();
    return n > 1 ? std::min<size_t>(n - 1, 16) : 0;
}

size_t ParallelJobs::Add(std::function<void()> job)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    m_jobs.emplace_back();
    m_jobs.back().work = std::move(job);
    const size_t number = m_jobs.size() - 1;
    prv_LendThreads(1);
    const bool wake = m_idle > 0;
    lock.unlock();
    if (wake)
        m_added.notify_one();
    return number;
}

size_t ParallelJobs::AddMany(size_t count, std::function<void(size_t)> job)
{
    const auto shared = std::make_shared<const std::function<void(size_t)>>(std::move(job));
    std::unique_lock<std::mutex> lock(m_mutex);
    const size_t first = m_jobs.size();
    for (size_t i = 0; i < count; ++i) {
        m_jobs.emplace_back();
        m_jobs.back().work = [shared, i] { (*shared)(i); };
    }
    prv_LendThreads(count);
    const bool wake = m_idle > 0;
    lock.unlock();
    if (wake)
        m_added.notify_all();
    return first;
}

void ParallelJobs::prv_LendThreads(size_t most)
{
    // With no thread to be had, the ones running and the maker do the work.
    for (size_t lent = 0; lent < most && m_idle < m_jobs.size() - m_next && m_threads < m_maxThreads
         && KeptThreads::Get().Lend([this] { prv_Work(); });
         ++lent)
        ++m_threads;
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
        if (m_stop) {
            // The maker may destroy these jobs as soon as the lock is let go.
            --m_threads;
            m_ended.notify_all();
            return;
        }
        if (m_next == m_jobs.size()) {
            ++m_idle;
            ForkGate& gate = ForkGate::Get();
            gate.Leave();
            m_added.wait(lock);
            lock.unlock();
            gate.Enter();
            lock.lock();
            --m_idle;
            continue;
        }
        prv_Run(lock, m_next++);
    }
}

} // namespace crv::misc
