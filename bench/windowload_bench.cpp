// Opening a large drill in the program's main window while another drill is open, as a designer opens one
// drill after another: the frame's load (DrillFrame::Load) over the drill open before it. The drill is the file
// benchmarks' show, 500, 2,000 or 5,000 performers over 100 sets, once as a drill this program saved (read
// directly) and once as the same bytes from elsewhere (read through the isolated child). Each run, in the same
// window and interleaved so a loaded machine slows them alike, also times freeing the open drill (free_ms) and
// reading the file alone into the emptied program (read_ms, DrillDocument::ReadFile); x_read is the window's
// open over that read. Goal: x_read at most 2. In the window the program is as large as it is for a user, which
// a reading child is copied from. Needs a display (run under xvfb-run).

#include "BenchMainWindow.h"
#include "LargeDrill.h"

#include "files/DrillDocument.h"
#include "files/ProductionInfo.h"
#include "files/WrittenDrills.h"
#include "foundation/MiscFiles.h"

#include <benchmark/benchmark.h>

#include <wx/app.h>
#include <wx/filefn.h>

#include <map>

namespace {

using benchsupport::Milliseconds;

struct Drill {
    wxString ownPath;
    wxString outsidePath;
};

struct Window {
    DrillFrame* frame = nullptr;
    wxString storePath;
    std::map<int, Drill> drills;

    Window()
    {
        static char name[] = "bench_windowload";
        frame = benchsupport::OpenMainWindow(name);
        if (!frame)
            return;
        for (int i = 0; i < 50; ++i)
            wxTheApp->Yield();
        // A file that names a missing canvas or show asks for it; here nothing is asked.
        crv::misc::SetMissingFileAsker([](wxString&) { return false; });
        storePath = wxFileName::CreateTempFileName("corvanta-bench-window-written");
        crv::WrittenDrills::SetStorePathForTesting(storePath);
    }
    ~Window()
    {
        for (const auto& [performers, drill] : drills)
            for (const wxString& path : { drill.ownPath, drill.outsidePath })
                wxRemoveFile(path);
        if (!storePath.empty())
            wxRemoveFile(storePath);
    }

    // The large show of that many performers, written once by this program and copied as an outside drill.
    const Drill* DrillOf(int performers)
    {
        if (auto found = drills.find(performers); found != drills.end())
            return &found->second;
        Drill drill { wxFileName::CreateTempFileName("corvanta-bench-window-own"),
            wxFileName::CreateTempFileName("corvanta-bench-window-outside") };
        frame->NewDrill();
        benchsupport::FillLargeDrill(performers);
        ProductionInfo show;
        const bool written
            = DrillDocument::WriteFile(drill.ownPath, show) && wxCopyFile(drill.ownPath, drill.outsidePath);
        frame->NewDrill();
        if (!written)
            return nullptr;
        return &drills.emplace(performers, drill).first->second;
    }
};

Window& TheWindow()
{
    static Window window;
    return window;
}

// What the window paints once a drill is in.
void Paint()
{
    for (int i = 0; i < 5; ++i)
        wxTheApp->Yield();
}

void LoadInWindow(benchmark::State& state, bool outside)
{
    Window& window = TheWindow();
    const Drill* drill = window.frame ? window.DrillOf(static_cast<int>(state.range(0))) : nullptr;
    if (!drill) {
        state.SkipWithError("no display, no main window or no drill written");
        return;
    }
    // The same bytes from elsewhere: this program holds no fingerprint of them, so they go through the child.
    if (outside)
        wxRemoveFile(window.storePath);
    const wxString& path = outside ? drill->outsidePath : drill->ownPath;
    // The first load replaces the drill the window holds; each run after replaces the one the run before read.
    if (!window.frame->Load(path, false)) {
        state.SkipWithError("the drill did not load");
        return;
    }
    Paint();
    std::vector<double> loads, reads, frees;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        PerformerListSingleton::GetInstance().Reset();
        frees.push_back(Milliseconds(std::chrono::steady_clock::now() - start));
        ProductionInfo show;
        start = std::chrono::steady_clock::now();
        const bool read = DrillDocument::ReadFile(path, show).IsOk();
        reads.push_back(Milliseconds(std::chrono::steady_clock::now() - start));
        start = std::chrono::steady_clock::now();
        const bool loaded = window.frame->Load(path, false);
        const auto took = std::chrono::steady_clock::now() - start;
        loads.push_back(Milliseconds(took));
        state.SetIterationTime(std::chrono::duration<double>(took).count());
        if (!read || !loaded)
            state.SkipWithError("the drill did not load");
        Paint();
    }
    benchsupport::ReportAgainstCopy(state, loads, path);
    const double readMedian = benchsupport::Median(reads);
    state.counters["read_ms"] = readMedian;
    state.counters["free_ms"] = benchsupport::Median(frees);
    state.counters["x_read"] = readMedian > 0 ? benchsupport::Median(loads) / readMedian : 0.0;
}

void BM_WindowLoadOwnDrill(benchmark::State& state)
{
    LoadInWindow(state, false);
}
BENCHMARK(BM_WindowLoadOwnDrill)
    ->Arg(500)
    ->Arg(2000)
    ->Arg(5000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

void BM_WindowLoadOutsideDrill(benchmark::State& state)
{
    LoadInWindow(state, true);
}
BENCHMARK(BM_WindowLoadOutsideDrill)
    ->Arg(500)
    ->Arg(2000)
    ->Arg(5000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

} // namespace
