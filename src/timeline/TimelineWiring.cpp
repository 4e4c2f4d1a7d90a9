#include "timeline/TimelineWiring.h"

#include "model/PerformerListSingleton.h"
#include "model/TimelinePort.h"
#include "timeline/PanelTimeline.h"
#include "timeline/ThreadMetronome.h"
#include "timeline/TimelineModel.h"
#include "timeline/TimelineView.h"
#include "widgets/DrillMediaCtrl.h"

namespace crv {

namespace {

TimelineModel& Model()
{
    return TimelineModel::GetInstance();
}

// The music player's calls do nothing while there is no player (no main frame).
template <class F> void WithPlayer(F&& f)
{
    if (DrillMediaCtrl* player = DrillMediaCtrl::Existing())
        f(*player);
}

void WireMusic(ports::TimelinePort& port)
{
    // The drill file record carries the model's path; the player only plays it.
    port.GetMusicFileName = [] { return Model().GetMusicPath(); };
    port.UnloadMusic = [] {
        Model().UnloadMusic();
        WithPlayer([](DrillMediaCtrl& player) { player.Unload(); });
    };
    port.SetMusicFileName = [](const wxString& path) { Model().SetMusicPath(path); };
    port.IsMusicReady = [] {
        const DrillMediaCtrl* player = DrillMediaCtrl::Existing();
        return player && player->IsLoaded();
    };
    port.PlayMusicAt = [](long long ms) { WithPlayer([ms](DrillMediaCtrl& player) { player.PlayFrom(ms); }); };
    port.PlayMusicAfter = [](long long ms) { WithPlayer([ms](DrillMediaCtrl& player) { player.DelayedPlay(ms); }); };
    port.StopMusic = [] {
        WithPlayer([](DrillMediaCtrl& player) {
            if (player.IsLoaded())
                player.StopMusic();
        });
    };
    port.ShowSyncMusicDialog = [] {
        if (PanelTimeline* pane = PanelTimeline::GetCurrent())
            pane->ShowSyncMusicDialog();
    };
}

void WirePlayback(ports::TimelinePort& port)
{
    port.GetPlaybackRange = [](CountPosition& start, CountPosition& end) {
        const CountRange range = Model().CopyPlaybackRange();
        start = range.GetStart();
        end = range.GetEnd();
        return true;
    };
    port.IsLoopOn = [] { return Model().IsLoopOn(); };
    port.IsMetronomeOn = [] { return Model().IsMetronomeOn(); };
    port.PlaybackStarted = [] { Model().OnPlaybackStarted(); };
    port.PlaybackStopped = [](bool restarting) { Model().OnPlaybackStopped(restarting); };
    port.StartMetronome = [](float tempo, int beats) {
        ThreadMetronome::Start([] { return Model().IsMetronomeOn(); }, tempo, beats,
            [] { return PerformerListSingleton::GetInstance().IsPlaying(); });
    };
    port.StopMetronome = [] { ThreadMetronome::StopCurrent(); };
    port.SetLoop = [](bool on) { Model().SetLoop(on); };
    port.SetSpeedToggles = [](int which) {
        if (TimelineView* view = Model().GetView())
            view->SetSpeedToggles(which);
    };
    port.PushWholeDrillRange = [] { Model().PushWholeDrillRange(); };
}

} // namespace

void WireTimeline()
{
    ports::TimelinePort& port = ports::Timeline();
    port.TimelineChanged = [] { Model().UpdateTimeline(); };
    port.TimelineStructureChanged = [] { Model().UpdateTimeline(); };
    port.GetTimeMsAt = [](int set, int count) { return static_cast<long long>(Model().GetReadoutTimeMs(set, count)); };
    port.GetTimeAtSetAndCount = [](int set, int count) { return Model().GetTimeAtSetAndCount(set, count); };
    port.InsertSetTime = [](int set, int ms) { Model().InsertSetTime(set, ms); };
    port.RemoveSetTime = [](int set) { Model().RemoveSetTime(set); };
    port.PrependSetTime = [] { Model().PrependSetTime(); };
    port.SetSetTime = [](int set, int ms) { Model().SetSetTime(set, ms); };
    // Tempos follow the set times only while the set times place the sets.
    port.CalculateTempoForSet = [](int set) {
        if (Model().IsMusicLoaded())
            Model().CalculateTempoForSet(set);
    };
    port.UsesMusicTimes = [] { return Model().IsMusicLoaded(); };
    port.GetTimeline = []() -> UndoTimeline* { return &Model(); };
    port.SaveTimeline = [](boost::archive::text_oarchive& ar) { Model().WriteRecord(ar); };
    port.LoadTimeline
        = [](boost::archive::text_iarchive& ar, bool mayBePlaceholder) { Model().ReadRecord(ar, mayBePlaceholder); };
    port.ResetTimeline = [] { Model().Reset(); };
    port.LoadLegacyTimeline = [](boost::archive::text_iarchive& ar) { Model().Load(ar); };
    WireMusic(port);
    WirePlayback(port);
}

} // namespace crv
