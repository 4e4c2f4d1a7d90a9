#include "tools/equipment/EquipmentEditorSession.h"

#include "equipment/PackageNameRules.h"
#include "tools/equipment/ScriptedEditorDialogs.h"
#include "undo/UndoSingleton.h"

#include <gtest/gtest.h>
#include <wx/filename.h>

namespace {

using crv::misc::PackageNameFault;
using Answer = crv::FileDialogs::Answer;

TEST(PackageNameRules, RefusesNamesThatAreNotOnePlainFileName)
{
    const struct {
        const char* name;
        PackageNameFault fault;
    } cases[] = {
        { "Tarn Blue", PackageNameFault::None },
        { "Flag.v2", PackageNameFault::None },
        { "COM10", PackageNameFault::None },
        { "", PackageNameFault::Empty },
        { "   ", PackageNameFault::Empty },
        { "a/b", PackageNameFault::Separator },
        { "a\\b", PackageNameFault::Separator },
        { "c:x", PackageNameFault::Separator },
        { "..", PackageNameFault::DotDot },
        { ".", PackageNameFault::DotDot },
        { "../x", PackageNameFault::DotDot },
        { "a..b", PackageNameFault::DotDot },
        { "CON", PackageNameFault::Reserved },
        { "nul.flag", PackageNameFault::Reserved },
        { "lpt3", PackageNameFault::Reserved },
        { "tab\tname", PackageNameFault::BadCharacter },
        { "what?", PackageNameFault::BadCharacter },
        { " lead", PackageNameFault::BadEnd },
        { ".hidden", PackageNameFault::BadEnd },
        { "trail.", PackageNameFault::BadEnd },
    };
    for (const auto& c : cases)
        EXPECT_EQ(crv::misc::CheckPackageName(c.name), c.fault) << c.name;
    EXPECT_EQ(crv::misc::CheckPackageName(wxString::FromUTF8("Fähnlein Ω")), PackageNameFault::None);
    EXPECT_EQ(
        crv::misc::CheckPackageName(wxString('x', crv::misc::kMaxPackageNameLength + 1)), PackageNameFault::TooLong);
    EXPECT_TRUE(crv::misc::DescribePackageNameFault(PackageNameFault::None).empty());
    EXPECT_FALSE(crv::misc::DescribePackageNameFault(PackageNameFault::Reserved).empty());
}

TEST(PackageNameRules, PathsStayDirectlyInTheFolder)
{
    const wxString folder = "/tmp/corvanta-names/Drums/";
    const wxFileName good = crv::misc::PackagePathInFolder(folder, "Tarn Blue", "drum");
    ASSERT_TRUE(good.IsOk());
    EXPECT_EQ(good.GetFullPath(), "/tmp/corvanta-names/Drums/Tarn Blue.drum");
    EXPECT_FALSE(crv::misc::PackagePathInFolder(folder, "../x", "drum").IsOk());
    EXPECT_FALSE(crv::misc::PackagePathInFolder(folder, "sub/x", "drum").IsOk());

    EXPECT_TRUE(crv::misc::IsDirectlyInFolder(wxFileName("/tmp/corvanta-names/Drums/a.drum"), folder));
    EXPECT_TRUE(crv::misc::IsDirectlyInFolder(wxFileName("/tmp/corvanta-names/x/../Drums/a.drum"), folder));
    EXPECT_FALSE(crv::misc::IsDirectlyInFolder(wxFileName("/tmp/corvanta-names/Drums/sub/a.drum"), folder));
    EXPECT_FALSE(crv::misc::IsDirectlyInFolder(wxFileName("/tmp/corvanta-names/a.drum"), folder));
}

// One recorded edit of a counter, as an editor records an edit of its working profile.
struct CounterEdit : UndoAction {
    explicit CounterEdit(int& value)
        : live(value)
        , stored(value)
    {
    }
    void HandleUndo() override { std::swap(live, stored); }
    int& live;
    int stored;
};

class EditorSessionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        session.SetEditableRule([this] { return editable; });
        session.SetSaveAction([this] {
            ++saves;
            if (saveWorks)
                stack.SetSaved(true);
            return saveWorks;
        });
    }
    void Edit(int to)
    {
        stack.AddUndo(new CounterEdit(value));
        value = to;
    }

    equipmenttest::ScriptedEditorDialogs dialogs;
    UndoSingleton stack;
    EquipmentEditorSession session { stack, "/tmp/corvanta-names/Flags/", "flag", "Save the changes?" };
    int value = 1;
    bool editable = true;
    bool saveWorks = true;
    int saves = 0;
};

