// "Record Set Locations" in the real main window with generated music playing: the space bar records set times
// at the music's position, flag drags are undone on the dialog's own history, and the whole session comes back
// off the drill's undo list as one step after the dialog closes.

#include "files/FileDialogs.h"
#include "foundation/Codes.h"
#include "foundation/SilentMp3.h"
#include "frame/MainWindowSupport.h"
#include "frame/RunUntil.h"
#include "model/DrillSetListSingleton.h"
#include "model/PerformerListSingleton.h"
#include "support/ScriptedDialogs.h"
#include "timeline/DialogSyncMusic.h"
#include "timeline/TimelineModel.h"
#include "widgets/DrillMediaCtrl.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/time.h>
#include <wx/utils.h>

#include <cstdint>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

using frametest::RunUntil;

class SyncMusicTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        crv::FileDialogs::Register(&dialogs);
        frame = frametest::OpenMainWindow(false);
        ASSERT_NE(frame, nullptr);
        Model().UnloadMusic();
        player = DrillMediaCtrl::Existing();
        ASSERT_NE(player, nullptr);
        const std::string path = crvtest::TempHome() + "/sync.mp3";
        std::ofstream(path, std::ios::binary | std::ios::trunc) << crv::misc::SilentMp3(6000);
        dialogs.path = wxString::FromUTF8(path);
        Command(crv::code::CMD_LOAD_MUSIC);
        ASSERT_TRUE(RunUntil(3000, [this] { return player->IsLoaded() && !player->IsLoadPending(); }));

        auto& sets = DrillSetListSingleton::GetInstance();
        sets.SetCountsForSet(1, 8);
        sets.AddNewSet(8, -1, false, true);
        sets.AddNewSet(8, -1, false, true);
        PerformerListSingleton::GetInstance().AddPerformer(0.0f, 0.0f);
        Model().GetSetTimes() = { 0, 2000, 4000 };
        Model().ApplyMusicSetTimes();
        Model().CalculateSetAndCount();
        UndoSingleton::GetInstance().Clear();
    }
    void TearDown() override
    {
        if (player)
            player->StopMusic();
        frametest::CloseMainWindow(frame);
        crv::FileDialogs::Register(nullptr);
    }
    static crv::TimelineModel& Model() { return crv::TimelineModel::GetInstance(); }
    void Command(int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        event.SetEventObject(frame);
        frame->ProcessWindowEvent(event);
    }
    static void Press(wxWindow& window, int key, bool ctrl = false)
    {
        wxKeyEvent event(wxEVT_KEY_DOWN);
        event.m_keyCode = key;
        event.SetControlDown(ctrl);
        event.SetEventObject(&window);
        window.ProcessWindowEvent(event);
    }
    static void Button(wxWindow& window, int id)
    {
        wxCommandEvent event(wxEVT_BUTTON, id);
        event.SetEventObject(&window);
        window.ProcessWindowEvent(event);
    }
    std::unique_ptr<DialogSyncMusic> Open()
    {
        auto dialog = std::make_unique<DialogSyncMusic>(PanelTimeline::GetCurrent(), wxID_ANY, "Record Set Locations",
            wxDefaultPosition, wxSize(1200, 250), wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX, "dialogBox");
        dialog->Show();
        RunUntil(20000, [&] { return dialog->IsShownOnScreen(); });
        return dialog;
    }
    static std::vector<float> Tempos()
    {
        std::vector<float> out;
        auto& sets = DrillSetListSingleton::GetInstance();
        for (int set = 1; set <= sets.GetNumberOfSets(); ++set)
            out.push_back(sets.GetTempo(set));
        return out;
    }

    crvtest::ScriptedDialogs dialogs;
    DrillFrame* frame = nullptr;
    DrillMediaCtrl* player = nullptr;
};

TEST_F(SyncMusicTest, TheSpaceBarRecordsTheMusicPositionOnlyWhileArmedAndUnlocked)
{
    Model().GetSetTimes().clear();
    auto dialog = Open();
    EXPECT_EQ(Model().GetSetTimes(), std::vector<int> { 0 }) << "a drill without times starts with set 1 at 0";

    Press(*dialog, WXK_SPACE);
    EXPECT_EQ(Model().GetSetTimes().size(), 1u) << "nothing before Play";

    Button(*dialog, 104);
    ASSERT_TRUE(RunUntil(20000, [this] { return player->GetState() == wxMEDIASTATE_PLAYING; }));
    // Each press records where the music is: between its position before and after the press.
    std::vector<std::pair<int64_t, int64_t>> around;
    for (int64_t at : { 400, 600, 1100 }) {
        ASSERT_TRUE(RunUntil(20000, [&] { return player->Tell() >= at; }));
        const int64_t before = player->Tell();
        Press(*dialog, WXK_SPACE);
        around.emplace_back(before, player->Tell());
    }
    dialog->SetLockSets(true);
    Press(*dialog, WXK_SPACE);
    // Recording from the start replaces set 1's 0 once the music has passed it.
    const std::vector<int>& times = Model().GetSetTimes();
    ASSERT_EQ(times.size(), 3u) << "Lock Sets records nothing";
    for (size_t i = 0; i < around.size(); ++i) {
        EXPECT_GE(times[i], around[i].first - 10) << "press " << i;
        EXPECT_LE(times[i], around[i].second + 10) << "press " << i;
    }
    EXPECT_TRUE(Model().IsRecordingArmed());

    Button(*dialog, 106);
    EXPECT_FALSE(Model().IsRecordingArmed()) << "Stop applies the times";
    EXPECT_GT(DrillSetListSingleton::GetInstance().GetTempo(2), 0.0f);
}

