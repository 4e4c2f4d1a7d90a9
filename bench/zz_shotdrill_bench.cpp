// Writes the drill the screenshot bench shows (300 performers in rows of three colours over 100 sets) to
// CRV_SHOTS_DRILL. Skipped without it.
#include "LargeDrill.h"
#include "files/DrillDocument.h"
#include "files/ProductionInfo.h"
#include "model/Performer.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

void BM_WriteShotDrill(benchmark::State& state)
{
    const char* path = std::getenv("CRV_SHOTS_DRILL");
    if (!path) {
        state.SkipWithError("CRV_SHOTS_DRILL names no file");
        return;
    }
    benchsupport::BuildLargeDrill(0);
    auto& list = PerformerListSingleton::GetInstance();
    for (int i = 0; i < 300; ++i) {
        const float x = -30.0f + 1.0f * (i % 30), y = -10.0f + 1.5f * (i / 30);
        auto p = list.AddPerformer(x, y);
        const int row = (i / 30) % 3;
        p->SetColour(VECTOR4(0.2f + 0.6f * (row == 0), 0.2f + 0.6f * (row == 1), 0.2f + 0.6f * (row == 2), 1.0f));
        for (int s = 2; s <= 100; ++s)
            p->SetPosition(VECTOR3(x + 0.5f * (s % 4), y + 0.5f * (s % 3), 0.0f), s, 0);
    }
    DrillSetListSingleton::GetInstance().SetCurrentSetAndCount(1, 0);
    ProductionInfo show;
    for (auto _ : state)
        if (!DrillDocument::WriteFile(path, show))
            state.SkipWithError("not written");
}
BENCHMARK(BM_WriteShotDrill)->Iterations(1);

} // namespace
