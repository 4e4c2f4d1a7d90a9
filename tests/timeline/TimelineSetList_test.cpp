// What the set list's edits do to the music times and tempos, and the information panel's time read-out.

#include "TimelineFixture.h"

#include "model/FramePort.h"
#include "undo/UAConvertSetToSubset.h"
#include "undo/UADeleteSet.h"

namespace timelinetest {
namespace {

using Ints = std::vector<int>;

class TimelineSetListTest : public TimelineFixture {
protected:
    void SetUp() override
    {
        TimelineFixture::SetUp();
        Build({ { 8, 120.0f }, { 8, 120.0f }, { 8, 120.0f } });
        UseMusic({ 0, 4000, 8000 });
    }
};

TEST_F(TimelineSetListTest, NewCountsShareTheSetsTimeSpan)
{
    Sets().SetCountsForSet(1, 16);
    EXPECT_FLOAT_EQ(Sets().GetTempo(1), 240.0f);
    EXPECT_EQ(Model().GetSetTimes(), (Ints { 0, 4000, 8000 }));
    EXPECT_EQ(Model().GetSetPositions()[1], 105) << "the set times still place the sets";
}

TEST_F(TimelineSetListTest, ConvertingBetweenSetAndSubsetCarriesTheTimes)
{
    Sets().ConvertSetToSubset(2, false);
    EXPECT_EQ(Model().GetSetTimes(), (Ints { 0, 8000 }));
    EXPECT_FLOAT_EQ(Sets().GetTempo(1), 120.0f) << "16 counts over 8000 ms";
    Sets().SetTempo(200.0f, 1);

    Sets().ConvertSubsetToSet(1, 1);
    EXPECT_EQ(Model().GetSetTimes(), (Ints { 0, 4000, 8000 })) << "the subset's first count lay at 4000 ms";
    EXPECT_FLOAT_EQ(Sets().GetTempo(1), 120.0f);
    EXPECT_FLOAT_EQ(Sets().GetTempo(2), 120.0f);
}

TEST_F(TimelineSetListTest, UndoingASetDeletionBringsBackItsTime)
{
    UADeleteSet action(2, 8, Model().GetTimeAtSetAndCount(2, 1), false, true);
    crv::ports::Frame().DeleteSet(2, 0, true, true);
    ASSERT_EQ(Sets().GetNumberOfSets(), 2);
    EXPECT_EQ(Model().GetSetTimes(), (Ints { 0, 8000 }));
    action.HandleUndo();
    ASSERT_EQ(Sets().GetNumberOfSets(), 3);
    EXPECT_EQ(Model().GetSetTimes(), (Ints { 0, 4000, 8000 }));
    EXPECT_EQ(Sets().GetTotalCountsForSet(1), 8);
    EXPECT_EQ(Model().GetSetPositions(), (Ints { 25, 105, 185 }));
    action.HandleUndo(); // and the redo takes it away again
    EXPECT_EQ(Model().GetSetTimes(), (Ints { 0, 8000 }));
}

TEST_F(TimelineSetListTest, UndoingASubsetConversionGivesTheSetItsTimeBack)
{
    UAConvertSetToSubset action(1, 1, true, false, nullptr);
    Sets().ConvertSetToSubset(2, false);
    action.HandleUndo();
    EXPECT_EQ(Model().GetSetTimes(), (Ints { 0, 4000, 8000 }));
}

TEST_F(TimelineSetListTest, TheReadoutShowsTheTimeAndTempoOfTheMoment)
{
    struct Case {
        int set, count;
        const char* text;
    };
    const Case cases[] = {
        { 1, 0, "00:00:000   Tempo: 120.0" }, // the lead-in count lies before time 0
        { 2, 1, "00:04:000   Tempo: 120.0" }, { 3, 5, "00:10:000   Tempo: 120.0" }, // the last set runs on at its tempo
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(Sets().SetCurrentSetAndCount(c.set, c.count));
        EXPECT_EQ(Sets().GetTempoInfo(), c.text) << c.set << "/" << c.count;
    }
    Model().SetMusicLoaded(false);
    Model().CalculateSetAndCount();
    ASSERT_TRUE(Sets().SetCurrentSetAndCount(3, 5));
    EXPECT_EQ(Sets().GetTempoInfo(), "00:10:000   Tempo: 120.0") << "without music from the tempos";
}

} // namespace
} // namespace timelinetest
