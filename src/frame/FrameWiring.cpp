#include "frame/FrameWiring.h"

#include "foundation/MessageBox.h"
#include "frame/DrillFrame.h"
#include "frame/InfoPanel.h"
#include "frame/KeyHintSingleton.h"
#include "frame/PanelMain.h"
#include "model/FramePort.h"
#include "model/MessagesPort.h"
#include "model/ViewsPort.h"

#include <wx/app.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>
#include <wx/utils.h>
#include <wx/wupdlock.h>

#include <optional>

namespace crv {

namespace {

ProductionSegment* CurrentSegment()
{
    DrillFrame* frame = GetDrillFrame();
    return frame ? frame->GetShow().GetCurrentSegment() : nullptr;
}

PanelMain* MainPanel()
{
    DrillFrame* frame = GetDrillFrame();
    return frame ? frame->GetPanelMain() : nullptr;
}

void WireFramePort()
{
    ports::FramePort& port = ports::Frame();
    port.CreateMainFrame = []() -> wxFrame* {
        return new DrillFrame(
            nullptr, wxID_ANY, _("Corvanta"), wxPoint(0, 0), wxSize(980, 750), wxDEFAULT_FRAME_STYLE | wxMAXIMIZE);
    };
    port.IsMainFrame = [](wxWindow* window) { return dynamic_cast<DrillFrame*>(window) != nullptr; };
    port.DrillFileOf = [](wxWindow* window) {
        auto* frame = dynamic_cast<DrillFrame*>(window);
        return frame ? frame->GetDrillFile() : wxString();
    };
    port.ContinueWithDrill = [](wxFrame* frame, const wxString& drillFile) {
        if (auto* drillFrame = dynamic_cast<DrillFrame*>(frame))
            drillFrame->ContinueWithDrill(drillFile);
    };
    port.InitializeMainPanel = [](wxFrame* frame) {
        if (auto* drillFrame = dynamic_cast<DrillFrame*>(frame))
            if (PanelMain* panel = drillFrame->GetPanelMain()) {
                panel->Initialize();
                if (PanelMainFieldView* view = panel->GetFieldView())
                    view->CentreOnField();
            }
    };
    // Structural edits go through the frame, which closes the current tool first and keeps the window frozen.
    port.AddSetAt = [](int set) {
        std::optional<wxWindowUpdateLocker> freeze;
        if (DrillFrame* frame = GetDrillFrame())
            freeze.emplace(frame);
        ports::Frame().AddSetAt.CallDefault(set);
    };
    WireToProvider(port.DeleteSet, &GetDrillFrame,
        [](DrillFrame& frame, int set, int subset, bool keep, bool move) { frame.DeleteSet(set, subset, keep, move); });
    WireToProvider(port.InsertSubsetAtCount, &GetDrillFrame, [](DrillFrame& frame, int set, int subset, int count) {
        return frame.InsertSubsetAtCount(set, subset, count);
    });
    // The show's numbering lives in the current production segment.
    WireToProvider(port.GetStartingRehearsalLetter, &CurrentSegment,
        [](ProductionSegment& segment) { return segment.GetStartingRehearsalMarkLetter(); });
    WireToProvider(port.StartingSetChanged, &CurrentSegment,
        [](ProductionSegment& segment, int startingSet) { segment.SetStartingSet(startingSet); });
    port.ToggleInformationPane = [](wxWindow* window) {
        if (auto* frame = dynamic_cast<DrillFrame*>(window))
            frame->TogglePanes(DrillFrame::TOGGLE_INFORMATION);
    };
    port.HighlightToolButton = [](wxWindow* window, int toolId, bool on) {
        if (auto* frame = dynamic_cast<DrillFrame*>(window))
            frame->HighlightToolButton(toolId, on);
    };
    port.SetSelectionModeToggle = [](wxWindow* window, int mode) {
        if (auto* frame = dynamic_cast<DrillFrame*>(window))
            frame->SetSelectionModeToggle(mode);
    };
    port.UpdateToggleToolbar = [](wxWindow* window) {
        if (auto* frame = dynamic_cast<DrillFrame*>(window))
            frame->UpdateToggleToolbar();
    };
    port.QueueToolSwitch = [](wxWindow* target, int toolId) {
        target->GetEventHandler()->QueueEvent(new wxCommandEvent(EVT_SET_TOOL, toolId));
    };
}

void WireViews()
{
    ports::ViewsPort& views = ports::Views();
    views.RefreshViews = [] {
        if (DrillFrame* frame = GetDrillFrame(); frame && !DrillFrame::IsClosing())
            frame->RefreshViews();
    };
    WireToProvider(views.GetDisplayMode, &MainPanel, [](PanelMain& panel) { return panel.GetDisplayMode(); });
    // The information pane reads the read-outs itself when idle; a changed one shows at once.
    views.ShowStatus = [](const wxString&) {
        if (DrillFrame* frame = GetDrillFrame(); frame && !DrillFrame::IsClosing())
            if (InfoPanel* info = frame->GetInfoPanel())
                info->UpdateReadouts();
    };
    views.SetKeyHintContext = [](const wxString& context, const std::string& subject) {
        KeyHintSingleton::GetInstance()->SetContext(context, wxString::FromUTF8(subject));
    };
}

void WireMessages()
{
    ports::MessagesPort& messages = ports::Messages();
    WireToProvider(
        messages.ShowWarning, &GetDrillFrame, [](DrillFrame& frame, const wxString& text, const wxString& caption) {
            misc::MessageBox(text, caption, wxOK | wxCENTRE | wxSTAY_ON_TOP | wxICON_WARNING, &frame);
        });
    // Errors show in any GUI process, on the parent the caller names.
    messages.ShowError = [](const wxString& message, const wxString& title, wxWindow* parent) {
        if (wxTheApp && wxTheApp->IsGUI())
            misc::MessageBox(message, title, wxOK | wxICON_ERROR | wxCENTRE | wxSTAY_ON_TOP, parent);
    };
    WireToProvider(messages.Beep, &GetDrillFrame, [](DrillFrame&) { wxBell(); });
}

} // namespace

void WireFrame()
{
    WireFramePort();
    WireViews();
    WireMessages();
}

} // namespace crv
