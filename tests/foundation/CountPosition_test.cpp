#include "foundation/CountPort.h"
#include "foundation/CountPosition.h"
#include "foundation/CountRange.h"
#include "support/PortOverrides.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A drill of two sets: set 1 with subsets of 8 and 4 counts, set 2 with one subset of 6 counts.
class FakeDrill {
public:
    FakeDrill()
    {
        crv::ports::CountPort& count = crv::ports::Count();
        m_ports.Wire(count.GetCountsForSubset, [this](int set, int subset) { return GetCountsForSubset(set, subset); });
        m_ports.Wire(count.GetSetCountFromSubsetCount,
            [this](int set, int subset, int n) { return GetSetCountFromSubsetCount(set, subset, n); });
        m_ports.Wire(count.GetNumberOfSets, [this] { return GetNumberOfSets(); });
        m_ports.Wire(count.GetNumberOfSubsets, [this](int set) { return GetNumberOfSubsets(set); });
    }

    int GetCountsForSubset(int set, int subset) { return Valid(set, subset) ? m_counts[set - 1][subset] : 0; }
    int GetSetCountFromSubsetCount(int set, int subset, int count)
    {
        if (!Valid(set, subset))
            return 1;
        for (int s = 0; s < subset; ++s)
            count += m_counts[set - 1][s];
        return count;
    }
    int GetNumberOfSets() { return static_cast<int>(m_counts.size()); }
    int GetNumberOfSubsets(int set)
    {
        return set >= 1 && set <= GetNumberOfSets() ? static_cast<int>(m_counts[set - 1].size()) : 0;
    }

private:
    bool Valid(int set, int subset) const { return set >= 1 && set <= 2 && subset >= 0 && subset < (set == 1 ? 2 : 1); }
    std::vector<std::vector<int>> m_counts { { 8, 4 }, { 6 } };
    crvtest::PortOverrides m_ports;
};

struct Moment {
    int set, count, subset;
};

} // namespace

TEST(CountPosition, ConstructionAndSet)
{
    CountPosition p(3, 5, 1);
    EXPECT_EQ(p.GetSet(), 3);
    EXPECT_EQ(p.GetCount(), 5);
    EXPECT_EQ(p.GetSubset(), 1);
    EXPECT_EQ(p.markerRect, wxRect(0, 8, 16, 8));

    p.Set(2, 7, -1); // a negative subset leaves the subset alone
    EXPECT_EQ(p, CountPosition(2, 7, 1));
    p.Set(2, 7, 0);
    EXPECT_EQ(p.GetSubset(), 0);
}

TEST(CountPosition, OrderingBySetThenCountThenSubset)
{
    struct Case {
        Moment a, b;
        bool less, greater, equal;
    } cases[] = {
        { { 1, 0, 0 }, { 2, 0, 0 }, true, false, false },
        { { 2, 0, 0 }, { 1, 9, 3 }, false, true, false },
        { { 1, 3, 1 }, { 1, 4, 0 }, true, false, false }, // count before subset
        { { 1, 4, 0 }, { 1, 3, 1 }, false, true, false }, // a smaller count wins over a greater subset
        { { 1, 4, 0 }, { 1, 4, 1 }, true, false, false },
        { { 1, 4, 1 }, { 1, 4, 0 }, false, true, false },
        { { 1, 4, 1 }, { 1, 4, 1 }, false, false, true },
    };
    for (const auto& c : cases) {
        const CountPosition a(c.a.set, c.a.count, c.a.subset);
        const CountPosition b(c.b.set, c.b.count, c.b.subset);
        SCOPED_TRACE(testing::Message() << c.a.set << "/" << c.a.count << "/" << c.a.subset << " vs " << c.b.set << "/"
                                        << c.b.count << "/" << c.b.subset);
        EXPECT_EQ(a < b, c.less);
        EXPECT_EQ(a > b, c.greater);
        EXPECT_EQ(a == b, c.equal);
        EXPECT_EQ(a != b, !c.equal);
        EXPECT_EQ(a >= b, c.greater || c.equal);
    }
}

