// A designer's path through the main window with a large ensemble: 2,000 and 5,000 performers over 10 sets, each
// user action (a menu command, a tool opened, a view switched, a save and a re-open) timed from the command to the
// window being idle again. Goal: no action freezes the window (a few hundred ms at 5,000).
// Needs a display (run under xvfb-run).

#include "BenchMainWindow.h"
#include "BenchQuietPrinter.h"
#include "EnsembleDrill.h"

#include "files/FileDialogs.h"
#include "foundation/Codes.h"
#include "frame/PanelMain.h"
#include "model/DrillSetListSingleton.h"
#include "model/Performer.h"
#include "model/PerformerListSingleton.h"
#include "print/PrinterSeam.h"
#include "tools/framework/Tool.h"
#include "tools/framework/ToolSingleton.h"
#include "tools/motion/MotionToolIds.h"
#include "tools/performers/PerformerToolIds.h"
#include "undo/UndoSingleton.h"
#include "widgets/ToolPanel.h"

#include <benchmark/benchmark.h>

#include <wx/app.h>
#include <wx/filefn.h>
#include <wx/filename.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kSets = 10;

// Says yes to every question, so a delete or an open goes ahead without a dialog on the screen.
class YesDialogs : public crv::FileDialogs {
public:
    std::optional<wxString> AskSavePath(const wxString&, const wxString&, const wxString&) override
    {
        return wxFileName::CreateTempFileName("corvanta-bench-ensemble-show") + ".crv";
    }
    Answer AskYesNo(const wxString&, const wxString&, bool) override { return Answer::Yes; }
    Answer AskOverwrite(const wxString&) override { return Answer::Yes; }
    void ShowMessage(const wxString& message, const wxString&) override
    {
        std::fprintf(stderr, "message: %s\n", message.utf8_str().data());
    }
    Answer AskWarningYesNoCancel(const wxString&, const wxString&) override { return Answer::No; }
};

DrillFrame* Window()
{
    static char name[] = "bench_ensemble";
    static DrillFrame* frame = [] {
        DrillFrame* f = benchsupport::OpenMainWindow(name);
        benchsupport::WaitUntilShown(f);
        static YesDialogs dialogs;
        crv::FileDialogs::Register(&dialogs);
        return f;
    }();
    return frame;
}

void Settle()
{
    for (int i = 0; i < 5; ++i)
        wxTheApp->Yield(true);
}

void FillDrill(int wanted)
{
    benchsupport::FillEnsemble(wanted, kSets);
    DrillSetListSingleton::GetInstance().SetCurrentSetAndCount(1, 0);
    PerformerListSingleton::GetInstance().ClearSelection();
}

// The window with a drill of that many performers, all selected; null (the benchmark told) without a window.
DrillFrame* WindowWithAllSelected(benchmark::State& state, int performers)
{
    DrillFrame* frame = Window();
    if (!frame) {
        state.SkipWithError("no main window (a display is needed)");
        return nullptr;
    }
    if (PerformerListSingleton::GetInstance().GetPerformerCount() != performers) {
        frame->NewDrill();
        FillDrill(performers);
    }
    frame->ProcessCommand(crv::code::CMD_SELECT_ALL);
    Settle();
    return frame;
}

