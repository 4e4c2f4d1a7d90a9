// The selection at scale, in the main window, at 500, 2,000 and 5,000 performers over 10 sets. Goals at 5,000:
// select all within 20 ms; moving the whole selection within 16.7 ms a mouse motion (one frame at 60 Hz); undo
// of that move within 50 ms; the page view with everything selected no slower than with nothing selected. The
// drag and its undo are also timed as a user makes them: presses and motions through the field view's mouse
// handlers (each motion draws the view once), the undo through the Edit menu's command; the page view as the
// window's page view paints its whole page, nothing and everything selected interleaved in the same run.

#include "BenchMainWindow.h"
#include "EnsembleDrill.h"

#include "foundation/Codes.h"
#include "frame/PanelMain.h"
#include "model/DrillSetListSingleton.h"
#include "model/Performer.h"
#include "model/PerformerListSingleton.h"
#include "print/DrillPanel.h"
#include "undo/UAMovePerformer.h"
#include "undo/UndoSingleton.h"
#include "view/GL_Window.h"

#include <benchmark/benchmark.h>

#include <X11/Xlib.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/utils.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int kSets = 10;

DrillFrame* Window()
{
    static char name[] = "bench_selection";
    static DrillFrame* frame = [] {
        DrillFrame* f = benchsupport::OpenMainWindow(name);
        benchsupport::WaitUntilShown(f);
        return f;
    }();
    return frame;
}

// A drill of that many performers, each moving in every set.
PerformerListSingleton* Drill(benchmark::State& state)
{
    if (!Window()) {
        state.SkipWithError("no main window (a display is needed)");
        return nullptr;
    }
    auto& sets = DrillSetListSingleton::GetInstance();
    auto& performers = PerformerListSingleton::GetInstance();
    const int wanted = static_cast<int>(state.range(0));
    if (performers.GetPerformerCount() != wanted)
        benchsupport::FillEnsemble(wanted, kSets);
    sets.SetCurrentSetAndCount(1, 0);
    performers.ClearSelection();
    return &performers;
}

void BM_SelectAll(benchmark::State& state)
{
    auto* performers = Drill(state);
    if (!performers)
        return;
    for (auto _ : state) {
        state.PauseTiming();
        performers->ClearSelection();
        state.ResumeTiming();
        performers->SelectAll();
    }
    performers->ClearSelection();
}
BENCHMARK(BM_SelectAll)->Arg(500)->Arg(2000)->Arg(5000)->Unit(benchmark::kMillisecond);

// What drawing and the menus ask of every performer.
void BM_IsSelectedEveryPerformer(benchmark::State& state)
{
    auto* performers = Drill(state);
    if (!performers)
        return;
    performers->SelectAll();
    for (auto _ : state) {
        int selected = 0;
        for (const auto& p : performers->GetPerformerList())
            selected += p->IsSelected() ? 1 : 0;
        benchmark::DoNotOptimize(selected);
    }
    performers->ClearSelection();
}
BENCHMARK(BM_IsSelectedEveryPerformer)->Arg(500)->Arg(2000)->Arg(5000)->Unit(benchmark::kMillisecond);

// One mouse motion of a drag of the whole selection: the move and the selection's widgets and readouts.
void BM_MoveSelectionOneMotion(benchmark::State& state)
{
    auto* performers = Drill(state);
    if (!performers)
        return;
    performers->SelectAll();
    float step = 0.5f;
    for (auto _ : state) {
        performers->MoveSelectedPerformers(VECTOR3(step, 0.0f, 0.0f));
        performers->UpdateSelectionWidgets(true, true);
        step = -step;
    }
    performers->ClearSelection();
}
BENCHMARK(BM_MoveSelectionOneMotion)->Arg(500)->Arg(2000)->Arg(5000)->Unit(benchmark::kMillisecond);

