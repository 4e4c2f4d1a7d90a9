// The main frame's drill-file commands in a real window: a save read back by a load, the unsaved-work question
// on closing, and a damaged file that must neither be changed nor leave a half-read drill behind.

#include "app/AdministrationSettings.h"
#include "app/Corvanta.h"
#include "app/GlobalSettings.h"
#include "files/FileDialogs.h"
#include "foundation/SafeSave.h"
#include "frame/DrillFrame.h"
#include "frame/FrameWiring.h"
#include "frame/MainWindowSupport.h"
#include "model/DrillSetListSingleton.h"
#include "model/Performer.h"
#include "model/PerformerListSingleton.h"
#include "support/DiskFaults.h"
#include "support/ScriptedDialogs.h"
#include "support/TestEnvironment.h"
#include "tools/framework/ToolFrameworkWiring.h"
#include "undo/UndoSingleton.h"
#include "view/FieldViewRegistration.h"

#include <boost/archive/text_oarchive.hpp>

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/ffile.h>
#include <wx/filename.h>

#include <deque>
#include <optional>
#include <sstream>
#include <vector>

namespace {

using Answer = crv::FileDialogs::Answer;

class DrillFileCommandsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        crv::FileDialogs::Register(&dialogs);
        frame = frametest::OpenMainWindow();
        ASSERT_NE(frame, nullptr);
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        folder = wxString::FromUTF8(crvtest::TempHome()) + "/frame-files/" + info->name();
        wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE);
        wxFileName::Mkdir(folder, 0777, wxPATH_MKDIR_FULL);
    }
    void TearDown() override
    {
        if (frame && GetDrillFrame() == frame)
            frame->Close(true);
        wxTheApp->Yield();
        crv::FileDialogs::Register(nullptr);
    }

    // Two sets and three named performers that move between them.
    static void BuildDrill()
    {
        DrillSetListSingleton::GetInstance().AddNewSet(8, -1, false, true);
        auto& list = PerformerListSingleton::GetInstance();
        for (int i = 0; i < 3; ++i) {
            auto p = list.AddPerformer(1.0f * i, 0.5f);
            p->SetPersonName("Player " + std::to_string(i));
            p->SetPosition(VECTOR3(1.0f * i, 3.0f, 0.0f), 2, 0);
        }
        DrillSetListSingleton::GetInstance().SetCurrentSetAndCount(1, 0);
    }
    static std::string PerformerRecord()
    {
        std::ostringstream out;
        {
            boost::archive::text_oarchive ar(out);
            PerformerListSingleton::GetInstance().SaveToArchive(ar);
        }
        return out.str();
    }
    bool Asked(const wxString& part) const
    {
        for (const wxString& text : dialogs.asked)
            if (text.Contains(part))
                return true;
        return false;
    }

    crvtest::ScriptedDialogs dialogs;
    DrillFrame* frame = nullptr;
    wxString folder;
};

TEST_F(DrillFileCommandsTest, SavedDrillLoadsBackWithTheSamePerformers)
{
    BuildDrill();
    const std::string before = PerformerRecord();
    const wxString drill = folder + "/Road Show.drl";
    dialogs.paths = { folder + "/Road Show.Crv" }; // the show file the first save asks for
    ASSERT_TRUE(frame->Save(drill));
    EXPECT_TRUE(wxFileName::FileExists(drill));
    EXPECT_EQ(frame->GetTitle(), "Corvanta ~ Road Show.drl");
    EXPECT_TRUE(frame->HasFile());
    EXPECT_FALSE(frame->IsSaveNeeded());

    frame->NewDrill();
    EXPECT_EQ(PerformerListSingleton::GetInstance().GetPerformerList().size(), 0u);
    EXPECT_FALSE(frame->HasFile());

    ASSERT_TRUE(frame->Load(drill, false)) << (dialogs.shown.empty() ? wxString() : dialogs.shown.back());
    EXPECT_EQ(PerformerRecord(), before);
    EXPECT_EQ(DrillSetListSingleton::GetInstance().GetNumberOfSets(), 2);
    EXPECT_EQ(frame->GetTitle(), "Corvanta ~ Road Show.drl");
    EXPECT_TRUE(frame->HasFile());
    // Right after a load nothing needs saving, so closing asks nothing.
    dialogs.asked.clear();
    EXPECT_TRUE(frame->AskToSaveChanges());
    EXPECT_TRUE(dialogs.asked.empty());
}

