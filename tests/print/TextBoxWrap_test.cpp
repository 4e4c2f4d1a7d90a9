#include "print/TextBoxWrap.h"

#include <gtest/gtest.h>

namespace {

// Ten pixels a character; a line feed has no width.
int Measure(const wxString& text)
{
    int n = 0;
    for (wxUniChar c : text)
        if (c != '\n' && c != '\r')
            ++n;
    return 10 * n;
}

} // namespace

TEST(TextBoxWrapTest, WrapsAsThePageDrawsIt)
{
    struct Case {
        const char* text;
        int width;
        const char* wrapped;
        int lines;
    };
    const Case cases[] = {
        { "", 100, "", 0 },
        { "abc", 0, "", 0 },
        { "abc", 100, "abc", 1 },
        // One word a line: each line keeps its space (the measure adds one more).
        { "alpha beta", 60, "alpha \nbeta", 2 },
        { "alpha beta", 200, "alpha beta", 1 },
        // A line feed or a carriage return ends a line.
        { "ab\ncd", 200, "ab\ncd", 2 },
        { "ab\rcd", 200, "ab\rcd", 2 },
        // A word three times the box's width is cut into pieces that fit.
        { "abcdefghijkl", 40, "abcd\nefgh\nijkl", 3 },
        { "xy abcdefghijkl", 40, "xy \nabcd\nefgh\nijkl", 4 },
    };
    for (const Case& c : cases) {
        const auto [wrapped, lines] = crv::WrapTextBoxString(wxString::FromUTF8(c.text), c.width, &Measure);
        EXPECT_EQ(wrapped, wxString::FromUTF8(c.wrapped)) << c.text << " in " << c.width;
        EXPECT_EQ(lines, c.lines) << c.text << " in " << c.width;
    }
}

TEST(TextBoxWrapTest, ABoxTooNarrowForAnyLetterStillKeepsEveryLetter)
{
    // Lines wrapped before the unfitting word stay, and the word itself is broken a character a line.
    const auto [wrapped, lines] = crv::WrapTextBoxString("ab cd", 5, &Measure);
    wxString letters = wrapped;
    letters.Replace("\n", "");
    letters.Replace(" ", "");
    EXPECT_EQ(letters, "abcd");
    EXPECT_GE(lines, 4);
}
