// The progress of an import: no window for a quick one, a window once it has taken more than a moment, redrawn
// a few times a second at most, and a Cancel that holds for every later step.

#include "files/ImportProgress.h"
#include "support/ScriptedDialogs.h"

#include <gtest/gtest.h>

namespace {

class ImportProgressTest : public ::testing::Test {
protected:
    void SetUp() override { crv::FileDialogs::Register(&dialogs); }
    void TearDown() override { crv::FileDialogs::Register(nullptr); }

    crvtest::ScriptedDialogs dialogs;
    SteadyClock::Manual clock;
};

TEST_F(ImportProgressTest, TheWindowShowsOnceTheImportTakesMoreThanAMoment)
{
    crv::ImportProgress progress("Importing");
    progress.Stage("Unpacking", 10);
    EXPECT_TRUE(progress.Step());
    clock.Advance(crv::ImportProgress::kMoment - std::chrono::milliseconds(1));
    EXPECT_TRUE(progress.Step());
    EXPECT_FALSE(progress.IsShown());
    EXPECT_TRUE(dialogs.progressTitles.empty());

    clock.Advance(std::chrono::milliseconds(1));
    EXPECT_TRUE(progress.Step());
    EXPECT_EQ(dialogs.progressTitles, std::vector<wxString> { "Importing" });
    EXPECT_EQ(dialogs.progressUpdates, std::vector<wxString> { "3/10 Unpacking" });

    // Steps within the redraw time count without drawing; the next draw shows them all, and a new stage draws at
    // its first step.
    EXPECT_TRUE(progress.Step());
    EXPECT_TRUE(progress.Step());
    EXPECT_EQ(dialogs.progressUpdates.size(), 1u);
    clock.Advance(crv::ImportProgress::kRedraw);
    EXPECT_TRUE(progress.Step());
    progress.Stage("Writing", 0);
    EXPECT_TRUE(progress.Step());
    EXPECT_EQ(dialogs.progressUpdates, (std::vector<wxString> { "3/10 Unpacking", "6/10 Unpacking", "1/0 Writing" }));
}

TEST_F(ImportProgressTest, ACancelHoldsForEveryLaterStep)
{
    dialogs.cancelProgress = [](size_t done, size_t, const wxString&) { return done >= 2; };
    crv::ImportProgress progress("Importing");
    progress.Stage("Unpacking", 5);
    clock.Advance(crv::ImportProgress::kMoment);
    EXPECT_TRUE(progress.Step());
    clock.Advance(crv::ImportProgress::kRedraw);
    EXPECT_FALSE(progress.Step());
    EXPECT_TRUE(progress.IsCancelled());
    progress.Stage("Writing", 0);
    EXPECT_FALSE(progress.Step());
    EXPECT_EQ(dialogs.progressUpdates.size(), 2u) << "a cancelled import draws no more";
}

} // namespace
