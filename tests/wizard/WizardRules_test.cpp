// The wizard's fixed tables and the canvas page's reading of its six texts.

#include "wizard/WizardRules.h"

#include <gtest/gtest.h>

#include <regex>

using namespace crv::wizard;

TEST(EnsemblePresets, EveryLabelTellsTheNumberOfPerformersThePresetMakes)
{
    const auto& presets = EnsemblePresets();
    ASSERT_EQ(presets.size(), 13u);
    EXPECT_EQ(presets.front().Label(), "None");
    EXPECT_TRUE(presets.front().sections.empty());
    for (size_t i = 1; i < presets.size(); ++i) {
        const std::string label = presets[i].Label().ToStdString();
        std::smatch m;
        ASSERT_TRUE(std::regex_match(label, m, std::regex(R"((.+) \((\d+)\))"))) << label;
        EXPECT_EQ(std::stoi(m[2]), presets[i].Total()) << label;
    }
    // The three presets whose sections never added up to their old labels.
    struct Case {
        const char* name;
        int total;
    };
    for (const Case& c : { Case { "Band Medium", 90 }, Case { "Band Large", 147 }, Case { "Drumcorps Large", 125 },
             Case { "Band Small", 48 }, Case { "Drumline Small", 6 }, Case { "Winterguard Large", 30 } }) {
        const auto found
            = std::find_if(presets.begin(), presets.end(), [&](const EnsemblePreset& p) { return p.name == c.name; });
        ASSERT_NE(found, presets.end()) << c.name;
        EXPECT_EQ(found->Total(), c.total) << c.name;
    }
}

TEST(CanvasPresets, TheEightRowsWithTheirFieldTypes)
{
    const auto& presets = CanvasPresets();
    ASSERT_EQ(presets.size(), 8u);
    const int types[] = { 417, 420, 418, 421, 417, 423, 419, 419 };
    for (size_t i = 0; i < 8; ++i)
        EXPECT_EQ(presets[i].fieldType, types[i]) << presets[i].text;
    EXPECT_STREQ(presets[1].fields[1], "157.5");
    EXPECT_STREQ(presets[6].fields[0], "90");
}

TEST(CanvasFields, StrictParsingAndBounds)
{
    struct Case {
        const char* what;
        std::array<const char*, 6> texts;
        CanvasCheck check;
    };
    const Case cases[] = {
        { "the college preset", { "360", "160", "7.5", "7.5", "4", "4" }, CanvasCheck::Ok },
        { "a leading blank is taken", { " 360", "160", "7.5", "7.5", "4", "4" }, CanvasCheck::Ok },
        { "an empty width", { "", "160", "7.5", "7.5", "4", "4" }, CanvasCheck::Unparsed },
        { "letters", { "wide", "160", "7.5", "7.5", "4", "4" }, CanvasCheck::Unparsed },
        { "a trailing blank", { "360", "160", "7.5", "7.5", "4 ", "4" }, CanvasCheck::Unparsed },
        { "a fractional division", { "360", "160", "7.5", "7.5", "4.5", "4" }, CanvasCheck::Unparsed },
        { "4.0 is no whole number", { "360", "160", "7.5", "7.5", "4", "4.0" }, CanvasCheck::Unparsed },
        { "a zero width", { "0", "160", "7.5", "7.5", "4", "4" }, CanvasCheck::OutOfBounds },
        { "a negative depth", { "360", "-160", "7.5", "7.5", "4", "4" }, CanvasCheck::OutOfBounds },
        { "a zero grid distance", { "360", "160", "0", "7.5", "4", "4" }, CanvasCheck::OutOfBounds },
        { "a negative grid distance", { "360", "160", "7.5", "-1", "4", "4" }, CanvasCheck::OutOfBounds },
        { "zero divisions", { "360", "160", "7.5", "7.5", "0", "4" }, CanvasCheck::OutOfBounds },
        { "negative divisions", { "360", "160", "7.5", "7.5", "4", "-2" }, CanvasCheck::OutOfBounds },
        { "not a number", { "nan", "160", "7.5", "7.5", "4", "4" }, CanvasCheck::OutOfBounds },
        { "a huge size", { "1e9", "160", "7.5", "7.5", "4", "4" }, CanvasCheck::OutOfBounds },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::array<wxString, 6> texts;
        for (int i = 0; i < 6; ++i)
            texts[i] = c.texts[i];
        const CanvasReading reading = ReadCanvasFields(texts);
        EXPECT_EQ(reading.check, c.check);
        EXPECT_EQ(reading.message.empty(), c.check != CanvasCheck::OutOfBounds);
    }
    const CanvasReading ok = ReadCanvasFields({ "90", "60", "7.5", "5", "4", "2" });
    EXPECT_FLOAT_EQ(ok.values.width, 90.0f);
    EXPECT_FLOAT_EQ(ok.values.majorDepth, 5.0f);
    EXPECT_EQ(ok.values.minorWidth, 4);
    EXPECT_EQ(ok.values.minorDepth, 2);
}
