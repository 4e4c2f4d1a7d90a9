// The music player in the real main window: generated WAV and MP3 files load and play from a chosen moment,
// refused files leave nothing loaded, an unload stays unloaded, a delayed start honours stops and restarts, and
// playback follows the timeline's range, its loop and Play All.

#include "files/FileDialogs.h"
#include "foundation/Codes.h"
#include "foundation/SilentMp3.h"
#include "foundation/SteadyClock.h"
#include "frame/MainWindowSupport.h"
#include "frame/RunUntil.h"
#include "model/DrillSetListSingleton.h"
#include "model/PerformerListSingleton.h"
#include "model/TimelinePort.h"
#include "support/GeneratedWav.h"
#include "support/ScriptedDialogs.h"
#include "timeline/ThreadMetronome.h"
#include "timeline/TimelineModel.h"
#include "timeline/TimelineView.h"
#include "widgets/DrillMediaCtrl.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/filename.h>
#include <wx/menu.h>
#include <wx/time.h>
#include <wx/utils.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

using frametest::Now;
using frametest::RunUntil;

using crvtest::Wav;

std::string WriteFile(const std::string& name, const std::string& bytes)
{
    const std::string path = crvtest::TempHome() + "/" + name;
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    return path;
}

// Records what playback tells the timeline's window, and the moments the drill passes through while it plays.
struct RecordingView : crv::TimelineView {
    void OnPlaybackStarted() override { ++started; }
    void OnPlaybackStopped() override { ++stopped; }
    void SetSpeedToggles(int which) override { speedToggles.push_back(which); }
    void RefreshTimeBand() override
    {
        auto& sets = DrillSetListSingleton::GetInstance();
        passed.emplace_back(sets.GetCurrentSet(), sets.GetCurrentCount());
    }
    int started = 0;
    int stopped = 0;
    std::vector<int> speedToggles;
    std::vector<std::pair<int, int>> passed;
};

class MusicTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        crv::FileDialogs::Register(&dialogs);
        frame = frametest::OpenMainWindow(false);
        // The time model outlives the windows of earlier tests.
        crv::ports::Timeline().UnloadMusic();
        ASSERT_NE(frame, nullptr);
        player = DrillMediaCtrl::Existing();
        ASSERT_NE(player, nullptr);
        previousView = Timeline().GetView();
        Timeline().SetView(&view);
    }
    void TearDown() override
    {
        // A test that closed the window has no pane left to give back.
        Timeline().SetView(frame ? previousView : nullptr);
        Performers().StopPlayback();
        Performers().SetPlaybackSpeed(0);
        Timeline().SetLoop(false);
        frametest::CloseMainWindow(frame);
        crv::FileDialogs::Register(nullptr);
    }
    static PerformerListSingleton& Performers() { return PerformerListSingleton::GetInstance(); }
    static DrillSetListSingleton& Sets() { return DrillSetListSingleton::GetInstance(); }
    static crv::TimelineModel& Timeline() { return crv::TimelineModel::GetInstance(); }
    void Command(int id, bool checked = false)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        event.SetEventObject(frame);
        event.SetInt(checked ? 1 : 0);
        frame->ProcessWindowEvent(event);
    }
    bool LoadAndWait(const std::string& path)
    {
        dialogs.path = wxString::FromUTF8(path);
        Command(crv::code::CMD_LOAD_MUSIC);
        return RunUntil(20000, [this] { return player->IsLoaded() && !player->IsLoadPending(); });
    }
    // Three sets of four counts at 300 beats a minute (bunny speed: 50 ms a count), one performer.
    void MakeDrill()
    {
        Sets().SetCountsForSet(1, 4);
        Sets().AddNewSet(4, -1, false, true);
        Sets().AddNewSet(4, -1, false, true);
        Performers().AddPerformer(0.0f, 0.0f);
        for (int set = 1; set <= 3; ++set)
            Sets().SetTempo(300.0f, set);
        Performers().SetPlaybackSpeed(2);
        Sets().SetCurrentSetAndCount(1, 0);
    }
    void SetRange(int startSet, int endSet)
    {
        CountRange& range = Timeline().GetPlaybackRange();
        range.GetStartPosition()->Set(startSet, 0, 0);
        range.GetEndPosition()->Set(endSet, 0, 0);
        range.SetStartLocked(true);
        range.SetEndLocked(true);
    }

    crvtest::ScriptedDialogs dialogs;
    RecordingView view;
    crv::TimelineView* previousView = nullptr;
    DrillFrame* frame = nullptr;
    DrillMediaCtrl* player = nullptr;
};