// Undo of a move of the whole selection (the record is taken when the drag starts, outside the clock).
void BM_UndoMoveOfSelection(benchmark::State& state)
{
    auto* performers = Drill(state);
    if (!performers)
        return;
    performers->SelectAll();
    for (auto _ : state) {
        state.PauseTiming();
        UAMovePerformer move(1, 0, *performers->GetSelectionGroup());
        performers->MoveSelectedPerformers(VECTOR3(0.5f, 0.0f, 0.0f));
        state.ResumeTiming();
        move.HandleUndo();
    }
    performers->ClearSelection();
}
BENCHMARK(BM_UndoMoveOfSelection)->Arg(500)->Arg(2000)->Arg(5000)->Unit(benchmark::kMillisecond);

// The page view's drawing of the performers, with nothing (0) or everything (1) selected.
void BM_PageViewDraw(benchmark::State& state)
{
    auto* performers = Drill(state);
    if (!performers)
        return;
    if (state.range(1))
        performers->SelectAll();
    wxBitmap bitmap(1600, 1000);
    wxMemoryDC dc(bitmap);
    for (auto _ : state) {
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        performers->DrawOnDC(dc, false, -1, -1, true);
    }
    performers->ClearSelection();
}
BENCHMARK(BM_PageViewDraw)
    ->ArgsProduct({ { 500, 2000, 5000 }, { 0, 1 } })
    ->ArgNames({ "performers", "selected" })
    ->Unit(benchmark::kMillisecond);

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double Median(std::vector<double> values)
{
    if (values.empty())
        return 0.0;
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
}

// Runs the event loop until the condition holds or a generous deadline passes.
bool PumpUntil(const std::function<bool()>& done)
{
    const auto limit = Clock::now() + std::chrono::seconds(20);
    while (!done()) {
        if (Clock::now() > limit)
            return false;
        wxTheApp->Yield(true);
    }
    return true;
}

// The field view with its GL context and a usable size, or null.
GL_Window* FieldView()
{
    DrillFrame* frame = Window();
    GL_Window* view = frame && frame->GetPanelMain() ? frame->GetPanelMain()->GetGLWindow() : nullptr;
    // The window settles its size (a window manager maximises it late) before the view's starting fit is final.
    if (!view || !PumpUntil([frame, view] {
            const wxSize size = view->GetClientSize();
            return view->HasContext() && view->IsShownOnScreen() && size.x > 320 && size.y > 200
                && !frame->IsFieldFitHeld();
        }))
        return nullptr;
    return view;
}

// A left-button mouse event at a window point, dispatched to the handlers the view bound, as the toolkit does.
void Mouse(GL_Window& view, wxEventType type, wxPoint at)
{
    wxMouseEvent event(type);
    event.SetPosition(at);
    event.m_leftDown = type != wxEVT_LEFT_UP;
    if (type == wxEVT_LEFT_UP)
        event.m_clickCount = 1;
    event.SetEventObject(&view);
    event.SetId(view.GetId());
    view.GetEventHandler()->ProcessEvent(event);
}

void Command(int id)
{
    wxCommandEvent event(wxEVT_MENU, id);
    event.SetEventObject(Window());
    Window()->ProcessWindowEvent(event);
}

