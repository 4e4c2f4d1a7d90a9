#include "ModelFixture.h"
#include "model/FramePort.h"
#include "model/MessagesPort.h"
#include "model/TimelinePort.h"
#include "model/ToolsPort.h"

#include <wx/datetime.h>
#include <wx/intl.h>

namespace {

class DrillSetListTest : public ModelFixture {
protected:
    void SetUp() override
    {
        ModelFixture::SetUp();
        BuildDrill();
    }
};

TEST_F(DrillSetListTest, CountsAndIndices)
{
    auto& s = Sets();
    struct Case {
        const char* what;
        int got, want;
    };
    const Case cases[] = {
        { "total set 1", s.GetTotalCountsForSet(1), 8 },
        { "total set 3", s.GetTotalCountsForSet(3), 16 },
        { "total missing set", s.GetTotalCountsForSet(4), -1 },
        { "counts 3.0", s.GetCountsForSubset(3, 0), 8 },
        { "counts 3.1", s.GetCountsForSubset(3, 1), 8 },
        { "counts missing set", s.GetCountsForSubset(9, 0), 1 },
        { "set count of 3.1 + 2", s.GetSetCountFromSubsetCount(3, 1, 2), 10 },
        { "set count of missing subset", s.GetSetCountFromSubsetCount(3, 2, 0), 1 },
        { "count in subset", s.GetCountInSubset(3, 10), 2 },
        { "count past the set", s.GetCountInSubset(3, 16), -1 },
        { "start of set 2", s.GetStartCountOfSet(2), 8 },
        { "start of set 3", s.GetStartCountOfSet(3), 16 },
        { "start of a set past the end is the last", s.GetStartCountOfSet(7), 16 },
        { "between 1.0 and 3.1", s.CountsBetween(1, 0, 3, 1), 24 },
        { "between backwards", s.CountsBetween(3, 1, 1, 0), 0 },
        { "between invalid", s.CountsBetween(1, 0, 3, 2), 0 },
        { "counts in 3.1", s.GetCountsIn(3, 1), 8 },
        { "counts out 2.0", s.GetCountsOut(2, 0), 8 },
        { "counts out of the last subset", s.GetCountsOut(3, 1), 0 },
        { "subsets", s.GetTotalSubsetCount(), 4 },
        { "index of 3.1", s.GetSubsetIndex(3, 1), 3 },
        { "subsets in range", s.CountSubsetsInRange(1, 0, 3, 1), 4 },
        { "subset start 3/8", s.IsSubsetStart(3, 8), 1 },
        { "subset start 3/9", s.IsSubsetStart(3, 9), 0 },
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.got, c.want) << c.what;

    int set = 0, subset = 0;
    s.GetSetAndSubsetFromIndex(3, set, subset);
    EXPECT_EQ(std::make_pair(set, subset), std::make_pair(3, 1));
    set = subset = -5;
    s.GetSetAndSubsetFromIndex(4, set, subset);
    EXPECT_EQ(std::make_pair(set, subset), std::make_pair(-5, -5)) << "an index past the end changes nothing";
}

TEST_F(DrillSetListTest, NextAndPreviousSubsetWalkTheDrill)
{
    auto& s = Sets();
    std::vector<std::pair<int, int>> forward { { 1, 0 } };
    int set = 1, subset = 0;
    while (s.GetNextSubset(set, subset, set, subset))
        forward.emplace_back(set, subset);
    EXPECT_EQ(forward, (std::vector<std::pair<int, int>> { { 1, 0 }, { 2, 0 }, { 3, 0 }, { 3, 1 } }));

    std::vector<std::pair<int, int>> back { { 3, 1 } };
    while (s.GetPreviousSubset(set, subset, set, subset))
        back.emplace_back(set, subset);
    EXPECT_EQ(back, (std::vector<std::pair<int, int>> { { 3, 1 }, { 3, 0 }, { 2, 0 }, { 1, 0 } }));

    int count = 0;
    set = 2, subset = 0;
    s.MoveToNextSubset(set, subset, count);
    s.MoveToNextSubset(set, subset, count);
    EXPECT_EQ(std::make_tuple(set, subset, count), std::make_tuple(3, 1, 8));
    s.MoveToNextSubset(set, subset, count);
    EXPECT_EQ(std::make_tuple(set, subset, count), std::make_tuple(3, 1, 8)) << "the last subset stays";

    EXPECT_FALSE(s.GetNextSubset(9, 0, set, subset));
    EXPECT_EQ(std::make_pair(set, subset), std::make_pair(3, 1)) << "an invalid start gives the last subset";
}

TEST_F(DrillSetListTest, CurrentMomentMovesEveryPerformer)
{
    auto& s = Sets();
    EXPECT_FALSE(s.SetCurrentSetAndCount(0, 0));
    EXPECT_FALSE(s.SetCurrentSetAndCount(4, 0));
    EXPECT_EQ(s.GetCurrentSet(), 1);

    ASSERT_TRUE(s.SetCurrentSetAndCount(3, 9));
    int subset = -1;
    EXPECT_EQ(s.GetCurrentSet(&subset), 3);
    EXPECT_EQ(subset, 1);
    EXPECT_EQ(s.GetCurrentCountInSubset(), 1);
    EXPECT_EQ(s.GetSetCountInfo(), "Set: 3A         Count: 9/16");
    // Sets 1 and 2 (8 counts each at tempo 160, 375 ms a count) lie before set 3; its count 1 lies on its start.
    EXPECT_EQ(s.GetTempoInfo(), "00:09:000   Tempo: 160.0");
    // Set 3 walks from (i, 3) to (i, 3.5) over its first subset and stands in its last one.
    for (int i = 1; i <= 4; ++i)
        ExpectNear(P(i)->GetCurrentPosition(), VECTOR3(float(i), 3.5f, 0.0f));
    ASSERT_TRUE(s.SetCurrentSetAndCount(3, 4));
    ExpectNear(P(2)->GetCurrentPosition(), VECTOR3(2.0f, 3.25f, 0.0f));

    s.SetCurrentSetAndCount(1, 7);
    EXPECT_TRUE(s.NextCount());
    EXPECT_EQ(std::make_pair(s.GetCurrentSet(), s.GetCurrentCount()), std::make_pair(2, 0));
    EXPECT_TRUE(s.PreviousCount());
    EXPECT_EQ(std::make_pair(s.GetCurrentSet(), s.GetCurrentCount()), std::make_pair(1, 7));
    s.SetCurrentSetAndCount(3, 15);
    EXPECT_FALSE(s.NextCount()) << "no set after the last";
    s.SetCurrentSetAndCount(1, 0);
    EXPECT_FALSE(s.PreviousCount());

    EXPECT_TRUE(s.SetCurrentSubsetAndCount(3, 1, 2));
    EXPECT_EQ(s.GetCurrentCount(), 10);
    EXPECT_FALSE(s.SetCurrentSubsetAndCount(3, 2, 0));
}

TEST_F(DrillSetListTest, ToolBusyRefusesToMove)
{
    int beeps = 0;
    ports.Wire(crv::ports::Tools().IsToolBusy, [] { return true; });
    ports.Wire(crv::ports::Messages().Beep, [&beeps] { ++beeps; });
    EXPECT_FALSE(Sets().SetCurrentSetAndCount(2, 0));
    EXPECT_EQ(beeps, 1);
    EXPECT_EQ(Sets().GetCurrentSet(), 1);
}

TEST_F(DrillSetListTest, LabelsRehearsalMarksAndPages)
{
    auto& s = Sets();
    EXPECT_EQ(s.GetSetLabel(3, 0), "3");
    EXPECT_EQ(s.GetSetLabel(3, 1), "3A");
    EXPECT_EQ(s.GetSubsetSuffix(3, 1, true), " Subset 1");
    s.SetStartingSet(5);
    EXPECT_EQ(s.GetSetLabel(3, 1), "7A");
    s.SetStartingSet(1);

    EXPECT_EQ(s.GetPageCount(), 4);
    s.GetSubset(3, 1)->SetHalt(true);
    EXPECT_EQ(s.GetSetLabel(3, 1), "3Halt");
    EXPECT_EQ(s.GetPageCount(), 3) << "a halt gets no page";
    EXPECT_EQ(s.GetPageNumber(3, 0), 2);
    int set = 0, subset = 0;
    EXPECT_TRUE(s.GetSetAndSubsetFromPage(2, set, subset));
    EXPECT_EQ(std::make_pair(set, subset), std::make_pair(3, 0));
    EXPECT_FALSE(s.GetSetAndSubsetFromPage(3, set, subset));

    s.GetSubset(1, 0)->SetRehearsalMark(true);
    s.GetSubset(3, 1)->SetRehearsalMark(true);
    EXPECT_EQ(s.GetRehearsalMarkText(1, 0), "[A]");
    EXPECT_EQ(s.GetRehearsalMarkText(3, 1), "[B]");
    EXPECT_EQ(s.GetRehearsalMarkText(9, 9), "[B]") << "a missing position reads as the last subset";
    s.GetSubset(3, 1)->SetRehearsalMarkOverride(wxString("Finale"));
    EXPECT_EQ(s.GetRehearsalMarkText(3, 1), "[Finale]");

    ports.Wire(crv::ports::Frame().GetStartingRehearsalLetter, [] { return 'Z'; });
    EXPECT_EQ(s.GetRehearsalMarkText(1, 0), "[Z]");
    s.GetSubset(2, 0)->SetRehearsalMark(true);
    EXPECT_EQ(s.GetRehearsalMarkText(2, 0), "[AA]") << "past Z a prefix letter starts";
}

TEST_F(DrillSetListTest, InsertAndDeleteSetsKeepPerformersInStep)
{
    auto& s = Sets();
    s.AddNewSet(8, 2, true, false);
    ASSERT_EQ(s.GetNumberOfSets(), 4);
    EXPECT_EQ(s.GetTotalCountsForSet(2), 8);
    for (int i = 1; i <= 4; ++i) {
        ASSERT_EQ(P(i)->GetSetDataCount(), 4);
        // The new set stands at the old set 2's dot, so set 1 still walks to (i, 2).
        ExpectNear(P(i)->GetPositionAtCount(2, 0), VECTOR3(float(i), 2.0f, 0.0f));
        ExpectNear(P(i)->GetPositionAtCount(1, 4), VECTOR3(float(i), 1.5f, 0.0f));
        ExpectNear(P(i)->GetPositionAtCount(3, 0), VECTOR3(float(i), 2.0f, 0.0f));
    }

    s.DeleteSet(2);
    s.DeleteSet(2);
    ASSERT_EQ(s.GetNumberOfSets(), 2);
    ExpectNear(P(3)->GetPositionAtSubset(2, 1), VECTOR3(3.0f, 3.5f, 0.0f));
    EXPECT_EQ(P(3)->GetSetDataCount(), 2);
    s.DeleteSet(1);
    s.DeleteSet(1);
    EXPECT_EQ(s.GetNumberOfSets(), 1) << "a drill keeps one set";
}

TEST_F(DrillSetListTest, ANewLastSetIsFramedOnItsPageAsTheSetBeforeIt)
{
    auto& s = Sets();
    const int last = s.GetNumberOfSets();
    Subset& model = *s.FindDrillSet(last)->GetSubset(s.FindDrillSet(last)->GetNumberOfSubsets() - 1);
    model.SetPageScale(0.031, 0.029);
    model.SetPageOffset(VECTOR2(12.5f, -4.0f));
    s.AddNewSet(8, -1, true, true);
    const Subset& added = *s.FindDrillSet(last + 1)->GetSubset(0);
    double sx = 0, sy = 0;
    added.GetPageScale(sx, sy);
    EXPECT_DOUBLE_EQ(sx, 0.031);
    EXPECT_DOUBLE_EQ(sy, 0.029);
    EXPECT_FLOAT_EQ(added.GetPageOffset().x, 12.5f);
    EXPECT_FLOAT_EQ(added.GetPageOffset().y, -4.0f);
}

TEST_F(DrillSetListTest, SubsetsSplitDeleteAndMove)
{
    auto& s = Sets();
    EXPECT_EQ(s.SplitSubsetAtCount(3, 8), -1) << "already a subset start";
    ASSERT_EQ(s.SplitSubsetAtCount(3, 12), 2);
    EXPECT_EQ(s.GetCountsForSubset(3, 1), 4);
    EXPECT_EQ(s.GetCountsForSubset(3, 2), 4);
    EXPECT_TRUE(P(1)->HasSubset(3, 2));
    ExpectNear(P(1)->GetPositionAtSubset(3, 2), VECTOR3(1.0f, 3.5f, 0.0f));

    s.MoveSubsetStart(6, 3, 1);
    EXPECT_EQ(s.GetCountsForSubset(3, 0), 6);
    EXPECT_EQ(s.GetCountsForSubset(3, 1), 6);
    s.MoveSubsetStart(15, 3, 1);
    EXPECT_EQ(s.GetCountsForSubset(3, 1), 6) << "a move that empties a subset is refused";

    s.DeleteSubset(3, 1);
    ASSERT_EQ(s.GetDrillSetAt(3)->GetNumberOfSubsets(), 2);
    EXPECT_EQ(s.GetCountsForSubset(3, 0), 12) << "the counts go to the subset before";
    EXPECT_TRUE(P(1)->HasSubset(3, 1)) << "the later subset took its number";
    EXPECT_FALSE(P(1)->HasSubset(3, 2));
    s.DeleteSubset(3, 0);
    EXPECT_EQ(s.GetDrillSetAt(3)->GetNumberOfSubsets(), 2) << "the first subset stays";

    s.SetCountsForSet(3, 20);
    EXPECT_EQ(s.GetCountsForSubset(3, 1), 8);
    s.SetCountsForSet(3, 1);
    EXPECT_EQ(s.GetTotalCountsForSet(3), 20) << "fewer counts than subsets are refused";
}

TEST_F(DrillSetListTest, ConvertSubsetToSetAndBack)
{
    auto& s = Sets();
    s.SetCurrentSetAndCount(1, 0);
    const std::string before = Snapshot();

    s.ConvertSubsetToSet(3, 1);
    ASSERT_EQ(s.GetNumberOfSets(), 4);
    EXPECT_EQ(s.GetTotalCountsForSet(3), 8);
    EXPECT_EQ(s.GetTotalCountsForSet(4), 8);
    EXPECT_EQ(std::make_pair(s.GetCurrentSet(), s.GetCurrentCount()), std::make_pair(4, 0));
    for (int i = 1; i <= 4; ++i) {
        ASSERT_EQ(P(i)->GetSetDataCount(), 4);
        ExpectNear(P(i)->GetPositionAtCount(4, 0), VECTOR3(float(i), 3.5f, 0.0f));
        ExpectNear(P(i)->GetPositionAtCount(3, 4), VECTOR3(float(i), 3.25f, 0.0f));
        EXPECT_FALSE(P(i)->HasSubset(3, 1));
    }

    s.ConvertSetToSubset(4, false);
    ASSERT_EQ(s.GetNumberOfSets(), 3);
    int subset = 0;
    EXPECT_EQ(s.GetCurrentSet(&subset), 3);
    EXPECT_EQ(subset, 1);
    s.SetCurrentSetAndCount(1, 0);
    s.GetDrillSetAt(3)->SetCurrentSubset(0);
    EXPECT_EQ(Snapshot(), before) << "a subset made a set and back is the same drill";

    s.ConvertSetToSubset(1, true);
    EXPECT_EQ(s.GetNumberOfSets(), 3) << "set 1 has no set before it";
    s.ConvertSetToSubset(2, true);
    EXPECT_TRUE(s.GetSubset(1, 1)->IsHalt());
    ExpectNear(P(2)->GetPositionAtSubset(1, 1), VECTOR3(2.0f, 2.0f, 0.0f));
}

TEST_F(DrillSetListTest, TempoIsClampedAndPrependKeepsTheFirstSet)
{
    auto& s = Sets();
    s.SetTempo(500.0f, 2);
    EXPECT_EQ(s.GetTempo(2), 300.0f);
    s.SetTempo(10.0f, 2);
    EXPECT_EQ(s.GetTempo(2), 40.0f);
    EXPECT_EQ(s.GetTempo(9), 0.0f);

    s.SetTempo(120.0f, 1);
    s.PrependSet();
    ASSERT_EQ(s.GetNumberOfSets(), 4);
    EXPECT_EQ(s.GetTempo(1), 120.0f);
    EXPECT_EQ(s.GetTotalCountsForSet(1), 8);
    ExpectNear(P(1)->GetPositionAtCount(2, 0), VECTOR3(1.0f, 1.0f, 0.0f));
    ExpectNear(P(1)->GetPositionAtCount(1, 4), VECTOR3(1.0f, 1.0f, 0.0f)) << "the new first set stands";
}

TEST_F(DrillSetListTest, PlaybackAdvancesByTheTempo)
{
    struct Views {
        int tool = 0, timeline = 0;
    } views;
    ports.Wire(crv::ports::Tools().UpdateToolDisplay, [&views] { ++views.tool; });
    ports.Wire(crv::ports::Timeline().TimelineChanged, [&views] { ++views.timeline; });
    auto& pl = Performers();
    auto& s = Sets();
    s.SetTempo(120.0f, 1);
    pl.StartPlayback();
    ASSERT_TRUE(pl.IsPlaying());
    pl.update(499);
    EXPECT_EQ(s.GetCurrentCount(), 0);
    EXPECT_EQ(pl.GetMillisecondsPerCount(), 500);
    pl.update(1000);
    EXPECT_EQ(s.GetCurrentCount(), 2);
    ExpectNear(P(1)->GetCurrentPosition(), VECTOR3(1, 1.25f, 0)) << "performers move with the drill";
    pl.SetPlaybackSpeed(2);
    pl.update(1125);
    EXPECT_EQ(s.GetCurrentCount(), 3) << "a quarter of the time at the fast speed";
    EXPECT_GT(views.tool, 0);
    EXPECT_GT(views.timeline, 0);
    pl.StartPlayback();
    EXPECT_FALSE(pl.IsPlaying()) << "a second start stops";
    EXPECT_EQ(s.GetCurrentCount(), 0) << "back to the start of the subset";

    pl.SetPlaybackSpeed(0);
    s.SetCurrentSetAndCount(3, 14);
    pl.StartPlayback();
    pl.update(1000000000);
    EXPECT_FALSE(pl.IsPlaying()) << "the end of the drill stops playback";
    ports.Restore();

    Fresh();
    Sets().AddNewSet(8, -1, false, true);
    Performers().StartPlayback();
    EXPECT_FALSE(Performers().IsPlaying()) << "one set is nothing to play";
}

// Every move of the current moment writes the selection count and the largest step of the selected performers
// (of all, with none selected) in the current set and subset.
TEST_F(DrillSetListTest, EveryMomentWritesTheSelectionReadouts)
{
    auto& s = Sets();
    P(4)->SetPosition(VECTOR3(4.0f, 3.0f, 0.0f), 2, 0); // 2 units in set 1: 6 to 5; the others 1 unit: 12 to 5
    s.SetCurrentSetAndCount(1, 3);
    EXPECT_EQ(s.GetSelectionInfo(), "# Selected: 0");
    EXPECT_EQ(s.GetLargestStepInfo(), "Largest Step: 6.00 to 5");
    Performers().SelectPerformer("1");
    Performers().SelectPerformer("2");
    EXPECT_NEAR(Performers().GetLargestSelectedStep(), 0.125f, 1e-5f);
    const struct {
        int set, count;
        const char* step;
    } moments[] = { { 1, 0, "12.00 to 5" }, { 2, 5, "12.00 to 5" }, { 3, 0, "24.00 to 5" }, { 3, 8, "Halt" } };
    for (const auto& m : moments) {
        s.SetCurrentSetAndCount(m.set, m.count);
        EXPECT_EQ(s.GetSelectionInfo(), "# Selected: 2") << m.set << "/" << m.count;
        EXPECT_EQ(s.GetLargestStepInfo(), wxString("Largest Step: ") + m.step) << m.set << "/" << m.count;
    }
    // Playing, the readout is kept within a set and subset: it still follows each new one and the selection.
    Performers().StartPlayback();
    ASSERT_TRUE(Performers().IsPlaying());
    for (const auto& m : moments) {
        s.SetCurrentSetAndCount(m.set, m.count);
        EXPECT_EQ(s.GetLargestStepInfo(), wxString("Largest Step: ") + m.step) << "playing " << m.set << "/" << m.count;
    }
    s.SetCurrentSetAndCount(1, 0);
    Performers().SelectPerformer("4");
    s.SetCurrentSetAndCount(1, 1);
    EXPECT_EQ(s.GetLargestStepInfo(), "Largest Step: 6.00 to 5") << "a performer selected while playing";
    Performers().StopPlayback();
    Performers().Reset();
    s.SetCurrentSetAndCount(1, 0);
    EXPECT_EQ(s.GetSelectionInfo(), "# Selected: 0") << "the drill lost its performers";
    EXPECT_EQ(s.GetLargestStepInfo(), "Largest Step: ");
}

// The moment after a given time of playback at each speed (tempo 120: 500 ms a count, 2000 at turtle speed, 125
// at bunny speed), and a new playback that counts its time from its own start.
TEST_F(DrillSetListTest, PlaybackSpeedSetsTheMomentAfterAGivenTime)
{
    auto& pl = Performers();
    auto& s = Sets();
    s.SetTempo(120.0f, 1);
    const struct {
        int speed;
        int64_t elapsed;
        int count;
    } cases[] = {
        { 0, 1999, 3 },
        { 0, 2000, 4 },
        { 1, 1999, 0 },
        { 1, 2000, 1 },
        { 1, 6000, 3 },
        { 2, 624, 4 },
        { 2, 625, 5 },
    };
    for (const auto& c : cases) {
        s.SetCurrentSetAndCount(1, 0);
        pl.SetPlaybackSpeed(c.speed);
        const unsigned run = pl.GetPlaybackRun();
        pl.StartPlayback();
        ASSERT_TRUE(pl.IsPlaying());
        EXPECT_NE(pl.GetPlaybackRun(), run) << "each start is a new playback";
        pl.update(c.elapsed);
        EXPECT_EQ(s.GetCurrentCount(), c.count) << "speed " << c.speed << " after " << c.elapsed << " ms";
        EXPECT_EQ(pl.GetMillisecondsPerCount(), c.speed == 1 ? 2000 : c.speed == 2 ? 125 : 500);
        pl.StopPlayback();
    }
    pl.SetPlaybackSpeed(0);
}

// The tempo read-out is written by hand on every tick: the same text the toolkit's time span and number formatting
// gave, for times of a show from none to beyond an hour (minutes in full) and tempos at the clamp limits and
// between.
TEST(TempoInfoText, IsWhatTheFormattersWrote)
{
    const auto formatted = [](long long ms, float tempo) {
        if (ms < 0)
            return wxString("00:00:00") + "   " + _("Tempo:") + " 0";
        return wxTimeSpan::Milliseconds(ms).Format("%M:%S:%l") + "   " + _("Tempo:") + " "
            + wxString::Format("%3.1f", tempo);
    };
    const long long times[] = { -1, 0, 1, 9, 999, 1000, 1001, 59999, 60000, 61250, 599999, 600000, 3599999, 3600000,
        3661001, 35999999, 360000000, 1234567890123 };
    const float tempos[] = { 40.0f, 96.25f, 120.0f, 132.45f, 176.96f, 299.95f, 300.0f };
    for (const long long ms : times)
        for (const float tempo : tempos)
            EXPECT_EQ(DrillSetListSingleton::TempoInfoText(ms, tempo), formatted(ms, tempo)) << ms << " " << tempo;
}

} // namespace
