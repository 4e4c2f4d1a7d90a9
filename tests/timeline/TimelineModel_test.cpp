// The time model: layout of sets, counts and subset flags, conversions, set times and tempos, scrolling and the
// closest count.

#include "TimelineFixture.h"

#include <cstdlib>

namespace timelinetest {
namespace {

using Ints = std::vector<int>;

class TimelineModelTest : public TimelineFixture { };

TEST_F(TimelineModelTest, LayoutOfSetsCountsAndSubsetFlags)
{
    struct Case {
        const char* name;
        std::vector<std::pair<int, float>> sets;
        double zoom;
        Ints setPositions, countPositions, subsetPositions;
        int markerX;
    };
    const Case cases[] = {
        { "new drill", { { 8, 160.0f } }, 0.5, { 25 }, { 25 }, { 25 }, 20 },
        // 500 ms a count, 20 px a count at zoom 1: set 2 at 25 + 8 x 20 x 0.5; entry 0 one count before set 1.
        { "two sets", { { 8, 120.0f }, { 8, 120.0f } }, 0.5, { 25, 105 }, { 15, 25, 35, 45, 55, 65, 75, 85, 95 },
            { 15, 95 }, 10 },
        { "zoom 1 doubles every distance", { { 8, 120.0f }, { 8, 120.0f } }, 1.0, { 25, 185 },
            { 5, 25, 45, 65, 85, 105, 125, 145, 165 }, { 5, 165 }, 0 },
    };
    for (const Case& c : cases) {
        Fresh();
        Model().SetZoom(c.zoom);
        Build(c.sets);
        EXPECT_EQ(Model().GetSetPositions(), c.setPositions) << c.name;
        EXPECT_EQ(Model().GetCountPositions(), c.countPositions) << c.name;
        EXPECT_EQ(Model().GetSubsetPositions(), c.subsetPositions) << c.name;
        EXPECT_EQ(Model().GetPositionMarker(), wxRect(c.markerX, 25, 10, 8)) << c.name;
    }
}

TEST_F(TimelineModelTest, SubsetFlagsOfEverySubsetAndTheirFocusExtents)
{
    Build({ { 8, 120.0f }, { 8, 120.0f }, { 8, 120.0f } });
    ASSERT_EQ(Sets().SplitSubsetAtCount(1, 4), 1);
    ASSERT_EQ(Sets().SplitSubsetAtCount(3, 4), 1); // the last set's further subset has no count positions
    Model().CalculateSetAndCount();
    EXPECT_EQ(Model().GetSubsetPositions(), (Ints { 15, 55, 95, 175, 0 }));
    const PerformerFocus& focus = Sets().GetSubset(1, 1)->GetFocus();
    EXPECT_EQ(focus.GetHighlightLeft(), 55 + 4);
    EXPECT_EQ(focus.GetHighlightRight(), 95 - 14);
}

TEST_F(TimelineModelTest, ZoomZeroMakesEveryConversionZero)
{
    Build({ { 8, 120.0f }, { 8, 120.0f } });
    Model().SetZoom(0.0);
    EXPECT_EQ(Model().PixelToTime(500), 0);
    EXPECT_EQ(Model().PixelToTimeUnits(500), 0);
    EXPECT_EQ(Model().PixelDistanceToTime(500), 0);
    EXPECT_EQ(Model().GetTimeAtSetAndCount(1, 4), 0);
    EXPECT_EQ(Model().TimeToPixel(123456), Model().GetScrollOffset());
}

TEST_F(TimelineModelTest, PixelTimeRoundTripStaysWithinAPixelOverZoomAndScroll)
{
    Build({ { 8, 120.0f }, { 8, 120.0f } });
    for (double zoom : { 0.05, 0.3, 0.5, 1.0, 3.7, 10.0 })
        for (int scroll : { -40000, -333, 25, 917 }) {
            Model().SetZoom(zoom);
            Model().SetScrollOffset(scroll);
            for (int x = -3000; x <= 3000; x += 37) {
                const int back = Model().TimeToPixel(Model().PixelToTime(x));
                EXPECT_LE(std::abs(back - x), 1) << "zoom " << zoom << " scroll " << scroll << " x " << x;
            }
        }
}

TEST_F(TimelineModelTest, MusicTimesPlaceTheSetsAndGiveTheirTempos)
{
    Build({ { 8, 160.0f }, { 8, 160.0f } });
    UseMusic({ 0, 4000 });
    EXPECT_EQ(Model().GetSetPositions(), (Ints { 25, 105 }));
    Model().CalculateTempoForSet(1);
    EXPECT_FLOAT_EQ(Sets().GetTempo(1), 120.0f);
    Model().CalculateTempoForSet(2);
    EXPECT_FLOAT_EQ(Sets().GetTempo(2), 120.0f) << "the last timed set takes the tempo of the one before";
    EXPECT_EQ(Model().GetTimeAtSetAndCount(1, 1), 0);
    EXPECT_EQ(Model().GetTimeAtSetAndCount(1, 3), 1000);
    EXPECT_EQ(Model().GetTimeAtSetAndCount(1, 0), -500);
    EXPECT_EQ(Model().GetTimeAtSetAndCount(2, 0), 3500) << "count 0 is the last count of the set before";
}

TEST_F(TimelineModelTest, SetsPastTheMusicTimesGetTimesFromTheirTempo)
{
    Build({ { 8, 120.0f }, { 8, 120.0f }, { 8, 120.0f } });
    UseMusic({ 0, 4000 });
    EXPECT_EQ(Model().GetSetTimes(), (Ints { 0, 4000, 8000 }));
    EXPECT_EQ(Model().GetSetPositions(), (Ints { 25, 105, 185 }));
}

TEST_F(TimelineModelTest, IntervalsShorterThanTheirCountsGiveATempoInRange)
{
    struct Case {
        Ints times;
        float tempo;
    };
    const Case cases[] = {
        { { 0, 4000 }, 120.0f }, { { 0, 5 }, 300.0f }, // under 1 ms a count: as fast as a tempo goes
        { { 0, 0 }, 160.0f }, { { 1000, 0 }, 160.0f }, // a set that ends before it starts has no tempo to give
    };
    for (const Case& c : cases) {
        Fresh();
        Build({ { 8, 100.0f }, { 8, 100.0f } });
        UseMusic(c.times);
        Model().CalculateTempoForSet(1);
        EXPECT_FLOAT_EQ(Sets().GetTempo(1), c.tempo) << c.times[1];
    }
}

TEST_F(TimelineModelTest, TimeLookupStaysInsideTheLists)
{
    Build({ { 8, 120.0f }, { 8, 120.0f } });
    // Without music the last set has no count positions: every count reads the last one.
    EXPECT_EQ(Model().GetTimeAtSetAndCount(2, 5), Model().PixelToTime(95));
    EXPECT_EQ(Model().GetTimeAtSetAndCount(7, 100), Model().PixelToTime(95));
    EXPECT_EQ(Model().GetTimeAtSetAndCount(1, 100), Model().PixelToTime(95));
    // With music the last timed set has no following time: its counts run on at its tempo.
    UseMusic({ 0, 4000 });
    Model().CalculateTempoForAllSets();
    EXPECT_EQ(Model().GetTimeAtSetAndCount(2, 5), 6000);
    EXPECT_EQ(Model().GetTimeAtSetAndCount(3, 5), Model().PixelToTime(95)) << "past the sets and times";
}

TEST_F(TimelineModelTest, EditingTheSetTimes)
{
    Build({ { 8, 120.0f }, { 8, 120.0f } });
    struct Prepend {
        Ints before, after;
    };
    for (const Prepend& c : { Prepend { {}, { 0 } }, Prepend { { 5000 }, { -3000, 5000 } },
             Prepend { { 1000, 3000 }, { -1000, 1000, 3000 } } }) {
        Model().GetSetTimes() = c.before;
        Model().PrependSetTime();
        EXPECT_EQ(Model().GetSetTimes(), c.after);
    }

    LogRecorder log;
    Model().GetSetTimes() = { 0, 4000 };
    Model().InsertSetTime(1, 2000);
    EXPECT_EQ(Model().GetSetTimes(), (Ints { 0, 4000 })) << "no music, no insertion";
    EXPECT_EQ(log.Count("PanelTimeline::InsertSetTime Not using music tempo."), 1);

    UseMusic({ 0, 4000 });
    Model().InsertSetTime(2, 3000);
    EXPECT_EQ(Model().GetSetTimes(), (Ints { 0, 4000, 4100 })) << "at least 100 ms after set 2";
    Model().InsertSetTime(0, 7);
    EXPECT_EQ(Model().GetSetTimes(), (Ints { 7, 0, 4000, 4100 }));
    for (int set : { 0, 5, -1 }) {
        Model().RemoveSetTime(set);
        EXPECT_FALSE(Model().SetSetTime(set, 1));
    }
    EXPECT_EQ(Model().GetSetTimes(), (Ints { 7, 0, 4000, 4100 }));
    Model().RemoveSetTime(1);
    EXPECT_TRUE(Model().SetSetTime(3, 8000));
    EXPECT_EQ(Model().GetSetTimes(), (Ints { 0, 4000, 8000 }));
}

TEST_F(TimelineModelTest, PlaybackScrollKeepsTheMarkerInView)
{
    Build({ { 8, 120.0f } });
    struct Case {
        int scroll; // the one set (and the marker, 5 px left of it) follows the scroll offset
        int expected;
        bool panning;
    };
    for (const Case& c :
        { Case { 905, 805, false }, Case { -35, 205, false }, Case { 500, 500, false }, Case { 905, 905, true } }) {
        strip.panning = c.panning;
        Model().SetScrollOffset(c.scroll);
        Model().CalculateSetAndCount();
        Model().ScrollToCurrentPosition();
        EXPECT_EQ(Model().GetScrollOffset(), c.expected) << c.scroll;
    }
    strip.panning = false;
    Model().SetView(nullptr);
    Model().SetScrollOffset(905);
    Model().CalculateSetAndCount();
    Model().ScrollToCurrentPosition();
    EXPECT_EQ(Model().GetScrollOffset(), 905) << "without a strip nothing scrolls";
}

TEST_F(TimelineModelTest, ClosestCount)
{
    int set = 9, subset = 9, count = 9;
    LogRecorder log;
    EXPECT_EQ(Model().FindClosestCountPos(40, set, subset, count), 0);
    EXPECT_EQ(std::make_tuple(set, subset, count), std::make_tuple(9, 9, 9)) << "empty lists leave the outputs";
    EXPECT_EQ(log.Count("countPositions or subsetPositions are empty"), 1);

    Build({ { 8, 120.0f }, { 8, 120.0f } }); // counts at 15, 25, ..., 95
    ASSERT_EQ(Sets().SplitSubsetAtCount(1, 4), 1);
    Model().CalculateSetAndCount();
    struct Case {
        int x, pos, set, subset, count;
    };
    const Case cases[] = {
        { 10, 15, 1, 0, 0 }, // left of the first flag
        { 20, 25, 1, 0, 1 }, // exactly half-way: the later count
        { 19, 15, 1, 0, 0 }, { 61, 65, 1, 1, 1 }, // counted within its subset
        { 500, 95, 2, 0, 0 }, // past the last count: the last set's flag
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Model().FindClosestCountPos(c.x, set, subset, count), c.pos) << c.x;
        EXPECT_EQ(std::make_tuple(set, subset, count), std::make_tuple(c.set, c.subset, c.count)) << c.x;
    }
    EXPECT_EQ(Model().FindClosestCountIndex(20), 1);
    EXPECT_EQ(Model().FindClosestCountIndex(5), 0);
    EXPECT_EQ(Model().FindClosestCountIndex(500), 8);
}

TEST_F(TimelineModelTest, ResetGivesANewDrillsTimeline)
{
    Build({ { 8, 120.0f }, { 8, 120.0f } });
    UseMusic({ 0, 4000 });
    Model().SetZoom(2.0);
    Model().SetScrollOffset(-300);
    Model().SetMusicPath("/music/song.mp3");
    Model().GetCountRange().GetEndPosition()->Set(2, 3, 0);
    Model().Reset();
    EXPECT_EQ(Model().GetZoom(), 0.5);
    EXPECT_EQ(Model().GetScrollOffset(), 25);
    EXPECT_FALSE(Model().IsMusicLoaded());
    EXPECT_TRUE(Model().GetMusicPath().empty());
    EXPECT_TRUE(Model().GetSetTimes().empty());
    EXPECT_TRUE(Model().GetCountPositions().empty());
    EXPECT_EQ(Model().GetPositionMarker(), wxRect(40, 0, 10, 8));
    EXPECT_EQ(Model().GetCountRange().GetEnd(), CountPosition(1, 0, 0));
    EXPECT_TRUE(Model().GetCountRange().IsLocked());
}

} // namespace
} // namespace timelinetest
