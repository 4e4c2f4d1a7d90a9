// The show manager in the real main window, on a show of three productions saved in their own drill files:
// switching keeps the show and the tool and brings the production's music; deleting the loaded production and
// saving touches no other production's file; a drill that cannot be read changes nothing; the starting set reaches
// the production and the set labels; no undo step survives a switch; the boundary copy and a missing production.

#include "files/DrillDocument.h"
#include "files/FileDialogs.h"
#include "files/FilesFixture.h"
#include "files/ShowFile.h"
#include "forms/FormLine.h"
#include "forms/FormPod.h"
#include "foundation/Codes.h"
#include "frame/DrillFrame.h"
#include "frame/MainWindowSupport.h"
#include "frame/RunUntil.h"
#include "model/DrillSetListSingleton.h"
#include "model/Performer.h"
#include "model/PerformerListSingleton.h"
#include "model/TimelinePort.h"
#include "support/GeneratedWav.h"
#include "support/Screenshot.h"
#include "support/TestEnvironment.h"
#include "tools/framework/ToolSingleton.h"
#include "tools/performers/PerformerTools.h"
#include "tools/performers/ToolSMPanel.h"
#include "tools/performers/ToolShowManager.h"
#include "undo/UndoSingleton.h"
#include "widgets/DrillMediaCtrl.h"
#include "widgets/myPropertiesButtonHalf.h"
#include "widgets/mySpinCtrl.h"
#include "widgets/myStaticText.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/listbox.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include <cstdlib>
#include <deque>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace {

using Answer = crv::FileDialogs::Answer;

// The questions are answered from a script, as in the drill-file tests.
using crvtest::ScriptedDialogs;

const char* const kTitles[] = { "Opener", "Ballad", "Closer" };

class ShowManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        crv::FileDialogs::Register(&dialogs);
        crv::RegisterPerformerTools();
        frame = frametest::OpenMainWindow(false);
        ASSERT_NE(frame, nullptr);
        crv::ports::Timeline().UnloadMusic();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        folder = wxString::FromUTF8(crvtest::TempHome()) + "/showmanager/" + info->name();
        wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE);
        wxFileName::Mkdir(folder, 0777, wxPATH_MKDIR_FULL);
        BuildShow();
        ASSERT_TRUE(ToolSingleton::Instance()->SetTool(crv::code::SHOW_MANAGER_TOOL));
        ASSERT_NE(Panel(), nullptr);
    }
    void TearDown() override
    {
        frametest::CloseMainWindow(frame);
        crv::FileDialogs::Register(nullptr);
    }

    static DrillSetListSingleton& Sets() { return DrillSetListSingleton::GetInstance(); }
    static PerformerListSingleton& Performers() { return PerformerListSingleton::GetInstance(); }
    ProductionInfo& Show() { return frame->GetShow(); }
    wxString DrillPath(int i) const { return folder + "/" + wxString(kTitles[i]).Lower() + ".drl"; }

    // Three sets and three performers; production i stands at x = 10 i + k (k the performer) in every set, at
    // y = the set number, and its last set holds a line form. Each is saved to its own drill file; the last is
    // loaded.
    void BuildShow()
    {
        Sets().AddNewSet(8, -1, false, true);
        Sets().AddNewSet(8, -1, false, true);
        for (int k = 0; k < 3; ++k)
            Performers().AddPerformer(0.0f, 0.0f);
        Show().SetName("Night Show");
        Show().SetSegmentCount(3);
        for (int i = 0; i < 3; ++i)
            Show().GetSegment(i)->SetTitle(kTitles[i]);
        ASSERT_TRUE(ShowFile::SaveProductionInfo(folder + "/night.Crv", Show()));
        for (int i = 0; i < 3; ++i) {
            Show().SetCurrentSegment(i);
            PlaceProduction(i);
            ASSERT_TRUE(frame->Save(DrillPath(i))) << i;
        }
        UndoSingleton::GetInstance().SetSaved(true);
    }
    static void PlaceProduction(int i)
    {
        for (int k = 0; k < 3; ++k)
            for (int set = 1; set <= 3; ++set)
                Performers().GetPerformerList()[k]->SetPosition(VECTOR3(10.0f * i + k, 1.0f * set, 0.0f), set, 0);
        Sets().SetCurrentSetAndCount(1, 0);
    }
    // A line from (0, 0) to (length, 0) in subset 0 of the set; its form pod, for reading back.
    static FormPod* AddLine(int set, float length)
    {
        auto* pod = dynamic_cast<FormPod*>(Sets().GetSubset(set, 0)->GetForms());
        auto line = std::make_shared<FormLine>();
        line->SetName("Form 1 Set " + std::to_string(set) + " Subset 0");
        line->SetPoint({ 0, 0 }, 0);
        line->SetPoint({ length, 0 }, 1);
        line->SetComplete(true);
        line->SetNumberOfDots(3);
        pod->AddForm(line);
        return pod;
    }
    static FormPod* Pod(int set) { return dynamic_cast<FormPod*>(Sets().GetSubset(set, 0)->GetForms()); }
    // Where performer k stands at the start of the set.
    static VECTOR3 At(int k, int set) { return Performers().GetPerformerList()[k]->GetPositionAtSubset(set, 0); }

    ToolSMPanel* Panel() const
    {
        Tool* tool = ToolSingleton::Instance()->GetCurrentTool();
        return tool ? dynamic_cast<ToolSMPanel*>(tool->GetPanel()) : nullptr;
    }
    void Click(int id)
    {
        wxWindow* control = Panel()->GetControl(id);
        ASSERT_NE(control, nullptr) << id;
        wxCommandEvent event(wxEVT_BUTTON, id);
        event.SetEventObject(control);
        control->HandleWindowEvent(event);
    }
    void Choose(int index)
    {
        wxListBox* list = Panel()->GetProductionList();
        list->SetSelection(index);
        wxCommandEvent event(wxEVT_LISTBOX, list->GetId());
        event.SetEventObject(list);
        event.SetInt(index);
        list->HandleWindowEvent(event);
    }
    // Opens production i from the list, as a click on "Load" does.
    void Open(int index)
    {
        Choose(index);
        Click(ToolSMPanel::ID_LOAD_PRODUCTION);
    }
    std::vector<wxString> Titles()
    {
        std::vector<wxString> titles;
        for (int i = 0; i < Show().GetSegmentCount(); ++i)
            titles.push_back(Show().GetSegment(i)->GetTitle());
        return titles;
    }
    static std::string Bytes(const wxString& path)
    {
        std::ifstream in(std::string(path.utf8_str()), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    std::string Drill() { return DrillDocument::WriteToString(Show()); }
    // An undoable change of the loaded drill: the frame's Delete Set at set 2.
    void DeleteSecondSet()
    {
        Sets().SetCurrentSetAndCount(2, 0);
        wxCommandEvent event(wxEVT_MENU, 301);
        event.SetEventObject(frame);
        frame->ProcessWindowEvent(event);
        ASSERT_EQ(Sets().GetNumberOfSets(), 2);
        ASSERT_TRUE(UndoSingleton::GetInstance().CanUndo());
    }
    void Screenshot(const std::string& name)
    {
        crvtest::SaveScreenshot(name, [&] {
            GL_Window* view = frame->GetPanelMain()->GetGLWindow();
            const unsigned long long drawn = view ? view->GetFrameNumber() : 0;
            frame->RefreshViews();
            frametest::RunUntil(20000, [&] { return !view || view->GetFrameNumber() > drawn; });
            frametest::HandleQueuedEvents();
        });
    }

    ScriptedDialogs dialogs;
    DrillFrame* frame = nullptr;
    wxString folder;
};

TEST_F(ShowManagerTest, SwitchingKeepsTheShowAndTheToolAndBringsTheProductionsMusic)
{
    ToolSMPanel* panel = Panel();
    EXPECT_EQ(panel->GetProductionList()->GetCount(), 3u);
    EXPECT_EQ(panel->GetProductionList()->GetString(2), "3: Closer");
    frame->SetSize(wxSize(1200, 1150));
    Screenshot("show-manager-three-productions");
    panel->ScrollContent(-330);
    Screenshot("show-manager-production-sections");
    panel->ScrollContent(330);

    Open(1);
    EXPECT_EQ(Panel(), panel) << "the show manager stays open";
    EXPECT_EQ(Show().GetCurrentSegmentIndex(), 1);
    EXPECT_EQ(Titles(), std::vector<wxString>({ "Opener", "Ballad", "Closer" }));
    EXPECT_EQ(Show().GetName(), "Night Show");
    EXPECT_FLOAT_EQ(At(0, 1).x, 10.0f) << "the Ballad's drill is loaded";
    EXPECT_EQ(panel->GetSelectedProduction(), 1);
    EXPECT_EQ(panel->GetLoadedReadout()->GetLabel(), "2");
    EXPECT_FALSE(panel->GetControl(ToolSMPanel::ID_LOAD_PRODUCTION)->IsEnabled());

    // The Ballad gets its music, is saved, and brings it back when it is opened again.
    const std::string wav = crvtest::TempHome() + "/ballad.wav";
    std::ofstream(wav, std::ios::binary | std::ios::trunc) << crvtest::Wav(2000);
    dialogs.openPaths.push_back(wxString::FromUTF8(wav));
    Click(ToolSMPanel::ID_MUSIC_LOAD);
    ASSERT_TRUE(frametest::RunUntil(3000, [] { return !crv::ports::Timeline().GetMusicFileName().empty(); }));
    EXPECT_EQ(Show().GetCurrentSegment()->GetMusicPath(), wxString::FromUTF8(wav));
    EXPECT_EQ(dynamic_cast<wxTextCtrl*>(panel->GetControl(ToolSMPanel::ID_MUSIC))->GetValue(), "ballad.wav");
    ASSERT_TRUE(frame->SaveCurrent());
    Open(2);
    ASSERT_EQ(Show().GetCurrentSegmentIndex(), 2);
    Open(1);
    ASSERT_EQ(Show().GetCurrentSegmentIndex(), 1);
    EXPECT_TRUE(frametest::RunUntil(3000, [&] {
        const DrillMediaCtrl* player = DrillMediaCtrl::Existing();
        return player && player->IsLoaded() && player->GetFileName() == wxString::FromUTF8(wav);
    }));
    EXPECT_EQ(crv::ports::Timeline().GetMusicFileName(), wxString::FromUTF8(wav));
    EXPECT_TRUE(dialogs.shown.empty()) << dialogs.shown.front();
}

TEST_F(ShowManagerTest, NoUndoStepReachesThePreviousDrillAfterASwitch)
{
    DeleteSecondSet();
    dialogs.answers.push_back(Answer::No);
    Open(0);
    ASSERT_EQ(Show().GetCurrentSegmentIndex(), 0);
    const std::string opener = Drill();
    EXPECT_FALSE(UndoSingleton::GetInstance().CanUndo());
    UndoSingleton::GetInstance().Undo();
    EXPECT_TRUE(filestest::SameRecords(Drill(), opener));
    EXPECT_EQ(Sets().GetNumberOfSets(), 3);
}

TEST_F(ShowManagerTest, DeletingTheLoadedProductionThenSavingLeavesTheOtherFilesAlone)
{
    const std::string opener = Bytes(DrillPath(0)), ballad = Bytes(DrillPath(1)), closer = Bytes(DrillPath(2));
    ASSERT_FALSE(opener.empty());
    DeleteSecondSet();
    // Yes at the save question: the Closer's changes go to the Closer's file, before it leaves the show.
    dialogs.answers.push_back(Answer::Yes);
    Click(ToolSMPanel::ID_DELETE_PRODUCTION);
    EXPECT_EQ(Titles(), std::vector<wxString>({ "Opener", "Ballad" }));
    EXPECT_EQ(Show().GetCurrentSegmentIndex(), 0);
    EXPECT_FLOAT_EQ(At(0, 1).x, 0.0f) << "the Opener is loaded";
    EXPECT_EQ(dialogs.asked.size(), 1u) << "one question";
    ASSERT_TRUE(frame->SaveCurrent());
    EXPECT_EQ(Bytes(DrillPath(0)), opener);
    EXPECT_EQ(Bytes(DrillPath(1)), ballad);
    EXPECT_NE(Bytes(DrillPath(2)), closer) << "the deleted production's work went to its own file";

    // Cancel at the question keeps the production and its drill.
    DeleteSecondSet();
    Choose(0);
    dialogs.answers.push_back(Answer::Cancel);
    Click(ToolSMPanel::ID_DELETE_PRODUCTION);
    EXPECT_EQ(Titles(), std::vector<wxString>({ "Opener", "Ballad" }));
    EXPECT_EQ(Sets().GetNumberOfSets(), 2);
}

TEST_F(ShowManagerTest, ADrillThatCannotBeReadChangesNothing)
{
    const wxString bad = folder + "/bad.drl";
    wxFFile(bad, "w").Write("22 serialization::archive 17 not a drill");
    DeleteSecondSet();
    const std::string before = Drill();
    dialogs.openPaths.push_back(bad);
    dialogs.answers.push_back(Answer::No);
    Click(ToolSMPanel::ID_ADD_EXTERNAL);
    EXPECT_EQ(Titles(), std::vector<wxString>({ "Opener", "Ballad", "Closer" }));
    EXPECT_EQ(Show().GetCurrentSegmentIndex(), 2);
    EXPECT_EQ(Show().GetProductionPath(), folder + "/night.Crv");
    EXPECT_TRUE(filestest::SameRecords(Drill(), before)) << "the drill on screen stays";
    EXPECT_TRUE(frame->HasFile());
    EXPECT_FALSE(UndoSingleton::GetInstance().IsSaved()) << "its changes still count as unsaved";
    ASSERT_FALSE(dialogs.shown.empty());
    EXPECT_EQ(dialogs.shown.back(), "Corvanta: Loading new Drill file failed.");

    // The same for a production whose own drill file has gone bad.
    wxFFile(DrillPath(0), "w").Write("garbage");
    dialogs.answers.push_back(Answer::No);
    Open(0);
    EXPECT_EQ(Titles(), std::vector<wxString>({ "Opener", "Ballad", "Closer" }));
    EXPECT_EQ(Show().GetCurrentSegmentIndex(), 2);
    EXPECT_TRUE(filestest::SameRecords(Drill(), before));
    EXPECT_EQ(Panel()->GetSelectedProduction(), 2);

    // And for a boundary copy whose neighbour cannot be read: nothing is pasted anywhere.
    wxFFile(DrillPath(1), "w").Write("garbage");
    dialogs.answers.push_back(Answer::No);
    Click(ToolSMPanel::ID_UPDATE_FIRST_SET);
    EXPECT_EQ(Show().GetCurrentSegmentIndex(), 2);
    EXPECT_TRUE(filestest::SameRecords(Drill(), before));
    EXPECT_EQ(Panel()->GetSelectedProduction(), 2);
}

TEST_F(ShowManagerTest, AnEditedStartingSetShowsInTheProductionAndTheSetLabels)
{
    Sets().SetCurrentSetAndCount(2, 3);
    mySpinCtrl* spin = Panel()->GetStartingSetSpin();
    spin->SetValue(101);
    wxSpinEvent event(wxEVT_SPINCTRL, spin->GetId());
    event.SetEventObject(spin);
    spin->HandleWindowEvent(event);
    EXPECT_EQ(Show().GetCurrentSegment()->GetStartingSet(), 101);
    EXPECT_EQ(Show().GetSegment(0)->GetStartingSet(), 1);
    EXPECT_TRUE(Sets().GetSetLabel(1, 0).StartsWith("101")) << Sets().GetSetLabel(1, 0);
    EXPECT_TRUE(Sets().GetSetLabel(3, 0).StartsWith("103")) << Sets().GetSetLabel(3, 0);
    EXPECT_EQ(Sets().GetCurrentSet(), 2);
    EXPECT_EQ(Sets().GetCurrentCount(), 3);
    Choose(0);
    EXPECT_EQ(spin->GetValue(), 1) << "another production shows its own";
    EXPECT_FALSE(spin->IsEnabled());
    Choose(2);
    EXPECT_EQ(spin->GetValue(), 101);
}

TEST_F(ShowManagerTest, UpdateFirstSetCopiesThePreviousProductionsLastSet)
{
    // The Opener's last set holds a line 6 long, the Ballad's first set one 2 long.
    Open(0);
    AddLine(3, 6.0f);
    ASSERT_TRUE(frame->SaveCurrent());
    Open(1);
    ASSERT_EQ(Show().GetCurrentSegmentIndex(), 1);
    AddLine(1, 2.0f);
    // A performer the Opener lacks keeps its place.
    auto extra = Performers().AddPerformer(50.0f, 50.0f);
    UndoSingleton::GetInstance().MarkChanged();
    // A cancelled save question stops the copy before either switch.
    const std::string before = Drill();
    dialogs.answers.push_back(Answer::Cancel);
    Click(ToolSMPanel::ID_UPDATE_FIRST_SET);
    EXPECT_TRUE(filestest::SameRecords(Drill(), before));
    EXPECT_EQ(Show().GetCurrentSegmentIndex(), 1);

    dialogs.answers.push_back(Answer::Yes);
    Click(ToolSMPanel::ID_UPDATE_FIRST_SET);
    ASSERT_EQ(Show().GetCurrentSegmentIndex(), 1);
    EXPECT_EQ(Panel()->GetSelectedProduction(), 1);
    for (int k = 0; k < 3; ++k) {
        EXPECT_FLOAT_EQ(At(k, 1).x, 0.0f + k) << "the Opener's last set, performer " << k;
        EXPECT_FLOAT_EQ(At(k, 1).y, 3.0f) << k;
        EXPECT_FLOAT_EQ(At(k, 2).x, 10.0f + k) << "later sets stay, performer " << k;
    }
    ASSERT_NE(Pod(1), nullptr);
    ASSERT_EQ(Pod(1)->GetNumberOfForms(), 1) << "the Ballad's own line gave way";
    auto line = std::dynamic_pointer_cast<FormLine>(Pod(1)->GetFormAt(0));
    ASSERT_NE(line, nullptr);
    EXPECT_FLOAT_EQ(line->GetPoint(1).x, 6.0f);
    const auto kept = Performers().FindPerformer(extra->GetName());
    ASSERT_NE(kept, nullptr);
    EXPECT_FLOAT_EQ(kept->GetPositionAtSubset(1, 0).x, 50.0f);
    EXPECT_FALSE(UndoSingleton::GetInstance().IsSaved());

    // The Opener has no production before it.
    Open(0);
    Click(ToolSMPanel::ID_UPDATE_FIRST_SET);
    EXPECT_EQ(dialogs.shown.back(), "Does Not Exist: Oops, the Drill you are trying to copy from does not exist.");
}

TEST_F(ShowManagerTest, AProductionWithoutADrillIsMadeFromTheLoadedOnesLastSet)
{
    Sets().SetStartingSet(5);
    ASSERT_TRUE(frame->SaveCurrent());
    const std::string closer = Bytes(DrillPath(2));
    // "Add Production" after the Closer, then No at the question: created, then saved under a name of its own.
    dialogs.answers.push_back(Answer::No);
    dialogs.savePaths.push_back(folder + "/encore.drl");
    Click(ToolSMPanel::ID_ADD_PRODUCTION);
    EXPECT_EQ(Titles(), std::vector<wxString>({ "Opener", "Ballad", "Closer", "Untitled1" }));
    EXPECT_EQ(Show().GetCurrentSegmentIndex(), 3);
    EXPECT_EQ(Panel()->GetSelectedProduction(), 3);
    ASSERT_EQ(Sets().GetNumberOfSets(), 1);
    EXPECT_EQ(Sets().GetStartingSet(), 7) << "numbered as the Closer's last set";
    EXPECT_EQ(Show().GetSegment(2)->GetStartingSet(), 5) << "the Closer keeps its numbering";
    EXPECT_EQ(Show().GetSegment(3)->GetStartingSet(), 7);
    EXPECT_FLOAT_EQ(At(0, 1).x, 20.0f);
    EXPECT_FLOAT_EQ(At(0, 1).y, 3.0f);
    EXPECT_EQ(Sets().GetTotalCountsForSet(1), 8);
    EXPECT_TRUE(wxFileName::FileExists(folder + "/encore.drl"));
    EXPECT_EQ(Show().GetCurrentSegment()->GetFullPath(), folder + "/encore.drl");
    EXPECT_EQ(Bytes(DrillPath(2)), closer);
    EXPECT_FALSE(UndoSingleton::GetInstance().CanUndo());
    EXPECT_FALSE(Panel()->IsBusy());
}

TEST_F(ShowManagerTest, AnOutsideShowFileCannotChooseWhereSaveWrites)
{
    // A show file elsewhere whose Closer record names a drill file in another folder.
    const wxString outside = folder + "/outside";
    const wxString victimFolder = folder + "/victim";
    wxFileName::Mkdir(outside, 0777, wxPATH_MKDIR_FULL);
    wxFileName::Mkdir(victimFolder, 0777, wxPATH_MKDIR_FULL);
    const wxString victim = victimFolder + "/keep.drl";
    wxFFile(victim, "w").Write("precious");
    ProductionInfo other;
    other.SetName("Other Show");
    other.SetSegmentCount(2);
    other.GetSegment(0)->SetTitle("Warmup");
    other.GetSegment(1)->SetTitle("Closer");
    other.GetSegment(1)->SetFullPath(victim);
    ASSERT_TRUE(ShowFile::SaveProductionInfo(outside + "/other.Crv", other));

    dialogs.openPaths.push_back(outside + "/other.Crv");
    Click(ToolSMPanel::ID_FIND_CRV);
    EXPECT_EQ(Show().GetName(), "Other Show");
    EXPECT_EQ(Titles(), std::vector<wxString>({ "Warmup", "Closer" }));
    EXPECT_EQ(Show().GetCurrentSegmentIndex(), 1);
    EXPECT_EQ(Show().GetProductionPath(), outside + "/other.Crv");
    DeleteSecondSet();
    ASSERT_TRUE(frame->SaveCurrent());
    EXPECT_EQ(Bytes(victim), "precious");
    EXPECT_EQ(Show().GetCurrentSegment()->GetFullPath(), DrillPath(2)) << "the drill is saved where it lies";
}

} // namespace