TEST_F(SyncMusicTest, PlayingOverOldTimesReplacesThoseThePassesAndKeepsTheRest)
{
    auto dialog = Open();
    // Scrub on empty strip space to 1000 ms (x 45 at zoom 0.5), below the flags' row.
    const int y = dialog->GetClientSize().y - DialogSyncMusic::kStripHeight + 50;
    wxMouseEvent down(wxEVT_LEFT_DOWN);
    down.m_x = 60;
    down.m_y = y;
    down.m_leftDown = true;
    dialog->ProcessWindowEvent(down);
    wxMouseEvent drag(wxEVT_MOTION);
    drag.m_x = 45;
    drag.m_y = y;
    drag.m_leftDown = true;
    dialog->ProcessWindowEvent(drag);
    wxMouseEvent up(wxEVT_LEFT_UP);
    dialog->ProcessWindowEvent(up);
    Button(*dialog, 104);
    ASSERT_TRUE(RunUntil(20000, [this] { return player->GetState() == wxMEDIASTATE_PLAYING; }));
    ASSERT_TRUE(RunUntil(20000, [this] { return player->Tell() > 2300; }));
    EXPECT_LT(player->Tell(), 3000) << "the music went on from the scrubbed moment";
    ASSERT_TRUE(frametest::HandleQueuedEvents());
    EXPECT_EQ(Model().GetSetTimes(), (std::vector<int> { 0, 4000 })) << "2000 was passed; 0 lay before the start";
    Button(*dialog, 106);
}

TEST_F(SyncMusicTest, FlagDragsUndoOnTheDialogAndTheSessionIsOneDrillStep)
{
    const std::vector<int> timesBefore = Model().GetSetTimes();
    const std::vector<float> temposBefore = Tempos();
    auto& drillUndo = UndoSingleton::GetInstance();
    {
        auto dialog = Open();
        const int x3 = dialog->GetSetPositions()[2];
        // Set 2 towards set 3 stops half a second before it.
        dialog->DragSetFlag(2, x3);
        EXPECT_EQ(Model().GetSetTimes(), (std::vector<int> { 0, 3500, 4000 }));
        const std::vector<float> dragged = Tempos();
        EXPECT_NE(dragged, temposBefore);
        EXPECT_EQ(drillUndo.GetUndoCount(), 0) << "the drag is the dialog's own";
        EXPECT_EQ(dialog->GetPrivateUndo().GetUndoCount(), 1);

        Press(*dialog, 'Z', true);
        EXPECT_EQ(Model().GetSetTimes(), timesBefore);
        EXPECT_EQ(Tempos(), temposBefore);
        Press(*dialog, 'Y', true);
        EXPECT_EQ(Model().GetSetTimes(), (std::vector<int> { 0, 3500, 4000 }));
        EXPECT_EQ(Tempos(), dragged);
        EXPECT_EQ(drillUndo.GetUndoCount(), 0);

        dialog->SetAlignFollowing(true);
        dialog->DragSetFlag(2, dialog->GetSetPositions()[1] + 100);
        EXPECT_EQ(Model().GetSetTimes(), (std::vector<int> { 0, 8500, 9000 })) << "set 3 moves along";
        Model().GetSetTimes() = { 5000, 6000, 9000 };
        Button(*dialog, 1);
        EXPECT_EQ(Model().GetSetTimes(), (std::vector<int> { 0, 6000, 9000 })) << "Move";
        dialog->Close();
        ASSERT_TRUE(frametest::HandleQueuedEvents());
    }
    ASSERT_EQ(drillUndo.GetUndoCount(), 1) << "closing records the session";
    Command(crv::code::CMD_UNDO);
    EXPECT_EQ(Model().GetSetTimes(), timesBefore);
    EXPECT_EQ(Tempos(), temposBefore);
    Command(crv::code::CMD_REDO);
    EXPECT_EQ(Model().GetSetTimes(), (std::vector<int> { 0, 6000, 9000 })) << "and Redo brings it back";
}

TEST_F(SyncMusicTest, AnUntouchedSessionAddsNoDrillStepAndTheMenuOpensTheDialog)
{
    wxTheApp->CallAfter([] {
        for (wxWindow* window : wxTopLevelWindows)
            if (window->GetName() == "dialogBox")
                window->Close();
    });
    Command(crv::code::CMD_SYNC_MUSIC);
    EXPECT_EQ(UndoSingleton::GetInstance().GetUndoCount(), 0);
    EXPECT_EQ(Model().GetSetTimes(), (std::vector<int> { 0, 2000, 4000 }));
}

} // namespace
