// The cascade's computation on a small drill: the orders it puts the selection in, how it balances group counts
// and sizes, and the holds it writes, which must never change how many counts a subset has.

#include "model/ModelFixture.h"

#include "model/DrillSet.h"
#include "model/Group.h"
#include "model/PerformerSetData.h"
#include "motion/MotionControl.h"
#include "motion/MotionObject.h"
#include "tools/motion/ToolCascade.h"

#include <ctime>
#include <functional>
#include <set>

namespace {

// Set 1 has 16 counts, sets 2 and 3 have 8. Performer i stands at (i, 0) in set 1 and at (i, i) in set 2, so its
// way in set 1 is i long; performers 11 and 12 have equal ways (5) and differ only in x.
class CascadeTest : public ModelFixture {
protected:
    CascadeTest()
        : ModelFixture(true)
    {
    }
    void SetUp() override
    {
        ModelFixture::SetUp();
        ASSERT_TRUE(crv::ModelExtensions::Get().makeMotion) << "the motion paths are registered at start-up";
        Sets().AddNewSet(16, -1, false, true);
        Sets().AddNewSet(8, -1, false, true);
        Sets().AddNewSet(8, -1, false, true);
        for (int i = 1; i <= 10; ++i) {
            auto p = Performers().AddPerformer(static_cast<float>(i), 0.0f);
            p->SetPosition(VECTOR3(static_cast<float>(i), static_cast<float>(i), 0.0f), 2, 0);
            p->SetPosition(VECTOR3(static_cast<float>(i), static_cast<float>(i) + 1.0f, 0.0f), 3, 0);
        }
        Sets().SetCurrentSetAndCount(1, 0);
    }

    // The selection of the given performers in the given order.
    static Group& Select(const std::vector<int>& numbers)
    {
        Performers().ClearSelection();
        for (int n : numbers)
            Performers().SelectPerformer(std::to_string(n));
        return *Performers().GetSelectionGroup(true);
    }
    static Group& SelectAll() { return Select({ 1, 2, 3, 4, 5, 6, 7, 8, 9, 10 }); }

