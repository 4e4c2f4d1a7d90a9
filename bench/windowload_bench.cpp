// Opening the large drill in the program's main window while another drill is open, as a designer opens one
// drill after another: the frame's load (DrillFrame::Load) over the drill the run before opened. The drill is the
// file benchmarks' 500 performers over 100 sets, once as a drill this program saved (read directly) and once as
// the same bytes from elsewhere (read through the isolated child), beside copying the file (x_copy). In the
// window the program is as large as it is for a user, which a reading child is copied from. Needs a display
// (run under xvfb-run).

#include "BenchMainWindow.h"
#include "LargeDrill.h"

#include "files/DrillDocument.h"
#include "files/FileDialogs.h"
#include "files/ProductionInfo.h"
#include "files/WrittenDrills.h"
#include "foundation/MiscFiles.h"

#include <benchmark/benchmark.h>

#include <wx/app.h>
#include <wx/filefn.h>

namespace {

struct Window {
    DrillFrame* frame = nullptr;
    wxString ownPath;
    wxString outsidePath;
    wxString storePath;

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
        ownPath = wxFileName::CreateTempFileName("corvanta-bench-window-own");
        outsidePath = wxFileName::CreateTempFileName("corvanta-bench-window-outside");
        storePath = wxFileName::CreateTempFileName("corvanta-bench-window-written");
        crv::WrittenDrills::SetStorePathForTesting(storePath);
        frame->NewDrill();
        benchsupport::FillLargeDrill();
        ProductionInfo show;
        if (!DrillDocument::WriteFile(ownPath, show) || !wxCopyFile(ownPath, outsidePath))
            frame = nullptr;
    }
    ~Window()
    {
        for (const wxString& path : { ownPath, outsidePath, storePath })
            if (!path.empty())
                wxRemoveFile(path);
    }
};

Window& TheWindow()
{
    static Window window;
    return window;
}

void LoadInWindow(benchmark::State& state, bool outside)
{
    Window& window = TheWindow();
    if (!window.frame) {
        state.SkipWithError("no display, no main window or no drill written");
        return;
    }
    // The same bytes from elsewhere: this program holds no fingerprint of them, so they go through the child.
    if (outside)
        wxRemoveFile(window.storePath);
    const wxString& path = outside ? window.outsidePath : window.ownPath;
    // The first load replaces the drill built here; each run after replaces the one the run before opened.
    if (!window.frame->Load(path, false)) {
        state.SkipWithError("the drill did not load");
        return;
    }
    std::vector<double> runs;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const bool loaded = window.frame->Load(path, false);
        runs.push_back(benchsupport::Milliseconds(std::chrono::steady_clock::now() - start));
        if (!loaded)
            state.SkipWithError("the drill did not load");
        state.PauseTiming();
        // What the window paints once the drill is in.
        for (int i = 0; i < 5; ++i)
            wxTheApp->Yield();
        state.ResumeTiming();
    }
    benchsupport::ReportAgainstCopy(state, runs, path);
}

void BM_WindowLoadOwnDrill500x100(benchmark::State& state)
{
    LoadInWindow(state, false);
}
BENCHMARK(BM_WindowLoadOwnDrill500x100)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_WindowLoadOutsideDrill500x100(benchmark::State& state)
{
    LoadInWindow(state, true);
}
BENCHMARK(BM_WindowLoadOutsideDrill500x100)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
