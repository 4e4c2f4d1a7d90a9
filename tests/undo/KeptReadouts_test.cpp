// What the model keeps from one moment to the next instead of working it out again (the largest step shown, each
// performer's count-event state) follows every kind of change: the setters the tools call, undo steps, undo and
// redo, a read, a JSON import, a path edited in place, sets inserted and removed, the selection.

#include "UndoFixture.h"

#include "foundation/DrillRevision.h"
#include "motion/CEAngleLowerBody.h"
#include "motion/CEAngleUpperBody.h"
#include "motion/CountEventState.h"
#include "motion/DelayedCountEvents.h"
#include "motion/MOBezier.h"
#include "motion/MotionControl.h"
#include "motion/PerformerCountEvents.h"
#include "platform/json/wxJSONValue.h"
#include "undo/UACreatePerformerEvent.h"
#include "undo/UAMovePerformer.h"

#include <boost/archive/text_iarchive.hpp>

#include <functional>

namespace undotest {
namespace {

class KeptReadoutsTest : public UndoFixture {
protected:
    // The largest step shown once the window is idle again, beside the same worked out from nothing.
    static ::testing::AssertionResult StepShownIsCurrent()
    {
        Performers().WriteSelectionReadouts();
        const wxString want
            = "Largest Step: " + PerformerListSingleton::GetStepSizeText(Performers().GetLargestSelectedStep());
        if (Sets().GetLargestStepInfo() == want)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
            << "shows \"" << Sets().GetLargestStepInfo() << "\", the drill gives \"" << want << "\"";
    }

