#include "print/SetStripLayout.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A drill given as the counts of every subset of every set; the page is (set, subset).
crv::SetStripLayout Strip(const std::vector<std::vector<int>>& sets, int set, int subset, bool halt = false)
{
    crv::SetStripDrill d;
    d.set = set;
    d.subset = subset;
    d.setCount = static_cast<int>(sets.size());
    d.totalCounts = [sets](int t) {
        int n = 0;
        for (int c : sets[t - 1])
            n += c;
        return n;
    };
    d.subsetCounts = [sets](int t, int k) { return sets[t - 1][k]; };
    d.subsetsOf = [sets](int t) { return static_cast<int>(sets[t - 1].size()); };
    d.setLabel = [](int t) { return wxString::Format("%d", t); };
    d.subsetSuffix = [](int, int k) { return wxString(wxUniChar('A' + k)); };
    d.pageLabel = wxString::Format("%d", set);
    d.halt = halt;
    const auto width = [](const wxString& t) { return static_cast<int>(t.length()) * 6; };
    const auto height = [](const wxString&) { return 10; };
    return crv::LayOutSetStrip(d, 10.0, 3.0, width, height);
}

std::vector<wxString> Texts(const crv::SetStripLayout& layout, crv::SetStripItem::Style style)
{
    std::vector<wxString> out;
    for (const auto& item : layout.items)
        if (item.kind == crv::SetStripItem::Text && item.style == style)
            out.push_back(item.text);
    return out;
}

} // namespace

TEST(SetStripLayoutTest, ShowsAtMostSixteenCountPlacesAroundThePage)
{
    struct Case {
        const char* what;
        std::vector<std::vector<int>> sets;
        int set, subset;
        const char* places;
    };
    const Case cases[] = {
        { "the only set: no counts, its line, label and marker", { { 8 } }, 1, 0, "|^" },
        { "set 1 of 10 counts before set 2", { { 10 }, { 8 } }, 1, 0, "|^TTTTTTTTTT|" },
        { "a middle set after 20 counts, itself 12", { { 20 }, { 12 }, { 8 } }, 2, 0, "|..TTTTTT|^TTTTT.._|" },
        { "the last set after 20 counts", { { 20 }, { 8 } }, 2, 0, "|..TTTTTTTTTTTTTT|^" },
        { "a later subset at count 20 of a 30-count set", { { 20, 10 }, { 8 } }, 1, 1, "|..TTTTTT:^TTTTT.._|" },
        { "a later subset of a short set", { { 4, 4 }, { 8 } }, 1, 1, "|TTTT:^TTTT|" },
        { "a later subset of the last set", { { 8 }, { 4, 4 } }, 2, 1, "|TTTT:^TTTT|" },
    };
    for (const Case& c : cases) {
        const crv::SetStripLayout layout = Strip(c.sets, c.set, c.subset);
        EXPECT_EQ(layout.places, c.places) << c.what;
        int counted = 0;
        for (char p : layout.places)
            counted += p == 'T' || p == '.' || p == '_';
        EXPECT_LE(counted, 16) << c.what;
    }
}

TEST(SetStripLayoutTest, TheRulerIsRightAligned)
{
    // Fewer counts start further right by one count step each: the last set line falls at the same place.
    const auto lastSetLine = [](const crv::SetStripLayout& layout) {
        int x = 0;
        for (const auto& item : layout.items)
            if (item.kind == crv::SetStripItem::Line && item.y2 == static_cast<int>(-5.0 * 10.0))
                x = item.x1;
        return x;
    };
    EXPECT_EQ(lastSetLine(Strip({ { 10 }, { 8 } }, 1, 0)), lastSetLine(Strip({ { 16 }, { 8 } }, 1, 0)));
}

TEST(SetStripLayoutTest, CountLabelsFollowTheSubsetsAndSets)
{
    // A set of one subset: only its set count label.
    EXPECT_EQ(Texts(Strip({ { 10 }, { 8 } }, 1, 0), crv::SetStripItem::CountLabel), std::vector<wxString> { "10cts" });
    // Two subsets: each gets its own label except one of 2 counts.
    EXPECT_EQ(Texts(Strip({ { 6, 2 }, { 8 } }, 1, 0), crv::SetStripItem::CountLabel),
        (std::vector<wxString> { "6cts", "8cts" }));
    EXPECT_EQ(Texts(Strip({ { 5, 3 }, { 8 } }, 1, 0), crv::SetStripItem::CountLabel),
        (std::vector<wxString> { "5cts", "3cts", "8cts" }));
}

TEST(SetStripLayoutTest, TitleMarkAndHaltNotice)
{
    crv::SetStripLayout page = Strip({ { 4, 4 }, { 8 } }, 1, 1, true);
    EXPECT_EQ(Texts(page, crv::SetStripItem::HaltNotice), std::vector<wxString> { "This page will not print." });
    EXPECT_EQ(Texts(page, crv::SetStripItem::Title), std::vector<wxString> { "Set 1" });
    // The first page of a set never carries the notice.
    EXPECT_TRUE(Texts(Strip({ { 8 }, { 8 } }, 1, 0, true), crv::SetStripItem::HaltNotice).empty());
}
