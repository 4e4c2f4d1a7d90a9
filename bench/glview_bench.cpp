// Frame time of the field view under software OpenGL, in wall time (the rasteriser's threads and glFinish count).
// Targets: a 2D frame of 300 labelled performers within a 60 Hz frame (16.7 ms), and the same during playback of a
// 400-performer, 12-set drill (a count each frame, as a fast tempo plays); the 3D frame (skinned models) is
// recorded beside them, and 3D playback of 100, 400 and 1,000 performers drawn the old way (client memory) and
// the new (buffer objects, simpler meshes where small) in the same runs. Needs a display (run under xvfb-run); without
// one the benchmarks report an error and skip.

#include "BenchFieldPanel.h"

#include "field/BackdropCopy.h"
#include "field/Gui.h"
#include "files/DrillJson.h"
#include "files/ProductionInfo.h"
#include "frame/PanelMain.h"
#include "model/DrillSetListSingleton.h"
#include "model/Performer.h"
#include "model/PerformerListSingleton.h"
#include "motion/MotionRegistration.h"
#include "platform/json/wxJSONValue.h"
#include "view/CallyModel.h"
#include "view/FieldViewRegistration.h"
#include "view/GL_Window.h"
#include "view/ModelBuffers.h"
#include "view/ModelControl.h"
#include "view/SkeletonPoses.h"

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/imagpng.h>
#include <wx/log.h>
#include <wx/stdpaths.h>

#include <GL/gl.h>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <vector>

namespace {

// One shown frame with the main view panel, started on first use and kept for every benchmark; the drill is
// built again for each size asked.
struct Scene {
    wxFrame* frame = nullptr;
    PanelMain* panel = nullptr;
    GL_Window* view = nullptr;
    bool ok = false;
    int performers = 0;
    int sets = 0;

    Scene()
    {
        static char name[] = "bench_glview";
        panel = benchgl::OpenFieldPanel(name, frame);
        if (!panel)
            return;
        view = panel->GetGLWindow();
        ok = view->HasContext();
    }

    // A block of performers 20 wide, half of them guard ("Sally"), moving between the sets of 16 counts; with
    // throughJson the drill is written as a JSON document and imported from it, as a designer brings one in.
    void Build(int performerCount, int setCount, bool throughJson = false)
    {
        if (!ok || (performerCount == performers && setCount == sets))
            return;
        // Reset, not ClearAll: the list's per-frame drawing callback must stay, or no performer is drawn at all.
        PerformerListSingleton::GetInstance().Reset();
        DrillSetListSingleton::GetInstance().ClearSets();
        auto& drillSets = DrillSetListSingleton::GetInstance();
        while (drillSets.GetNumberOfSets() < setCount)
            drillSets.AddNewSet(16, -1, false, true);
        auto& list = PerformerListSingleton::GetInstance();
        for (int i = 0; i < performerCount; ++i) {
            const float x = -9.5f + (i % 20) * 1.0f;
            const float y = -4.0f + (i / 20) * 0.5f;
            auto p = list.AddPerformer(x, y, i % 2 ? "Sally" : "James");
            for (int s = 2; s <= setCount; ++s)
                p->SetPosition(VECTOR3(x * (s % 2 ? 1.0f : 0.8f), y + (s % 2 ? 0.0f : 1.0f), 0.0f), s, 0);
        }
        if (throughJson) {
            ProductionInfo show;
            const wxJSONValue document = DrillJson::BuildDrill(show);
            DrillJson::ApplyDrill(document, show);
        }
        drillSets.SetCurrentSetAndCount(1, 4);
        view->CentreOnField();
        performers = performerCount;
        sets = setCount;
    }
};

Scene& GetScene()
{
    static Scene scene;
    return scene;
}

// The last frame drawn, into CORVANTA_SCREENSHOT_DIR when set: to see what a benchmark drew.
void SaveFrame(Scene& scene, const char* name)
{
    const char* dir = std::getenv("CORVANTA_SCREENSHOT_DIR");
    if (!dir)
        return;
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
    const wxSize size = scene.view->GetClientSize() * scene.view->GetContentScaleFactor();
    wxImage image(size.x, size.y);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size.x, size.y, GL_RGB, GL_UNSIGNED_BYTE, image.GetData());
    image.Mirror(false).SaveFile(wxString(dir) + "/" + name, wxBITMAP_TYPE_PNG);
}