    static void LoadRecords(const std::string& text)
    {
        std::istringstream in(text);
        boost::archive::text_iarchive ar(in);
        Sets().LoadFromArchive(ar);
        Performers().LoadFromArchive(ar);
    }
};

struct StepCase {
    const char* name;
    // Makes one change that gives the current moment another largest step.
    std::function<void()> change;
    // The change is one of the drill, not only of the selection.
    bool drill = true;
};

void PrintTo(const StepCase& c, std::ostream* os)
{
    *os << c.name;
}

// Performer 4 walks 11 steps in set 1, further than anyone else walks in any set: the largest step of set 1 is its.
void LongerWalkForFour()
{
    UndoFixture::P(4)->SetPosition(VECTOR3(4.0f, 12.0f, 0.0f), 2, 0);
}

const StepCase kStepCases[] = {
    { "a dot dragged", LongerWalkForFour },
    { "a move recorded for undo",
        [] {
            auto group = UndoFixture::GroupOf({ 4 });
            auto action = std::make_unique<UAMovePerformer>(2, 0, *group);
            LongerWalkForFour();
            UndoFixture::Stack().AddUndo(std::move(action));
        } },
    { "an undo",
        [] {
            auto group = UndoFixture::GroupOf({ 4 });
            auto action = std::make_unique<UAMovePerformer>(2, 0, *group);
            LongerWalkForFour();
            UndoFixture::Stack().AddUndo(std::move(action));
            UndoFixture::Performers().WriteSelectionReadouts();
            UndoFixture::Stack().Undo();
        } },
    { "a redo",
        [] {
            auto group = UndoFixture::GroupOf({ 4 });
            auto action = std::make_unique<UAMovePerformer>(2, 0, *group);
            LongerWalkForFour();
            UndoFixture::Stack().AddUndo(std::move(action));
            UndoFixture::Stack().Undo();
            UndoFixture::Performers().WriteSelectionReadouts();
            UndoFixture::Stack().Redo();
        } },
    { "a path's node dragged in place",
        [] {
            auto* motion = crv::misc::MotionOf(*UndoFixture::P(1), 1);
            auto path = std::dynamic_pointer_cast<MOBezier>(motion->GetMOForSubset(0));
            ASSERT_TRUE(path);
            // The path tool moves the performer's own curve.
            path->GetBezier()->MoveNode(VECTOR2(1.0f, 5.0f), 1, true);
        } },
    { "a hold added", [] { UndoFixture::P(2)->SetSubsetEndHold(1, 0, 6); } },
    { "the current set removed", [] { UndoFixture::Sets().DeleteSet(1); } },
    { "the selection changed to as many others",
        [] {
            LongerWalkForFour();
            UndoFixture::Performers().WriteSelectionReadouts();
            UndoFixture::Performers().SelectPerformer("1", true);
            UndoFixture::Performers().WriteSelectionReadouts();
            UndoFixture::Performers().SelectPerformer("4", true);
        },
        false },
};

class StepReadout : public KeptReadoutsTest, public ::testing::WithParamInterface<StepCase> { };

TEST_P(StepReadout, FollowsTheChange)
{
    Sets().SetCurrentSetAndCount(1, 3);
    ASSERT_TRUE(StepShownIsCurrent());
    const wxString before = Sets().GetLargestStepInfo();
    const std::uint64_t revision = crv::DrillRevision();
    GetParam().change();
    EXPECT_TRUE(StepShownIsCurrent());
    if (GetParam().drill) {
        EXPECT_NE(Sets().GetLargestStepInfo(), before) << "the change must move the largest step to tell anything";
        EXPECT_NE(crv::DrillRevision(), revision);
    }
    // Playing does not keep what a change made stale either.
    Performers().StartPlayback();
    ASSERT_TRUE(Performers().IsPlaying());
    Sets().NextCount();
    EXPECT_TRUE(StepShownIsCurrent()) << "playing";
    Performers().StopPlayback();
}

INSTANTIATE_TEST_SUITE_P(EveryKindOfChange, StepReadout, ::testing::ValuesIn(kStepCases),
    [](const ::testing::TestParamInfo<StepCase>& info) {
        std::string name;
        for (const char* c = info.param.name; *c; ++c)
            if (std::isalnum(static_cast<unsigned char>(*c)))
                name += *c;
        return name;
    });

// While playing, a count of the same subset keeps the largest step shown only while the selection holds the same
// performers: a selection of as many others shows theirs.
TEST_F(KeptReadoutsTest, WhilePlayingTheStepFollowsTheSelection)
{
    LongerWalkForFour();
    Performers().StartPlayback();
    ASSERT_TRUE(Performers().IsPlaying());
    Sets().SetCurrentSetAndCount(1, 1);
    Performers().SelectPerformer("1", true);
    Sets().NextCount();
    EXPECT_TRUE(StepShownIsCurrent()) << "performer 1";
    const wxString one = Sets().GetLargestStepInfo();
    Performers().SelectPerformer("4", true);
    Sets().NextCount();
    EXPECT_TRUE(StepShownIsCurrent()) << "performer 4";
    EXPECT_NE(Sets().GetLargestStepInfo(), one);
    Performers().StopPlayback();
}

// Seeking back and forth over a subset's start shows each subset's own step, and a change made in one subset
// shows in the other when the seek comes back to it.
TEST_F(KeptReadoutsTest, SeeksBetweenSubsetsShowEachSubsetsStep)
{
    Sets().SetCurrentSetAndCount(3, 2);
    ASSERT_TRUE(StepShownIsCurrent());
    const wxString first = Sets().GetLargestStepInfo();
    Sets().SetCurrentSetAndCount(3, 10);
    ASSERT_TRUE(StepShownIsCurrent());
    ASSERT_NE(Sets().GetLargestStepInfo(), first) << "the subsets must differ to tell anything";
    Sets().SetCurrentSetAndCount(3, 3);
    EXPECT_TRUE(StepShownIsCurrent()) << "back in the first subset";
    EXPECT_EQ(Sets().GetLargestStepInfo(), first);

    Sets().SetCurrentSetAndCount(3, 12);
    P(4)->SetPosition(VECTOR3(4.0f, 9.0f, 0.0f), 3, 1);
    Sets().SetCurrentSetAndCount(3, 1);
    EXPECT_TRUE(StepShownIsCurrent()) << "after the second subset's start moved";
    EXPECT_NE(Sets().GetLargestStepInfo(), first);
}

// A drill read back or imported replaces the one shown: its largest step is the new drill's.
TEST_F(KeptReadoutsTest, StepReadoutFollowsAReadAndAnImport)
{
    LongerWalkForFour();
    const std::string longer = Snapshot();
    wxJSONValue json;
    Sets().EmitJson(json);
    Performers().EmitJson(json);
    Fresh();
    BuildDrill();
    Sets().SetCurrentSetAndCount(1, 3);
    ASSERT_TRUE(StepShownIsCurrent());
    const wxString shorter = Sets().GetLargestStepInfo();

    LoadRecords(longer);
    Sets().SetCurrentSetAndCount(1, 3);
    EXPECT_TRUE(StepShownIsCurrent()) << "read back";
    EXPECT_NE(Sets().GetLargestStepInfo(), shorter);

    Fresh();
    BuildDrill();
    Sets().SetCurrentSetAndCount(1, 3);
    ASSERT_EQ(Sets().GetLargestStepInfo(), shorter);
    ASSERT_TRUE(Sets().ConvertJson(json["setData"]));
    Performers().ConvertJson(json);
    Sets().SetCurrentSetAndCount(1, 3);
    EXPECT_TRUE(StepShownIsCurrent()) << "imported";
    EXPECT_NE(Sets().GetLargestStepInfo(), shorter);
}

// Performer 1's count-event values at the current moment as the views read them, and as the events give them.
std::string Shown()
{
    const auto* state = dynamic_cast<const CountEventState*>(UndoFixture::P(1)->GetCurrentEventState());
    return state ? std::to_string(state->GetAngleUpperBody()->GetAngle()) + " "
            + std::to_string(state->GetAngleLowerBody()->GetAngle())
                 : "none";
}

std::string Given()
{
    auto& sets = UndoFixture::Sets();
    CountEventState fresh;
    UndoFixture::P(1)->GetSetData(sets.GetCurrentSet())->GetCountEvents()->StateAt(sets.GetCurrentCount(), fresh);
    return std::to_string(fresh.GetAngleUpperBody()->GetAngle()) + " "
        + std::to_string(fresh.GetAngleLowerBody()->GetAngle());
}

PerformerCountEvents& EventsOf(int set)
{
    return dynamic_cast<PerformerCountEvents&>(*UndoFixture::P(1)->GetSetData(set)->GetCountEvents());
}

struct StateCase {
    const char* name;
    // Changes the events the moment (set 2, count 3) reads, without moving to another moment.
    std::function<void()> change;
};

void PrintTo(const StateCase& c, std::ostream* os)
{
    *os << c.name;
}

const StateCase kStateCases[] = {
    { "the event in force replaced through its control",
        [] { EventsOf(2).GetCountControl().SetEventAt(1, std::make_unique<CEAngleUpperBody>(50.0f)); } },
    { "the event in force removed", [] { EventsOf(2).GetCountControl().RemoveCountEvent(CE_ANGLE_UPPER_BODY, 1); } },
    { "the set's start state changed",
        [] {
            auto& start = dynamic_cast<CountEventState&>(EventsOf(2).GetStartState());
            start.ApplyEvent(CEAngleLowerBody(33.0f));
        } },
    { "the set's count events replaced",
        [] {
            auto replaced = std::make_unique<PerformerCountEvents>();
            replaced->SetEventAt(1, CEAngleUpperBody(70.0f));
            UndoFixture::P(1)->GetSetData(2)->SetCountEvents(std::move(replaced));
        } },
    { "an added event undone",
        [] {
            const CEAngleUpperBody event(25.0f);
            ASSERT_TRUE(UndoFixture::P(1)->AddCountEvent(2, 2, event));
            UndoFixture::Stack().AddUndo(
                std::make_unique<UACreatePerformerEvent>(2, 2, UndoFixture::P(1), event, true));
            UndoFixture::Sets().SetCurrentSetAndCount(2, 3);
            UndoFixture::Stack().Undo();
        } },
};

class CountEventState_ : public KeptReadoutsTest, public ::testing::WithParamInterface<StateCase> { };

TEST_P(CountEventState_, FollowsTheChange)
{
    ASSERT_TRUE(P(1)->AddCountEvent(2, 1, CEAngleUpperBody(10.0f)));
    // Counts 1 ... 7 of set 2 have the same event in force: moving between them keeps the state.
    Sets().SetCurrentSetAndCount(2, 3);
    ASSERT_EQ(Shown(), Given());
    GetParam().change();
    for (int count : { 4, 3, 5 }) {
        Sets().SetCurrentSetAndCount(2, count);
        EXPECT_EQ(Shown(), Given()) << "count " << count;
    }
}

INSTANTIATE_TEST_SUITE_P(EveryKindOfChange, CountEventState_, ::testing::ValuesIn(kStateCases),
    [](const ::testing::TestParamInfo<StateCase>& info) {
        std::string name;
        for (const char* c = info.param.name; *c; ++c)
            if (std::isalnum(static_cast<unsigned char>(*c)))
                name += *c;
        return name;
    });

// A delayed event that lands while playing changes the state: a later move back within the same event's counts
// rebuilds it, and one still on its way when the playback stops never lands.
TEST_F(KeptReadoutsTest, CountEventStateAfterDelayedEvents)
{
    wxLogNull quiet;
    auto& queue = crv::DelayedCountEvents::Get();
    int64_t now = 0;
    queue.SetClock([&now] { return now; });
    queue.SetMillisecondsPerCountSource([] { return int64_t { 500 }; });
    ASSERT_TRUE(P(1)->AddCountEvent(2, 2, CEAngleUpperBody(40.0f, FacingType::none, 1.0f)));
    Sets().SetCurrentSetAndCount(2, 1);
    const std::string beforeTheEvent = Shown();
    // Playback starts where its range does: it steps on from count 1 here.
    Performers().StartPlayback();
    ASSERT_TRUE(Performers().IsPlaying());
    Sets().SetCurrentSetAndCount(2, 1);
    Sets().NextCount();
    EXPECT_EQ(Shown(), beforeTheEvent) << "the event waits for its delay";
    now += 600;
    queue.ProcessDue();
    EXPECT_NE(Shown(), beforeTheEvent) << "the event landed";
    Performers().StopPlayback();
    Sets().SetCurrentSetAndCount(2, 1);
    EXPECT_EQ(Shown(), beforeTheEvent) << "back before the event";

    Performers().StartPlayback();
    Sets().SetCurrentSetAndCount(2, 1);
    Sets().NextCount();
    Performers().StopPlayback();
    Sets().SetCurrentSetAndCount(2, 0);
    now += 600;
    queue.ProcessDue();
    EXPECT_EQ(Shown(), Given()) << "an event from before the move does not land after it";
    queue.CancelAll();
    queue.UseDefaultSources();
}

} // namespace
} // namespace undotest