TEST(CountPosition, AssignmentTakesTheMarkerXOnly)
{
    CountPosition a(2, 3, 1);
    a.markerRect = wxRect(40, 1, 2, 3);
    CountPosition b;
    b = a;
    EXPECT_EQ(b, a);
    EXPECT_EQ(b.markerRect, wxRect(40, 8, 16, 8));
}

TEST(CountPosition, FromSubsetCountWalksIntoTheNextSubsetOnce)
{
    FakeDrill drill;
    struct Case {
        Moment in, out;
    } cases[] = {
        { { 1, 3, 0 }, { 1, 3, 0 } }, { { 1, 8, 0 }, { 1, 8, 1 } }, // the end of subset 0 is the start of subset 1
        { { 1, 2, 1 }, { 1, 10, 1 } }, { { 1, 4, 1 }, { 2, 0, 0 } }, // past the last subset: the next set
        { { 1, 20, 0 }, { 1, 20, 1 } }, // only one step, even when the count reaches further
        { { 2, 7, 0 }, { 2, 7, 0 } }, // no set after the last
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.in.set << "/" << c.in.count << "/" << c.in.subset);
        CountPosition p;
        p.FromSubsetCount(c.in.set, c.in.count, c.in.subset);
        EXPECT_EQ(p, CountPosition(c.out.set, c.out.count, c.out.subset));
    }
}

TEST(CountPosition, FromSubsetCountWithoutADrillModel)
{
    CountPosition p;
    p.FromSubsetCount(3, 40, 2);
    EXPECT_EQ(p, CountPosition(3, 40, 2));
}

TEST(CountRange, Defaults)
{
    const CountRange r;
    EXPECT_EQ(r.GetStart(), CountPosition(1, 0, 0));
    EXPECT_EQ(r.GetEnd(), CountPosition(1, 0, 0));
    EXPECT_EQ(r.GetActiveEnd(), CountRange::kEnd);
    EXPECT_FALSE(r.IsLocked());
    EXPECT_TRUE(r.GetSubsetsMerged());
    EXPECT_FALSE(r.IsStartLocked());
    EXPECT_FALSE(r.IsEndLocked());
}

TEST(CountRange, DraggingTheActiveEndPastTheOtherSwapsThem)
{
    CountRange r;
    r.SetStart(CountPosition(2, 4, 0));
    r.SetEnd(CountPosition(3, 0, 0));
    r.SetActiveEnd(1, 6, 1); // the end moves before the start
    EXPECT_EQ(r.GetStart(), CountPosition(1, 6, 1));
    EXPECT_EQ(r.GetEnd(), CountPosition(2, 4, 0));
    EXPECT_EQ(r.GetActiveEnd(), CountRange::kStart);
    r.SetActiveEnd(1, 2, -1); // the active end is now the start: no swap
    EXPECT_EQ(r.GetStart(), CountPosition(1, 2, 1));
}

TEST(CountRange, NormalizeComparesSetThenCountAndHonoursTheLock)
{
    CountRange r;
    // Equal by set and count: the subset alone never reorders.
    r.SetStart(CountPosition(1, 4, 1));
    r.SetEnd(CountPosition(1, 4, 0));
    r.Normalize();
    EXPECT_EQ(r.GetStart().GetSubset(), 1);

    r.SetEnd(CountPosition(1, 2, 0)); // setting an end does not reorder
    EXPECT_EQ(r.GetEnd(), CountPosition(1, 2, 0));
    r.SetLocked(true);
    r.Normalize();
    EXPECT_EQ(r.GetEnd(), CountPosition(1, 2, 0));
    r.SetLocked(false);
    EXPECT_EQ(r.GetStart(), CountPosition(1, 2, 0));
    EXPECT_EQ(r.GetEnd(), CountPosition(1, 4, 1));

    r.SetStartLocked(true);
    r.SetEndLocked(true);
    r.SetSubsetsMerged(false);
    EXPECT_TRUE(r.IsStartLocked() && r.IsEndLocked());
    EXPECT_FALSE(r.GetSubsetsMerged());
    EXPECT_EQ(r.GetStart(), CountPosition(1, 2, 0));
}
