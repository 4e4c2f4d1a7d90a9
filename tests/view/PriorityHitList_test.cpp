// Ranking of GL selection-buffer hits: which record wins a press.

#include "view/PriorityHitList.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace {

using Names = std::vector<unsigned int>;

// A selection buffer of records (count, zmin, zmax, names...) with the given depths.
std::vector<GLuint> Buffer(const std::vector<std::pair<GLuint, Names>>& records)
{
    std::vector<GLuint> out;
    for (const auto& [depth, names] : records) {
        out.push_back(static_cast<GLuint>(names.size()));
        out.push_back(depth);
        out.push_back(depth + 10);
        out.insert(out.end(), names.begin(), names.end());
    }
    return out;
}

TEST(PriorityHitListTest, WinnerByNamePriorityNotDepth)
{
    struct Case {
        const char* what;
        std::vector<std::pair<GLuint, Names>> records;
        Names winner;
    };
    const Case cases[] = {
        { "form part 0 beats a performer", { { 5, { 204, 200, 7 } }, { 90, { 203, 201, 2, 0, 4 } } },
            { 203, 201, 2, 0, 4 } },
        { "tool item beats a rotate handle", { { 50, { 204, 902 } }, { 90, { 800, 830, 1 } } }, { 800, 830, 1 } },
        { "no listed key: the first record", { { 50, { 204, 1081 } }, { 10, { 204, 320, 5 } } }, { 204, 1081 } },
        { "equal rank: the first even when farther", { { 90, { 204, 200, 3 } }, { 1, { 204, 200, 9 } } },
            { 204, 200, 3 } },
        { "single unlisted record as is", { { 1, { 204, 321, 4 } } }, { 204, 321, 4 } },
        { "form handle (key 0) beats a performer", { { 1, { 204, 200, 1 } }, { 2, { 203, 201, 0, 0 } } },
            { 203, 201, 0, 0 } },
        { "a too short record has no key", { { 1, { 204 } }, { 2, { 204, 200, 1 } } }, { 204, 200, 1 } },
    };
    for (const auto& c : cases) {
        const auto buffer = Buffer(c.records);
        const PriorityHitList list(static_cast<int>(c.records.size()), buffer.data(), static_cast<int>(buffer.size()));
        EXPECT_EQ(list.GetHighestPriorityHit(), c.winner) << c.what;
    }
}

TEST(PriorityHitListTest, KeysFollowTheFormBodyRule)
{
    const auto buffer = Buffer({ { 1, { 800, 5 } }, { 2, { 203, 201, 4, 525 } }, { 3, { 204, 200, 2 } } });
    const PriorityHitList list(3, buffer.data(), static_cast<int>(buffer.size()));
    ASSERT_EQ(list.GetHits().size(), 3u);
    EXPECT_EQ(list.GetHits()[0].key, 800);
    EXPECT_EQ(list.GetHits()[1].key, 525);
    EXPECT_EQ(list.GetHits()[2].key, 200);
    EXPECT_DOUBLE_EQ(list.GetHits()[1].zMin, 2.0);
    EXPECT_EQ(list.GetPriorities().size(), 11u);
}

TEST(PriorityHitListTest, EmptyOrOverflowedBufferThrowsTheRangeError)
{
    for (int hits : { 0, -1 }) {
        const PriorityHitList list(hits, nullptr);
        EXPECT_TRUE(list.GetHits().empty());
        try {
            list.GetHighestPriorityHit();
            FAIL() << "no range error";
        } catch (const std::out_of_range& e) {
            EXPECT_STREQ(e.what(), "Hitlist is empty");
        }
    }
    // A count claiming more records than the buffer holds reads only what is there.
    const auto buffer = Buffer({ { 1, { 204, 200, 0 } } });
    const PriorityHitList list(5, buffer.data(), static_cast<int>(buffer.size()));
    EXPECT_EQ(list.GetHits().size(), 1u);
}

} // namespace
