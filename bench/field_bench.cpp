// Field model costs on the pointer's road. Targets: a readable position (both texts) under 5 us, so the
// read-out keeps up with every mouse motion; a grid snap under 0.2 us; recomputing both grid iterators of a
// football field under 50 us (every canvas change does it).

#include "field/Gui.h"

#include <benchmark/benchmark.h>

namespace {

Gui* Canvas(int type)
{
    Gui* gui = Gui::GetInstance();
    gui->InitCanvas();
    gui->SetFieldType(type, true);
    return gui;
}

void BM_ReadablePositionFootball_Under5us(benchmark::State& state)
{
    Gui* gui = Canvas(FIELD_COLLEGE);
    float x = -17.0f;
    for (auto _ : state) {
        wxString depth;
        benchmark::DoNotOptimize(gui->GetHumanReadablePosition(VECTOR3(x, 1.3f, 0.0f), depth, false));
        x = x > 17.0f ? -17.0f : x + 0.37f;
    }
}
BENCHMARK(BM_ReadablePositionFootball_Under5us);

void BM_ReadablePositionCustom_Under5us(benchmark::State& state)
{
    Gui* gui = Canvas(FIELD_COLLEGE);
    gui->SetFieldType(FIELD_CUSTOM, false);
    float x = -17.0f;
    for (auto _ : state) {
        wxString depth;
        benchmark::DoNotOptimize(gui->GetHumanReadablePosition(VECTOR3(x, 1.3f, 0.0f), depth, false));
        x = x > 17.0f ? -17.0f : x + 0.37f;
    }
}
BENCHMARK(BM_ReadablePositionCustom_Under5us);

void BM_SnapToGrid_Under200ns(benchmark::State& state)
{
    Gui* gui = Canvas(FIELD_COLLEGE);
    float x = -17.0f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(gui->SnapToGrid(VECTOR3(x, 2.2f, 0.0f)));
        x = x > 17.0f ? -17.0f : x + 0.37f;
    }
}
BENCHMARK(BM_SnapToGrid_Under200ns);

void BM_GridIteratorsCalculate_Under50us(benchmark::State& state)
{
    Gui* gui = Canvas(FIELD_COLLEGE);
    for (auto _ : state) {
        gui->GetWidthGridIterator().Calculate();
        gui->GetDepthGridIterator().Calculate();
        benchmark::DoNotOptimize(gui->GetWidthGridIterator().GetSmallLines().data());
    }
}
BENCHMARK(BM_GridIteratorsCalculate_Under50us);

} // namespace