// A drill opened over one shown at a later count, with performers selected, starts at its first count with
// every performer there, nothing selected, and heads the recent drills.
TEST_F(DrillFileCommandsTest, ADrillOpenedOverAnotherStartsAtItsFirstCount)
{
    BuildDrill();
    const wxString drill = folder + "/Opener.drl";
    dialogs.paths = { folder + "/Opener.Crv" };
    ASSERT_TRUE(frame->Save(drill));
    auto& sets = DrillSetListSingleton::GetInstance();
    auto& performers = PerformerListSingleton::GetInstance();
    performers.AddPerformer(9.0f, 9.0f);
    ASSERT_TRUE(sets.SetCurrentSetAndCount(2, 4));
    performers.SelectAll();

    ASSERT_TRUE(frame->Load(drill, false)) << (dialogs.shown.empty() ? wxString() : dialogs.shown.back());
    EXPECT_EQ(sets.GetCurrentSet(), 1);
    EXPECT_EQ(sets.GetCurrentCount(), 0);
    ASSERT_EQ(performers.GetPerformerCount(), 3);
    EXPECT_EQ(performers.GetSelectionCount(), 0);
    for (int i = 0; i < 3; ++i) {
        const VECTOR3 at = performers.GetPerformerList()[static_cast<size_t>(i)]->GetCurrentPosition();
        EXPECT_FLOAT_EQ(at.x, 1.0f * i) << i;
        EXPECT_FLOAT_EQ(at.y, 0.5f) << i;
    }
    EXPECT_EQ(GlobalSettings::GetInstance()->GetAdministrationSettings()->GetRecentDrill(0), drill);
}

// Cancel, and a Yes whose Save As is cancelled, keep the window and the work; No closes without saving.
TEST_F(DrillFileCommandsTest, ClosingWithUnsavedWorkAsksFirst)
{
    BuildDrill();
    ASSERT_TRUE(frame->IsSaveNeeded());

    dialogs.answers = { Answer::Cancel };
    EXPECT_FALSE(frame->Close(false));
    EXPECT_TRUE(Asked("Warning: Some changes have not been saved,"));
    EXPECT_EQ(GetDrillFrame(), frame);
    EXPECT_FALSE(DrillFrame::IsClosing());
    EXPECT_EQ(PerformerListSingleton::GetInstance().GetPerformerList().size(), 3u);

    dialogs.asked.clear();
    dialogs.answers = { Answer::Yes };
    dialogs.paths = { std::nullopt };
    EXPECT_FALSE(frame->Close(false)) << "a cancelled Save As must not lose the work";
    EXPECT_TRUE(Asked("Save Drill As"));
    EXPECT_EQ(GetDrillFrame(), frame);

    dialogs.answers = { Answer::No };
    EXPECT_TRUE(frame->Close(false));
    EXPECT_TRUE(DrillFrame::IsClosing());
    wxTheApp->Yield();
    frame = nullptr;
}

TEST_F(DrillFileCommandsTest, YesOnCloseSavesThroughSaveAs)
{
    BuildDrill();
    const wxString drill = folder + "/Kept";
    dialogs.answers = { Answer::Yes };
    dialogs.paths = { drill, folder + "/Kept.Crv" };
    EXPECT_TRUE(frame->Close(false));
    wxTheApp->Yield();
    frame = nullptr;
    EXPECT_TRUE(wxFileName::FileExists(drill + ".drl"));
}

TEST_F(DrillFileCommandsTest, GarbageFileGivesTheErrorAndANewDrillAndStaysUntouched)
{
    BuildDrill();
    const wxString garbage = folder + "/broken.drl";
    const std::string bytes = "22 serialization::archive 17 not a drill at all \x01\x02\xff";
    {
        wxFFile file(garbage, "wb");
        file.Write(bytes.data(), bytes.size());
    }
    EXPECT_FALSE(frame->Load(garbage, false));
    ASSERT_FALSE(dialogs.shown.empty());
    EXPECT_TRUE(dialogs.shown.back().Contains("An Error occurred while trying to load this file"))
        << dialogs.shown.back();
    EXPECT_TRUE(dialogs.shown.back().StartsWith("Corvanta Error"));
    EXPECT_EQ(PerformerListSingleton::GetInstance().GetPerformerList().size(), 0u);
    EXPECT_EQ(DrillSetListSingleton::GetInstance().GetNumberOfSets(), 1);
    EXPECT_EQ(frame->GetTitle(), "Corvanta ~ New Drill");
    EXPECT_FALSE(frame->HasFile());

    wxFFile file(garbage, "rb");
    std::string after(static_cast<size_t>(file.Length()), '\0');
    file.Read(&after[0], after.size());
    EXPECT_EQ(after, bytes);
}