TEST_F(MusicTest, GeneratedMusicLoadsAndPlaysFromTheChosenMoment)
{
    const struct {
        const char* name;
        std::string bytes;
    } files[] = { { "tone.wav", Wav(20000) }, { "quiet.mp3", crv::misc::SilentMp3(20000) } };
    for (const auto& file : files) {
        const std::string path = WriteFile(file.name, file.bytes);
        ASSERT_TRUE(LoadAndWait(path)) << file.name;
        EXPECT_TRUE(dialogs.messages.empty()) << file.name;
        EXPECT_EQ(crv::ports::Timeline().GetMusicFileName(), wxString::FromUTF8(path)) << "the drill keeps it";
        ASSERT_NE(frame->GetShow().GetCurrentSegment(), nullptr);
        EXPECT_EQ(frame->GetShow().GetCurrentSegment()->GetMusicPath(), wxString::FromUTF8(path));

        // The music runs on from the chosen moment once the seek has landed, never ahead of the time that
        // passed: from far into the file, so having played there from the start would take longer than any stall.
        const int64_t from = 15000;
        const int64_t start = Now();
        player->PlayFrom(from);
        const int64_t asked = Now();
        int64_t clock = 0;
        ASSERT_TRUE(RunUntil(20000, [&] { return player->GetMusicClock(clock); })) << file.name;
        const int64_t before = player->Tell();
        ASSERT_TRUE(player->GetMusicClock(clock)) << file.name;
        const int64_t after = player->Tell();
        EXPECT_GE(before, from - 50) << file.name;
        EXPECT_LE(after, from + (Now() - start) + 50) << file.name;
        // The clock is the music's time put on the system clock at the moment of the start.
        EXPECT_GE(clock, start + (before - from) - 10) << file.name;
        EXPECT_LE(clock, asked + (after - from) + 10) << file.name;
        player->StopMusic();
        RunUntil(5000, [this] { return player->GetState() != wxMEDIASTATE_PLAYING; });
    }
}

TEST_F(MusicTest, ARefusedFileLeavesThePlayerNotLoadedAndSaysSo)
{
    const std::string cases[] = { crvtest::TempHome() + "/absent.mp3", WriteFile("words.mp3", "no music here"),
        WriteFile("short.wav", "RIF") };
    for (const std::string& path : cases) {
        dialogs.messages.clear();
        dialogs.path = wxString::FromUTF8(path);
        Command(crv::code::CMD_LOAD_MUSIC);
        EXPECT_FALSE(RunUntil(600, [this] { return player->IsLoaded(); })) << path;
        ASSERT_EQ(dialogs.messages.size(), 1u) << path;
        EXPECT_NE(dialogs.messages[0].Find(wxFileName(wxString::FromUTF8(path)).GetFullName()), wxNOT_FOUND);
        EXPECT_TRUE(crv::ports::Timeline().GetMusicFileName().empty()) << path;
    }
}

// The backend reports the unload file loaded as well, some time after the unload: that must not undo it.
TEST_F(MusicTest, AnUnloadStaysUnloaded)
{
    ASSERT_TRUE(LoadAndWait(WriteFile("tone.wav", Wav(2000))));
    crv::ports::Timeline().UnloadMusic();
    EXPECT_FALSE(player->IsLoaded());
    EXPECT_FALSE(RunUntil(1000, [this] { return player->IsLoaded(); }));
    EXPECT_TRUE(crv::ports::Timeline().GetMusicFileName().empty());
    EXPECT_NE(player->GetState(), wxMEDIASTATE_PLAYING);

    const wxString before = player->GetFileName();
    player->Unload();
    EXPECT_EQ(player->GetFileName(), before) << "unloading what is not loaded changes nothing";
}

