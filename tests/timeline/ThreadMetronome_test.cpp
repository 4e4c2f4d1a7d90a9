// The metronome's beat interval and beats: a fake beeper counts what a set's worker sounds, with playback and the
// toggle changed under it, and the program's one metronome never beats twice at once.

#include "foundation/SteadyClock.h"
#include "timeline/ThreadMetronome.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <future>
#include <thread>
#include <vector>

namespace {

TEST(ThreadMetronome, IntervalFollowsTheTempo)
{
    const struct {
        float tempo;
        int ms;
    } cases[] = { { 0.0f, 1000 }, { -12.0f, 1000 }, { 160.0f, 375 }, { 90.0f, 666 }, { 140.0f, 428 }, { 120.0f, 500 },
        { 1.0f, 60000 } };
    for (const auto& c : cases)
        EXPECT_EQ(ThreadMetronome::IntervalFor(c.tempo), c.ms) << c.tempo;
}

// 6000 beats a minute: 10 ms apart, so a set of beats runs in a moment.
constexpr float kFast = 6000.0f;

TEST(ThreadMetronome, BeatsFollowPlaybackAndTheToggle)
{
    struct Case {
        const char* what;
        int beats;
        // Beat index (from 0) at which playback stops, -1 never; beats whose toggle reads off.
        int stopAt;
        std::vector<int> silent;
        int expected;
    };
    const Case cases[] = {
        { "every count of the set", 8, -1, {}, 8 },
        { "a set of no counts", 0, -1, {}, 0 },
        { "playback already stopped", 8, 0, {}, 0 },
        { "playback stops after three beats", 8, 3, {}, 3 },
        { "toggle off for two beats, then on again", 6, -1, { 2, 3 }, 4 },
    };
    for (const Case& c : cases) {
        std::atomic<int> asked { 0 };
        std::atomic<int> sounded { 0 };
        std::atomic<bool> playing { c.stopAt != 0 };
        ThreadMetronome metronome(
            [&] {
                const int beat = asked++;
                if (beat + 1 == c.stopAt)
                    playing = false;
                return std::find(c.silent.begin(), c.silent.end(), beat) == c.silent.end();
            },
            kFast, c.beats, [&] { return playing.load(); }, [&] { ++sounded; });
        metronome.Join();
        EXPECT_EQ(sounded.load(), c.expected) << c.what;
    }
}

TEST(ThreadMetronome, TheNextSetReplacesTheRunningOneAndAStopEndsItAtOnce)
{
    std::atomic<int> sounded { 0 };
    std::atomic<int> mostAtOnce { 0 };
    ThreadMetronome::SetBeeper([&] {
        ++sounded;
        mostAtOnce = std::max(mostAtOnce.load(), ThreadMetronome::GetRunningCount());
    });
    const auto on = [] { return true; };
    // The workers' clock stands still: only cancelling can end a wait between beats.
    SteadyClock::Manual clock;
    for (int set = 0; set < 5; ++set) {
        ThreadMetronome::Start(on, 1.0f, 4, on);
        while (sounded.load() <= set)
            std::this_thread::yield();
    }
    auto stop = std::async(std::launch::async, [] { ThreadMetronome::StopCurrent(); });
    const bool stopped = stop.wait_for(std::chrono::seconds(30)) == std::future_status::ready;
    if (!stopped)
        clock.Advance(std::chrono::minutes(2));
    EXPECT_TRUE(stopped) << "the stop waits for no beat";
    ThreadMetronome::SetBeeper({});

    EXPECT_EQ(sounded.load(), 5) << "each set's first beat sounds as soon as it starts";
    EXPECT_EQ(mostAtOnce.load(), 1);
    EXPECT_EQ(ThreadMetronome::GetRunningCount(), 0);
}

} // namespace