double Time(const std::function<void()>& action)
{
    const auto start = Clock::now();
    action();
    Settle();
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void BM_Survey(benchmark::State& state)
{
    DrillFrame* frame = Window();
    if (!frame) {
        state.SkipWithError("no main window (a display is needed)");
        return;
    }
    static benchsupport::QuietPrinter seam;
    seam.path = wxFileName::CreateTempFileName("corvanta-bench-ensemble") + ".pdf";
    crv::PrinterSeam::Register(&seam);
    const wxString drill = wxFileName::CreateTempFileName("corvanta-bench-ensemble-drill") + ".drl";
    const int n = static_cast<int>(state.range(0));
    auto cmd = [frame](int id) { return [frame, id] { frame->ProcessCommand(id); }; };
    auto tool = [](int id) { return [id] { ToolSingleton::GetInstance()->SetTool(id); }; };
    auto& performers = PerformerListSingleton::GetInstance();
    for (auto _ : state) {
        frame->NewDrill();
        FillDrill(n);
        Settle();
        std::vector<std::pair<std::string, std::function<void()>>> steps = {
            { "select_all", cmd(crv::code::CMD_SELECT_ALL) },
            { "tool_ordering", tool(crv::code::ORDERING_TOOL) },
            { "tool_groups", tool(crv::code::GROUPS_TOOL) },
            { "tool_label", tool(crv::code::PERFORMER_LABEL_TOOL) },
            { "tool_editor", tool(crv::code::PERFORMER_EDITOR_TOOL) },
            { "tool_detail", tool(crv::code::PERFORMANCE_DETAIL_TOOL) },
            { "tool_setprops", tool(crv::code::SET_PROPERTIES_TOOL) },
            { "tool_switch", tool(crv::code::SWITCH_PERFORMER_TOOL) },
            { "tool_line", tool(crv::code::FORM_LINE_TOOL) },
            { "tool_block", tool(crv::code::FORM_BLOCK_TOOL) },
            { "tool_default", tool(crv::code::DEFAULT_TOOL) },
            { "copy", cmd(crv::code::CMD_COPY) },
            { "next_set", cmd(crv::code::CMD_NEXT_SET) },
            { "paste", cmd(crv::code::CMD_PASTE) },
            { "undo_paste", cmd(crv::code::CMD_UNDO) },
            { "redo_paste", cmd(crv::code::CMD_REDO) },
            { "prev_set", cmd(crv::code::CMD_PREVIOUS_SET) },
            { "flip", cmd(crv::code::CMD_FLIP_HORIZONTALLY) },
            { "undo_flip", cmd(crv::code::CMD_UNDO) },
            { "redo_flip", cmd(crv::code::CMD_REDO) },
            { "hide", cmd(crv::code::CMD_HIDE) },
            { "show_all", cmd(crv::code::CMD_SHOW_ALL) },
            { "undo_show", cmd(crv::code::CMD_UNDO) },
            { "undo_hide", cmd(crv::code::CMD_UNDO) },
            { "select_all2", cmd(crv::code::CMD_SELECT_ALL) },
            { "add_set", cmd(crv::code::CMD_ADD_SET) },
            { "undo_add_set", cmd(crv::code::CMD_UNDO) },
            { "insert_subset", cmd(crv::code::CMD_INSERT_SUBSET) },
            { "undo_subset", cmd(crv::code::CMD_UNDO) },
            { "save", [&] { frame->Save(drill); } },
            { "view_3d", [&] { frame->SetViewMode(crv::code::VIEW_3D, true); } },
            { "view_2d", [&] { frame->SetViewMode(crv::code::VIEW_2D, true); } },
            { "view_print", [&] { frame->SetViewMode(crv::code::VIEW_PRINT, true); } },
            { "pdf_3_pages", [&] { frame->PrintToPdf(0, 3); } },
            { "view_2d_b", [&] { frame->SetViewMode(crv::code::VIEW_2D, true); } },
            { "select_all3", cmd(crv::code::CMD_SELECT_ALL) },
            { "delete", cmd(crv::code::CMD_DELETE_PERFORMER) },
            { "undo_delete", cmd(crv::code::CMD_UNDO) },
            { "redo_delete", cmd(crv::code::CMD_REDO) },
            { "undo_delete2", cmd(crv::code::CMD_UNDO) },
            { "open", [&] { frame->Load(drill, false); } },
            { "select_all4", cmd(crv::code::CMD_SELECT_ALL) },
            { "dot_sheets", [&] { frame->PreviewDotSheets(CountPosition(1, 0), CountPosition(2, 0)); } },
        };
        for (const auto& [name, action] : steps) {
            const double ms = Time(action);
            std::fprintf(stderr, "%-16s %9.1f ms  (selected %d of %d)\n", name.c_str(), ms,
                performers.GetSelectionCount(), performers.GetPerformerCount());
            state.counters[name] = ms;
        }
    }
    wxRemoveFile(drill);
}
BENCHMARK(BM_Survey)->Arg(100)->Arg(2000)->Arg(5000)->Iterations(1)->Unit(benchmark::kMillisecond);

// Delete on the whole selection, answered yes, from the command to the window idle again (goal at 5,000: within
// 100 ms; one pass over the list per deleted performer once took 4.5 s).
void BM_DeleteSelection(benchmark::State& state)
{
    auto& performers = PerformerListSingleton::GetInstance();
    for (auto _ : state) {
        state.PauseTiming();
        DrillFrame* frame = WindowWithAllSelected(state, static_cast<int>(state.range(0)));
        if (!frame)
            return;
        state.ResumeTiming();
        frame->ProcessCommand(crv::code::CMD_DELETE_PERFORMER);
        Settle();
        if (performers.GetPerformerCount() != 0) {
            state.SkipWithError("the performers were not deleted");
            break;
        }
    }
}
BENCHMARK(BM_DeleteSelection)->Arg(2000)->Arg(5000)->Iterations(3)->Unit(benchmark::kMillisecond);

// Opening a tool with the whole ensemble selected, from the default tool, until the window is idle.
void BM_OpenToolWithAllSelected(benchmark::State& state)
{
    const int tool = static_cast<int>(state.range(0));
    if (!WindowWithAllSelected(state, static_cast<int>(state.range(1))))
        return;
    for (auto _ : state) {
        state.PauseTiming();
        ToolSingleton::GetInstance()->SetTool(crv::code::DEFAULT_TOOL);
        Settle();
        state.ResumeTiming();
        ToolSingleton::GetInstance()->SetTool(tool);
        Settle();
    }
}
BENCHMARK(BM_OpenToolWithAllSelected)
    ->ArgsProduct({ { crv::code::ORDERING_TOOL, crv::code::FORM_LINE_TOOL }, { 100, 5000 } })
    ->ArgNames({ "tool", "performers" })
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

// A refresh of the open tool's panel with the whole ensemble selected, as a click in its list, a move of a name
// up or down, or a change of the selection asks of it, until the window is idle. Goal at 5,000: within 50 ms.
void BM_ToolPanelRefreshWithAllSelected(benchmark::State& state)
{
    const int tool = static_cast<int>(state.range(0));
    if (!WindowWithAllSelected(state, static_cast<int>(state.range(1))))
        return;
    ToolSingleton::GetInstance()->SetTool(tool);
    Settle();
    Tool* current = ToolSingleton::GetInstance()->GetCurrentTool();
    // A pane off the screen lays out no rows: the figure counts only with the panel shown.
    state.counters["shown"] = current && current->GetPanel() && current->GetPanel()->IsShownOnScreen();
    for (auto _ : state) {
        ToolSingleton::GetInstance()->UpdateToolDisplay();
        Settle();
    }
    ToolSingleton::GetInstance()->SetTool(crv::code::DEFAULT_TOOL);
}
BENCHMARK(BM_ToolPanelRefreshWithAllSelected)
    ->ArgsProduct({ { crv::code::ORDERING_TOOL, crv::code::GROUPS_TOOL }, { 100, 5000 } })
    ->ArgNames({ "tool", "performers" })
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

} // namespace