TEST_F(MusicTest, ADelayedStartHonoursAStopAndARestartWithinItsDelay)
{
    ASSERT_TRUE(LoadAndWait(WriteFile("tone.wav", Wav(4000))));
    MakeDrill();
    // The turtle keeps playback from starting the music itself.
    Performers().SetPlaybackSpeed(1);
    // The delay runs on this clock: the stops and starts fall within it however slow the machine is.
    SteadyClock::Manual clock;
    using std::chrono::milliseconds;
    const auto playing = [this] { return player->GetState() == wxMEDIASTATE_PLAYING; };

    // Stopped within the delay: silence.
    Performers().StartPlayback();
    player->DelayedPlay(300);
    clock.Advance(milliseconds(100));
    Performers().StopPlayback();
    clock.Advance(milliseconds(500));
    // The stop joined the delayed start's worker: a start it posted is queued by now.
    ASSERT_TRUE(frametest::HandleQueuedEvents());
    EXPECT_FALSE(playing()) << "stopped within its delay";

    // Stopped and started again within the delay: the music starts after the new start's delay, from 0.
    Performers().StartPlayback();
    player->DelayedPlay(300);
    clock.Advance(milliseconds(100));
    Performers().StopPlayback();
    Performers().StartPlayback();
    player->DelayedPlay(300);
    clock.Advance(milliseconds(250));
    // The second start replaced (and joined) the first one's worker.
    ASSERT_TRUE(frametest::HandleQueuedEvents());
    EXPECT_FALSE(playing()) << "the first start's delay has passed, the second's not";
    // The music cannot start before the clock passes the second start's delay, so it has played at most the time
    // since then: from 0, it is not ahead of that; from where the first delay would have put it, 110 ms ahead.
    const int64_t beforeStart = Now();
    clock.Advance(milliseconds(60));
    ASSERT_TRUE(RunUntil(20000, playing));
    ASSERT_TRUE(RunUntil(20000, [this] { return player->Tell() >= 100; }));
    EXPECT_LE(player->Tell(), Now() - beforeStart + 60) << "from 0, not from where the delay would have put it";
}

TEST_F(MusicTest, PlayRangePlaysBetweenItsEndsAndLoops)
{
    MakeDrill();
    SetRange(2, 3);
    Command(crv::code::CMD_PLAY_RANGE);
    ASSERT_TRUE(Performers().IsPlaying());
    EXPECT_EQ(Sets().GetCurrentSet(), 2) << "starts at the range's start";
    EXPECT_EQ(view.started, 1);
    ASSERT_TRUE(RunUntil(20000, [] { return !Performers().IsPlaying(); }));
    EXPECT_EQ(view.stopped, 1);
    ASSERT_FALSE(view.passed.empty());
    for (const auto& [set, count] : view.passed)
        EXPECT_TRUE(set == 2 || (set == 3 && count == 0)) << set << "/" << count;
    EXPECT_EQ(Sets().GetCurrentSet(), 3);

    // With Loop on, the end starts the range again.
    Command(crv::code::CMD_LOOP, true);
    EXPECT_TRUE(Timeline().IsLoopOn());
    Sets().SetCurrentSetAndCount(1, 0);
    view.passed.clear();
    Command(crv::code::CMD_PLAY_RANGE);
    EXPECT_TRUE(RunUntil(20000, [this] { return view.started >= 3; }));
    EXPECT_TRUE(Performers().IsPlaying());
    for (const auto& [set, count] : view.passed)
        EXPECT_TRUE(set == 2 || (set == 3 && count == 0)) << set << "/" << count;
    Command(crv::code::CMD_LOOP, false);
    EXPECT_TRUE(RunUntil(20000, [] { return !Performers().IsPlaying(); }));
}

TEST_F(MusicTest, PlayAllPlaysTheWholeDrillAndPutsTheRangeBack)
{
    MakeDrill();
    SetRange(2, 3);
    const size_t depth = Timeline().GetPlaybackRangeDepth();
    Command(crv::code::CMD_PLAY_ALL);
    ASSERT_TRUE(Performers().IsPlaying());
    EXPECT_EQ(Sets().GetCurrentSet(), 1);
    EXPECT_EQ(Timeline().GetPlaybackRange().GetEnd(), CountPosition(3, 0, 0));
    ASSERT_TRUE(RunUntil(20000, [] { return !Performers().IsPlaying(); }));
    EXPECT_EQ(view.passed.front(), std::make_pair(1, 0));
    EXPECT_EQ(Timeline().GetPlaybackRangeDepth(), depth);
    EXPECT_EQ(Timeline().GetPlaybackRange().GetStart(), CountPosition(2, 0, 0));
    EXPECT_EQ(Timeline().GetPlaybackRange().GetEnd(), CountPosition(3, 0, 0));

    // Looping, the whole drill stays the range from one round to the next, and stopping puts it back.
    Command(crv::code::CMD_LOOP, true);
    Command(crv::code::CMD_PLAY_ALL);
    EXPECT_TRUE(RunUntil(20000, [this] { return view.started >= 3; }));
    EXPECT_EQ(Timeline().GetPlaybackRange().GetStart(), CountPosition(1, 0, 0));
    Command(crv::code::CMD_PLAY_ALL);
    EXPECT_FALSE(Performers().IsPlaying());
    EXPECT_EQ(Timeline().GetPlaybackRangeDepth(), depth);
    EXPECT_EQ(Timeline().GetPlaybackRange().GetStart(), CountPosition(2, 0, 0));
}

