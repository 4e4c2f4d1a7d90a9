#include "foundation/SmallVector.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using crv::SmallVector;

namespace {

// Elements that own memory, so that a lost, doubled or moved-from element shows in the counts and the texts.
using Held = std::shared_ptr<std::string>;
using Two = SmallVector<Held, 2>;

Held Make(const std::string& s)
{
    return std::make_shared<std::string>(s);
}

std::vector<std::string> Texts(const Two& v)
{
    std::vector<std::string> out;
    for (const Held& h : v)
        out.push_back(h ? *h : "<empty>");
    return out;
}

Two Filled(int n)
{
    Two v;
    for (int i = 0; i < n; ++i)
        v.push_back(Make(std::to_string(i)));
    return v;
}

} // namespace

// Inserting and erasing, in place and on the heap, against std::vector doing the same.
TEST(SmallVector, EditsMatchAStandardVectorOnBothSidesOfTheInlineSize)
{
    struct Case {
        const char* name;
        int start;
        void (*edit)(Two&);
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        { "push past the inline size", 2, [](Two& v) { v.push_back(Make("x")); }, { "0", "1", "x" } },
        { "insert at the front of a full inline vector", 2, [](Two& v) { v.insert(v.begin(), Make("x")); },
            { "x", "0", "1" } },
        { "insert in the middle on the heap", 4, [](Two& v) { v.insert(v.begin() + 2, Make("x")); },
            { "0", "1", "x", "2", "3" } },
        { "insert a range in the middle", 2,
            [](Two& v) {
                const std::vector<Held> more = { Make("a"), Make("b"), Make("c") };
                v.insert(v.begin() + 1, more.begin(), more.end());
            },
            { "0", "a", "b", "c", "1" } },
        { "erase the front", 3, [](Two& v) { v.erase(v.begin()); }, { "1", "2" } },
        { "erase a middle run", 5, [](Two& v) { v.erase(v.begin() + 1, v.begin() + 4); }, { "0", "4" } },
        { "erase nothing", 2, [](Two& v) { v.erase(v.begin() + 1, v.begin() + 1); }, { "0", "1" } },
        { "resize up and down", 3,
            [](Two& v) {
                v.resize(5);
                v.resize(1);
            },
            { "0" } },
        { "push a copy of its own element while full", 2, [](Two& v) { v.push_back(v[0]); }, { "0", "1", "0" } },
        { "push a copy of its own element on a full heap block", 4, [](Two& v) { v.push_back(v[3]); },
            { "0", "1", "2", "3", "3" } },
        { "assign from its own elements", 4, [](Two& v) { v.assign(v.begin() + 1, v.begin() + 3); }, { "1", "2" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Two v = Filled(c.start);
        c.edit(v);
        EXPECT_EQ(Texts(v), c.expected);
        EXPECT_EQ(v.size(), c.expected.size());
        EXPECT_GE(v.capacity(), v.size());
    }
}

// Elements given back are destroyed once, whichever storage held them.
TEST(SmallVector, ElementsAreDestroyedOnceAndOnlyWhenGone)
{
    const Held watched = Make("w");
    {
        Two v;
        v.push_back(watched);
        v.push_back(watched);
        EXPECT_TRUE(v.IsInPlace());
        v.push_back(watched);
        EXPECT_FALSE(v.IsInPlace());
        EXPECT_EQ(watched.use_count(), 4);
        v.erase(v.begin());
        EXPECT_EQ(watched.use_count(), 3);
        v.pop_back();
        EXPECT_EQ(watched.use_count(), 2);
        Two copy = v;
        EXPECT_EQ(watched.use_count(), 3);
        v.clear();
        EXPECT_EQ(watched.use_count(), 2);
    }
    EXPECT_EQ(watched.use_count(), 1);
}

// Moving and swapping keep every element: in place they are moved one by one, on the heap the block changes hands.
TEST(SmallVector, MovesAndSwapsKeepTheContentsOfEitherStorage)
{
    for (const int n : { 0, 1, 2, 3, 6 }) {
        SCOPED_TRACE(n);
        const std::vector<std::string> expected = Texts(Filled(n));
        Two source = Filled(n);
        const Held* heapBlock = source.IsInPlace() ? nullptr : source.data();
        Two moved(std::move(source));
        EXPECT_EQ(Texts(moved), expected);
        EXPECT_TRUE(source.empty());
        EXPECT_TRUE(source.IsInPlace());
        if (heapBlock)
            EXPECT_EQ(moved.data(), heapBlock);

        for (const int m : { 1, 4 }) {
            Two other = Filled(m);
            const std::vector<std::string> otherTexts = Texts(other);
            Two mine = moved;
            mine.swap(other);
            EXPECT_EQ(Texts(mine), otherTexts);
            EXPECT_EQ(Texts(other), expected);
            other = std::move(mine);
            EXPECT_EQ(Texts(other), otherTexts);
            // The moved-from vector is usable again.
            mine.push_back(Make("again"));
            EXPECT_EQ(Texts(mine), std::vector<std::string> { "again" });
        }
    }
}

TEST(SmallVector, CopiesAreIndependentAndCompareByContents)
{
    SmallVector<int, 1> a { 1, 2, 3 };
    SmallVector<int, 1> b = a;
    EXPECT_EQ(a, b);
    b[0] = 9;
    EXPECT_EQ(a[0], 1);
    EXPECT_NE(a, b);
    b = SmallVector<int, 1> { 7 };
    EXPECT_TRUE(b.IsInPlace());
    a = b;
    EXPECT_EQ(a, (SmallVector<int, 1> { 7 }));
    EXPECT_THROW(a.at(1), std::out_of_range);
}
