// The view and canvas tools' rules without a window: feet and inches for the spins (with the carry into the feet),
// division counts, which canvas values are refused, when canvas edits count as unsaved, the render tool's fit zoom
// and its shortened output folder.

#include "tools/view/CanvasEditRules.h"
#include "tools/view/RenderRules.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(CanvasEditRules, FeetAndInchesBothWays)
{
    struct Case {
        float feet;
        int wholeFeet;
        int inches;
    };
    const Case cases[] = {
        { 360.0f, 360, 0 },
        { 100.5f, 100, 6 },
        // 0.99 ft rounds to 12 inches: carried into the feet instead of showing 12 in a 0 to 11 spin.
        { 100.99f, 101, 0 },
        { 7.96f, 8, 0 },
        { -2.5f, -3, 6 },
        { -0.01f, 0, 0 },
        { 0.0f, 0, 0 },
        // Halves away from zero: 1/24 ft is half an inch.
        { 3.0f + 1.0f / 24.0f + 1e-4f, 3, 1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.feet);
        const crv::canvas::FeetInches split = crv::canvas::SplitFeetInches(c.feet);
        EXPECT_EQ(split.feet, c.wholeFeet);
        EXPECT_EQ(split.inches, c.inches);
        EXPECT_GE(split.inches, 0);
        EXPECT_LE(split.inches, 11);
        EXPECT_NEAR(crv::canvas::FeetInchesToFeet(split.feet, split.inches), c.feet, 1.0f / 24.0f);
    }
    EXPECT_FLOAT_EQ(crv::canvas::FeetInchesToFeet(-3, 6), -2.5f);
    EXPECT_FLOAT_EQ(crv::canvas::FeetInchesToFeet(100, 6), 100.5f);
}

TEST(CanvasEditRules, DivisionCountRoundsAndAZeroDistanceShowsOne)
{
    EXPECT_EQ(crv::canvas::DivisionCount(360.0f, 15.0f), 24);
    EXPECT_EQ(crv::canvas::DivisionCount(100.0f, 40.0f), 3); // 2.5 rounds away from zero
    EXPECT_EQ(crv::canvas::DivisionCount(160.0f, 0.0f), 1);
}

TEST(CanvasEditRules, ZeroNegativeAndAbsurdValuesAreRefusedWithAMessage)
{
    const float major[2] = { 7.5f, 7.5f };
    const int minor[2] = { 4, 4 };
    EXPECT_TRUE(crv::canvas::CheckCanvasValues(360.0f, 160.0f, major, minor).empty());
    EXPECT_TRUE(crv::canvas::CheckCanvasValues(1000.0f, 0.5f, major, minor).empty());

    struct Case {
        const char* what;
        float width;
        float depth;
        float major[2];
        int minor[2];
        const char* messagePart;
    };
    const Case cases[] = {
        { "zero width", 0.0f, 160.0f, { 7.5f, 7.5f }, { 4, 4 }, "width and depth" },
        { "negative depth", 360.0f, -5.0f, { 7.5f, 7.5f }, { 4, 4 }, "width and depth" },
        { "huge width", 20000.0f, 160.0f, { 7.5f, 7.5f }, { 4, 4 }, "width and depth" },
        { "not a number", std::nanf(""), 160.0f, { 7.5f, 7.5f }, { 4, 4 }, "width and depth" },
        { "zero major", 360.0f, 160.0f, { 0.0f, 7.5f }, { 4, 4 }, "major grid" },
        { "zero minor", 360.0f, 160.0f, { 7.5f, 7.5f }, { 4, 0 }, "minor divisions" },
        { "too many lines", 1000.0f, 160.0f, { 1.0f, 7.5f }, { 100, 4 }, "too many lines" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const wxString message = crv::canvas::CheckCanvasValues(c.width, c.depth, c.major, c.minor);
        EXPECT_NE(message.Find(c.messagePart), wxNOT_FOUND) << message;
    }
}

TEST(CanvasEditRules, OnlyACanvasFileCanHaveUnsavedEdits)
{
    using crv::canvas::HasUnsavedChanges;
    EXPECT_FALSE(HasUnsavedChanges("NONE", false, false));
    EXPECT_FALSE(HasUnsavedChanges("/c/floor.cnv", true, true));
    EXPECT_TRUE(HasUnsavedChanges("/c/floor.cnv", false, true));
    // The file was deleted outside the program.
    EXPECT_TRUE(HasUnsavedChanges("/c/floor.cnv", true, false));
}

TEST(RenderRules, FitZoomTakesTheTighterAxis)
{
    // 390 / 800 beats 190 / 600.
    EXPECT_FLOAT_EQ(crv::render::FitOrthoZoom(360.0f, 160.0f, 15.0f, 15.0f, 800, 600), 390.0f / 800.0f / 10.0f);
    EXPECT_FLOAT_EQ(crv::render::FitOrthoZoom(100.0f, 300.0f, 10.0f, 10.0f, 800, 600), 320.0f / 600.0f / 10.0f);
    EXPECT_FLOAT_EQ(crv::render::FitOrthoZoom(100.0f, 100.0f, 0.0f, 0.0f, 0, 600), 0.0f);
}

TEST(RenderRules, DeepFoldersAreShortened)
{
    EXPECT_EQ(crv::render::LocationLabel("/home/me/Documents/"), "/.../Documents");
    EXPECT_EQ(crv::render::LocationLabel("/home/me/"), "/home/me/");
    EXPECT_EQ(crv::render::LocationLabel("/srv/"), "/srv/");
}

} // namespace