TEST_F(EditorSessionTest, UnsavedQuestionFollowsTheStackAndTheAnswer)
{
    const struct {
        const char* label;
        Answer answer;
        bool saveWorks;
        bool mayGoOn;
        int valueAfterSwitch;
        int saves;
    } cases[] = {
        { "yes saves", Answer::Yes, true, true, 3, 1 },
        { "yes with a failed save stays", Answer::Yes, false, false, 3, 1 },
        { "no reverts to the saved mark", Answer::No, true, true, 1, 0 },
        { "cancel stays", Answer::Cancel, true, false, 3, 0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        stack.Clear();
        value = 1;
        saves = 0;
        saveWorks = c.saveWorks;
        Edit(2);
        Edit(3);
        ASSERT_TRUE(session.HasUnsavedChanges());
        dialogs.answers = { c.answer };
        dialogs.asked.clear();
        EXPECT_EQ(session.ResolveBeforeSwitch(), c.mayGoOn);
        ASSERT_EQ(dialogs.asked.size(), 1u);
        EXPECT_EQ(dialogs.asked[0], "Save the changes?");
        EXPECT_EQ(value, c.valueAfterSwitch);
        EXPECT_EQ(saves, c.saves);
    }
}

TEST_F(EditorSessionTest, NoQuestionWithoutUnsavedEditsOfAnEditableProfile)
{
    EXPECT_TRUE(session.AskSaveChanges());
    Edit(2);
    editable = false;
    EXPECT_FALSE(session.HasUnsavedChanges());
    Answer answer = Answer::Closed;
    EXPECT_TRUE(session.AskSaveChanges(&answer));
    EXPECT_EQ(answer, Answer::Closed);
    EXPECT_TRUE(dialogs.asked.empty());

    // A switch drops the old profile's history, so undo cannot write its state into the new one.
    session.ForgetHistory();
    EXPECT_FALSE(stack.CanUndo());
    EXPECT_TRUE(stack.IsSaved());
}

TEST_F(EditorSessionTest, NamesBecomePathsOnlyInsideTheFolder)
{
    EXPECT_EQ(EquipmentEditorSession::ClassifyTypedName("Flag2", false), EquipmentEditorSession::TypedName::Free);
    EXPECT_EQ(EquipmentEditorSession::ClassifyTypedName("Flag1", true), EquipmentEditorSession::TypedName::Taken);
    EXPECT_EQ(EquipmentEditorSession::ClassifyTypedName("a/b", false), EquipmentEditorSession::TypedName::Refused);

    const auto path = session.AcceptName("Flag2");
    ASSERT_TRUE(path);
    EXPECT_EQ(path->GetFullPath(), "/tmp/corvanta-names/Flags/Flag2.flag");
    EXPECT_TRUE(dialogs.messages.empty());

    for (const char* bad : { "", "../x", "a/b", "CON" }) {
        dialogs.messages.clear();
        EXPECT_FALSE(session.AcceptName(bad)) << bad;
        ASSERT_EQ(dialogs.messages.size(), 1u) << bad;
    }
    dialogs.messages.clear();
    EXPECT_FALSE(session.AcceptName(""));
    EXPECT_TRUE(dialogs.Told("The name you have chosen is not valid, please try again."));

    dialogs.messages.clear();
    EXPECT_FALSE(session.PathForImportedName("../../evil", "/elsewhere/x.flag"));
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_NE(dialogs.messages[0].Find("x.flag"), wxNOT_FOUND);

    EXPECT_TRUE(session.IsInOwnFolder("/tmp/corvanta-names/Flags/Flag1.flag"));
    EXPECT_FALSE(session.IsInOwnFolder("/tmp/elsewhere/Flag1.flag"));
}

TEST_F(EditorSessionTest, WritesAreReportedByTheirResult)
{
    EXPECT_FALSE(EquipmentEditorSession::ReportWrite(false, "Done!", "Failed!"));
    EXPECT_TRUE(EquipmentEditorSession::ReportWrite(true, "Done!", "Failed!"));
    EXPECT_EQ(dialogs.messages, (std::vector<wxString> { "Failed!", "Done!" }));

    const auto taken = [](const wxString& n) { return n == "Blue" || n == "Blue (2)"; };
    EXPECT_EQ(EquipmentEditorSession::FirstFreeName("Red", taken), "Red");
    EXPECT_EQ(EquipmentEditorSession::FirstFreeName("Blue", taken), "Blue (3)");
}

} // namespace