// File > Import JSON: a drill of wrong types is refused with what is wrong and the open drill stays; one that
// gives only set dots puts every performer on its dot, not on the field's centre.
TEST_F(DrillFileCommandsTest, ImportJsonRefusesWrongTypesAndPlacesPerformersOnTheirDots)
{
    BuildDrill();
    const wxString title = frame->GetTitle();
    const std::string before = PerformerRecord();
    auto import = [this](const wxString& name, const std::string& json) {
        const wxString path = folder + "/" + name;
        wxFFile file(path, "wb");
        file.Write(json.data(), json.size());
        file.Close();
        dialogs.paths.push_back(path);
        dialogs.answers = { Answer::No }; // the drill's unsaved work may go
        wxCommandEvent command(wxEVT_MENU, 16013);
        frame->ProcessWindowEvent(command);
        wxTheApp->Yield();
    };
    import("wrong.json", R"({ "performers": "nope", "setData": 5, "canvas": { "size": [-1, 1e308] } })");
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_TRUE(dialogs.shown[0].StartsWith("Corvanta Error: An Error occurred while trying to load this file\n"
                                            "The drill cannot be used: \"canvas\": the canvas size is out of range"))
        << dialogs.shown[0];
    EXPECT_EQ(frame->GetTitle(), title);
    EXPECT_EQ(PerformerRecord(), before) << "the open drill stays";

    import("dots.json", R"({ "setData": [ { "counts": 8 }, { "counts": 8 } ],
        "performers": [ { "type": "musician", "id": "1" }, { "type": "musician", "id": "2" } ],
        "positionData": [ { "id": "1", "sets": [ { "setId": 0, "dot": [40, 20] }, { "setId": 1, "dot": [80, 20] } ] },
                          { "id": "2", "sets": [ { "setId": 0, "dot": [-40, -20] } ] } ] })");
    EXPECT_EQ(dialogs.shown.size(), 1u) << "no new message";
    EXPECT_EQ(frame->GetTitle(), "Corvanta ~ Imported Json");
    auto& list = PerformerListSingleton::GetInstance();
    ASSERT_EQ(list.GetPerformerCount(), 2);
    const VECTOR3 first = list.FindPerformer("1")->GetCurrentPosition();
    const VECTOR3 second = list.FindPerformer("2")->GetCurrentPosition();
    EXPECT_NEAR(first.x, 4.0f, 1e-4f);
    EXPECT_NEAR(first.y, 2.0f, 1e-4f);
    EXPECT_NEAR(second.x, -4.0f, 1e-4f);
    DrillSetListSingleton::GetInstance().SetCurrentSetAndCount(1, 4);
    EXPECT_NEAR(list.FindPerformer("1")->GetCurrentPosition().x, 6.0f, 1e-4f) << "half way to the next dot";
}

} // namespace

// A drill save that fails on a full disk is told once, by the frame, and the drill still needs saving. (The show
// file written beside it has no other teller than the safe save's notice.)
TEST_F(DrillFileCommandsTest, FailedSaveIsToldOnce)
{
    BuildDrill();
    const wxString drill = folder + "/Full Disk.drl";
    dialogs.paths = { folder + "/Full Disk.Crv" };
    ASSERT_TRUE(frame->Save(drill));
    UndoSingleton::GetInstance().MarkChanged();
    int notices = 0;
    crv::misc::SafeSave::SetFailureListener([&notices](const wxString& target, const wxString&) {
        if (target.EndsWith(".drl"))
            ++notices;
    });
    dialogs.shown.clear();
    {
        crvtest::SaveFaults full(crvtest::SaveFaults::FullDiskAfter(8));
        EXPECT_FALSE(frame->Save(drill));
    }
    crv::misc::SafeSave::SetFailureListener({});
    EXPECT_EQ(notices, 0);
    EXPECT_EQ(dialogs.shown.size(), 1u);
    EXPECT_TRUE(frame->IsSaveNeeded());
}
