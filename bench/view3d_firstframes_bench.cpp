// The first frames of 3D playback in a fresh process, under software OpenGL, in wall time: the models are loaded
// beforehand (as opening a drill loads them), but no figure has been drawn yet, so everything a figure's first
// drawing costs falls in these frames. Reports the longest of the first 60 frames (the hitch a designer sees when
// playback starts), the first, and the median. One run a process: run the binary again for another sample. Needs a
// display (run under xvfb-run).

#include "field/Gui.h"
#include "frame/PanelMain.h"
#include "model/DrillSetListSingleton.h"
#include "model/Performer.h"
#include "model/PerformerListSingleton.h"
#include "view/FieldViewRegistration.h"
#include "view/GL_Window.h"
#include "view/ModelControl.h"

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/log.h>
#include <wx/stdpaths.h>

#include <GL/gl.h>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <vector>

namespace {

// A shown frame with the main view panel and a block of performers 20 wide, half of them guard, moving between 12
// sets of 16 counts; false without a display or a GL context.
bool OpenScene(int performerCount, GL_Window*& view, PanelMain*& panel)
{
    if (!std::getenv("DISPLAY"))
        return false;
    wxLog::EnableLogging(false);
    wxFileName dir(wxStandardPaths::Get().GetExecutablePath());
    dir.RemoveLastDir();
    wxSetWorkingDirectory(dir.GetPath());
    wxApp::SetInstance(new wxApp);
    static int argc = 1;
    static char name[] = "bench_view3d_firstframes";
    static char* argv[] = { name, nullptr };
    if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit())
        return false;
    crv::RegisterFieldView();
    auto* frame = new wxFrame(nullptr, wxID_ANY, "bench", wxDefaultPosition, wxSize(1000, 700));
    panel = new PanelMain(frame);
    frame->Show();
    for (int i = 0; i < 100 && !panel->GetGLWindow()->IsShownOnScreen(); ++i)
        wxTheApp->Yield();
    panel->Initialize();
    view = panel->GetGLWindow();
    if (!view->HasContext())
        return false;
    auto& sets = DrillSetListSingleton::GetInstance();
    PerformerListSingleton::GetInstance().Reset();
    sets.ClearSets();
    while (sets.GetNumberOfSets() < 12)
        sets.AddNewSet(16, -1, false, true);
    auto& list = PerformerListSingleton::GetInstance();
    for (int i = 0; i < performerCount; ++i) {
        const float x = -9.5f + (i % 20) * 1.0f;
        const float y = -4.0f + (i / 20) * 0.5f;
        auto p = list.AddPerformer(x, y, i % 2 ? "Sally" : "James");
        for (int s = 2; s <= 12; ++s)
            p->SetPosition(VECTOR3(x * (s % 2 ? 1.0f : 0.8f), y + (s % 2 ? 0.0f : 1.0f), 0.0f), s, 0);
    }
    sets.SetCurrentSetAndCount(1, 0);
    view->CentreOnField();
    return true;
}

void BM_FieldView3DFirstFramesOfPlayback(benchmark::State& state)
{
    GL_Window* view = nullptr;
    PanelMain* panel = nullptr;
    if (!OpenScene(static_cast<int>(state.range(0)), view, panel)) {
        state.SkipWithError("no display or no GL context");
        return;
    }
    // The 2D view first, as a drill opens; then the models load, without drawing a figure.
    panel->ChangeDisplayMode(702);
    view->display();
    for (const char* model : { "James", "Sally" })
        if (!ModelControl::GetInstance().GetModelGroup(model)) {
            state.SkipWithError("the performers' models cannot be loaded");
            return;
        }
    panel->ChangeDisplayMode(701);
    auto& sets = DrillSetListSingleton::GetInstance();
    std::vector<double> ms;
    for (auto _ : state) {
        for (int frame = 0; frame < 60; ++frame) {
            const auto start = std::chrono::steady_clock::now();
            if (frame > 0 && !sets.NextCount())
                sets.SetCurrentSetAndCount(1, 0);
            view->display();
            glFinish();
            ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        }
    }
    std::vector<double> sorted = ms;
    std::sort(sorted.begin(), sorted.end());
    state.counters["longest_ms"] = sorted.back();
    state.counters["first_ms"] = ms.front();
    state.counters["second_ms"] = ms.size() > 1 ? ms[1] : 0.0;
    std::vector<double> rest(ms.begin() + 1, ms.end());
    std::sort(rest.begin(), rest.end());
    state.counters["longest_after_first_ms"] = rest.empty() ? 0.0 : rest.back();
    state.counters["median_ms"] = sorted[sorted.size() / 2];
}
BENCHMARK(BM_FieldView3DFirstFramesOfPlayback)->Arg(400)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

} // namespace
