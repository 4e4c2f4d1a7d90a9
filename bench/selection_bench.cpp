// The selection at scale, in the main window, at 500, 2,000 and 5,000 performers over 10 sets. Goals at 5,000:
// select all within 20 ms; moving the whole selection within 16.7 ms a mouse motion (one frame at 60 Hz); undo
// of that move within 50 ms; the page view with everything selected no slower than with nothing selected.

#include "BenchMainWindow.h"

#include "model/DrillSetListSingleton.h"
#include "model/Performer.h"
#include "model/PerformerListSingleton.h"
#include "undo/UAMovePerformer.h"

#include <benchmark/benchmark.h>

#include <wx/bitmap.h>
#include <wx/dcmemory.h>

namespace {

constexpr int kSets = 10;

DrillFrame* Window()
{
    static char name[] = "bench_selection";
    static DrillFrame* frame = [] {
        DrillFrame* f = benchsupport::OpenMainWindow(name);
        for (int i = 0; f && i < 100 && !f->IsShownOnScreen(); ++i)
            wxTheApp->Yield();
        return f;
    }();
    return frame;
}

// A drill of that many performers, each moving in every set.
PerformerListSingleton* Drill(benchmark::State& state)
{
    if (!Window()) {
        state.SkipWithError("no main window (a display is needed)");
        return nullptr;
    }
    auto& sets = DrillSetListSingleton::GetInstance();
    while (sets.GetNumberOfSets() < kSets)
        sets.AddNewSet(16, -1, false, true);
    auto& performers = PerformerListSingleton::GetInstance();
    const int wanted = static_cast<int>(state.range(0));
    if (performers.GetPerformerCount() > wanted)
        performers.Reset();
    while (performers.GetPerformerCount() < wanted) {
        const int i = performers.GetPerformerCount();
        auto p = performers.AddPerformer(-40.0f + 0.8f * (i % 100), -20.0f + 0.8f * (i / 100));
        for (int s = 2; s <= kSets; ++s)
            p->SetPosition(VECTOR3(-40.0f + 0.8f * (i % 100) + 0.1f * s, -20.0f + 0.8f * (i / 100), 0.0f), s, 0);
    }
    sets.SetCurrentSetAndCount(1, 0);
    performers.ClearSelection();
    return &performers;
}

void BM_SelectAll(benchmark::State& state)
{
    auto* performers = Drill(state);
    if (!performers)
        return;
    for (auto _ : state) {
        state.PauseTiming();
        performers->ClearSelection();
        state.ResumeTiming();
        performers->SelectAll();
    }
    performers->ClearSelection();
}
BENCHMARK(BM_SelectAll)->Arg(500)->Arg(2000)->Arg(5000)->Unit(benchmark::kMillisecond);

// What drawing and the menus ask of every performer.
void BM_IsSelectedEveryPerformer(benchmark::State& state)
{
    auto* performers = Drill(state);
    if (!performers)
        return;
    performers->SelectAll();
    for (auto _ : state) {
        int selected = 0;
        for (const auto& p : performers->GetPerformerList())
            selected += p->IsSelected() ? 1 : 0;
        benchmark::DoNotOptimize(selected);
    }
    performers->ClearSelection();
}
BENCHMARK(BM_IsSelectedEveryPerformer)->Arg(500)->Arg(2000)->Arg(5000)->Unit(benchmark::kMillisecond);

// One mouse motion of a drag of the whole selection: the move and the selection's widgets and readouts.
void BM_MoveSelectionOneMotion(benchmark::State& state)
{
    auto* performers = Drill(state);
    if (!performers)
        return;
    performers->SelectAll();
    float step = 0.5f;
    for (auto _ : state) {
        performers->MoveSelectedPerformers(VECTOR3(step, 0.0f, 0.0f));
        performers->UpdateSelectionWidgets(true, true);
        step = -step;
    }
    performers->ClearSelection();
}
BENCHMARK(BM_MoveSelectionOneMotion)->Arg(500)->Arg(2000)->Arg(5000)->Unit(benchmark::kMillisecond);

// Undo of a move of the whole selection (the record is taken when the drag starts, outside the clock).
void BM_UndoMoveOfSelection(benchmark::State& state)
{
    auto* performers = Drill(state);
    if (!performers)
        return;
    performers->SelectAll();
    for (auto _ : state) {
        state.PauseTiming();
        UAMovePerformer move(1, 0, *performers->GetSelectionGroup());
        performers->MoveSelectedPerformers(VECTOR3(0.5f, 0.0f, 0.0f));
        state.ResumeTiming();
        move.HandleUndo();
    }
    performers->ClearSelection();
}
BENCHMARK(BM_UndoMoveOfSelection)->Arg(500)->Arg(2000)->Arg(5000)->Unit(benchmark::kMillisecond);

// The page view's drawing of the performers, with nothing (0) or everything (1) selected.
void BM_PageViewDraw(benchmark::State& state)
{
    auto* performers = Drill(state);
    if (!performers)
        return;
    if (state.range(1))
        performers->SelectAll();
    wxBitmap bitmap(1600, 1000);
    wxMemoryDC dc(bitmap);
    for (auto _ : state) {
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        performers->DrawOnDC(dc, false, -1, -1, true);
    }
    performers->ClearSelection();
}
BENCHMARK(BM_PageViewDraw)
    ->ArgsProduct({ { 500, 2000, 5000 }, { 0, 1 } })
    ->ArgNames({ "performers", "selected" })
    ->Unit(benchmark::kMillisecond);

} // namespace
