// The trimmer hands on everything but the run of newlines at the very end, however the bytes reach it: one by
// one, in short pieces through its buffer, or in long pieces that pass it by.

#include "foundation/TrailingNewlineTrimmer.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

std::string Trimmed(const std::vector<std::string>& pieces)
{
    std::ostringstream target;
    {
        crv::misc::TrailingNewlineTrimmer trimmer(*target.rdbuf());
        std::ostream out(&trimmer);
        for (const std::string& piece : pieces)
            if (piece.size() == 1)
                out.put(piece[0]);
            else
                out.write(piece.data(), static_cast<std::streamsize>(piece.size()));
        EXPECT_TRUE(out.flush().good());
    }
    return target.str();
}

TEST(TrailingNewlineTrimmer, OnlyTheLastRunOfNewlinesIsLeftOutWhateverThePieces)
{
    const std::string longText(100000, 'x');
    const std::string longLines = std::string(30000, 'a') + "\n\n" + std::string(30000, 'b') + "\n";
    const std::string longNewlines(70000, '\n');
    struct Case {
        std::vector<std::string> pieces;
        std::string expected;
    };
    const std::vector<Case> cases = {
        { { "a", "b", "\n" }, "ab" },
        { { "short\n\n", "more\n" }, "short\n\nmore" },
        { { longText + "\n" }, longText },
        { { "head\n", longText, "\n", "\n" }, "head\n" + longText },
        // Newlines held back before a long piece come out before it.
        { { "head\n\n", longText }, "head\n\n" + longText },
        { { longLines, longLines }, longLines + longLines.substr(0, longLines.size() - 1) },
        { { longText, longNewlines, "tail" }, longText + longNewlines + "tail" },
        { { longText, longNewlines }, longText },
        { { longNewlines }, "" },
        { { "\n", longNewlines, "x", "\n" }, "\n" + longNewlines + "x" },
    };
    for (size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(Trimmed(cases[i].pieces), cases[i].expected) << "case " << i;
}

} // namespace