void Frames(benchmark::State& state, int mode, int performers = 300)
{
    Scene& scene = GetScene();
    if (!scene.ok) {
        state.SkipWithError("no display or no GL context");
        return;
    }
    scene.Build(performers, 2);
    scene.panel->ChangeDisplayMode(mode);
    scene.view->display(); // models and textures load on the first frame
    if (mode == 701) {
        // The 3D frame is only the skinned frame when the performers' models could be had.
        const Performer& first = *PerformerListSingleton::GetInstance().GetPerformerList().front();
        if (!ModelControl::GetInstance().GetModelGroup(wxString::FromUTF8(first.GetModelName()))) {
            state.SkipWithError("the performers' models cannot be loaded: the 3D frame would draw plain figures");
            return;
        }
    }
    for (auto _ : state) {
        scene.view->display();
        glFinish();
    }
    SaveFrame(scene, mode == 701 ? "glview-3d.png" : "glview-2d.png");
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_FieldView2DFrame300Performers(benchmark::State& state)
{
    Frames(state, 702);
}
BENCHMARK(BM_FieldView2DFrame300Performers)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

void BM_FieldView3DFrame300Performers(benchmark::State& state)
{
    Frames(state, 701);
}
BENCHMARK(BM_FieldView3DFrame300Performers)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

// Playback as the frame drives it: the drill moves on a count, then the view draws, every frame.
void Playback(benchmark::State& state, int mode)
{
    Scene& scene = GetScene();
    if (!scene.ok) {
        state.SkipWithError("no display or no GL context");
        return;
    }
    scene.Build(400, 12, true);
    scene.panel->ChangeDisplayMode(mode);
    auto& drillSets = DrillSetListSingleton::GetInstance();
    drillSets.SetCurrentSetAndCount(1, 0);
    scene.view->display();
    // CPU time of the whole process (the rasteriser's and the batch's threads too) and of the drawing thread: on a
    // loaded machine every thread's share competes with other programs, so less CPU a frame is more frames.
    auto cpuMs = [](clockid_t clock) {
        timespec t {};
        clock_gettime(clock, &t);
        return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
    };
    const double processStart = cpuMs(CLOCK_PROCESS_CPUTIME_ID), threadStart = cpuMs(CLOCK_THREAD_CPUTIME_ID);
    for (auto _ : state) {
        if (!drillSets.NextCount())
            drillSets.SetCurrentSetAndCount(1, 0);
        scene.view->display();
        glFinish();
    }
    const double frames = std::max<double>(1.0, static_cast<double>(state.iterations()));
    state.counters["process_cpu_ms"] = (cpuMs(CLOCK_PROCESS_CPUTIME_ID) - processStart) / frames;
    state.counters["draw_thread_cpu_ms"] = (cpuMs(CLOCK_THREAD_CPUTIME_ID) - threadStart) / frames;
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_FieldView2DPlayback400Performers12Sets(benchmark::State& state)
{
    Playback(state, 702);
}
BENCHMARK(BM_FieldView2DPlayback400Performers12Sets)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

void BM_FieldView3DPlayback400Performers12Sets(benchmark::State& state)
{
    Playback(state, 701);
}
BENCHMARK(BM_FieldView3DPlayback400Performers12Sets)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

// The 3D frame of the field alone (performers not drawn), from the place the playback benchmarks look from: what
// every frame costs before the first performer, drawn afresh and from the kept backdrop by turns.
void BM_FieldView3DEmptyField(benchmark::State& state)
{
    Scene& scene = GetScene();
    if (!scene.ok) {
        state.SkipWithError("no display or no GL context");
        return;
    }
    scene.Build(400, 1);
    scene.panel->ChangeDisplayMode(701);
    auto& list = PerformerListSingleton::GetInstance();
    list.SetDrawPerformers(false);
    const bool wasKept = crv::field::BackdropCopy::IsEnabled();
    std::vector<double> ms[2];
    auto frame = [&](bool kept) {
        crv::field::BackdropCopy::SetEnabled(kept);
        const auto start = std::chrono::steady_clock::now();
        scene.view->display();
        glFinish();
        ms[kept].push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    };
    for (auto _ : state) {
        // Twice each way: the backdrop is kept on the second of two frames alike.
        for (bool kept : { false, false, true, true })
            frame(kept);
    }
    SaveFrame(scene, "glview-3d-empty.png");
    crv::field::BackdropCopy::SetEnabled(wasKept);
    list.SetDrawPerformers(true);
    auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v.empty() ? 0.0 : v[v.size() / 2];
    };
    state.counters["drawn_ms"] = median(ms[0]);
    state.counters["kept_ms"] = median(ms[1]);
    state.SetLabel(reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
}
BENCHMARK(BM_FieldView3DEmptyField)->Unit(benchmark::kMillisecond)->Iterations(30)->UseRealTime();

// A 3D frame in playback drawn three ways at the same moment, one after the other in turning order: from client
// memory, every model skinned (as a context without buffer objects draws, the old path); from buffer objects,
// each pose skinned once, every submesh in full and drawn on its own; and as the view draws now, the simpler
// triangle lists of submeshes small on screen gathered with every performer's into one draw a look, without the
// triangles that light no pixel centre (and, to compare, gathered on one thread, and with every triangle handed to
// the driver). state.range(0): performers; range(1): 1 moving between 12 sets, 0 standing in one set.
void BM_FieldView3DPlaybackBothWays(benchmark::State& state)
{
    Scene& scene = GetScene();
    if (!scene.ok) {
        state.SkipWithError("no display or no GL context");
        return;
    }
    const bool moving = state.range(1) != 0;
    scene.Build(static_cast<int>(state.range(0)), moving ? 12 : 1, true);
    scene.panel->ChangeDisplayMode(701);
    auto& drillSets = DrillSetListSingleton::GetInstance();
    drillSets.SetCurrentSetAndCount(1, 0);
    const bool wasBuffered = CallyModel::GetBufferObjects();
    const bool wasCoarser = CallyModel::GetCoarserLevels();
    const bool wasBatching = CallyModel::GetBatching();
    // Wall time, and the drawing thread's own CPU time (the driver's vertex and triangle set-up run there; the
    // rasteriser's threads, which a loaded machine starves first, do not count in it).
    // The way drawn now, and the same with the batch's submeshes moved on the drawing thread alone.
    // And the way drawn now with every gathered triangle handed to the driver, the unseen too.
    enum Way { kClient, kFull, kNow, kOneThread, kEveryTriangle, kWays };
    const std::size_t threads = crv::ModelBatch::GetThreads();
    std::vector<double> ms[kWays], cpu[kWays];
    auto threadMs = [] {
        timespec t {};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
    };
    // Draw calls and triangles a frame of the two buffered ways, from the buffers' counts.
    double draws[kWays] = {}, triangles[kWays] = {}, changes[kWays] = {}, leftOut[kWays] = {}, unseen[kWays] = {},
           forgotten[kWays] = {}, poseBytes[kWays] = {}, posesCopied[kWays] = {};
    auto frame = [&](int way) {
        crv::ModelBuffers* buffers = crv::ModelBuffers::ForCurrentContext();
        const crv::ModelBuffers::Counts before = buffers ? buffers->GetCounts() : crv::ModelBuffers::Counts {};
        const std::size_t unseenBefore = buffers ? buffers->Batch().GetCounts().unseenLeftOut : 0;
        const crv::pose::Counts posesBefore = crv::pose::GetCounts();
        CallyModel::SetBufferObjects(way != kClient);
        CallyModel::SetCoarserLevels(way >= kNow);
        CallyModel::SetBatching(way >= kNow);
        crv::ModelBatch::SetThreads(way == kOneThread ? 0 : threads);
        crv::ModelBatch::SetLeaveOutUnseen(way != kEveryTriangle);
        const auto start = std::chrono::steady_clock::now();
        const double startCpu = threadMs();
        scene.view->display();
        glFinish();
        cpu[way].push_back(threadMs() - startCpu);
        posesCopied[way] += static_cast<double>(crv::pose::GetCounts().copied - posesBefore.copied);
        ms[way].push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        if (buffers) {
            draws[way] += static_cast<double>(buffers->GetCounts().draws - before.draws);
            triangles[way] += static_cast<double>(buffers->GetCounts().triangles - before.triangles);
            changes[way] += static_cast<double>(buffers->GetCounts().stateChanges - before.stateChanges);
            leftOut[way] += static_cast<double>(buffers->GetCounts().backFacesLeftOut - before.backFacesLeftOut);
            unseen[way] += static_cast<double>(buffers->Batch().GetCounts().unseenLeftOut - unseenBefore);
            forgotten[way] += static_cast<double>(buffers->GetCounts().forgotten - before.forgotten);
            poseBytes[way] = std::max(poseBytes[way], static_cast<double>(buffers->GetCounts().frameBytes));
        }
    };
    // The models load, dress and pose on their first frame; the simpler lists are asked for on the first buffered,
    // and made ready before the frames are timed.
    for (int way = 0; way < kWays; ++way)
        frame(way);
    if (crv::ModelBuffers* buffers = crv::ModelBuffers::ForCurrentContext())
        buffers->FinishLevels();
    for (int way = 0; way < kWays; ++way) {
        ms[way].clear();
        cpu[way].clear();
        draws[way] = triangles[way] = changes[way] = leftOut[way] = unseen[way] = forgotten[way] = 0.0;
        posesCopied[way] = 0.0;
    }
    int first = 0;
    for (auto _ : state) {
        if (!drillSets.NextCount())
            drillSets.SetCurrentSetAndCount(1, 0);
        for (int i = 0; i < kWays; ++i)
            frame((first + i) % kWays);
        first = (first + 1) % kWays;
    }
    SaveFrame(scene, moving ? "glview-3d-playback-moving.png" : "glview-3d-playback-standing.png");
    CallyModel::SetBufferObjects(wasBuffered);
    CallyModel::SetCoarserLevels(wasCoarser);
    CallyModel::SetBatching(wasBatching);
    crv::ModelBatch::SetThreads(threads);
    crv::ModelBatch::SetLeaveOutUnseen(true);
    // Which rasteriser drew: llvmpipe and softpipe differ several times over.
    state.SetLabel(reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v.empty() ? 0.0 : v[v.size() / 2];
    };
    const double client = median(ms[kClient]), full = median(ms[kFull]), now = median(ms[kNow]);
    state.counters["client_ms"] = client;
    state.counters["full_ms"] = full;
    state.counters["buffered_ms"] = now;
    state.counters["buffered_fps"] = now > 0 ? 1000.0 / now : 0.0;
    state.counters["one_thread_ms"] = median(ms[kOneThread]);
    state.counters["one_thread_cpu_ms"] = median(cpu[kOneThread]);
    state.counters["every_triangle_ms"] = median(ms[kEveryTriangle]);
    state.counters["every_triangle_cpu_ms"] = median(cpu[kEveryTriangle]);
    state.counters["batch_threads"] = static_cast<double>(threads);
    state.counters["x_faster"] = now > 0 ? client / now : 0.0;
    const double clientCpu = median(cpu[kClient]), nowCpu = median(cpu[kNow]);
    state.counters["client_cpu_ms"] = clientCpu;
    state.counters["full_cpu_ms"] = median(cpu[kFull]);
    state.counters["buffered_cpu_ms"] = nowCpu;
    state.counters["x_less_cpu"] = nowCpu > 0 ? clientCpu / nowCpu : 0.0;
    const double frames = static_cast<double>(state.iterations());
    state.counters["full_draws"] = draws[kFull] / frames;
    state.counters["full_triangles"] = triangles[kFull] / frames;
    state.counters["full_state_changes"] = changes[kFull] / frames;
    state.counters["state_changes"] = changes[kNow] / frames;
    state.counters["draws"] = draws[kNow] / frames;
    state.counters["triangles"] = triangles[kNow] / frames;
    state.counters["back_faces_left_out"] = leftOut[kNow] / frames;
    state.counters["unseen_left_out"] = unseen[kNow] / frames;
    // The skinned poses a frame draws from, and how often a frame ran out of room for them.
    state.counters["poses_forgotten"] = forgotten[kNow] / frames;
    state.counters["pose_mib"] = poseBytes[kNow] / (1 << 20);
    // The models whose skeleton pose was copied from one posed alike before it, instead of computed.
    state.counters["poses_copied"] = posesCopied[kNow] / frames;
    if (crv::ModelBuffers* buffers = crv::ModelBuffers::ForCurrentContext())
        state.counters["pose_budget_mib"] = static_cast<double>(buffers->PoseBudget()) / (1 << 20);
}
BENCHMARK(BM_FieldView3DPlaybackBothWays)
    ->ArgsProduct({ { 100, 400, 1000 }, { 0, 1 } })
    ->Unit(benchmark::kMillisecond)
    ->Iterations(12)
    ->UseRealTime();

} // namespace
