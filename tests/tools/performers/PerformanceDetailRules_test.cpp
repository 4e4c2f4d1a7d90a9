// The performance detail panel's rules without a window: where the count spread puts each member (also past the
// drill's end), how one change gives the selection its events and what its undo step brings back, and the
// panel's value tables.

#include "undo/UndoFixture.h"

#include "motion/CEAngleUpperBody.h"
#include "motion/CEEquipmentChange.h"
#include "motion/CountEventState.h"
#include "timeline/TimelineModel.h"
#include "tools/performers/CountSpread.h"
#include "tools/performers/PerformanceDetailRules.h"
#include "undo/UAMultipleUndos.h"

#include <cmath>

namespace {

namespace pd = crv::pd;
using undotest::UndoFixture;

class PerformanceDetailRules : public UndoFixture {
protected:
    static int EquipmentAt(int n, int set, int count)
    {
        const CountControl* events = crv::misc::CountEventsOf(*P(n), set);
        const CountEvent* e = events && events->HasCountEvent(CE_EQUIPMENT_CHANGE, static_cast<short>(count))
            ? events->GetCountEvent(static_cast<short>(count), CE_EQUIPMENT_CHANGE)
            : nullptr;
        return e ? static_cast<const CEEquipmentChange*>(e)->GetEquipment() : -1;
    }
    // The equipment a set starts with for performer n.
    static int StartEquipment(int n, int set)
    {
        const auto* state = dynamic_cast<const CountEventState*>(P(n)->GetSetData(set)->GetCountEventState());
        return state && state->GetEquipmentChange() ? state->GetEquipmentChange()->GetEquipment() : -1;
    }
};

// The drill's sets hold 8, 8 and 16 counts.
TEST_F(PerformanceDetailRules, TheSpreadPlacesMembersEvenlyOverTheRangeAndEndsAtTheDrillsEnd)
{
    struct Case {
        const char* what;
        CountPosition start, end;
        int members;
        std::vector<std::tuple<int, int, float>> want;
    };
    const Case cases[] = {
        { "collapsed range", { 2, 3 }, { 2, 3 }, 5,
            { { 2, 3, 0 }, { 2, 3, 0 }, { 2, 3, 0 }, { 2, 3, 0 }, { 2, 3, 0 } } },
        { "one member", { 1, 2 }, { 2, 4 }, 1, { { 1, 2, 0 } } },
        { "step 2", { 3, 0 }, { 3, 8 }, 5, { { 3, 0, 0 }, { 3, 2, 0 }, { 3, 4, 0 }, { 3, 6, 0 }, { 3, 8, 0 } } },
        { "step 8/3", { 3, 0 }, { 3, 8 }, 4, { { 3, 0, 0 }, { 3, 2, 2 / 3.0f }, { 3, 5, 1 / 3.0f }, { 3, 8, 0 } } },
        { "step 2.5", { 1, 1 }, { 1, 6 }, 3, { { 1, 1, 0 }, { 1, 3, 0.5f }, { 1, 6, 0 } } },
        { "into the next set", { 1, 6 }, { 2, 0 }, 3, { { 1, 6, 0 }, { 1, 7, 0 }, { 2, 0, 0 } } },
        { "across two sets", { 1, 4 }, { 3, 4 }, 3, { { 1, 4, 0 }, { 2, 4, 0 }, { 3, 4, 0 } } },
        { "past the last set", { 3, 12 }, { 3, 20 }, 3, { { 3, 12, 0 }, { 3, 15, 0 }, { 3, 15, 0 } } },
    };
    for (const Case& c : cases) {
        const CountSpread spread(c.start, c.end, c.members);
        for (size_t i = 0; i < c.want.size(); ++i) {
            int set = 0, count = 0;
            float delay = -1.0f;
            spread.GetPosition(static_cast<int>(i), set, count, delay);
            const auto& [wantSet, wantCount, wantDelay] = c.want[i];
            EXPECT_EQ(set, wantSet) << c.what << " member " << i;
            EXPECT_EQ(count, wantCount) << c.what << " member " << i;
            EXPECT_NEAR(delay, wantDelay, 1e-4) << c.what << " member " << i;
        }
    }
}

TEST_F(PerformanceDetailRules, TheSpreadReadsTheTimelineRange)
{
    CountRange& range = crv::TimelineModel::GetInstance().GetCountRange();
    range.SetStart(CountPosition(1, 2));
    range.SetEnd(CountPosition(1, 6));
    const auto group = GroupOf({ 1, 2, 3 });
    const CountSpread spread(*group);
    EXPECT_FLOAT_EQ(spread.GetStep(), 2.0f);
    EXPECT_EQ(spread.GetStart(), CountPosition(1, 2));
}

// Guards (2 and 4) between musicians: only the first one's model gets the event, and each musician keeps the
// place of its own index in the whole selection; a member that no longer exists is passed over.
TEST_F(PerformanceDetailRules, AChangeVisitsOnlyTheFirstMembersModelAndMissingMembersKeepTheirPlace)
{
    P(2)->SetModelName("Sally");
    P(4)->SetModelName("Sally");
    auto group = GroupOf({ 1, 2, 3 });
    group->InsertName("gone");
    group->Insert(P(4));
    const CountSpread spread(CountPosition(1, 0), CountPosition(1, 4), group->GetCount());
    UAMultipleUndos step;
    CEEquipmentChange change(1901);
    EXPECT_EQ(pd::SpreadCountEvent(*group, spread, change, step, { "James", true }), 2);
    EXPECT_EQ(EquipmentAt(1, 1, 0), 1901);
    EXPECT_EQ(EquipmentAt(3, 1, 2), 1901);
    EXPECT_EQ(EquipmentAt(2, 1, 1), -1);
    EXPECT_EQ(EquipmentAt(4, 1, 4), -1);

    UAMultipleUndos all;
    CEEquipmentChange other(1801);
    EXPECT_EQ(pd::SpreadCountEvent(*group, spread, other, all), 4) << "every existing member, the gap skipped";
    EXPECT_EQ(EquipmentAt(4, 1, 4), 1801);
}

// The step a change records takes its events away and puts back, exactly, the events of their type they replaced.
TEST_F(PerformanceDetailRules, UndoingAChangeBringsBackTheEventsItReplaced)
{
    auto group = GroupOf({ 1, 2 });
    P(1)->AddCountEvent(1, 3, CEAngleUpperBody(45.0f, FacingType::side1));
    P(1)->AddCountEvent(1, 3, CEEquipmentChange(1801));
    P(2)->AddCountEvent(1, 5, CEAngleUpperBody(135.0f));
    const std::string before = Snapshot();
    auto step = std::make_unique<UAMultipleUndos>();
    CEAngleUpperBody turn(270.0f, FacingType::none);
    pd::SpreadCountEvent(*group, CountSpread(CountPosition(1, 3), CountPosition(1, 5), 2), turn, *step);
    const CountControl* events = crv::misc::CountEventsOf(*P(1), 1);
    EXPECT_FLOAT_EQ(events->GetAngleUpperBody(3), 270.0f);
    ExpectUndoRedoUndo(std::move(step), before);
}

// A set's empty entry at count 0 (every new performer has one) is still there after an event put into it is
// taken back, so that the drill writes the same bytes again.
TEST_F(PerformanceDetailRules, UndoKeepsTheEmptyEntryTheEventWasAddedInto)
{
    const auto& entries = crv::misc::CountEventsOf(*P(3), 2)->GetEntries();
    ASSERT_EQ(entries.count(0), 1u);
    ASSERT_FALSE(entries.at(0).HasEvents());
    auto group = GroupOf({ 3 });
    auto step = std::make_unique<UAMultipleUndos>();
    CEEquipmentChange change(1801);
    pd::SpreadCountEvent(*group, CountSpread(CountPosition(2, 0), CountPosition(2, 0), 1), change, *step);
    ASSERT_TRUE(entries.at(0).HasEvents());
    Stack().AddUndo(std::move(step));
    for (int round = 0; round < 2; ++round) {
        Stack().Undo();
        ASSERT_EQ(entries.count(0), 1u) << round;
        EXPECT_FALSE(entries.at(0).HasEvents()) << round;
        Stack().Redo();
        EXPECT_TRUE(entries.at(0).HasEvents()) << round;
    }
}

// A propagating event carries into the start of the following sets until a set has an event of its type: at a
// later count of the changed set, or at count 0 of a following set.
TEST_F(PerformanceDetailRules, APropagatingChangeStopsAtTheNextEventOfItsType)
{
    struct Case {
        const char* what;
        int blockSet, blockCount;
        std::vector<int> wantStarts; // sets 2 and 3
    };
    const Case cases[] = {
        { "nothing in the way", 0, 0, { 1901, 1901 } },
        { "a later event in the changed set", 1, 6, { 1801, 1801 } },
        { "an event at count 0 of set 3", 3, 0, { 1901, 1801 } },
        { "an event later in set 2", 2, 4, { 1901, 1801 } },
    };
    for (const Case& c : cases) {
        Fresh();
        BuildDrill();
        if (c.blockSet > 0)
            P(1)->AddCountEvent(c.blockSet, c.blockCount, CEEquipmentChange(1801));
        auto group = GroupOf({ 1 });
        UAMultipleUndos step;
        CEEquipmentChange change(1901);
        pd::SpreadCountEvent(*group, CountSpread(CountPosition(1, 2), CountPosition(1, 2), 1), change, step);
        EXPECT_EQ(StartEquipment(1, 2), c.wantStarts[0]) << c.what;
        EXPECT_EQ(StartEquipment(1, 3), c.wantStarts[1]) << c.what;
    }
}

TEST_F(PerformanceDetailRules, ModelAnimationsFollowTheCurrentMomentForShownPerformersOnly)
{
    Sets().SetCurrentSetAndCount(1, 4);
    // Written past the performer's own operations, so that only a re-placing shows it.
    for (int n : { 1, 2 })
        crv::misc::CountEventsOf(*P(n), 1)->SetEventAt(2, std::make_unique<CEEquipmentChange>(1820));
    P(2)->SetHidden(true);
    auto equipment = [](int n) {
        const auto* state = dynamic_cast<const CountEventState*>(P(n)->GetCurrentEventState());
        return state && state->GetEquipmentChange() ? state->GetEquipmentChange()->GetEquipment() : -1;
    };
    Performers().UpdateModelAnimations(3);
    EXPECT_NE(equipment(1), 1820) << "only -1 re-poses";
    Performers().UpdateModelAnimations(-1);
    EXPECT_EQ(equipment(1), 1820);
    EXPECT_NE(equipment(2), 1820) << "hidden";
}

TEST(PerformanceDetailTables, ArrowsTimingsFacingsAndStyles)
{
    const std::pair<int, float> arrows[] = { { 1000, 225 }, { 1001, 180 }, { 1002, 135 }, { 1003, 270 }, { 1004, 90 },
        { 1005, 315 }, { 1006, 0 }, { 1007, 45 }, { 1008, 225 }, { 1013, 315 }, { 1014, 0 }, { 1015, 45 } };
    for (const auto& [id, angle] : arrows) {
        ASSERT_TRUE(pd::ArrowAngle(id).has_value()) << id;
        EXPECT_FLOAT_EQ(*pd::ArrowAngle(id), angle) << id;
    }
    EXPECT_FALSE(pd::ArrowAngle(999));
    EXPECT_FALSE(pd::ArrowAngle(1016));

    const std::pair<float, int> radios[] = { { 0.5f, 1021 }, { 0.75f, 1022 }, { 1.0f, 1023 }, { 1.5f, 1024 },
        { 2.0f, 1025 }, { 1.25f, 1026 }, { 0.25f, 1026 }, { 1.0001f, 1026 } };
    for (const auto& [factor, radio] : radios)
        EXPECT_EQ(pd::StepTimingRadio(factor), radio) << factor;
    for (int id = 1021; id <= 1025; ++id)
        EXPECT_EQ(pd::StepTimingRadio(*pd::StepTimingFactor(id)), id) << "round trip " << id;
    EXPECT_FALSE(pd::StepTimingFactor(1026)) << "Other applies nothing";

    const std::pair<int, int> facings[]
        = { { 0, 0 }, { 1703, 1703 }, { 1704, 1704 }, { 20, 20 }, { 21, 21 }, { 22, 0 }, { -1, 0 } };
    for (const auto& [type, radio] : facings)
        EXPECT_EQ(pd::FacingRadio(type), radio) << type;
    EXPECT_EQ(pd::StyleRadio(1720), 1720);
    EXPECT_EQ(pd::StyleRadio(1721), 1721);
    EXPECT_EQ(pd::StyleRadio(1722), 1720) << "bicycle shows Glide Step";

    EXPECT_EQ(pd::NearestInt(89.5f), 90);
    EXPECT_EQ(pd::NearestInt(-44.5f), -45);
    EXPECT_EQ(pd::NearestInt(269.4f), 269);
}

TEST(PerformanceDetailTables, AHoldLeavesAtLeastOneCountOfMotion)
{
    struct Case {
        bool start;
        int counts, value;
        pd::Holds now, want;
    };
    const Case cases[] = {
        { true, 8, 6, { 0, 3 }, { 6, 1 } },
        { true, 8, 4, { 0, 3 }, { 4, 3 } },
        { true, 8, 0, { 5, 2 }, { 0, 2 } },
        { false, 8, 4, { 5, 0 }, { 3, 4 } },
        { false, 8, 2, { 5, 0 }, { 5, 2 } },
        { false, 8, 7, { 1, 0 }, { 0, 7 } },
    };
    for (const Case& c : cases) {
        const pd::Holds got
            = c.start ? pd::WithStartHold(c.counts, c.value, c.now) : pd::WithEndHold(c.counts, c.value, c.now);
        EXPECT_EQ(got.start, c.want.start) << c.start << " " << c.value;
        EXPECT_EQ(got.end, c.want.end) << c.start << " " << c.value;
    }
}

TEST(PerformanceDetailTables, NoneLeadsTheLowerActionsAndTheOthersKeepNameOrder)
{
    EXPECT_EQ(pd::LowerActionOrder({ "Alpha", "Beta", "None", "Zed" }),
        (std::vector<wxString> { "None", "Alpha", "Beta", "Zed" }));
    EXPECT_EQ(pd::LowerActionOrder({ "Alpha", "Beta" }), (std::vector<wxString> { "Alpha", "Beta" }));
}

} // namespace