    static std::vector<int> Numbers(const ToolCascade::Order& order)
    {
        std::vector<int> numbers;
        for (const auto& p : order)
            numbers.push_back(std::stoi(p->GetName()));
        return numbers;
    }
    static std::vector<int> Holds(bool start, int set = 1)
    {
        std::vector<int> holds;
        for (int i = 1; i <= 10; ++i)
            holds.push_back(start ? P(i)->GetSubsetStartHold(set, 0) : P(i)->GetSubsetEndHold(set, 0));
        return holds;
    }
    // Every performer's paths in every subset add up to the subset's counts.
    static ::testing::AssertionResult CountsAddUp()
    {
        for (const auto& p : Performers().GetPerformerList()) {
            const std::string name = p->GetName();
            for (int set = 1; set <= Sets().GetNumberOfSets(); ++set) {
                auto* motion = dynamic_cast<MotionControl*>(p->GetSetData(set)->GetMotionControl());
                if (!motion)
                    return ::testing::AssertionFailure() << name << " has no motion in set " << set;
                for (int subset = 0; subset < Sets().GetDrillSetAt(set)->GetNumberOfSubsets(); ++subset) {
                    int sum = 0;
                    for (const auto& path : motion->GetPathList())
                        if (path->GetSubset() == subset)
                            sum += path->GetCounts();
                    if (sum != Sets().GetCountsForSubset(set, subset))
                        return ::testing::AssertionFailure()
                            << name << " has " << sum << " counts in (" << set << ", " << subset << ")";
                }
            }
        }
        return ::testing::AssertionSuccess();
    }
};

TEST_F(CascadeTest, OrdersOfTheDepartureAndTheArrival)
{
    Group& selection = Select({ 3, 1, 4, 2 });
    struct Case {
        int departure, arrival;
        std::vector<int> wantDeparture, wantArrival;
    };
    const Case cases[] = {
        { ToolCascade::kDepSelection, ToolCascade::kArrMatch, { 3, 1, 4, 2 }, { 3, 1, 4, 2 } },
        { ToolCascade::kDepReverse, ToolCascade::kArrReverseStepoff, { 2, 4, 1, 3 }, { 3, 1, 4, 2 } },
        // The longest way steps off first; next to another departure order "By Distance" arrives shortest first.
        { ToolCascade::kDepByDistance, ToolCascade::kArrSelection, { 4, 3, 2, 1 }, { 3, 1, 4, 2 } },
        { ToolCascade::kDepSelection, ToolCascade::kArrByDistance, { 3, 1, 4, 2 }, { 1, 2, 3, 4 } },
        // The same order on both sides matches: the arrival is the departure list itself.
        { ToolCascade::kDepByDistance, ToolCascade::kArrByDistance, { 4, 3, 2, 1 }, { 4, 3, 2, 1 } },
        { ToolCascade::kDepReverse, ToolCascade::kArrReverse, { 2, 4, 1, 3 }, { 2, 4, 1, 3 } },
        { ToolCascade::kDepSelection, ToolCascade::kArrReverse, { 3, 1, 4, 2 }, { 2, 4, 1, 3 } },
        { ToolCascade::kDepByDistance, ToolCascade::kArrReverseStepoff, { 4, 3, 2, 1 }, { 1, 2, 3, 4 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.departure << "/" << c.arrival);
        ToolCascade tool;
        tool.SetDepartureOrder(c.departure);
        tool.SetArrivalOrder(c.arrival);
        tool.BuildDepartureOrder(selection, 1, 0);
        tool.BuildArrivalOrder(selection, 1, 0);
        EXPECT_EQ(Numbers(tool.GetDepartureList()), c.wantDeparture);
        EXPECT_EQ(Numbers(tool.GetArrivalList()), c.wantArrival);
    }
}

TEST_F(CascadeTest, ByDistanceBreaksTiesByYThenX)
{
    // 11 and 12 both go 5 from (20, 0) and (21, 0); 13 goes 5 from (20, 1).
    const VECTOR3 starts[] = { { 20, 0, 0 }, { 21, 0, 0 }, { 20, 1, 0 } };
    for (const VECTOR3& s : starts) {
        auto p = Performers().AddPerformer(s.x, s.y);
        p->SetPosition(VECTOR3(s.x, s.y + 5.0f, 0.0f), 2, 0);
    }
    Group& selection = Select({ 11, 5, 12, 13 });
    ToolCascade tool;
    tool.BuildDepartureOrder(selection, 1, 0);
    EXPECT_EQ(Numbers(tool.GetDepartureList()), (std::vector<int> { 13, 12, 11, 5 })) << "5 goes 5 from (5, 0)";
    tool.SetDepartureOrder(ToolCascade::kDepSelection);
    tool.SetArrivalOrder(ToolCascade::kArrByDistance);
    tool.BuildArrivalOrder(selection, 1, 0);
    EXPECT_EQ(Numbers(tool.GetArrivalList()), (std::vector<int> { 5, 11, 12, 13 }));
}

TEST_F(CascadeTest, RandomOrdersShuffleTheSelectionAndMatchWithinOneSecond)
{
    Group& selection = SelectAll();
    ToolCascade tool;
    tool.SetDepartureOrder(ToolCascade::kDepRandom);
    tool.SetArrivalOrder(ToolCascade::kArrRandom);
    EXPECT_FALSE(tool.IsArrivalOrderMatching());
    for (int attempt = 0; attempt < 3; ++attempt) {
        const std::time_t before = std::time(nullptr);
        tool.BuildDepartureOrder(selection, 1, 0);
        tool.BuildArrivalOrder(selection, 1, 0);
        if (std::time(nullptr) == before)
            break;
    }
    const std::vector<int> departure = Numbers(tool.GetDepartureList());
    EXPECT_EQ(std::set<int>(departure.begin(), departure.end()), (std::set<int> { 1, 2, 3, 4, 5, 6, 7, 8, 9, 10 }));
    EXPECT_EQ(Numbers(tool.GetArrivalList()), departure) << "both seeded from the same second";
}

TEST_F(CascadeTest, ApplyWritesStaggeredHoldsAndKeepsTheCounts)
{
    struct Case {
        const char* name;
        std::function<void(ToolCascade&)> setUp;
        std::vector<int> wantStart, wantEnd;
    };
    const Case cases[] = {
        { "departure: 3 groups of 3, first count 5, interval 2",
            [](ToolCascade& t) {
                t.SetDepartureGroupCount(3);
                t.SetDepartureGroupSize(3);
                t.SetDepartureFirstCount(5);
                t.SetDepartureInterval(2);
            },
            { 4, 4, 4, 6, 6, 6, 8, 8, 8, 8 }, std::vector<int>(10, 0) },
        { "arrival: 3 groups, first count 9, interval 2: the last group takes the rest",
            [](ToolCascade& t) {
                t.SetDepartureEnabled(false);
                t.SetArrivalEnabled(true);
                t.SetArrivalGroupCount(3);
                t.SetArrivalFirstCount(9);
                t.SetArrivalInterval(2);
            },
            std::vector<int>(10, 0), { 8, 8, 8, 6, 6, 6, 4, 4, 4, 4 } },
        { "arrival holds that would fall below 0 stay at 0",
            [](ToolCascade& t) {
                t.SetDepartureEnabled(false);
                t.SetArrivalEnabled(true);
                t.SetArrivalGroupCount(4);
                t.SetArrivalFirstCount(3);
                t.SetArrivalInterval(8);
            },
            std::vector<int>(10, 0), { 14, 14, 6, 6, 0, 0, 0, 0, 0, 0 } },
        { "both: a performer gets a start and an end hold",
            [](ToolCascade& t) {
                t.SetArrivalEnabled(true);
                t.SetDepartureGroupCount(2);
                t.SetDepartureGroupSize(5);
                t.SetDepartureFirstCount(3);
                t.SetArrivalGroupCount(2);
                t.SetArrivalFirstCount(13);
                t.SetArrivalInterval(3);
            },
            { 2, 2, 2, 2, 2, 3, 3, 3, 3, 3 }, { 4, 4, 4, 4, 4, 1, 1, 1, 1, 1 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int i = 1; i <= 10; ++i)
            P(i)->RemoveSubHolds(1, 0);
        Group& selection = SelectAll();
        ToolCascade tool;
        tool.SetDepartureOrder(ToolCascade::kDepSelection);
        c.setUp(tool);
        tool.BuildDepartureOrder(selection, 1, 0);
        tool.BuildArrivalOrder(selection, 1, 0);
        tool.ApplyCascade(1, 0, 16);
        EXPECT_EQ(Holds(true), c.wantStart);
        EXPECT_EQ(Holds(false), c.wantEnd);
        EXPECT_TRUE(CountsAddUp());
    }
}

TEST_F(CascadeTest, AFirstCountOfOneRemovesAStartHold)
{
    P(1)->SetSubsetStartHold(1, 0, 3);
    Group& selection = Select({ 1, 2 });
    ToolCascade tool;
    tool.SetDepartureOrder(ToolCascade::kDepSelection);
    tool.SetDepartureGroupCount(2);
    tool.SetDepartureGroupSize(1);
    tool.BuildDepartureOrder(selection, 1, 0);
    tool.ApplyCascade(1, 0, 16);
    EXPECT_EQ(P(1)->GetSubsetStartHold(1, 0), 0);
    EXPECT_EQ(P(2)->GetSubsetStartHold(1, 0), 1);
    EXPECT_TRUE(CountsAddUp());
}

TEST_F(CascadeTest, ClearingRemovesTheGroupsHoldsOnlyAndAFreshCascadeEqualsTheFirst)
{
    Group& selection = SelectAll();
    ToolCascade tool;
    tool.SetArrivalEnabled(true);
    tool.SetDepartureGroupCount(3);
    tool.SetDepartureGroupSize(3);
    tool.SetDepartureFirstCount(4);
    tool.SetArrivalGroupCount(2);
    tool.SetArrivalFirstCount(12);
    tool.BuildDepartureOrder(selection, 1, 0);
    tool.BuildArrivalOrder(selection, 1, 0);
    const std::string plain = Snapshot();
    tool.ApplyCascade(1, 0, 16);
    const std::string once = Snapshot();
    ASSERT_NE(once, plain);

    tool.ClearHolds(1, 0, selection);
    tool.ApplyCascade(1, 0, 16);
    EXPECT_EQ(Snapshot(), once) << "clearing first makes a second cascade the same as one";

    P(10)->SetSubsetStartHold(2, 0, 2);
    tool.ClearHolds(1, 0, Select({ 1, 2, 3, 4, 5, 6, 7, 8, 9 }));
    for (int i = 1; i <= 9; ++i)
        EXPECT_FALSE(P(i)->HasSubHold(1, 0)) << i;
    EXPECT_TRUE(P(10)->HasSubHold(1, 0)) << "not in the group";
    EXPECT_TRUE(P(10)->HasSubHold(2, 0)) << "another set";
    EXPECT_TRUE(CountsAddUp());
    tool.ClearHolds(1, 0, SelectAll());
    P(10)->RemoveSubHolds(2, 0);
    EXPECT_EQ(Snapshot(), plain) << "holds taken away give the paths back as they were";
}

TEST_F(CascadeTest, BalancingAdjustsAroundTheSettingChangedLast)
{
    struct Case {
        const char* name;
        int n, c;
        std::function<void(ToolCascade&)> setUp;
        int depCount, depSize, arrFirst, arrCount, arrSize;
    };
    const Case cases[] = {
        { "a new selection: one group of everybody on both sides", 10, 8,
            [](ToolCascade& t) {
                t.SetDepartureGroupCount(3);
                t.SetArrivalGroupCount(2);
                t.SetLastChangedControl(ToolCascade::kSelectionChanged);
            },
            1, 10, 5, 1, 10 },
        { "departure interval 2 in 8 counts from count 1: 5 groups of 2", 10, 8,
            [](ToolCascade& t) {
                t.SetDepartureInterval(2);
                t.SetLastChangedControl(ToolCascade::kDepInterval);
            },
            5, 2, 5, 1, 1 },
        { "group size 4 of 3 groups stays", 10, 16,
            [](ToolCascade& t) {
                t.SetDepartureGroupCount(3);
                t.SetDepartureGroupSize(4);
                t.SetLastChangedControl(ToolCascade::kDepGroupSize);
            },
            3, 4, 5, 1, 1 },
        { "group size 5 of 3 groups would leave the last empty: 4", 10, 16,
            [](ToolCascade& t) {
                t.SetDepartureGroupCount(3);
                t.SetDepartureGroupSize(5);
                t.SetLastChangedControl(ToolCascade::kDepGroupSize);
            },
            3, 4, 5, 1, 1 },
        { "a group size above the selection becomes the selection", 3, 16,
            [](ToolCascade& t) {
                t.SetDepartureGroupSize(7);
                t.SetLastChangedControl(ToolCascade::kDepGroupSize);
            },
            1, 3, 5, 1, 1 },
        { "more departure groups than fit after the first count", 10, 8,
            [](ToolCascade& t) {
                t.SetDepartureFirstCount(7);
                t.SetDepartureGroupCount(5);
                t.SetLastChangedControl(ToolCascade::kDepFirstCount);
            },
            3, 3, 5, 1, 1 },
        { "more arrival groups than performers", 2, 16,
            [](ToolCascade& t) {
                t.SetArrivalGroupCount(6);
                t.SetLastChangedControl(ToolCascade::kArrGroupCount);
            },
            1, 4, 5, 2, 1 },
        { "arrival interval 3 from count 9 of 16", 10, 16,
            [](ToolCascade& t) {
                t.SetArrivalFirstCount(9);
                t.SetArrivalInterval(3);
                t.SetLastChangedControl(ToolCascade::kArrInterval);
            },
            1, 4, 9, 4, 2 },
        { "both on and matching: the arrival cannot begin before the first departure has moved", 10, 8,
            [](ToolCascade& t) {
                t.SetArrivalEnabled(true);
                t.SetDepartureInterval(2);
                t.SetArrivalFirstCount(2);
            },
            1, 4, 3, 8, 1 },
        { "both on and random: the arrival waits for the last departure group", 10, 16,
            [](ToolCascade& t) {
                t.SetArrivalEnabled(true);
                t.SetDepartureOrder(ToolCascade::kDepRandom);
                t.SetArrivalOrder(ToolCascade::kArrRandom);
                t.SetDepartureInterval(2);
                t.SetDepartureGroupCount(3);
                t.SetArrivalFirstCount(2);
            },
            3, 4, 7, 10, 1 },
        { "a first count past the subset still leaves one group", 10, 8,
            [](ToolCascade& t) {
                t.SetDepartureFirstCount(40);
                t.SetLastChangedControl(ToolCascade::kDepInterval);
            },
            1, 10, 5, 1, 1 },
        { "no selection: sizes never fall below one", 0, 8,
            [](ToolCascade& t) { t.SetLastChangedControl(ToolCascade::kSelectionChanged); }, 1, 1, 5, 1, 1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ToolCascade tool;
        c.setUp(tool);
        tool.BalanceGroups(c.n, c.c);
        EXPECT_EQ(tool.GetDepartureGroupCount(), c.depCount);
        EXPECT_EQ(tool.GetDepartureGroupSize(), c.depSize);
        EXPECT_EQ(tool.GetArrivalFirstCount(), c.arrFirst);
        EXPECT_EQ(tool.GetArrivalGroupCount(), c.arrCount);
        EXPECT_EQ(tool.GetArrivalGroupSize(), c.arrSize);
        EXPECT_EQ(tool.GetLastChangedControl(), ToolCascade::kBalanced);
    }
}

} // namespace
