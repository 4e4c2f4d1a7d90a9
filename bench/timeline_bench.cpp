// The timeline's time model on a 100-set drill of 16 counts (one subset split in each set), with and without music
// times. Targets: the playback tick's marker update (UpdatePositionMarker, which follows with
// UpdateToCurrentPosition) in microseconds; the full rebuild a stopped drill runs on every move well under 1 ms.

#include "model/DrillSetListSingleton.h"
#include "model/ModelExtensions.h"
#include "model/PerformerListSingleton.h"
#include "timeline/TimelineModel.h"

#include <benchmark/benchmark.h>

#include <wx/log.h>

namespace {

crv::TimelineModel& Model()
{
    return crv::TimelineModel::GetInstance();
}

void BuildDrill(bool withMusic)
{
    wxLog::EnableLogging(false);
    PerformerListSingleton::DestroyInstance();
    DrillSetListSingleton::DestroyInstance();
    crv::ModelExtensions::Reset();
    auto& sets = DrillSetListSingleton::GetInstance();
    for (int s = 0; s < 100; ++s)
        sets.AddNewSet(16, -1, false, true);
    for (int s = 1; s <= 100; ++s)
        sets.SplitSubsetAtCount(s, 8);
    sets.SetCurrentSetAndCount(1, 0);
    Model().Reset();
    if (withMusic) {
        for (int s = 0; s < 100; ++s)
            Model().GetSetTimes().push_back(s * 8000);
        Model().SetMusicLoaded(true);
    }
    Model().CalculateSetAndCount();
}

void BM_PlaybackTick(benchmark::State& state)
{
    BuildDrill(state.range(0) != 0);
    PerformerListSingleton::GetInstance().StartPlayback();
    int set = 1, count = 0;
    for (auto _ : state) {
        Model().UpdatePositionMarker(set, count);
        if (++count == 16) {
            count = 0;
            set = set % 100 + 1;
        }
    }
    PerformerListSingleton::GetInstance().StopPlayback();
    benchmark::DoNotOptimize(Model().GetCurrentTimeMs());
}
BENCHMARK(BM_PlaybackTick)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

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
