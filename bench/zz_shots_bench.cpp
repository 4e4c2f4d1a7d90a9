// Screenshots of the program's main window for before/after comparisons: the drill CRV_SHOTS_DRILL, some
// performers selected, shot in 2D and 3D (the whole screen, through ImageMagick's import) into
// CRV_SHOTS_PREFIX-2d.png / -3d.png. Skipped without CRV_SHOTS_DRILL.
//
// The animation's clock stands still and moves only in fixed steps, each drawn once, and the simpler levels are
// made before the 3D shot: two runs of one build give the same pixels, so a difference between builds is theirs.
#include "BenchMainWindow.h"
#include "foundation/Codes.h"
#include "foundation/MiscFiles.h"
#include "foundation/SteadyClock.h"
#include "frame/PanelMain.h"
#include "model/Performer.h"
#include "model/PerformerListSingleton.h"
#include "view/GL_Window.h"
#include "view/ModelBuffers.h"

#include <benchmark/benchmark.h>
#include <wx/app.h>

#include <chrono>
#include <cstdlib>
#include <string>

namespace {

// Runs the event loop for a while of real time (the program's clock stands still meanwhile).
void Pump(double seconds)
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < until)
        wxTheApp->Yield(true);
}

void Command(DrillFrame* f, int id)
{
    wxCommandEvent event(wxEVT_MENU, id);
    event.SetEventObject(f);
    f->ProcessWindowEvent(event);
}

// Moves the clock in steps of a tenth of a second, one frame drawn at each: the figures' blends and cycles run
// the same course in every run, whatever frames the event loop draws between (they see no time pass).
void DrawSteadily(DrillFrame* f, SteadyClock::Manual& clock, int steps)
{
    auto* view = dynamic_cast<GL_Window*>(f->GetPanelMain()->GetFieldView());
    if (!view)
        return;
    view->SetCurrentContext();
    if (crv::ModelBuffers* buffers = crv::ModelBuffers::ForCurrentContext())
        buffers->FinishLevels();
    for (int i = 0; i < steps; ++i) {
        clock.Advance(std::chrono::milliseconds(100));
        view->display();
        wxTheApp->Yield(true);
    }
    // The levels asked for by the frames just drawn, then a frame drawn from them.
    view->SetCurrentContext();
    if (crv::ModelBuffers* buffers = crv::ModelBuffers::ForCurrentContext())
        buffers->FinishLevels();
    view->display();
}

void BM_Shots(benchmark::State& state)
{
    const char* drill = std::getenv("CRV_SHOTS_DRILL");
    if (!drill) {
        state.SkipWithError("CRV_SHOTS_DRILL names no drill");
        return;
    }
    SteadyClock::Manual clock;
    static char name[] = "corvanta";
    DrillFrame* f = benchsupport::OpenMainWindow(name);
    if (!f) {
        state.SkipWithError("no display");
        return;
    }
    const std::string prefix = std::getenv("CRV_SHOTS_PREFIX") ? std::getenv("CRV_SHOTS_PREFIX") : "/tmp/shot";
    for (auto _ : state) {
        Pump(4);
        crv::misc::SetMissingFileAsker([](wxString&) { return false; });
        if (!f->Load(drill, false))
            state.SkipWithError("not loaded");
        Pump(2);
        auto& list = PerformerListSingleton::GetInstance();
        // Rows 3 to 5 (performers 90 to 179) and every seventh after.
        for (int i = 0; i < list.GetPerformerCount(); ++i)
            if ((i >= 90 && i < 180) || (i > 180 && i % 7 == 0))
                list.SelectPerformer(list.GetPerformerList()[i]->GetName(), false);
        f->RefreshViews();
        Pump(3);
        std::system(("import -window root " + prefix + "-2d.png").c_str());
        Command(f, crv::code::VIEW_3D);
        Pump(2);
        DrawSteadily(f, clock, 30);
        Pump(2);
        std::system(("import -window root " + prefix + "-3d.png").c_str());
        Command(f, crv::code::VIEW_2D);
        Pump(1);
    }
}
BENCHMARK(BM_Shots)->Iterations(1);

} // namespace