// The tick starts a metronome at count 1 of each set while the toggle is on; the stop of playback ends it.
TEST_F(MusicTest, PlaybackBeatsEachSetWhileTheMetronomeIsOn)
{
    MakeDrill();
    Performers().SetPlaybackSpeed(0); // 200 ms a count, the metronome's interval
    SetRange(1, 3);
    std::atomic<int> beeps { 0 };
    std::atomic<int> mostAtOnce { 0 };
    ThreadMetronome::SetBeeper([&] {
        ++beeps;
        mostAtOnce = std::max(mostAtOnce.load(), ThreadMetronome::GetRunningCount());
    });
    Timeline().SetMetronomeOn(true);
    // The metronome's clock stands still: each set's metronome sounds its first beat only, however the
    // playback's counts fall on a loaded machine.
    SteadyClock::Manual clock;
    Command(crv::code::CMD_PLAY_RANGE);
    ASSERT_TRUE(RunUntil(20000, [] { return !Performers().IsPlaying(); }));
    Timeline().SetMetronomeOn(false);
    ThreadMetronome::SetBeeper({});
    EXPECT_EQ(beeps.load(), 2) << "count 1 of sets 1 and 2 starts a metronome; set 3 is the range's end";
    EXPECT_EQ(mostAtOnce.load(), 1);
    EXPECT_EQ(ThreadMetronome::GetRunningCount(), 0) << "the stop ended it";
}

TEST_F(MusicTest, SpeedAndLoopChecksFollowTheirState)
{
    wxMenuBar* bar = frame->GetMenuBar();
    const auto checks = [&] {
        frame->UpdateWindowUI(wxUPDATE_UI_RECURSE);
        bar->UpdateMenus();
        return std::vector<bool> { bar->IsChecked(crv::code::CMD_TURTLE_SPEED),
            bar->IsChecked(crv::code::CMD_BUNNY_SPEED), bar->IsChecked(crv::code::CMD_LOOP) };
    };
    Command(crv::code::CMD_TURTLE_SPEED, true);
    EXPECT_EQ(checks(), (std::vector<bool> { true, false, false }));
    Command(crv::code::CMD_BUNNY_SPEED, true);
    EXPECT_EQ(checks(), (std::vector<bool> { false, true, false }));
    Command(crv::code::CMD_BUNNY_SPEED, false);
    EXPECT_EQ(Performers().GetPlaybackSpeed(), 0);
    EXPECT_EQ(view.speedToggles, (std::vector<int> { 0, 1, 2 }));
    Timeline().SetLoop(true);
    EXPECT_EQ(checks(), (std::vector<bool> { false, false, true }));
    Command(crv::code::CMD_LOOP, false);
    EXPECT_FALSE(Timeline().IsLoopOn());
}

// The window closes while a delayed start is still waiting: its worker is joined, nothing fires afterwards.
TEST_F(MusicTest, ClosingDuringAPendingStartIsClean)
{
    ASSERT_TRUE(LoadAndWait(WriteFile("tone.wav", Wav(2000))));
    MakeDrill();
    Performers().SetPlaybackSpeed(1);
    Performers().StartPlayback();
    player->DelayedPlay(200);
    Timeline().SetView(previousView);
    frametest::CloseMainWindow(frame);
    frame = nullptr;
    EXPECT_EQ(DrillMediaCtrl::Existing(), nullptr);
    // The worker was joined with the player: whatever it posted is queued, and lands on no player.
    EXPECT_TRUE(frametest::HandleQueuedEvents());
}

} // namespace
