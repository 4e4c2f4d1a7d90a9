// The playback range stack, the tools' count range and their markers as the drill moves.

#include "TimelineFixture.h"

#include "model/FramePort.h"

namespace timelinetest {
namespace {

class TimelineRangesTest : public TimelineFixture {
protected:
    void SetUp() override
    {
        TimelineFixture::SetUp();
        Build({ { 8, 120.0f }, { 8, 120.0f }, { 8, 120.0f }, { 8, 120.0f }, { 8, 120.0f } });
    }
    static CountRange& Playback() { return Model().GetPlaybackRange(); }
};

TEST_F(TimelineRangesTest, PlaybackRangeFollowsTheCurrentSubsetAroundItsLockedEnds)
{
    struct Case {
        const char* name;
        int current;
        bool startLocked, endLocked;
        CountPosition lockedStart, lockedEnd;
        CountPosition start, end;
    };
    const Case cases[] = {
        { "no locks", 2, false, false, {}, {}, { 2, 0, 0 }, { 3, 0, 0 } },
        { "at the last set", 5, false, false, {}, {}, { 5, 0, 0 }, { 5, 0, 0 } },
        { "end locked before the position", 5, false, true, {}, { 4, 0, 0 }, { 3, 0, 0 }, { 4, 0, 0 } },
        { "start locked after the position", 1, true, false, { 3, 0, 0 }, {}, { 3, 0, 0 }, { 4, 0, 0 } },
        { "both locked", 1, true, true, { 2, 0, 0 }, { 4, 0, 0 }, { 2, 0, 0 }, { 4, 0, 0 } },
    };
    for (const Case& c : cases) {
        Model().LockPlaybackRange(0, false);
        Model().LockPlaybackRange(1, false);
        Playback().SetStart(c.lockedStart);
        Playback().SetEnd(c.lockedEnd);
        Model().LockPlaybackRange(0, c.startLocked);
        Model().LockPlaybackRange(1, c.endLocked);
        ASSERT_TRUE(Sets().SetCurrentSetAndCount(c.current, 0)) << c.name;
        EXPECT_EQ(Playback().GetStart(), c.start) << c.name;
        EXPECT_EQ(Playback().GetEnd(), c.end) << c.name;
    }
}

TEST_F(TimelineRangesTest, MarkersSitBesideTheirCountLines)
{
    Sets().SetCurrentSetAndCount(2, 0); // playback range (2, 0, 0) .. (3, 0, 0)
    const std::vector<int>& counts = Model().GetCountPositions();
    EXPECT_EQ(Playback().GetStartPosition()->markerRect.x, counts[8] - 16);
    EXPECT_EQ(Playback().GetEndPosition()->markerRect.x, counts[16]);
}

TEST_F(TimelineRangesTest, TheStackAndTheLocksRefuseWhatIsOutOfRange)
{
    LogRecorder log;
    Model().LockPlaybackRange(2, true);
    EXPECT_FALSE(Model().GetPlaybackRangeLock(0));
    EXPECT_FALSE(Model().GetPlaybackRangeLock(1));
    EXPECT_EQ(log.Count("PanelTimeline::LockPlaybackRange loc=2 not in range"), 1);
    EXPECT_FALSE(Model().GetPlaybackRangeLock(-1));
    EXPECT_EQ(log.Count("PanelTimeline::GetPlaybackRangeLock loc=-1 not in range"), 1);

    const CountPosition start = Playback().GetStart();
    Model().PopPlaybackRange();
    EXPECT_EQ(Model().GetPlaybackRangeDepth(), 1u);
    EXPECT_EQ(Playback().GetStart(), start);
    Model().PushPlaybackRange();
    Playback().SetStart(CountPosition(4, 0, 0));
    Model().PopPlaybackRange();
    EXPECT_EQ(Playback().GetStart(), start) << "the pop brings back the range below";
}

TEST_F(TimelineRangesTest, ApplyingTheCountRangeSnapsMergedEndsToTheirSubsetStarts)
{
    ASSERT_EQ(Sets().SplitSubsetAtCount(2, 3), 1);
    CountRange& range = Model().GetCountRange();
    range.SetStart(CountPosition(1, 5, 0));
    range.SetEnd(CountPosition(2, 0, 1));
    Model().ApplyCountRange();
    EXPECT_EQ(range.GetStart(), CountPosition(1, 0, 0));
    EXPECT_EQ(range.GetEnd(), CountPosition(2, 3, 1));
    EXPECT_EQ(range.GetEndPosition()->markerRect.x, Model().GetCountPositions()[8 + 3]);

    range.SetSubsetsMerged(false);
    range.SetStart(CountPosition(1, 5, 0));
    Model().ApplyCountRange();
    EXPECT_EQ(range.GetStart(), CountPosition(1, 5, 0));
}

TEST_F(TimelineRangesTest, RangesLeftPastTheDrillAfterDeletingSetsAreDrawnAtItsLastCount)
{
    CountRange& range = Model().GetCountRange();
    range.SetStart(CountPosition(4, 7, 0));
    range.SetEnd(CountPosition(5, 6, 0));
    for (int set : { 5, 4, 3 })
        crv::ports::Frame().DeleteSet(set, 0, true, true);
    ASSERT_EQ(Sets().GetNumberOfSets(), 2);
    const int last = Model().GetCountPositions().back();
    EXPECT_EQ(range.GetStartPosition()->markerRect.x, last - 16);
    EXPECT_EQ(range.GetEndPosition()->markerRect.x, last);
}

TEST_F(TimelineRangesTest, DuringPlaybackOnlyTheTimeBandIsRedrawn)
{
    Sets().SetCurrentSetAndCount(2, 0);
    const CountPosition start = Playback().GetStart();
    PerformerListSingleton::GetInstance().StartPlayback();
    ASSERT_TRUE(PerformerListSingleton::GetInstance().IsPlaying());
    const int bands = strip.timeBandRefreshes;
    Model().UpdatePositionMarker(4, 2);
    EXPECT_GT(strip.timeBandRefreshes, bands);
    EXPECT_EQ(Playback().GetStart(), start) << "the range stays put while it plays";
    EXPECT_EQ(Model().GetPositionMarker().x, Model().GetCountPositions()[24 + 2] - 5);
    EXPECT_EQ(Model().GetCurrentTimeMs(), 3 * 4000 + 500);
    PerformerListSingleton::GetInstance().StopPlayback();
}

} // namespace
} // namespace timelinetest
