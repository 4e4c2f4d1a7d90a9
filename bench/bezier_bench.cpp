// Path geometry on a 10-node cubic path, the size of a long curved motion path or multi-curve form.
// Target: GetPointAt well under 1 microsecond, so that placing the dots of a 200-dot form or drawing a frame of 500
// performers stays far below a frame's time.

#include "foundation/Bezier.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

Bezier TenNodeCurve()
{
    Bezier b(false);
    std::vector<VECTOR3> points;
    for (int i = 0; i < 10; ++i)
        points.emplace_back(static_cast<float>(i) * 2.0f, 3.0f * std::sin(static_cast<float>(i)), 0.0f);
    b.SetNodes(points);
    b.SetAllSegmentTypes(Bezier::kSegmentCurve);
    return b;
}

void BM_GetPointAt(benchmark::State& state)
{
    const Bezier path = TenNodeCurve();
    float f = 0.0f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(path.GetPointAt(f));
        f += 0.0137f;
        if (f > 1.0f)
            f -= 1.0f;
    }
}
BENCHMARK(BM_GetPointAt);

void BM_GetAngleAt(benchmark::State& state)
{
    const Bezier path = TenNodeCurve();
    float f = 0.0f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(path.GetAngleAt(f));
        f += 0.0137f;
        if (f > 1.0f)
            f -= 1.0f;
    }
}
BENCHMARK(BM_GetAngleAt);

void BM_GetLength(benchmark::State& state)
{
    const Bezier path = TenNodeCurve();
    for (auto _ : state)
        benchmark::DoNotOptimize(path.GetLength());
}
BENCHMARK(BM_GetLength);

// Target: under 50 microseconds, so a node drag recalculates at the mouse's rate with room to spare.
void BM_Recalculate(benchmark::State& state)
{
    Bezier path = TenNodeCurve();
    for (auto _ : state) {
        path.Recalculate();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Recalculate);

} // namespace
