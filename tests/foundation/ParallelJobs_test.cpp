#include "foundation/ParallelJobs.h"
#include "platform/UsableCpus.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <mutex>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <pthread.h>
#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using crv::misc::ParallelJobs;

// Every job runs once, whether threads take it or the maker does when it waits (with no threads at all, too),
// added one by one or many at once after others; waiting for all stops at the first that failed.
TEST(ParallelJobs, EveryJobRunsOnceAndWhatItThrowsReachesTheOneWhoWaits)
{
    for (const bool together : { false, true })
        for (const size_t threads : { size_t(0), size_t(1), size_t(4) }) {
            SCOPED_TRACE(std::to_string(threads) + " threads" + (together ? ", added together" : ""));
            std::vector<std::atomic<int>> ran(200);
            ParallelJobs jobs(threads);
            const auto job = [&ran](size_t i) {
                ++ran[i];
                if (i == 150 || i == 170)
                    throw std::runtime_error("job " + std::to_string(i));
            };
            if (together) {
                for (size_t i = 0; i < 10; ++i)
                    jobs.Add([&job, i] { job(i); });
                EXPECT_EQ(jobs.AddMany(ran.size() - 10, [&job](size_t i) { job(10 + i); }), 10u);
                EXPECT_EQ(jobs.Count(), ran.size());
            } else {
                for (size_t i = 0; i < ran.size(); ++i)
                    jobs.Add([&job, i] { job(i); });
            }
            EXPECT_NO_THROW(jobs.Wait(149));
            try {
                jobs.WaitAll();
                ADD_FAILURE() << "the failed jobs were not told";
            } catch (const std::runtime_error& e) {
                EXPECT_STREQ(e.what(), "job 150");
            }
            EXPECT_THROW(jobs.Wait(170), std::runtime_error);
            for (size_t i = 0; i < ran.size(); ++i)
                if (i != 150 && i != 170)
                    EXPECT_NO_THROW(jobs.Wait(i));
            for (size_t i = 0; i < ran.size(); ++i) {
                EXPECT_EQ(ran[i], 1) << "job " << i;
                EXPECT_TRUE(jobs.IsDone(i));
            }
        }
}

// The maker's end waits for the jobs begun and drops the others: nothing runs on what the maker let go.
TEST(ParallelJobs, TheEndWaitsForJobsBegunAndDropsTheRest)
{
    std::atomic<int> begun { 0 };
    std::atomic<int> ended { 0 };
    {
        ParallelJobs jobs(2);
        for (int i = 0; i < 50; ++i)
            jobs.Add([&] {
                ++begun;
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
                ++ended;
            });
        while (begun == 0)
            std::this_thread::yield();
    }
    EXPECT_EQ(begun.load(), ended.load());
    EXPECT_LT(begun.load(), 50);
}

// The threads of one set of jobs are kept for the next: a drill's read uses three sets, and starting and ending
// eight threads for each costs as much as some of them. (Kept threads of earlier tests may take the next set: it
// is the count of threads that tells.)
static size_t ThreadCount()
{
    size_t n = 0;
    for ([[maybe_unused]] const auto& task : std::filesystem::directory_iterator("/proc/self/task"))
        ++n;
    return n;
}

TEST(ParallelJobs, ThreadsAreKeptForTheNextJobs)
{
    const auto run = [] {
        ParallelJobs jobs(4);
        for (int i = 0; i < 64; ++i)
            jobs.Add([] { std::this_thread::sleep_for(std::chrono::microseconds(200)); });
        jobs.WaitAll();
    };
    run();
    // The threads that let go of the first set are waiting for work again.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    const size_t before = ThreadCount();
    run();
    EXPECT_EQ(ThreadCount(), before) << "the next jobs started threads of their own";
}

