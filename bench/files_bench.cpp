// Drill file costs for a large show: 500 performers and 100 sets. Target: saving and loading each well under a
// second (the save runs every minute from the autosave timer, the load whenever a drill is opened). The load is
// measured with its isolated first read (the program's way) and without it, to show what the isolation costs.

#include "field/Gui.h"
#include "files/DrillDocument.h"
#include "files/IsolatedReader.h"
#include "files/ProductionInfo.h"
#include "forms/FormsRegistration.h"
#include "model/DrillSetListSingleton.h"
#include "model/Performer.h"
#include "model/PerformerListSingleton.h"
#include "motion/MotionRegistration.h"

#include <benchmark/benchmark.h>

#include <wx/filename.h>

namespace {

constexpr int kPerformers = 500;
constexpr int kSets = 100;

void BuildLargeDrill()
{
    static bool registered = false;
    if (!registered) {
        crv::RegisterFormsExtensions();
        crv::RegisterMotionExtensions();
        registered = true;
    }
    PerformerListSingleton::DestroyInstance();
    DrillSetListSingleton::DestroyInstance();
    Gui::GetInstance()->InitCanvas();
    DrillSetListSingleton& sets = DrillSetListSingleton::GetInstance();
    for (int s = 0; s < kSets; ++s)
        sets.AddNewSet(16, -1, false, true);
    for (int i = 0; i < kPerformers; ++i) {
        auto p = PerformerListSingleton::GetInstance().AddPerformer(static_cast<float>(i % 50), i / 50.0f);
        for (int s = 2; s <= kSets; ++s)
            p->SetPosition(VECTOR3(static_cast<float>((i + s) % 50), i / 50.0f + (s % 3), 0.0f), s, 0);
    }
    sets.SetCurrentSetAndCount(1, 0);
}

wxString BenchPath()
{
    static const wxString path = wxFileName::CreateTempFileName("corvanta-bench-drill");
    return path;
}

void BM_SaveDrill500x100_UnderOneSecond(benchmark::State& state)
{
    BuildLargeDrill();
    ProductionInfo show;
    for (auto _ : state)
        benchmark::DoNotOptimize(DrillDocument::WriteFile(BenchPath(), show));
    state.counters["bytes"] = static_cast<double>(wxFileName::GetSize(BenchPath()).GetValue());
}
BENCHMARK(BM_SaveDrill500x100_UnderOneSecond)->Unit(benchmark::kMillisecond)->Iterations(5);

void LoadDrill(benchmark::State& state, bool isolated)
{
    BuildLargeDrill();
    ProductionInfo show;
    DrillDocument::WriteFile(BenchPath(), show);
    crv::IsolatedReader::SetEnabled(isolated);
    for (auto _ : state) {
        ProductionInfo read;
        const DrillReadResult r = DrillDocument::ReadFile(BenchPath(), read);
        if (!r.IsOk())
            state.SkipWithError("the drill did not load");
    }
    crv::IsolatedReader::SetEnabled(true);
}

void BM_LoadDrill500x100_UnderOneSecond(benchmark::State& state)
{
    LoadDrill(state, true);
}
BENCHMARK(BM_LoadDrill500x100_UnderOneSecond)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_LoadDrill500x100_WithoutIsolation(benchmark::State& state)
{
    LoadDrill(state, false);
}
BENCHMARK(BM_LoadDrill500x100_WithoutIsolation)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
