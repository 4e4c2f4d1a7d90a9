// Adding, removing and moving single count events: the start states of the sets that follow, the values
// re-applied after a removal, and undo steps that put the drill back byte for byte.

#include "UndoFixture.h"

#include "motion/CEAngleUpperBody.h"
#include "motion/CEMarchingTechnique.h"
#include "motion/CountEventState.h"
#include "undo/UACreatePerformerEvent.h"
#include "undo/UAMoveCountEvent.h"

#include <array>
#include <optional>

namespace undotest {
namespace {

// Marching styles by a short letter: s straight leg (the default), c crab, b bicycle.
MarchingStyle Style(char letter)
{
    return letter == 'c' ? MarchingStyle::crab : letter == 'b' ? MarchingStyle::bicycle : MarchingStyle::straightLeg;
}

char Letter(MarchingStyle style)
{
    return style == MarchingStyle::crab ? 'c' : style == MarchingStyle::bicycle ? 'b' : 's';
}

struct Placed {
    int set;
    int count;
    char style;
    float delay = 0.0f;
    bool propagate = true;
};

CEMarchingTechnique Event(const Placed& e)
{
    CEMarchingTechnique event(Style(e.style));
    event.SetDelay(e.delay);
    event.SetPropagate(e.propagate);
    return event;
}

class CountEventOpsTest : public UndoFixture {
protected:
    static void Place(const std::vector<Placed>& events)
    {
        for (const Placed& e : events)
            ASSERT_TRUE(P(1)->AddCountEvent(e.set, e.count, Event(e)));
    }
    // The marching style each set of performer 1 starts with, as letters.
    static std::string StartStyles()
    {
        std::string out;
        for (int set = 1; set <= 3; ++set) {
            auto* state = dynamic_cast<CountEventState*>(P(1)->GetSetData(set)->GetCountEventState());
            out += state ? Letter(state->GetMarchingTechnique()->GetStyle()) : '?';
        }
        return out;
    }
    // Performer 1's marching style at a moment, as the views see it.
    static char StyleAt(int set, int count)
    {
        Sets().SetCurrentSetAndCount(set, count);
        auto* state = dynamic_cast<CountEventState*>(P(1)->GetCurrentEventState());
        return state ? Letter(state->GetMarchingTechnique()->GetStyle()) : '?';
    }
    static bool Has(int set, int count)
    {
        return crv::misc::CountEventsOf(*P(1), set)->HasCountEvent(CE_MARCHING_TECHNIQUE, static_cast<short>(count));
    }
};

TEST_F(CountEventOpsTest, AddingWritesTheStartStatesItReaches)
{
    struct Case {
        const char* name;
        std::vector<Placed> before;
        Placed added;
        std::string starts;
    };
    const std::vector<Case> cases = {
        { "at count 0 it is the set's start value and carries on", {}, { 2, 0, 'c' }, "scc" },
        { "at count 0 with a delay it is not the start value", {}, { 2, 0, 'c', 1.0f }, "ssc" },
        { "later in a set it reaches every following set", {}, { 1, 4, 'c' }, "scc" },
        { "a later event of the set carries its own value", { { 1, 6, 'b' } }, { 1, 2, 'c' }, "sbb" },
        { "a count-0 event of the next set stops it", { { 2, 0, 'b' } }, { 1, 4, 'c' }, "sbb" },
        { "a later event of a following set stops it after that set", { { 2, 3, 'b' } }, { 1, 4, 'c' }, "scb" },
        { "an event that does not propagate stays in its set", {}, { 1, 4, 'c', 0.0f, false }, "sss" },
        { "replacing an event of the type at the count", { { 1, 4, 'b' } }, { 1, 4, 'c' }, "scc" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        BuildDrill();
        Place(c.before);
        ASSERT_TRUE(P(1)->AddCountEvent(c.added.set, c.added.count, Event(c.added)));
        EXPECT_EQ(StartStyles(), c.starts);
        EXPECT_EQ(StyleAt(c.added.set, c.added.count), c.added.style);
    }
}

TEST_F(CountEventOpsTest, AddingOutsideThePerformersSetsChangesNothing)
{
    const std::string before = Snapshot();
    EXPECT_FALSE(P(1)->AddCountEvent(4, 0, CEMarchingTechnique(MarchingStyle::crab)));
    EXPECT_FALSE(P(1)->AddCountEvent(0, 0, CEMarchingTechnique(MarchingStyle::crab)));
    EXPECT_TRUE(SameModel(Snapshot(), before));
}

TEST_F(CountEventOpsTest, AddingReplacesTheLiveStateAtTheCurrentMoment)
{
    Sets().SetCurrentSetAndCount(3, 2);
    ASSERT_TRUE(P(1)->AddCountEvent(1, 4, CEMarchingTechnique(MarchingStyle::bicycle)));
    auto* state = dynamic_cast<CountEventState*>(P(1)->GetCurrentEventState());
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->GetMarchingTechnique()->GetStyle(), MarchingStyle::bicycle) << "without moving the drill";
}

TEST_F(CountEventOpsTest, RemovingReappliesWhatWasInForceBefore)
{
    struct Case {
        const char* name;
        std::vector<Placed> before;
        int set;
        int count;
        std::string starts;
        char styleThere;
    };
    const std::vector<Case> cases = {
        { "an earlier event of the same set", { { 1, 2, 'c' }, { 1, 5, 'b' } }, 1, 5, "scc", 'c' },
        { "nothing earlier: the value the set started with", { { 2, 4, 'c' } }, 2, 4, "sss", 's' },
        { "at count 0: what the set before handed on", { { 1, 3, 'b' }, { 2, 0, 'c' } }, 2, 0, "sbb", 'b' },
        { "at count 0 of set 1: the type's default", { { 1, 0, 'c' } }, 1, 0, "sss", 's' },
        { "a later event keeps what it carries", { { 1, 2, 'c' }, { 2, 3, 'b' } }, 1, 2, "ssb", 's' },
        { "a delayed count-0 event was never the start value", { { 1, 2, 'c' }, { 2, 0, 'b', 1.0f } }, 2, 0, "scc",
            'c' },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        BuildDrill();
        Place(c.before);
        ASSERT_TRUE(P(1)->RemoveCountEvent(c.set, c.count, CE_MARCHING_TECHNIQUE));
        EXPECT_FALSE(Has(c.set, c.count));
        EXPECT_EQ(StartStyles(), c.starts);
        EXPECT_EQ(StyleAt(c.set, c.count), c.styleThere);
    }
}

TEST_F(CountEventOpsTest, RemovingWhatIsNotThereChangesNothing)
{
    Place({ { 1, 4, 'c' } });
    const std::string before = Snapshot();
    EXPECT_FALSE(P(1)->RemoveCountEvent(1, 5, CE_MARCHING_TECHNIQUE)) << "no event at that count";
    EXPECT_FALSE(P(1)->RemoveCountEvent(1, 4, CE_ANGLE_UPPER_BODY)) << "no event of that type";
    EXPECT_FALSE(P(1)->RemoveCountEvent(7, 4, CE_MARCHING_TECHNIQUE)) << "no such set";
    EXPECT_TRUE(SameModel(Snapshot(), before));
}

TEST_F(CountEventOpsTest, MovingCarriesTheEventAndItsReach)
{
    struct Case {
        const char* name;
        std::vector<Placed> before;
        std::array<int, 4> move; // new set, new count, old set, old count
        bool moved;
        std::string starts;
    };
    const std::vector<Case> cases = {
        { "later in its set", { { 1, 2, 'c' } }, { 1, 6, 1, 2 }, true, "scc" },
        { "earlier in its set", { { 1, 6, 'c' } }, { 1, 2, 1, 6 }, true, "scc" },
        { "into the next set: that set starts as before", { { 1, 4, 'c' } }, { 2, 3, 1, 4 }, true, "ssc" },
        { "back to count 0 of the set before", { { 2, 3, 'c' } }, { 1, 0, 2, 3 }, true, "ccc" },
        { "onto an event of the type, which it replaces", { { 1, 2, 'c' }, { 1, 5, 'b' } }, { 1, 5, 1, 2 }, true,
            "scc" },
        { "to the same moment", { { 1, 4, 'c' } }, { 1, 4, 1, 4 }, false, "scc" },
        { "with nothing at the old moment", { { 1, 4, 'c' } }, { 2, 2, 1, 5 }, false, "scc" },
        { "to a set the performer does not have", { { 1, 4, 'c' } }, { 5, 2, 1, 4 }, false, "scc" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        BuildDrill();
        Place(c.before);
        const auto [newSet, newCount, oldSet, oldCount] = c.move;
        EXPECT_EQ(P(1)->MoveCountEvent(CE_MARCHING_TECHNIQUE, newSet, newCount, oldSet, oldCount), c.moved);
        EXPECT_EQ(StartStyles(), c.starts);
        if (c.moved) {
            EXPECT_TRUE(Has(newSet, newCount));
            EXPECT_FALSE(Has(oldSet, oldCount));
        }
    }
}

TEST_F(CountEventOpsTest, EachOperationsUndoPutsTheDrillBackExactly)
{
    struct Case {
        const char* name;
        std::vector<Placed> before;
        std::function<std::unique_ptr<UndoAction>()> act;
    };
    const CEMarchingTechnique crab(MarchingStyle::crab);
    const auto add = [&crab](int set, int count) {
        return [&crab, set, count]() -> std::unique_ptr<UndoAction> {
            auto undo = std::make_unique<UACreatePerformerEvent>(set, count, P(1), crab, true);
            P(1)->AddCountEvent(set, count, crab);
            return undo;
        };
    };
    const auto remove = [](int set, int count) {
        return [set, count]() -> std::unique_ptr<UndoAction> {
            const CountEvent* event
                = crv::misc::CountEventsOf(*P(1), set)->GetCountEvent(static_cast<short>(count), CE_MARCHING_TECHNIQUE);
            auto undo = std::make_unique<UACreatePerformerEvent>(set, count, P(1), *event, false);
            P(1)->RemoveCountEvent(set, count, CE_MARCHING_TECHNIQUE);
            return undo;
        };
    };
    const auto move = [](int newSet, int newCount, int oldSet, int oldCount) {
        return [=]() -> std::unique_ptr<UndoAction> {
            return UAMoveCountEvent::Move(
                CE_MARCHING_TECHNIQUE, newSet, newCount, oldSet, oldCount, *GroupOf({ 1, 2 }));
        };
    };
    const std::vector<Case> cases = {
        { "add at count 0", {}, add(2, 0) },
        { "add propagating into later sets", { { 1, 2, 'b' } }, add(1, 5) },
        { "remove, re-applying an earlier event", { { 1, 2, 'b' }, { 1, 5, 'c' } }, remove(1, 5) },
        { "remove at count 0", { { 1, 3, 'b' }, { 2, 0, 'c' } }, remove(2, 0) },
        { "move across sets", { { 1, 4, 'c' } }, move(3, 10, 1, 4) },
        { "move onto an event it replaces", { { 1, 2, 'c' }, { 2, 1, 'b' } }, move(2, 1, 1, 2) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        BuildDrill();
        Place(c.before);
        const std::string before = Snapshot();
        std::unique_ptr<UndoAction> undo = c.act();
        ASSERT_NE(undo, nullptr);
        ASSERT_NE(Snapshot(), before);
        ExpectUndoRedoUndo(std::move(undo), before);
    }
}

TEST_F(CountEventOpsTest, AMoveThatMovesNothingRecordsNothing)
{
    Place({ { 1, 4, 'c' } });
    EXPECT_EQ(UAMoveCountEvent::Move(CE_MARCHING_TECHNIQUE, 1, 4, 1, 4, *GroupOf({ 1, 2 })), nullptr);
    EXPECT_EQ(UAMoveCountEvent::Move(CE_MARCHING_TECHNIQUE, 2, 4, 1, 4, *GroupOf({ 2, 3 })), nullptr)
        << "neither performer has the event";
}

} // namespace
} // namespace undotest
