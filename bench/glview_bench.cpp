// Frame time of the field view with 300 performers under software OpenGL. Target: a 2D frame under 33 ms, so the
// 2D view keeps a smooth 30 frames a second; the 3D frame (skinned models) is recorded beside it. Needs a display
// (run under xvfb-run); without one the benchmarks report an error and skip.

#include "field/Gui.h"
#include "frame/PanelMain.h"
#include "model/DrillSetListSingleton.h"
#include "model/Performer.h"
#include "model/PerformerListSingleton.h"
#include "view/FieldViewRegistration.h"
#include "view/GL_Window.h"

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/log.h>
#include <wx/stdpaths.h>

#include <GL/gl.h>
#include <cstdlib>

namespace {

constexpr int kPerformers = 300;

// One shown frame with the main view panel, started on first use and kept for every benchmark.
struct Scene {
    wxFrame* frame = nullptr;
    PanelMain* panel = nullptr;
    GL_Window* view = nullptr;
    bool ok = false;

    Scene()
    {
        if (!std::getenv("DISPLAY"))
            return;
        wxLog::EnableLogging(false);
        // The generated data/ and bitmaps/ folders sit beside the program, one level above the benchmarks.
        wxFileName dir(wxStandardPaths::Get().GetExecutablePath());
        dir.RemoveLastDir();
        wxSetWorkingDirectory(dir.GetPath());
        wxApp::SetInstance(new wxApp);
        static int argc = 1;
        static char name[] = "bench_glview";
        static char* argv[] = { name, nullptr };
        if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit())
            return;
        crv::RegisterFieldView();
        frame = new wxFrame(nullptr, wxID_ANY, "bench", wxDefaultPosition, wxSize(1000, 700));
        panel = new PanelMain(frame);
        frame->Show();
        for (int i = 0; i < 100 && !panel->GetGLWindow()->IsShownOnScreen(); ++i)
            wxTheApp->Yield();
        panel->Initialize();
        view = panel->GetGLWindow();
        if (!view->HasContext())
            return;
        auto& sets = DrillSetListSingleton::GetInstance();
        sets.AddNewSet(16, -1, false, true);
        // A block of 20 x 15 performers, half of them guard ("Sally").
        auto& list = PerformerListSingleton::GetInstance();
        for (int i = 0; i < kPerformers; ++i) {
            const float x = -9.5f + (i % 20) * 1.0f;
            const float y = -4.0f + (i / 20) * 0.5f;
            auto p = list.AddPerformer(x, y, i % 2 ? "Sally" : "James");
            p->SetPosition(VECTOR3(x * 0.8f, y + 1.0f, 0.0f), 2, 0);
        }
        sets.SetCurrentSetAndCount(1, 4);
        view->CentreOnField();
        ok = true;
    }
};

Scene& GetScene()
{
    static Scene scene;
    return scene;
}

void Frames(benchmark::State& state, int mode)
{
    Scene& scene = GetScene();
    if (!scene.ok) {
        state.SkipWithError("no display or no GL context");
        return;
    }
    scene.panel->ChangeDisplayMode(mode);
    scene.view->display(); // models and textures load on the first frame
    for (auto _ : state) {
        scene.view->display();
        glFinish();
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_FieldView2DFrame300Performers_Under33ms(benchmark::State& state)
{
    Frames(state, 702);
}
BENCHMARK(BM_FieldView2DFrame300Performers_Under33ms)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_FieldView3DFrame300Performers(benchmark::State& state)
{
    Frames(state, 701);
}
BENCHMARK(BM_FieldView3DFrame300Performers)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
