// Drill files since the numbers are written in their shortest exact form, straight into the file: a drill saved
// before still opens with the same content, a saved drill reads back with every number bit for bit, the file is
// what the string form holds, and a save that fails midway keeps the old file.

#include "FilesFixture.h"

#include "files/DrillDocument.h"
#include "files/DrillJson.h"
#include "files/IsolatedReader.h"
#include "platform/json/wxJSONWriter.h"
#include "support/SaveFaultTable.h"

using namespace filestest;

namespace {

class DrillFileNumbers : public FilesFixture {
protected:
    // The rich drill with numbers whose decimal forms are long or need every digit.
    void BuildAwkwardDrill()
    {
        BuildRichDrill();
        P(4)->SetPosition(VECTOR3(0.1f, 1.0f / 3.0f, 0.0f), 3, 0);
        P(3)->SetPosition(VECTOR3(-12.345678f, 1e-5f, 0.0f), 2, 0);
        Sets().SetCurrentSetAndCount(1, 0);
    }
    static std::string Fixture(const char* name)
    {
        return ReadBytes(wxString(CORVANTA_TEST_SOURCE_DIR) + "/tests/fixtures/files/" + name);
    }
};

} // namespace

TEST_F(DrillFileNumbers, ADrillSavedBeforeOpensWithTheSameContent)
{
    // The fixture was saved by the program as it was (scientific numbers of nine and seventeen digits), and its
    // JSON taken right after opening it then; this drill's own writer has changed since.
    const std::string expected = Fixture("rich-drill-scientific-numbers.json");
    ASSERT_FALSE(expected.empty());
    for (const bool isolated : { true, false }) {
        SCOPED_TRACE(isolated ? "isolated" : "direct");
        crv::IsolatedReader::SetEnabled(isolated);
        ProductionInfo read;
        const DrillReadResult r = DrillDocument::ReadFile(
            wxString(CORVANTA_TEST_SOURCE_DIR) + "/tests/fixtures/files/rich-drill-scientific-numbers.drl", read);
        crv::IsolatedReader::SetEnabled(true);
        ASSERT_TRUE(r.IsOk()) << r.message;
        EXPECT_TRUE(SameRecords(Json(read), expected));
    }
}

TEST_F(DrillFileNumbers, ASavedDrillReadsBackBitForBitFromTheFileItWrote)
{
    BuildAwkwardDrill();
    const std::string before = Snapshot();
    const std::string text = DrillDocument::WriteToString(show);
    EXPECT_EQ(text.find("e+00"), std::string::npos) << "numbers in their shortest form";
    EXPECT_NE(text.find(" 0.1 0.33333334 "), std::string::npos);
    ASSERT_TRUE(DrillDocument::WriteFile(Path("a.drl"), show));
    // The file is the string form: no line end after the last token, nothing held back.
    EXPECT_EQ(ReadBytes(Path("a.drl")), text);
    const std::string json = Json(show, false);
    ProductionInfo read;
    ASSERT_TRUE(DrillDocument::ReadFile(Path("a.drl"), read).IsOk());
    // The snapshot is written by the library's own text archive with every digit: equal texts are equal bits.
    EXPECT_TRUE(SameRecords(Snapshot(), before));
    EXPECT_TRUE(SameRecords(Json(read, false), json));
}

TEST_F(DrillFileNumbers, ALargeDrillStreamedToDiskSurvivesTheDiskFailingMidway)
{
    // Larger than the writer's buffers, so the file is written while the archive still runs.
    BuildDrill(120, 40);
    ASSERT_TRUE(DrillDocument::WriteFile(Path("big.drl"), show));
    ASSERT_GT(ReadBytes(Path("big.drl")).size(), 200u * 1024u);
    crvtest::ExpectFailedSavesKeepOldFile(
        Path("big.drl"), [this] { return DrillDocument::WriteFile(Path("big.drl"), show); },
        [](const wxString& path) {
            ProductionInfo read;
            return DrillDocument::ReadFile(path, read).IsOk();
        });
}