// A reading child is forked from a program whose kept threads it does not have: its jobs get threads of its own
// and its sets of jobs end.
TEST(ParallelJobs, AForkedChildRunsJobsOnThreadsOfItsOwn)
{
    {
        ParallelJobs warm(4);
        for (int i = 0; i < 16; ++i)
            warm.Add([] { std::this_thread::sleep_for(std::chrono::microseconds(100)); });
        warm.WaitAll();
    }
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // A child that hangs is stopped rather than hanging the test.
        alarm(20);
        std::atomic<int> ran { 0 };
        std::atomic<bool> onThread { false };
        const std::thread::id maker = std::this_thread::get_id();
        for (int round = 0; round < 3; ++round) {
            ParallelJobs jobs(4);
            for (int i = 0; i < 16; ++i)
                jobs.Add([&] {
                    std::this_thread::sleep_for(std::chrono::microseconds(500));
                    if (std::this_thread::get_id() != maker)
                        onThread = true;
                    ++ran;
                });
            jobs.WaitAll();
        }
        _exit(ran == 48 && onThread ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
}

std::atomic<bool> g_forking { false };

// Work on a kept thread that begins only once a fork has begun (this test's fork handler, registered after the
// pool's, runs before it) and then allocates until enough is true; ended tells when it is done.
void StartWorkThatWaitsForAFork(std::atomic<bool>& ended, std::function<bool(int)> enough)
{
    ParallelJobs::RunDetached([] {});
    static std::once_flag registered;
    std::call_once(registered, [] { pthread_atfork([] { g_forking = true; }, nullptr, nullptr); });
    g_forking = false;
    std::atomic<bool> started { false };
    ParallelJobs::RunDetached([&started, &ended, enough = std::move(enough)] {
        started = true;
        while (!g_forking)
            std::this_thread::yield();
        // Allocating all the while: a child forked meanwhile must still find the allocator usable.
        for (int i = 0; !enough(i); ++i) {
            std::vector<char> block(static_cast<size_t>(64 + i % 4096));
            block.back() = static_cast<char>(i);
        }
        ended = true;
    });
    while (!started)
        std::this_thread::yield();
}

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
// Under a sanitizer a fork waits for the work running on kept threads, to its end: a thread still running at the
// fork could hold a lock of the sanitizers' allocator, which keeps none of its own across a fork.
TEST(ParallelJobs, AForkWaitsForTheWorkRunningOnKeptThreads)
{
    std::atomic<bool> ended { false };
    StartWorkThatWaitsForAFork(ended, [](int i) { return i >= 200'000; });
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0)
        _exit(ended ? 0 : 1);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child began while the work still ran";
    while (!ended)
        std::this_thread::yield();
    g_forking = false;
}
#else
// The C library's allocator keeps its own locks across a fork: a fork (the toolkit's helper as it starts) goes on
// while kept threads work and allocate, and its child allocates and runs jobs of its own. The work allocates until
// the forking thread is past the fork, which a fork that waited for the work would never be (the work gives up
// after a while, so such a fault fails the test rather than hanging it).
TEST(ParallelJobs, AForkGoesOnWhileKeptThreadsWorkAndItsChildAllocates)
{
    static std::atomic<bool> pastTheFork;
    pastTheFork = false;
    std::atomic<bool> ended { false };
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    StartWorkThatWaitsForAFork(ended, [giveUp](int) { return pastTheFork || std::chrono::steady_clock::now() > giveUp; });
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        alarm(20);
        std::atomic<int> ran { 0 };
        ParallelJobs jobs(2);
        for (int i = 0; i < 8; ++i)
            jobs.Add([&ran] {
                std::vector<char> block(1 << 16, 'x');
                ran += block.back() == 'x' ? 1 : 0;
            });
        jobs.WaitAll();
        _exit(ran == 8 ? 0 : 1);
    }
    const bool endedBeforeTheForkReturned = ended;
    pastTheFork = true;
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    EXPECT_FALSE(endedBeforeTheForkReturned) << "the fork waited for the work";
    while (!ended)
        std::this_thread::yield();
    g_forking = false;
}
#endif

} // namespace

// Under taskset (or a container's cpuset) the pool is sized from the processors the process may use.
TEST(ParallelJobs, ThePoolFollowsTheProcessorsTheProcessMayRunOn)
{
    cpu_set_t saved;
    ASSERT_EQ(sched_getaffinity(0, sizeof(saved), &saved), 0);
    if (CPU_COUNT(&saved) < 3)
        GTEST_SKIP() << "fewer than three processors to choose from";
    cpu_set_t two;
    CPU_ZERO(&two);
    for (int cpu = 0, chosen = 0; cpu < CPU_SETSIZE && chosen < 2; ++cpu)
        if (CPU_ISSET(cpu, &saved)) {
            CPU_SET(cpu, &two);
            ++chosen;
        }
    ASSERT_EQ(sched_setaffinity(0, sizeof(two), &two), 0);
    const unsigned usable = crv::platform::UsableCpus();
    const size_t threads = ParallelJobs::DefaultThreads();
    sched_setaffinity(0, sizeof(saved), &saved);
    EXPECT_EQ(usable, 2u);
    EXPECT_EQ(threads, 1u);
}
