// One mouse-motion step of dragging the end of a 1,000-dot line form in the program's main window: the field view
// hands the drag to the form (its 1,000 dots placed again under the dots lock), the line tool's panel refreshes and
// the view draws the frame. Target: under 33 ms a step, so the drag keeps up with a 30 frames a second pointer.
// Needs a display (run under xvfb-run); without one the benchmark reports an error and skips.

#include "BenchMainWindow.h"
#include "app/Corvanta.h"
#include "forms/FormBlock.h"
#include "forms/FormLine.h"
#include "foundation/Bezier.h"
#include "frame/DrillFrame.h"
#include "frame/PanelMain.h"
#include "model/DrillSetListSingleton.h"
#include "model/Subset.h"
#include "tools/forms/ToolFormShape.h"
#include "tools/framework/ToolSingleton.h"
#include "view/GL_Window.h"
#include "wiring/WirePorts.h"

#include <GL/gl.h>
#include <GL/glu.h>
#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/stdpaths.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// The main window with a 1,000-dot line made by the line tool, started on first use.
struct Scene {
    DrillFrame* frame = nullptr;
    GL_Window* view = nullptr;
    std::shared_ptr<FormLine> line;
    std::shared_ptr<FormBlock> block;
    bool ok = false;

    Scene()
    {
        static char name[] = "bench_formtools";
        frame = benchsupport::OpenMainWindow(name);
        if (!frame)
            return;
        view = frame->GetPanelMain()->GetGLWindow();
        benchsupport::WaitUntilShown(view);
        ok = view->HasContext() && MakeLine();
    }

    wxPoint ToWindow(float x, float y) { return view->FieldToScreen(VECTOR3(x, y, 0.0f)); }
    void Mouse(wxEventType type, wxPoint at)
    {
        wxMouseEvent event(type);
        event.SetPosition(at);
        event.m_leftDown = type != wxEVT_LEFT_UP;
        if (type == wxEVT_LEFT_DOWN)
            view->leftMouseDown(event);
        else if (type == wxEVT_MOTION)
            view->mouseMotion(event);
        else
            view->mouseUp(event);
    }

    // Opens the line tool by its command, drags a line across the field and gives it 1,000 dots under the dots
    // lock, then presses on its end again so that the drags that follow move that end.
    bool MakeLine()
    {
        wxCommandEvent open(wxEVT_MENU, 811);
        frame->ProcessWindowEvent(open);
        const wxPoint from = ToWindow(-12.0f, 0.0f);
        const wxPoint to = ToWindow(12.0f, 0.0f);
        Mouse(wxEVT_LEFT_DOWN, from);
        Mouse(wxEVT_MOTION, to);
        Mouse(wxEVT_LEFT_UP, to);
        auto* tool = dynamic_cast<ToolFormShape*>(ToolSingleton::Instance()->GetCurrentTool());
        line = tool ? std::dynamic_pointer_cast<FormLine>(tool->GetForm()) : nullptr;
        if (!line)
            return false;
        line->SetLock(FORM_LOCK_DOTS, true);
        line->SetLock(FORM_LOCK_INTERVAL, false);
        line->SetNumberOfDots(1000);
        Mouse(wxEVT_LEFT_DOWN, to);
        return line->GetDotCount() == 1000;
    }

    // Ends the line's drag, opens the block tool by its command with intervals of 1.5 paces and presses one
    // corner, so that the drags that follow pull the opposite corner of a block of about 1,000 dots out.
    bool StartBlock()
    {
        Mouse(wxEVT_LEFT_UP, ToWindow(12.0f, 0.0f));
        wxCommandEvent open(wxEVT_MENU, 813);
        frame->ProcessWindowEvent(open);
        auto* tool = dynamic_cast<ToolFormShape*>(ToolSingleton::Instance()->GetCurrentTool());
        block = tool ? std::dynamic_pointer_cast<FormBlock>(tool->GetForm()) : nullptr;
        if (!block)
            return false;
        block->SetIntervals(1.5f, 1.5f);
        Mouse(wxEVT_LEFT_DOWN, ToWindow(-4.5f, -4.0f));
        return block->GetBezier()->GetNumberOfNodes() == 5;
    }
};

Scene& GetScene()
{
    static Scene scene;
    return scene;
}

void BM_DragLineOf1000DotsOneMotionStep_Under33ms(benchmark::State& state)
{
    Scene& scene = GetScene();
    if (!scene.ok) {
        state.SkipWithError("no display, no GL context or no line tool");
        return;
    }
    // The end swings between two points a few grid lines apart, so every step moves it.
    const wxPoint a = scene.ToWindow(12.0f, 0.0f);
    const wxPoint b = scene.ToWindow(11.0f, 1.5f);
    // Kept across the runs the library makes, so each step goes to the other point.
    static bool toB = true;
    int moves = 0;
    for (auto _ : state) {
        const VECTOR2 before = scene.line->GetPoint(1);
        scene.Mouse(wxEVT_MOTION, toB ? b : a);
        glFinish();
        moves += scene.line->GetPoint(1) == before ? 0 : 1;
        toB = !toB;
    }
    if (scene.line->GetDotCount() != 1000)
        state.SkipWithError("the line lost its dots while dragged");
    if (moves < state.iterations())
        state.SkipWithError(("a step did not move the line's end: " + std::to_string(moves) + " of "
            + std::to_string(state.iterations()))
                                .c_str());
    state.counters["dots"] = scene.line->GetDotCount();
}
BENCHMARK(BM_DragLineOf1000DotsOneMotionStep_Under33ms)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// One mouse-motion step of dragging out a new block of about 1,000 dots: the field view hands the point to the
// block tool, which moves the rectangle's corner and places the dots again, and the view draws the frame. Target:
// under 33 ms a step, as for the line.
void BM_DragOutBlockOf1000DotsOneMotionStep_Under33ms(benchmark::State& state)
{
    Scene& scene = GetScene();
    if (!scene.ok || (!scene.block && !scene.StartBlock())) {
        state.SkipWithError("no display, no GL context or no block tool");
        return;
    }
    // The corner swings between two points half a unit apart across and along, so every step moves it.
    const wxPoint a = scene.ToWindow(4.5f, 5.0f);
    const wxPoint b = scene.ToWindow(5.0f, 4.5f);
    static bool toB = true;
    int moves = 0;
    int fewest = 1 << 30;
    for (auto _ : state) {
        const VECTOR3 before = *scene.block->GetBezier()->GetNodePosition(2);
        scene.Mouse(wxEVT_MOTION, toB ? b : a);
        glFinish();
        moves += *scene.block->GetBezier()->GetNodePosition(2) == before ? 0 : 1;
        fewest = std::min(fewest, scene.block->GetDotCount());
        toB = !toB;
    }
    if (fewest < 1000)
        state.SkipWithError(("the block held only " + std::to_string(fewest) + " dots").c_str());
    if (moves < state.iterations())
        state.SkipWithError(("a step did not move the block's corner: " + std::to_string(moves) + " of "
            + std::to_string(state.iterations()))
                                .c_str());
    state.counters["dots"] = scene.block->GetDotCount();
}
BENCHMARK(BM_DragOutBlockOf1000DotsOneMotionStep_Under33ms)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