namespace {

TEST_F(ShowManagerTest, AnExternalDrillWhoseTitleTheShowHasIsAskedAbout)
{
    // A copy of the Opener's drill elsewhere: its record carries the title Opener.
    const wxString copy = folder + "/copy.drl";
    ASSERT_TRUE(wxCopyFile(DrillPath(0), copy));
    const struct {
        Answer answer;
        std::vector<wxString> titles;
        int current;
        const char* openerFile; // where the Opener entry points afterwards
    } cases[] = {
        { Answer::Cancel, { "Opener", "Ballad", "Closer" }, 2, "opener.drl" },
        { Answer::No, { "Opener", "Ballad", "Closer", "Opener(1)" }, 3, "opener.drl" },
        { Answer::Yes, { "Opener", "Ballad", "Closer", "Opener(1)" }, 0, "copy.drl" },
    };
    for (const auto& c : cases) {
        dialogs.openPaths.push_back(copy);
        dialogs.answers.push_back(c.answer);
        Click(ToolSMPanel::ID_ADD_EXTERNAL);
        EXPECT_EQ(Titles(), c.titles) << static_cast<int>(c.answer);
        EXPECT_EQ(Show().GetCurrentSegmentIndex(), c.current) << static_cast<int>(c.answer);
        EXPECT_EQ(Panel()->GetSelectedProduction(), c.current) << static_cast<int>(c.answer);
        EXPECT_EQ(Show().GetSegment(0)->GetFilename(), c.openerFile) << static_cast<int>(c.answer);
    }
    EXPECT_EQ(Show().GetSegment(3)->GetFullPath(), copy);
    EXPECT_EQ(Show().GetSegment(3)->GetProductionPath(), folder + "/night.Crv") << "it belongs to this show";
    EXPECT_FLOAT_EQ(At(0, 1).x, 0.0f) << "the Opener's drill is loaded";
    EXPECT_TRUE(dialogs.shown.empty()) << dialogs.shown.front();
}

TEST_F(ShowManagerTest, ThePanelEditsTheShowInPlaceAndShowsTheChosenProduction)
{
    ToolSMPanel* panel = Panel();
    auto type = [&](int id, const wxString& text) {
        auto* field = dynamic_cast<wxTextCtrl*>(panel->GetControl(id));
        ASSERT_NE(field, nullptr) << id;
        field->SetValue(text);
    };
    const int undoSteps = UndoSingleton::GetInstance().GetUndoCount();
    type(ToolSMPanel::ID_SHOW_TITLE, "Day Show");
    type(ToolSMPanel::ID_PERFORMING_UNIT, "Town Band");
    type(ToolSMPanel::ID_NOTES, "first\nsecond");
    type(ToolSMPanel::ID_DRILL_WRITER, "A. Writer");
    EXPECT_EQ(Show().GetName(), "Day Show");
    EXPECT_EQ(Show().GetEnsemble(), "Town Band");
    EXPECT_EQ(Show().GetNotes(), "first\nsecond");
    EXPECT_EQ(Show().GetSegment(2)->GetWriter(), "A. Writer");
    EXPECT_EQ(UndoSingleton::GetInstance().GetUndoCount(), undoSteps);

    // A title another production has is refused; a new one shows in the list at once.
    type(ToolSMPanel::ID_SEGMENT_NAME, "Ballad");
    EXPECT_EQ(Show().GetSegment(2)->GetTitle(), "Closer");
    type(ToolSMPanel::ID_SEGMENT_NAME, "Finale");
    EXPECT_EQ(panel->GetProductionList()->GetString(2), "3: Finale");

    // Another production shows its values with the loaded production's controls off.
    Choose(0);
    EXPECT_EQ(dynamic_cast<wxTextCtrl*>(panel->GetControl(ToolSMPanel::ID_SEGMENT_NAME))->GetValue(), "Opener");
    for (int id : { ToolSMPanel::ID_SEGMENT_NAME, ToolSMPanel::ID_DRILL_WRITER, ToolSMPanel::ID_STARTING_SET,
             ToolSMPanel::ID_MUSIC_LOAD, ToolSMPanel::ID_MUSIC_CLEAR, ToolSMPanel::ID_UPDATE_FIRST_SET,
             ToolSMPanel::ID_UPDATE_LAST_SET })
        EXPECT_FALSE(panel->GetControl(id)->IsEnabled()) << id;
    EXPECT_TRUE(panel->GetControl(ToolSMPanel::ID_LOAD_PRODUCTION)->IsEnabled());
    EXPECT_FALSE(panel->GetUpButton()->IsEnabled());

    // Moving the loaded production keeps it selected and loaded at its new place.
    Choose(2);
    EXPECT_TRUE(panel->GetControl(ToolSMPanel::ID_UPDATE_FIRST_SET)->IsEnabled()) << "the Ballad has a file";
    EXPECT_FALSE(panel->GetControl(ToolSMPanel::ID_UPDATE_LAST_SET)->IsEnabled());
    wxCommandEvent up(wxEVT_BUTTON, panel->GetUpButton()->GetId());
    panel->GetUpButton()->HandleWindowEvent(up);
    EXPECT_EQ(Titles(), std::vector<wxString>({ "Opener", "Finale", "Ballad" }));
    EXPECT_EQ(panel->GetSelectedProduction(), 1);
    EXPECT_EQ(panel->GetLoadedReadout()->GetLabel(), "2");

    // Deleting a production that is not loaded keeps the drill; the last one gone, the new last is chosen.
    const std::string drill = Drill();
    Choose(2);
    Click(ToolSMPanel::ID_DELETE_PRODUCTION);
    EXPECT_EQ(Titles(), std::vector<wxString>({ "Opener", "Finale" }));
    EXPECT_EQ(panel->GetSelectedProduction(), 1);
    EXPECT_TRUE(filestest::SameRecords(Drill(), drill));
    EXPECT_EQ(panel->GetProductionCountReadout()->GetLabel(), "2");
    EXPECT_TRUE(dialogs.asked.empty());
}

TEST_F(ShowManagerTest, TheEnsembleLoadsOnlyIntoADrillWithoutPerformers)
{
    const wxString roster = folder + "/band.json";
    wxFFile(roster, "w").Write(R"({"performers": [
        {"type": "musician", "id": "1", "name": "Ann", "tag": "T1", "instrument": "Trumpet", "chair": "", "marker": ""},
        {"type": "musician", "id": "2", "name": "Ben", "tag": "T2", "instrument": "Trumpet", "chair": "", "marker": ""}]})");
    wxCommandEvent click(wxEVT_BUTTON, Panel()->GetEnsembleLoadButton()->GetId());
    dialogs.openPaths.push_back(roster);
    Panel()->GetEnsembleLoadButton()->HandleWindowEvent(click);
    EXPECT_EQ(Performers().GetPerformerCount(), 3) << "refused while the drill has performers";
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_TRUE(dialogs.shown[0].Contains("Ensemble cannot be loaded")) << dialogs.shown[0];

    for (int k = 2; k >= 0; --k)
        Performers().DeletePerformer(Performers().GetPerformerList()[k]->GetName());
    Panel()->GetEnsembleLoadButton()->HandleWindowEvent(click);
    ASSERT_EQ(Performers().GetPerformerCount(), 2);
    EXPECT_EQ(Performers().GetPerformerList()[0]->GetPersonName(), "Ann");

    // Save writes the ensemble to the chosen file.
    const wxString saved = folder + "/saved.json";
    dialogs.savePaths.push_back(saved);
    wxCommandEvent save(wxEVT_BUTTON, Panel()->GetEnsembleSaveButton()->GetId());
    Panel()->GetEnsembleSaveButton()->HandleWindowEvent(save);
    EXPECT_NE(Bytes(saved).find("Ben"), std::string::npos);
}

} // namespace
