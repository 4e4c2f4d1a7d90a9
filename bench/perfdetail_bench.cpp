// One performance detail change for a show-size selection: 500 selected performers over 20 sets of 16 counts get
// an upper-body angle event spread over two sets, each recorded with the event it replaces, as one undo step.
// Target: the whole change under 20 ms (a click's change feels immediate); its undo likewise.

#include "model/DrillSetListSingleton.h"
#include "model/ModelExtensions.h"
#include "model/Performer.h"
#include "model/PerformerGroup.h"
#include "model/PerformerListSingleton.h"
#include "motion/CEAngleUpperBody.h"
#include "motion/MotionRegistration.h"
#include "tools/performers/CountSpread.h"
#include "tools/performers/PerformanceDetailRules.h"
#include "undo/UAMultipleUndos.h"

#include <benchmark/benchmark.h>

#include <wx/log.h>

namespace {

std::unique_ptr<PerformerGroup> BuildShow()
{
    wxLog::EnableLogging(false);
    PerformerListSingleton::DestroyInstance();
    DrillSetListSingleton::DestroyInstance();
    crv::ModelExtensions::Reset();
    crv::RegisterMotionExtensions();
    auto& sets = DrillSetListSingleton::GetInstance();
    auto& performers = PerformerListSingleton::GetInstance();
    for (int s = 0; s < 20; ++s)
        sets.AddNewSet(16, -1, false, true);
    auto selection = std::make_unique<PerformerGroup>();
    for (int i = 0; i < 500; ++i) {
        auto p = performers.AddPerformer(static_cast<float>(i % 25), static_cast<float>(i / 25));
        for (int s = 2; s <= 20; ++s)
            p->SetPosition(VECTOR3(static_cast<float>(i % 25), static_cast<float>(i / 25) + 0.1f * s, 0.0f), s, 0);
        selection->Insert(p);
    }
    sets.SetCurrentSetAndCount(5, 0);
    return selection;
}

// Spread from set 5 count 0 to set 7 count 0: offsets of 32/499 counts, most events with a delay.
void BM_SpreadChangeTo500Performers(benchmark::State& state)
{
    const auto selection = BuildShow();
    const CountSpread spread(CountPosition(5, 0), CountPosition(7, 0), selection->GetCount());
    float angle = 0.0f;
    for (auto _ : state) {
        UAMultipleUndos step;
        CEAngleUpperBody event(angle += 5.0f, FacingType::none);
        benchmark::DoNotOptimize(crv::pd::SpreadCountEvent(*selection, spread, event, step));
        state.PauseTiming();
        step.HandleUndo();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SpreadChangeTo500Performers)->Unit(benchmark::kMillisecond);

void BM_UndoSpreadChangeOf500Performers(benchmark::State& state)
{
    const auto selection = BuildShow();
    const CountSpread spread(CountPosition(5, 0), CountPosition(7, 0), selection->GetCount());
    for (auto _ : state) {
        state.PauseTiming();
        UAMultipleUndos step;
        CEAngleUpperBody event(90.0f, FacingType::none);
        crv::pd::SpreadCountEvent(*selection, spread, event, step);
        state.ResumeTiming();
        step.HandleUndo();
    }
}
BENCHMARK(BM_UndoSpreadChangeOf500Performers)->Unit(benchmark::kMillisecond);

} // namespace
