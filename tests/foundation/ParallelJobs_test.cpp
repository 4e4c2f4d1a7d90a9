#include "foundation/ParallelJobs.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

using crv::misc::ParallelJobs;

// Every job runs once, whether threads take it or the maker does when it waits (with no threads at all, too);
// waiting for all stops at the first that failed.
TEST(ParallelJobs, EveryJobRunsOnceAndWhatItThrowsReachesTheOneWhoWaits)
{
    for (const size_t threads : { size_t(0), size_t(1), size_t(4) }) {
        SCOPED_TRACE(std::to_string(threads) + " threads");
        std::vector<std::atomic<int>> ran(200);
        ParallelJobs jobs(threads);
        for (size_t i = 0; i < ran.size(); ++i)
            jobs.Add([i, &ran] {
                ++ran[i];
                if (i == 150 || i == 170)
                    throw std::runtime_error("job " + std::to_string(i));
            });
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

} // namespace
