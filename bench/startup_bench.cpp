// Start-up to the first painted main window, as the program starts: the toolkit, the ports, the program folder,
// the main window made and shown, and its field view painted once. Target: at most a second. Start-up happens
// once per process, so each run of this benchmark is one figure; run it a few times for a median. Needs a
// display (run under xvfb-run).

#include "BenchMainWindow.h"

#include "frame/PanelMain.h"
#include "view/GL_Window.h"

#include <benchmark/benchmark.h>

#include <wx/app.h>

#include <chrono>

namespace {

void BM_StartupToFirstPaintedWindow(benchmark::State& state)
{
    static char name[] = "bench_startup";
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        DrillFrame* frame = benchsupport::OpenMainWindow(name);
        if (!frame || !frame->GetPanelMain()) {
            state.SkipWithError("no display or no main window");
            return;
        }
        GL_Window* view = frame->GetPanelMain()->GetGLWindow();
        bool painted = false;
        view->Bind(wxEVT_PAINT, [&painted](wxPaintEvent& event) {
            painted = true;
            event.Skip();
        });
        const auto limit = start + std::chrono::seconds(20);
        while (!painted && std::chrono::steady_clock::now() < limit)
            wxTheApp->Yield();
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        if (!painted)
            state.SkipWithError("the field view was never painted");
        state.counters["ms"] = ms;
    }
}
BENCHMARK(BM_StartupToFirstPaintedWindow)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
