// The music synchronisation dialog's list arithmetic: recording over older times, "Move", the limits of a flag
// drag, and the strip's pixel conversions.

#include "timeline/SyncMusicList.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Times = std::vector<int>;
namespace sm = crv::syncmusic;

TEST(SyncMusicList, MoveLinesUpTheSetsBeforeTheMusicAndStopsAtTheFirstPastItsSlot)
{
    const struct {
        Times before, after;
    } cases[] = {
        { {}, { 0 } },
        { { 5000, 6000 }, { 0, 6000 } },
        { { -2000, 1000, 2500, 9000, 20000 }, { 0, 3000, 6000, 9000, 20000 } },
        // The walk ends at the first time past its slot, even when a later one lies below a later slot.
        { { -5000, 4000, 1000 }, { 0, 4000, 1000 } },
    };
    for (const auto& c : cases) {
        Times times = c.before;
        sm::MoveFirstSet(times);
        EXPECT_EQ(times, c.after) << ::testing::PrintToString(c.before);
    }
}

TEST(SyncMusicList, RecordingOverwritesOnlyPassedTimesFromTheRecordingStart)
{
    // Play started at 3000 over times 1000 .. 9000: the music reached 7000 with the space bar.
    Times times { 1000, 2000, 4000, 6000, 9000 };
    EXPECT_EQ(sm::RecordSetTime(times, 3000, 7000), 7001);
    EXPECT_EQ(times, (Times { 1000, 2000, 7000, 9000 })) << "4000 and 6000 were passed; 9000 still lies ahead";

    // Two presses 200 ms apart both count (the drag minimum is no recording minimum).
    Times quick;
    int start = sm::RecordSetTime(quick, 0, 1000);
    sm::RecordSetTime(quick, start, 1200);
    EXPECT_EQ(quick, (Times { 1000, 1200 }));

    // The walk stops at the first time below the start, so a lower time beyond it survives an unsorted tail.
    Times idle { 500, 3500, 2000, 5000 };
    sm::ErasePassedTimes(idle, 2500, 6000, false);
    EXPECT_EQ(idle, (Times { 500, 3500, 2000 }));

    Times locked { 4000, 5000 };
    sm::ErasePassedTimes(locked, 0, 6000, true);
    EXPECT_EQ(locked, (Times { 4000, 5000 })) << "Lock Sets keeps every time";
}

TEST(SyncMusicList, AFlagDragKeepsHalfASecondFromItsNeighbours)
{
    const Times times { 0, 2000, 4000, 6000 };
    const struct {
        int set, t;
        bool align;
        int expected;
    } cases[] = {
        { 2, 100, false, 500 }, // stops 500 ms after set 1
        { 2, 3900, false, 3500 }, // and 500 ms before set 3
        { 2, 3900, true, 3900 }, // unless the later sets move along
        { 2, 100, true, 500 }, // the set before always holds
        { 4, 60000, false, 60000 }, // the last set goes as far as it likes
        { 4, 4100, false, 4500 },
        { 1, 1800, false, 1500 }, // set 1 keeps clear of set 2
        { 1, 1800, true, 1500 }, // also with align
        { 1, 0, false, 0 },
    };
    for (const auto& c : cases)
        EXPECT_EQ(sm::ClampDraggedTime(times, c.set, c.t, c.align), c.expected)
            << "set " << c.set << " to " << c.t << (c.align ? " aligned" : "");
    EXPECT_EQ(sm::ClampDraggedTime(Times { 7000 }, 1, 9000, false), 9000) << "a lone set has no neighbour";
}

TEST(SyncMusicList, PixelConversionsNeverGiveANegativeTime)
{
    EXPECT_EQ(sm::PixelOfTime(1000, 0.5, 25), 45);
    EXPECT_EQ(sm::TimeAtPixel(45, 0.5, 25), 1000);
    EXPECT_EQ(sm::TimeAtPixel(10, 0.5, 25), 0) << "left of the music start";
    EXPECT_EQ(sm::TimeAtPixel(25, 0.5, 25), 0);
    EXPECT_EQ(sm::TimeAtPixel(500, 0.0, 25), 0) << "zoom 0";
    EXPECT_EQ(sm::TimeAtPixel(26, 0.3, 25), 83) << "truncated";
}

} // namespace