// A drag of the whole selection in the field view: press on a performer in the middle of the block, ten mouse
// motions a few pixels apart (each a step or more on the field), release, then Edit > Undo. The iteration time is
// the median motion; press, first motion (which also takes the undo record), slowest motion, release and undo
// are counters, with the frames the motions drew (burst_frames), the wait after the last motion until its frame
// is drawn (burst_shown_ms), one frame drawn at once in the drag's state (drag_frame_ms) and the undo until its
// frame is drawn (undo_shown_ms). A run whose drag did not move everyone, or whose undo did not put them back, is
// an error.
void BM_DragSelectionInFieldView(benchmark::State& state)
{
    auto* performers = Drill(state);
    GL_Window* view = performers ? FieldView() : nullptr;
    if (!view) {
        state.SkipWithError("no field view to drag in");
        return;
    }
    Window()->RefreshViews();
    for (int i = 0; i < 5; ++i)
        wxTheApp->Yield(true);
    performers->SelectAll();
    const auto& list = performers->GetPerformerList();
    // The block's rows run 100 performers from x -40 to 39.2: one a quarter along the middle row (the middle
    // of the block holds the selection's pivot handle).
    const auto& grabbed = list[std::min(list.size() - 1, list.size() / 200 * 100 + 25)];
    const auto& last = list.back();
    // Without a window manager to maximise the window, the view is small and its zoom leaves the grabbed
    // performer outside: zoomed out until the drag's press and release lie in the window.
    const auto inView = [view](const VECTOR3& p) {
        view->SetCurrentContext();
        const wxPoint at = view->FieldToScreen(p);
        // Off the edges, where a press toggles the panes.
        const wxRect client = wxRect(view->GetClientSize()).Deflate(24);
        return client.Contains(at) && client.Contains(at + wxPoint(60, -30));
    };
    for (int i = 0; i < 40 && !inView(grabbed->GetCurrentPosition()); ++i) {
        view->Zoom(-1.0f);
        view->display();
    }
    std::vector<double> presses, firsts, motions, slowest, releases, undos, shown, frames, undoShown, dragFrames;
    for (auto _ : state) {
        const VECTOR3 before = grabbed->GetCurrentPosition();
        const VECTOR3 lastBefore = last->GetCurrentPosition();
        view->SetCurrentContext();
        const wxPoint at = view->FieldToScreen(before);
        if (!inView(before)) {
            state.SkipWithError("the performer to drag is not in the field view's window (too small a window)");
            break;
        }
        auto start = Clock::now();
        Mouse(*view, wxEVT_LEFT_DOWN, at);
        presses.push_back(MillisecondsSince(start));
        std::vector<double> these;
        const unsigned long long burstFrom = view->GetFrameNumber();
        for (int i = 1; i <= 10; ++i) {
            const wxPoint to(at.x + 6 * i, at.y - 3 * i);
            start = Clock::now();
            Mouse(*view, wxEVT_MOTION, to);
            these.push_back(MillisecondsSince(start));
        }
        firsts.push_back(these.front());
        slowest.push_back(*std::max_element(these.begin(), these.end()));
        const double median = Median(std::vector<double>(these.begin() + 1, these.end()));
        motions.push_back(median);
        // The frames the ten motions drew, and the time until the burst's last position is on screen.
        start = Clock::now();
        PumpUntil([view, &burstFrom] { return view->GetFrameNumber() > burstFrom; });
        shown.push_back(MillisecondsSince(start));
        frames.push_back(static_cast<double>(view->GetFrameNumber() - burstFrom));
        // One frame of the view as the drag leaves it, drawn at once: what burst_shown_ms waits for besides.
        start = Clock::now();
        view->display();
        dragFrames.push_back(MillisecondsSince(start));
        start = Clock::now();
        Mouse(*view, wxEVT_LEFT_UP, wxPoint(at.x + 60, at.y - 30));
        releases.push_back(MillisecondsSince(start));
        const VECTOR3 moved = last->GetCurrentPosition();
        const unsigned long long undoFrom = view->GetFrameNumber();
        start = Clock::now();
        Command(crv::code::CMD_UNDO);
        undos.push_back(MillisecondsSince(start));
        PumpUntil([view, undoFrom] { return view->GetFrameNumber() > undoFrom; });
        undoShown.push_back(MillisecondsSince(start));
        state.SetIterationTime(median / 1000.0);
        const VECTOR3 back = last->GetCurrentPosition();
        if (std::fabs(moved.x - lastBefore.x) < 0.5f || std::fabs(back.x - lastBefore.x) > 1e-3f
            || performers->GetSelectionCount() != static_cast<int>(list.size())) {
            const std::string what = "the drag did not move the whole selection, or its undo did not put it back: "
                + std::to_string(lastBefore.x) + " -> " + std::to_string(moved.x) + " -> " + std::to_string(back.x)
                + ", selected " + std::to_string(performers->GetSelectionCount());
            state.SkipWithError(what.c_str());
            break;
        }
        wxTheApp->Yield(true);
    }
    state.counters["press_ms"] = Median(presses);
    state.counters["first_motion_ms"] = Median(firsts);
    state.counters["motion_ms"] = Median(motions);
    state.counters["slowest_motion_ms"] = Median(slowest);
    state.counters["release_ms"] = Median(releases);
    state.counters["undo_ms"] = Median(undos);
    state.counters["burst_frames"] = Median(frames);
    state.counters["burst_shown_ms"] = Median(shown);
    state.counters["undo_shown_ms"] = Median(undoShown);
    state.counters["drag_frame_ms"] = Median(dragFrames);
    performers->ClearSelection();
    UndoSingleton::GetInstance().Clear();
}
BENCHMARK(BM_DragSelectionInFieldView)
    ->Arg(500)
    ->Arg(2000)
    ->Arg(5000)
    ->UseManualTime()
    ->Iterations(7)
    ->Unit(benchmark::kMillisecond);

