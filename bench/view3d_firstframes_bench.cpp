// 3D playback under software OpenGL, in wall time. The first frames in a fresh process: the models are loaded
// beforehand (as opening a drill loads them), but no figure has been drawn yet, so everything a figure's first
// drawing costs falls in these frames; reports the longest of the first 60 frames (the hitch a designer sees when
// playback starts), the first, and the median. It must run first in its process (run the binary again for another
// sample). Then animated playback of a block spreading out, so that every performer walks its own stride and poses
// are not shared, with the room for skinned poses sized from the frame and fixed at 4 MiB, by turns. Needs a display
// (run under xvfb-run).

#include "BenchFieldPanel.h"

#include "app/GlobalSettings.h"
#include "field/Gui.h"
#include "frame/PanelMain.h"
#include "model/DrillSetListSingleton.h"
#include "model/Performer.h"
#include "model/PerformerListSingleton.h"
#include "motion/MotionRegistration.h"
#include "view/FieldViewRegistration.h"
#include "view/GL_Window.h"
#include "view/ModelBuffers.h"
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

// A shown frame with the main view panel, opened once for the process; false without a display or a GL context.
bool OpenWindow(GL_Window*& view, PanelMain*& panel)
{
    static GL_Window* s_view = nullptr;
    static PanelMain* s_panel = nullptr;
    static bool s_tried = false;
    if (!s_tried) {
        s_tried = true;
        static char name[] = "bench_view3d_firstframes";
        wxFrame* frame = nullptr;
        s_panel = benchgl::OpenFieldPanel(name, frame);
        if (!s_panel)
            return false;
        s_view = s_panel->GetGLWindow()->HasContext() ? s_panel->GetGLWindow() : nullptr;
    }
    view = s_view;
    panel = s_panel;
    return view != nullptr;
}

// A block of performers 20 wide, half of them guard, moving between 12 sets of 16 counts; spreading, each
// performer's stride follows its distance from the middle.
void BuildDrill(int performerCount, bool spreading)
{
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
        for (int s = 2; s <= 12; ++s) {
            const float spread = spreading ? 1.0f + 0.01f * (i % 37) : 1.0f;
            p->SetPosition(VECTOR3(x * (s % 2 ? 1.0f : 0.8f) * spread, y + (s % 2 ? 0.0f : 1.0f) * spread, 0.0f), s, 0);
        }
    }
    sets.SetCurrentSetAndCount(1, 0);
}

bool OpenScene(int performerCount, GL_Window*& view, PanelMain*& panel)
{
    if (!OpenWindow(view, panel))
        return false;
    BuildDrill(performerCount, false);
    view->CentreOnField();
    return true;
}

void BM_FieldView3DFirstFramesOfPlayback(benchmark::State& state)
{
    GL_Window* view = nullptr;
    PanelMain* panel = nullptr;
    if (!ModelControl::GetInstance().GetModelGroups().empty()) {
        state.SkipWithError("the models are loaded already: run this benchmark first in its process");
        return;
    }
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
    // What the simpler levels of every submesh drawn cost on the builder's thread.
    view->SetCurrentContext();
    if (crv::ModelBuffers* buffers = crv::ModelBuffers::ForCurrentContext()) {
        buffers->FinishLevels();
        state.counters["levels_made"] = static_cast<double>(buffers->GetCounts().levelsMade);
        state.counters["level_build_ms"] = buffers->GetCounts().levelMilliseconds;
    }
}
BENCHMARK(BM_FieldView3DFirstFramesOfPlayback)->Arg(400)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

// Animated playback of a spreading block (every performer in a pose of its own), a count a frame: the room for
// skinned poses sized from the frame against fixed at 4 MiB, by turns in the same run. state.range(0): performers.
void BM_FieldView3DAnimatedPlaybackPoseRoom(benchmark::State& state)
{
    GL_Window* view = nullptr;
    PanelMain* panel = nullptr;
    if (!OpenWindow(view, panel)) {
        state.SkipWithError("no display or no GL context");
        return;
    }
    GlobalSettings::GetInstance()->SetAnimation(true);
    BuildDrill(static_cast<int>(state.range(0)), true);
    view->CentreOnField();
    panel->ChangeDisplayMode(701);
    auto& sets = DrillSetListSingleton::GetInstance();
    sets.SetCurrentSetAndCount(2, 4);
    view->display();
    view->SetCurrentContext();
    crv::ModelBuffers* buffers = crv::ModelBuffers::ForCurrentContext();
    if (!buffers) {
        state.SkipWithError("no buffer objects");
        return;
    }
    buffers->FinishLevels();
    std::vector<double> ms[2];
    double forgotten[2] = {}, skinned[2] = {}, frames[2] = {};
    std::size_t need = 0, budget = 0;
    auto frame = [&](bool sized, int count) {
        const crv::ModelBuffers::Counts before = buffers->GetCounts();
        const auto start = std::chrono::steady_clock::now();
        sets.SetCurrentSetAndCount(2, count);
        view->display();
        glFinish();
        ms[sized].push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        forgotten[sized] += static_cast<double>(buffers->GetCounts().forgotten - before.forgotten);
        skinned[sized] += static_cast<double>(buffers->GetCounts().skinned - before.skinned);
        frames[sized] += 1.0;
        if (sized) {
            need = std::max(need, buffers->GetCounts().frameBytes);
            budget = std::max(budget, buffers->PoseBudget());
        }
    };
    // Each way plays the whole set, a count a frame, by turns: the same frames both ways.
    for (auto _ : state)
        for (bool sized : { false, true }) {
            crv::ModelBuffers::SetSizedPoseBudget(sized);
            for (int count = 0; count < 16; ++count)
                frame(sized, count);
        }
    crv::ModelBuffers::SetSizedPoseBudget(true);
    auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v.empty() ? 0.0 : v[v.size() / 2];
    };
    state.counters["fixed_ms"] = median(ms[0]);
    state.counters["sized_ms"] = median(ms[1]);
    state.counters["fixed_forgotten_a_frame"] = frames[0] > 0 ? forgotten[0] / frames[0] : 0.0;
    state.counters["sized_forgotten_a_frame"] = frames[1] > 0 ? forgotten[1] / frames[1] : 0.0;
    state.counters["fixed_skinned_a_frame"] = frames[0] > 0 ? skinned[0] / frames[0] : 0.0;
    state.counters["sized_skinned_a_frame"] = frames[1] > 0 ? skinned[1] / frames[1] : 0.0;
    state.counters["frame_pose_mib"] = static_cast<double>(need) / (1 << 20);
    state.counters["budget_mib"] = static_cast<double>(budget) / (1 << 20);
}
BENCHMARK(BM_FieldView3DAnimatedPlaybackPoseRoom)
    ->Arg(100)
    ->Arg(400)
    ->Arg(1000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseRealTime();

} // namespace
