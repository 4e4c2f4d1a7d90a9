// The timeline's time model on a 100-set drill of 16 counts (one subset split in each set), with and without music
// times. Targets: the playback tick as playback runs it (the clock one count ahead: the drill moves on a count, its
// performers, the timeline and the read-outs follow) and a seek of a stopped drill (a jump to another set and count,
// with the rebuild a stopped drill runs), each well under 1 ms with 300 performers; the tick's marker update
// (UpdatePositionMarker, which follows with UpdateToCurrentPosition) in microseconds.

#include "model/DrillSetListSingleton.h"
#include "model/ModelExtensions.h"
#include "model/Performer.h"
#include "model/PerformerListSingleton.h"
#include "timeline/TimelineModel.h"
#include "timeline/TimelineWiring.h"

#include <benchmark/benchmark.h>

#include <wx/log.h>

#include <cstdint>

namespace {

constexpr int kSets = 100;
constexpr int kCounts = 16;

crv::TimelineModel& Model()
{
    return crv::TimelineModel::GetInstance();
}

// With performers, a block 20 wide that each set places elsewhere.
void BuildDrill(bool withMusic, int performers = 0)
{
    wxLog::EnableLogging(false);
    PerformerListSingleton::DestroyInstance();
    DrillSetListSingleton::DestroyInstance();
    crv::ModelExtensions::Reset();
    // The set list's follow calls and the playback range reach the time model, as in the program.
    crv::WireTimeline();
    auto& sets = DrillSetListSingleton::GetInstance();
    for (int s = 0; s < kSets; ++s)
        sets.AddNewSet(kCounts, -1, false, true);
    for (int s = 1; s <= kSets; ++s)
        sets.SplitSubsetAtCount(s, 8);
    auto& list = PerformerListSingleton::GetInstance();
    for (int i = 0; i < performers; ++i) {
        const float x = -9.5f + static_cast<float>(i % 20);
        const float y = -4.0f + static_cast<float>(i / 20) * 0.5f;
        auto p = list.AddPerformer(x, y, i % 2 ? "Sally" : "James");
        for (int s = 2; s <= kSets; ++s)
            p->SetPosition(VECTOR3(x * (s % 2 ? 1.0f : 0.8f), y + static_cast<float>(s % 5) * 0.5f, 0.0f), s, 0);
    }
    sets.SetCurrentSetAndCount(1, 0);
    Model().Reset();
    if (withMusic) {
        for (int s = 0; s < kSets; ++s)
            Model().GetSetTimes().push_back(s * 8000);
        Model().SetMusicLoaded(true);
    }
    Model().CalculateSetAndCount();
}

// state.range(0): music times or none; state.range(1): performers. The drill loops, as a looping show plays it:
// each run counts its time from its start, as the main panel's clock does.
void BM_PlaybackTickOneCountAhead(benchmark::State& state)
{
    BuildDrill(state.range(0) != 0, static_cast<int>(state.range(1)));
    auto& sets = DrillSetListSingleton::GetInstance();
    auto& list = PerformerListSingleton::GetInstance();
    Model().SetLoop(true);
    list.StartPlayback();
    unsigned run = list.GetPlaybackRun();
    int64_t now = 0;
    int64_t moved = 0;
    for (auto _ : state) {
        if (run != list.GetPlaybackRun()) {
            run = list.GetPlaybackRun();
            now = 0;
        }
        // The tick's own reckoning of a count's length; a set without a tempo plays a count a minute.
        const float tempo = sets.GetTempo(-1);
        now += static_cast<int64_t>(60000.0f / (tempo > 0.0f ? tempo : 1.0f));
        const int before = sets.GetCurrentSet() * kCounts + sets.GetCurrentCount();
        list.update(now);
        moved += sets.GetCurrentSet() * kCounts + sets.GetCurrentCount() != before;
    }
    const bool playing = list.IsPlaying();
    list.StopPlayback();
    Model().SetLoop(false);
    if (!playing || moved < state.iterations() / 2)
        state.SkipWithError("the ticks did not move the drill on a count");
}
BENCHMARK(BM_PlaybackTickOneCountAhead)
    ->Args({ 0, 0 })
    ->Args({ 0, 300 })
    ->Args({ 1, 300 })
    ->Unit(benchmark::kMicrosecond);

// A stopped drill jumps to another set and count, as a click on the timeline moves it: the performers, the time
// model's rebuild and the read-outs.
void BM_SeekStopped(benchmark::State& state)
{
    BuildDrill(state.range(0) != 0, static_cast<int>(state.range(1)));
    auto& sets = DrillSetListSingleton::GetInstance();
    int step = 0;
    for (auto _ : state) {
        // Far apart, so a seek crosses many sets.
        step = (step + 37 * kCounts + 5) % (kSets * kCounts);
        if (!sets.SetCurrentSetAndCount(step / kCounts + 1, step % kCounts)) {
            state.SkipWithError("the seek was refused");
            break;
        }
    }
    benchmark::DoNotOptimize(Model().GetCurrentTimeMs());
}
BENCHMARK(BM_SeekStopped)->Args({ 0, 0 })->Args({ 0, 300 })->Args({ 1, 300 })->Unit(benchmark::kMicrosecond);

// The playback tick's timeline part alone: the marker placed on each count in turn.
void BM_PlaybackMarkerUpdate(benchmark::State& state)
{
    BuildDrill(state.range(0) != 0);
    PerformerListSingleton::GetInstance().StartPlayback();
    int set = 1, count = 0;
    for (auto _ : state) {
        Model().UpdatePositionMarker(set, count);
        if (++count == kCounts) {
            count = 0;
            set = set % kSets + 1;
        }
    }
    PerformerListSingleton::GetInstance().StopPlayback();
    benchmark::DoNotOptimize(Model().GetCurrentTimeMs());
}
BENCHMARK(BM_PlaybackMarkerUpdate)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_UpdateToCurrentPositionWhilePlaying(benchmark::State& state)
{
    BuildDrill(state.range(0) != 0);
    DrillSetListSingleton::GetInstance().SetCurrentSetAndCount(50, 4);
    PerformerListSingleton::GetInstance().StartPlayback();
    for (auto _ : state)
        Model().UpdateToCurrentPosition();
    PerformerListSingleton::GetInstance().StopPlayback();
}
BENCHMARK(BM_UpdateToCurrentPositionWhilePlaying)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_StoppedRebuild(benchmark::State& state)
{
    BuildDrill(state.range(0) != 0);
    DrillSetListSingleton::GetInstance().SetCurrentSetAndCount(50, 4);
    for (auto _ : state) {
        Model().CalculateSetAndCount();
        Model().UpdateToCurrentPosition();
    }
    benchmark::DoNotOptimize(Model().GetCountPositions().data());
}
BENCHMARK(BM_StoppedRebuild)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace
