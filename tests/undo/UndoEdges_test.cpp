// What the drill actions do at their edges: missing performers, sets and forms, walks that must end, and the
// values an action may apply only when it took them.

#include "UndoFixture.h"
#include "model/FramePort.h"
#include "model/TimelinePort.h"

#include "motion/CEAngleUpperBody.h"
#include "undo/UAChangeForm.h"
#include "undo/UAChangePath.h"
#include "undo/UAConvertSetToSubset.h"
#include "undo/UACreateSubset.h"
#include "undo/UADeleteSet.h"
#include "undo/UAMovePerformer.h"
#include "undo/UAMoveSetFlag.h"
#include "undo/UAPerformanceEvents.h"
#include "undo/UARevert.h"
#include "undo/UASmoothPaths.h"
#include "undo/UASwitchPerformers.h"
#include "undo/UndoModelOps.h"

using namespace undotest;

namespace {

using UndoEdgeTest = UndoFixture;

TEST_F(UndoEdgeTest, MoveRecordsOnlyPerformersThatHaveTheSubsetAndSkipsDeletedOnes)
{
    auto all = GroupOf({ 1, 2, 3, 4 });
    Performers().RemoveFromSubset(*GroupOf({ 4 }), 3, 1);
    EXPECT_EQ(UAMovePerformer(3, 1, *all).GetRecords().size(), 3u);
    EXPECT_EQ(UAMovePerformer(3, 0, *all).GetRecords().size(), 4u);

    UAMovePerformer move(2, 0, *all);
    for (int n : { 1, 3 })
        P(n)->SetPosition(VECTOR3(9, 9, 0), 2, 0);
    Performers().DeletePerformer("3");
    move.HandleUndo();
    EXPECT_FLOAT_EQ(P(1)->GetPositionAtSubset(2, 0).x, 1.0f);
    EXPECT_EQ(P(3), nullptr);
}

TEST_F(UndoEdgeTest, MoveForASetThatIsGoneRecordsNothingAndSaysSo)
{
    UAMovePerformer move(7, 0, *GroupOf({ 1 }));
    EXPECT_TRUE(move.GetRecords().empty());
    EXPECT_TRUE(log.Has(wxLOG_Error, "UAMovePerformer::SetAll drillSet '7' doesn't exist"));
}

TEST_F(UndoEdgeTest, UndoOfADropPutsPerformersBackOnTheirOldDot)
{
    auto pair = GroupOf({ 1, 2 });
    auto form = TheForm();
    const int dot = form->GetDotIndexOfPerformer("1");
    ASSERT_GE(dot, 0);
    UAMovePerformer move(1, 0, *pair);
    Performers().RemoveGroupFromForms(*pair, 1, 0);
    ASSERT_EQ(form->GetDotIndexOfPerformer("1"), -1);
    move.SetNewDotData(*pair);
    move.HandleUndo();
    EXPECT_EQ(form->GetDotIndexOfPerformer("1"), dot);
    EXPECT_EQ(P(1)->GetFormName(1, 0), kFormName);
    move.HandleUndo();
    EXPECT_EQ(form->GetDotIndexOfPerformer("1"), -1) << "redo leaves it off, as the drop did";
}

TEST_F(UndoEdgeTest, ChangePathWithoutSwapRestoresEveryTimeAndKeepsItsRecord)
{
    auto group = GroupOf({ 1 });
    UAChangePath change(2, 0, *group);
    const int paths = crv::misc::MotionOf(*P(1), 2)->GetNumberOfPaths();
    for (int i = 0; i < 2; ++i) {
        P(1)->SetSubsetStartHold(2, 0, 2);
        ASSERT_NE(crv::misc::MotionOf(*P(1), 2)->GetNumberOfPaths(), paths);
        change.HandleUndo(false);
        EXPECT_EQ(crv::misc::MotionOf(*P(1), 2)->GetNumberOfPaths(), paths);
    }
    Performers().DeletePerformer("1");
    change.HandleUndo();
    EXPECT_TRUE(log.Has(wxLOG_Warning, "UAChangePath::HandleUndo performer with name 1 doesn't exist"));
}

TEST_F(UndoEdgeTest, SmoothPathsRecordsUpToTheEndAndAlwaysStops)
{
    auto group = GroupOf({ 1, 2 });
    struct Case {
        CountPosition start, end;
        int recorded;
    };
    const Case cases[] = {
        { { 2, 0, 0 }, { 1, 0, 0 }, 0 }, // start after end
        { { 2, 0, 0 }, { 2, 0, 0 }, 0 }, // empty range
        { { 1, 0, 0 }, { 3, 8, 1 }, 3 }, // the end's subset starts at the end: not recorded
        { { 1, 0, 0 }, { 3, 12, 1 }, 4 }, // end inside the last subset of the drill
        { { 3, 8, 1 }, { 9, 0, 0 }, 1 }, // end past the drill
    };
    for (const auto& c : cases)
        EXPECT_EQ(UASmoothPaths(c.start, c.end, *group).GetCount(), c.recorded)
            << c.start.GetSet() << "/" << c.start.GetSubset() << " to " << c.end.GetSet() << "/" << c.end.GetSubset();
}

TEST_F(UndoEdgeTest, RevertWalksTowardTheSourceAndEndsWhereItCannotMeetIt)
{
    auto group = GroupOf({ 1, 2 });
    struct Case {
        CountPosition source, target;
        bool stepThrough;
        int subsets;
    };
    const Case cases[] = {
        { { 1, 0, 0 }, { 3, 8, 1 }, false, 1 }, // skip over: the target only
        { { 1, 0, 0 }, { 3, 8, 1 }, true, 4 }, // backwards: 3/1, 3/0, 2/0, 1/0
        { { 3, 8, 1 }, { 1, 0, 0 }, true, 4 }, // forwards
        { { 3, 0, 0 }, { 3, 12, 1 }, true, 2 }, // source is the subset before
        { { 3, 10, 1 }, { 3, 12, 1 }, true, 1 }, // inside the source's own subset: would walk away
        { { 2, 0, 0 }, { 2, 0, 0 }, true, 1 }, // same moment: no step-through
    };
    for (const auto& c : cases) {
        UARevert revert(c.source, c.target, *group, c.stepThrough);
        EXPECT_EQ(revert.GetRecordedSubsetCount(), c.subsets)
            << c.source.GetSet() << "/" << c.source.GetSubset() << " to " << c.target.GetSet() << "/"
            << c.target.GetSubset();
    }
}

TEST_F(UndoEdgeTest, RevertSnapshotNotesWhoLacksTheSubset)
{
    Performers().RemoveFromSubset(*GroupOf({ 2 }), 3, 1);
    UARevert revert(CountPosition(3, 0, 0), CountPosition(3, 8, 1), *GroupOf({ 1, 2 }), false);
    ASSERT_EQ(revert.GetSnapshots().size(), 1u);
    EXPECT_EQ(revert.GetSnapshots()[0].GetNames(), std::vector<std::string> { "2" });
    EXPECT_TRUE(
        UARevert(CountPosition(1, 0, 0), CountPosition(2, 0, 0), *GroupOf({ 1, 2 }), false).GetSnapshots().empty());
}

TEST_F(UndoEdgeTest, SwitchAlternatesBetweenTheTwoRotations)
{
    for (int n = 5; Performers().GetPerformerCount() < n;)
        Performers().AddPerformer(0, 0);
    UASwitchPerformers sw(CountPosition(1, 0, 0), CountPosition(2, 0, 0), *GroupOf({ 1, 2, 3, 4, 5 }), 2);
    sw.HandleUndo();
    EXPECT_EQ(sw.GetOffset(), 3);
    sw.HandleUndo();
    EXPECT_EQ(sw.GetOffset(), 2);
}

TEST_F(UndoEdgeTest, FormActionDoesNothingWhenTheFormOrSetIsGone)
{
    UAChangeForm change(TheForm());
    Sets().FindDrillSet(1)->RemoveFormByName(kFormName);
    const std::string before = Snapshot();
    change.HandleUndo();
    EXPECT_EQ(Snapshot(), before);

    Sets().SetCurrentSetAndCount(3, 0);
    auto other = std::dynamic_pointer_cast<Form>(Form::CreateLineForm());
    ASSERT_TRUE(Sets().FindDrillSet(3)->AddForm(other, 3, false));
    UAChangeForm gone(other);
    Sets().DeleteSet(3);
    gone.HandleUndo();
    EXPECT_TRUE(log.Has(wxLOG_Error, "UAChangeForm::HandleUndo drillSet does not exist: 3"));
}

TEST_F(UndoEdgeTest, InsertingASubsetWhereOneStartsChangesNothingButStillFlips)
{
    UACreateSubset insert(3, 1, 8, false);
    const std::string before = Snapshot();
    insert.HandleUndo(); // 8 already starts subset 1
    EXPECT_EQ(Snapshot(), before);
    insert.HandleUndo(); // now "present": deletes subset 1
    EXPECT_EQ(Sets().FindDrillSet(3)->GetNumberOfSubsets(), 1);
}

TEST_F(UndoEdgeTest, PerformanceEventsTakeTheRangeWithBothEnds)
{
    CEAngleUpperBody turn(45.0f);
    for (auto [set, count] : { std::pair { 1, 4 }, { 1, 6 }, { 2, 2 }, { 3, 3 }, { 3, 5 } })
        ASSERT_TRUE(crv::misc::AddPerformerCountEvent(*P(1), set, count, turn));
    UAPerformanceEvents events(CountPosition(1, 5, 0), CountPosition(3, 3, 0), *GroupOf({ 1, 2 }));
    EXPECT_EQ(events.GetCount(), 3) << "1@6, 2@2 and 3@3";
}

TEST_F(UndoEdgeTest, SetFlagAppliesOnlyValuesItTook)
{
    // Recorded on the last set: no set followed, so nothing is taken for one.
    UAMoveSetFlag flag(nullptr, 3);
    Sets().SetTempo(100.0f, 3);
    Sets().AddNewSet(12, -1, true, true);
    flag.HandleUndo();
    EXPECT_FLOAT_EQ(Sets().GetTempo(3), 160.0f);
    EXPECT_FLOAT_EQ(Sets().GetTempo(4), 160.0f) << "the new set keeps its own tempo";
    EXPECT_EQ(Sets().GetTotalCountsForSet(4), 12);
    flag.HandleUndo();
    EXPECT_FLOAT_EQ(Sets().GetTempo(3), 100.0f);
}

TEST_F(UndoEdgeTest, SetFlagSwapsTheTimelineState)
{
    struct FakeTimeline : crv::UndoTimeline {
        State state;
        int recalculated = 0;
        State GetState() const override { return state; }
        void SetState(const State& s) override { state = s; }
        void CalculateSetAndCount() override { ++recalculated; }
    } timeline;
    timeline.state.setTimes = { 0, 3000, 6000 };
    UAMoveSetFlag flag(&timeline, 2);
    timeline.state.setTimes = { 0, 3500, 6000 };
    flag.HandleUndo();
    EXPECT_EQ(timeline.state.setTimes, (std::vector<int> { 0, 3000, 6000 }));
    flag.HandleUndo();
    EXPECT_EQ(timeline.state.setTimes, (std::vector<int> { 0, 3500, 6000 }));
    EXPECT_EQ(timeline.recalculated, 2);
}

// Records the calls the set actions make into the timeline's music times; the structure still goes to the model.
struct MusicTimes {
    void WireInto(crvtest::PortOverrides& ports)
    {
        crv::ports::TimelinePort& timeline = crv::ports::Timeline();
        ports.Wire(timeline.GetTimeAtSetAndCount, [](int set, int count) { return set * 1000 + count; });
        ports.Wire(timeline.InsertSetTime,
            [this](int set, int ms) { calls.push_back("insert " + std::to_string(set) + " " + std::to_string(ms)); });
        ports.Wire(timeline.RemoveSetTime, [this](int set) { calls.push_back("remove " + std::to_string(set)); });
        ports.Wire(timeline.SetSetTime,
            [this](int set, int ms) { calls.push_back("set " + std::to_string(set) + " " + std::to_string(ms)); });
    }
    std::vector<std::string> calls;
};

TEST_F(UndoEdgeTest, SetActionsKeepTheMusicTimesInStep)
{
    MusicTimes hooks;
    hooks.WireInto(ports);

    UADeleteSet del(2, 8, 4500, false, true);
    crv::ports::Frame().DeleteSet(2, 0, true, true);
    del.HandleUndo();
    EXPECT_EQ(hooks.calls, (std::vector<std::string> { "remove 2", "insert 1 4500" }));

    hooks.calls.clear();
    UAConvertSetToSubset convert(1, 1, true, false, nullptr); // set 2 becomes subset 1 of set 1
    Sets().ConvertSetToSubset(2, false);
    convert.HandleUndo();
    EXPECT_EQ(hooks.calls, (std::vector<std::string> { "set 2 2001" })) << "the time set 2 had before";
    EXPECT_EQ(Sets().GetNumberOfSets(), 3);
}

TEST_F(UndoEdgeTest, UndoOfAddingTheLastSetCannotSwapAndSaysSo)
{
    Sets().SetCurrentSetAndCount(3, 0);
    UADeleteSet add(4, -1, 0, true, false);
    crv::ports::Frame().AddSetAt(4);
    add.HandleUndo();
    EXPECT_TRUE(log.Has(wxLOG_Error, "UADeleteSet::HandleUndo Swaping first subsets failed"));
    EXPECT_EQ(Sets().GetNumberOfSets(), 3) << "the added set is deleted all the same";
}

} // namespace