// One 2D frame of the field view (what each motion of a drag draws), with nothing (0) or everything (1) selected.
void BM_FieldViewFrame2D(benchmark::State& state)
{
    auto* performers = Drill(state);
    GL_Window* view = performers ? FieldView() : nullptr;
    if (!view) {
        state.SkipWithError("no field view");
        return;
    }
    if (state.range(1))
        performers->SelectAll();
    for (auto _ : state)
        view->display();
    performers->ClearSelection();
}
BENCHMARK(BM_FieldViewFrame2D)
    ->ArgsProduct({ { 500, 2000, 5000 }, { 0, 1 } })
    ->ArgNames({ "performers", "selected" })
    ->Unit(benchmark::kMillisecond);

// The window's page view painting its whole page as the user waits for it: asked to repaint, its paint handler
// run at once, then a round trip to the X server, which draws what the paint sent it; nothing and everything
// selected in turn. The iteration time is the pair. x_nothing: everything over nothing selected; server_*: the
// wait for the server after the paint returned. The same page drawn into a memory bitmap is timed beside it
// (memory_*). Then the first paint after a change of selection (reselected_ms) or of everyone's place (moved_ms).
// late_paints: paints that came from the event loop after Update; a paint that never came is an error.
void BM_PageViewInWindow(benchmark::State& state)
{
    auto* performers = Drill(state);
    if (!performers)
        return;
    Command(crv::code::VIEW_PRINT);
    DrillPanel* page = DrillPanel::GetInstance();
    if (!page || !PumpUntil([page] { return page->IsShownOnScreen(); })) {
        state.SkipWithError("no page view");
        return;
    }
    page->FitToPage();
    int paints = 0;
    const auto counter = [&paints](wxPaintEvent& event) {
        ++paints;
        event.Skip();
    };
    page->Bind(wxEVT_PAINT, counter);
    // The page's first paint after it was shown, as the window manager maps and sizes it, is left to the loop.
    page->Refresh(false);
    PumpUntil([&paints] { return paints > 0; });
    const wxSize size = page->GetClientSize();
    wxBitmap bitmap(std::max(size.x, 16), std::max(size.y, 16));
    wxMemoryDC dc(bitmap);
    std::vector<double> nothing, everything, serverNothing, serverEverything, memoryNothing, memoryEverything;
    bool painted = true;
    int late = 0;
    // While the window waits for the window manager to answer a size request of its own, the toolkit holds its
    // paints back and Update paints nothing: the paint then comes from the event loop once the answer is in, which
    // takes long on a loaded machine. The user waits for it all the same.
    const auto repaint = [&] {
        const int before = paints;
        page->Refresh(false);
        page->Update();
        if (paints == before) {
            ++late;
            painted = PumpUntil([&paints, before] { return paints > before; }) && painted;
        }
    };
    const auto paint = [&](bool all) {
        if (all)
            performers->SelectAll();
        else
            performers->ClearSelection();
        // What the selection's change asked of the window is done before the clock starts.
        for (int i = 0; i < 3; ++i)
            wxTheApp->Yield(true);
        XSync(wxGetX11Display(), False);
        auto start = Clock::now();
        repaint();
        const auto sent = Clock::now();
        XSync(wxGetX11Display(), False);
        (all ? everything : nothing).push_back(MillisecondsSince(start));
        (all ? serverEverything : serverNothing).push_back(MillisecondsSince(sent));
        start = Clock::now();
        page->DrawDrillPage(dc);
        (all ? memoryEverything : memoryNothing).push_back(MillisecondsSince(start));
    };
    bool allFirst = false;
    for (auto _ : state) {
        paint(allFirst);
        paint(!allFirst);
        state.SetIterationTime((nothing.back() + everything.back()) / 1000.0);
        allFirst = !allFirst;
        if (!painted) {
            state.SkipWithError("a repaint the page view was asked for never came");
            break;
        }
    }
    // The first paint after a change, what a user waits for after each click: everything selected but one
    // performer (another each time), and everything moved by a little (to places no paint has drawn before).
    std::vector<double> reselected, moved;
    const auto& list = performers->GetPerformerList();
    const auto firstPaint = [&](std::vector<double>& into) {
        for (int i = 0; i < 3; ++i)
            wxTheApp->Yield(true);
        XSync(wxGetX11Display(), False);
        const auto start = Clock::now();
        repaint();
        XSync(wxGetX11Display(), False);
        into.push_back(MillisecondsSince(start));
    };
    float shifted = 0.0f;
    for (int i = 0; painted && i < 6; ++i) {
        performers->SelectAll();
        performers->DeselectPerformer(list[(static_cast<std::size_t>(i) * 797 + 13) % list.size()]->GetName());
        firstPaint(reselected);
        performers->SelectAll();
        const float step = 0.0137f * static_cast<float>(i + 1);
        performers->MoveSelectedPerformers(VECTOR3(step, 0.0f, 0.0f));
        shifted += step;
        firstPaint(moved);
    }
    performers->SelectAll();
    performers->MoveSelectedPerformers(VECTOR3(-shifted, 0.0f, 0.0f));
    if (!painted)
        state.SkipWithError("a repaint the page view was asked for never came");
    page->Unbind(wxEVT_PAINT, counter);
    const auto ratio = [](double all, double none) { return none > 0 ? all / none : 0.0; };
    const double none = Median(nothing), all = Median(everything);
    const double memoryNone = Median(memoryNothing), memoryAll = Median(memoryEverything);
    state.counters["nothing_ms"] = none;
    state.counters["everything_ms"] = all;
    state.counters["x_nothing"] = ratio(all, none);
    state.counters["late_paints"] = late;
    state.counters["server_nothing_ms"] = Median(serverNothing);
    state.counters["server_everything_ms"] = Median(serverEverything);
    state.counters["memory_nothing_ms"] = memoryNone;
    state.counters["memory_everything_ms"] = memoryAll;
    state.counters["memory_x_nothing"] = ratio(memoryAll, memoryNone);
    state.counters["reselected_ms"] = Median(reselected);
    state.counters["moved_ms"] = Median(moved);
    performers->ClearSelection();
    Command(crv::code::VIEW_2D);
}
BENCHMARK(BM_PageViewInWindow)
    ->Arg(500)
    ->Arg(2000)
    ->Arg(5000)
    ->UseManualTime()
    ->Iterations(12)
    ->Unit(benchmark::kMillisecond);

} // namespace
