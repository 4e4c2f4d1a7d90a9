// Start-up to the first painted main window, as the program starts: the toolkit, the ports, the program folder,
// the main window made and shown, and its field view painted once. Target: at most a second. The clock starts at
// the process's exec, as a user's wait does (ms; to the kernel's clock tick, 10 ms); ms_from_open counts from
// opening the window only. Start-up happens once per process, so each run of this benchmark is one figure; run
// it a few times for a median. Needs a display (run under xvfb-run).

#include "BenchMainWindow.h"

#include "frame/PanelMain.h"
#include "view/GL_Window.h"

#include <benchmark/benchmark.h>

#include <wx/app.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>

#include <time.h>
#include <unistd.h>

namespace {

// Milliseconds since this process was started (exec), from its start time in /proc; negative when unknown.
double MillisecondsSinceExec()
{
    std::ifstream in("/proc/self/stat");
    std::string stat;
    std::getline(in, stat);
    // The fields after the command's name (in parentheses, which may hold spaces): state is field 3, start 22.
    const auto close = stat.rfind(')');
    if (close == std::string::npos)
        return -1.0;
    std::istringstream fields(stat.substr(close + 2));
    std::string field;
    for (int i = 3; i < 22 && fields >> field; ++i) { }
    unsigned long long startTicks = 0;
    if (!(fields >> startTicks))
        return -1.0;
    timespec now {};
    clock_gettime(CLOCK_BOOTTIME, &now);
    const double ticksPerSecond = static_cast<double>(sysconf(_SC_CLK_TCK));
    const double sinceBoot = static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1e6;
    return sinceBoot - static_cast<double>(startTicks) * 1000.0 / ticksPerSecond;
}

void BM_StartupToFirstPaintedWindow(benchmark::State& state)
{
    static char name[] = "bench_startup";
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        DrillFrame* frame = benchsupport::OpenMainWindow(name, false);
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
        const double fromExec = MillisecondsSinceExec();
        if (!painted)
            state.SkipWithError("the field view was never painted");
        state.counters["ms"] = fromExec >= 0.0 ? fromExec : ms;
        state.counters["ms_from_open"] = ms;
    }
}
BENCHMARK(BM_StartupToFirstPaintedWindow)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
