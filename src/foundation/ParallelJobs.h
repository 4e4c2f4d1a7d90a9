#pragma once
// Runs independent jobs on a few threads while its maker goes on (each performer's records of a drill are read or
// written as one job). The threads are kept between one set of jobs and the next. The maker waits for a job where
// it needs what the job made; a job that no thread began by then runs on the maker's thread, so the jobs end even
// when no thread could be had.

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <type_traits>

namespace crv::misc {

class ParallelJobs {
public:
    // At most threads threads, lent as jobs wait for one (threads are kept between one ParallelJobs and the next);
    // onThreadStart runs first on each.
    explicit ParallelJobs(size_t threads = DefaultThreads(), std::function<void()> onThreadStart = {});
    // Waits for the jobs begun, and for its threads to let go of it; those not begun are dropped.
    ~ParallelJobs();
    ParallelJobs(const ParallelJobs&) = delete;
    ParallelJobs& operator=(const ParallelJobs&) = delete;

    // The job's number, counted from 0.
    size_t Add(std::function<void()> job);
    // count jobs at once, the i-th running job(i), numbered on from the jobs before; the number of the first.
    // One hold of the lock for all of them: a maker that adds hundreds one by one queues for the lock with the
    // threads already taking them.
    size_t AddMany(size_t count, std::function<void(size_t)> job);
    size_t Count() const;
    bool IsDone(size_t job) const;
    // Returns once the job ran, and throws what it threw.
    void Wait(size_t job);
    // Waits for every job, in order: throws what the first job that failed threw.
    void WaitAll();

    // Runs work on a kept thread with no one waiting for it, or here when no thread can be had: for work that
    // touches nothing but what it holds (the blocks of a written drill, say, whose freeing costs the writer).
    static void RunDetached(std::function<void()> work);
    // Runs work as RunDetached does; its result, or what it threw, comes through the future.
    template <class Work> static auto RunKept(Work work) -> std::future<std::invoke_result_t<Work&>>
    {
        using Result = std::invoke_result_t<Work&>;
        auto task = std::make_shared<std::packaged_task<Result()>>(std::move(work));
        std::future<Result> result = task->get_future();
        RunDetached([task] { (*task)(); });
        return result;
    }
    // Starts count kept threads now, waiting for work. Starting a thread waits while another thread loads a
    // library (the GL driver at start-up takes tens of milliseconds): threads started before need no new one.
    static void KeepThreadsReady(size_t count);

    // The processors the process may run on but the maker's, at most sixteen (a drill's read still gained a fifth from
    // eight to fourteen on fifteen processors).
    static size_t DefaultThreads();

private:
    enum class State { Waiting, Running, Done };
    struct Job {
        std::function<void()> work;
        State state = State::Waiting;
        std::exception_ptr error;
    };

    void prv_Work();
    // Lends up to most threads for the jobs no idle thread waits for; the caller holds the lock.
    void prv_LendThreads(size_t most);
    // Runs the job, which this thread took; the lock is let go meanwhile.
    void prv_Run(std::unique_lock<std::mutex>& lock, size_t job);

    const size_t m_maxThreads;
    const std::function<void()> m_onThreadStart;
    mutable std::mutex m_mutex;
    // Threads wait on the first for a job, the maker on the second for a job to end: each is woken only for
    // what it waits for (a wake-up costs more than a small job).
    std::condition_variable m_added;
    std::condition_variable m_ended;
    size_t m_makerWaiting = 0;
    std::deque<Job> m_jobs;
    // Jobs before this one were all taken.
    size_t m_next = 0;
    size_t m_idle = 0;
    bool m_stop = false;
    // Threads lent to these jobs and not yet let go of them.
    size_t m_threads = 0;
};

} // namespace crv::misc
