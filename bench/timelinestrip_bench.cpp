// Redrawing the timeline strip of a 100-set drill in the program's main window: the row background, every flag
// with its count label and focus rows, the ruler, the ticks, the marker and the event rows, into the strip's
// buffer. Target: under 16 ms a paint, so dragging a flag repaints at 60 frames a second.
// Needs a display (run under xvfb-run); without one the benchmark reports an error and skips.

#include "BenchMainWindow.h"
#include "frame/DrillFrame.h"
#include "model/DrillSetListSingleton.h"
#include "timeline/PanelTimeline.h"
#include "timeline/Timeline.h"
#include "timeline/TimelineModel.h"

#include <benchmark/benchmark.h>
#include <wx/app.h>

namespace {

struct Scene {
    DrillFrame* frame = nullptr;
    Timeline* strip = nullptr;
    bool ok = false;

    Scene()
    {
        static char name[] = "bench_timelinestrip";
        frame = benchsupport::OpenMainWindow(name);
        auto* pane = PanelTimeline::GetCurrent();
        if (!frame || !pane)
            return;
        strip = pane->GetStrip();
        benchsupport::WaitUntilShown(strip);
        auto& sets = DrillSetListSingleton::GetInstance();
        sets.SetCountsForSet(1, 16);
        for (int set = 2; set <= 100; ++set)
            sets.AddNewSet(16, -1, false, true);
        for (int set = 1; set < 100; set += 3)
            sets.SplitSubsetAtCount(set, 8);
        sets.SetCurrentSetAndCount(50, 3);
        auto& model = crv::TimelineModel::GetInstance();
        model.CalculateSetAndCount();
        ok = sets.GetNumberOfSets() == 100 && !model.GetCountPositions().empty();
    }
};

Scene& GetScene()
{
    static Scene scene;
    return scene;
}

void BM_RedrawStripOf100Sets_Under16ms(benchmark::State& state)
{
    Scene& scene = GetScene();
    if (!scene.ok) {
        state.SkipWithError("no display or no timeline pane");
        return;
    }
    wxBitmap buffer;
    for (auto _ : state) {
        scene.strip->PaintTo(buffer);
        benchmark::DoNotOptimize(buffer);
    }
    state.counters["bufferWidth"] = buffer.GetWidth();
}
BENCHMARK(BM_RedrawStripOf100Sets_Under16ms)->Unit(benchmark::kMillisecond);

} // namespace
