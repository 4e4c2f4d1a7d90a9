// Playback in the real main window: the speed the user chose sets how fast the drill runs on the clock, also for
// a playback started after one that was stopped from the keyboard.

#include "app/Corvanta.h"
#include "foundation/Codes.h"
#include "frame/DrillFrame.h"
#include "frame/FrameWiring.h"
#include "frame/MainWindowSupport.h"
#include "model/DrillSetListSingleton.h"
#include "model/PerformerListSingleton.h"
#include "support/TestEnvironment.h"
#include "tools/framework/ToolFrameworkWiring.h"
#include "undo/UndoSingleton.h"
#include "view/FieldViewRegistration.h"

#include <functional>
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/time.h>
#include <wx/utils.h>

namespace {

class PlaybackTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        frame = frametest::OpenMainWindow();
        ASSERT_NE(frame, nullptr);
    }
    void TearDown() override
    {
        PerformerListSingleton::GetInstance().StopPlayback();
        PerformerListSingleton::GetInstance().SetPlaybackSpeed(0);
        frametest::CloseMainWindow(frame);
    }
    void Command(int id, bool checked = false)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        event.SetEventObject(frame);
        event.SetInt(checked ? 1 : 0);
        frame->ProcessWindowEvent(event);
    }
    // Lets the window run (its idle time drives playback) for about ms, or until done answers true.
    static bool Run(int64_t ms, const std::function<bool()>& done = {})
    {
        const int64_t start = wxGetUTCTimeMillis().GetValue();
        while (wxGetUTCTimeMillis().GetValue() - start < ms) {
            if (done && done())
                return true;
            wxTheApp->Yield();
            wxMilliSleep(2);
        }
        return done && done();
    }

    DrillFrame* frame = nullptr;
};

// Play and stop with Ctrl+Space (which repaints nothing while stopped), choose the turtle, play again: the new
// playback runs at a quarter speed from its own start, not on from the clock of the one before.
TEST_F(PlaybackTest, TurtleSpeedSlowsAPlaybackThatFollowsAStoppedOne)
{
    auto& sets = DrillSetListSingleton::GetInstance();
    auto& list = PerformerListSingleton::GetInstance();
    sets.SetCountsForSet(1, 32);
    sets.AddNewSet(8, -1, false, true);
    list.AddPerformer(0.0f, 0.0f);
    sets.SetTempo(300.0f, 1); // 200 ms a count; 800 at turtle speed
    sets.SetCurrentSetAndCount(1, 0);

    Command(crv::code::CMD_PLAY_OR_STOP);
    ASSERT_TRUE(list.IsPlaying());
    EXPECT_TRUE(Run(20000, [&] { return sets.GetCurrentCount() >= 2; })) << "normal speed runs";
    Command(crv::code::CMD_PLAY_OR_STOP);
    ASSERT_FALSE(list.IsPlaying());
    ASSERT_EQ(sets.GetCurrentCount(), 0);

    Command(crv::code::CMD_TURTLE_SPEED, true);
    ASSERT_EQ(list.GetPlaybackSpeed(), 1);
    const int64_t start = wxGetUTCTimeMillis().GetValue();
    Command(crv::code::CMD_PLAY_OR_STOP);
    ASSERT_TRUE(list.IsPlaying());
    // Never ahead of the time that passed since its own start, however slowly the machine runs it: checked once
    // playback has moved the drill and drawn it a few times.
    GL_Window* view = frame->GetPanelMain()->GetGLWindow();
    ASSERT_NE(view, nullptr);
    const unsigned long long drawn = view->GetFrameNumber();
    ASSERT_TRUE(Run(20000, [&] { return view->GetFrameNumber() >= drawn + 5; }));
    const int count = sets.GetCurrentCount();
    const int64_t elapsed = wxGetUTCTimeMillis().GetValue() - start;
    EXPECT_LE(count, elapsed / 800) << "after " << elapsed << " ms at 800 ms a count";
    EXPECT_TRUE(Run(20000, [&] { return sets.GetCurrentCount() >= 1; })) << "the turtle still moves on";
    EXPECT_LE(sets.GetCurrentCount(), (wxGetUTCTimeMillis().GetValue() - start) / 800);
}

} // namespace
