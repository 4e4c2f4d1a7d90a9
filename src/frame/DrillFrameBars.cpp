// The main frame's tool bars and information pane: creating them in their panes and routing their clicks to the
// frame's commands.

#include "frame/DrillFrame.h"

#include "foundation/Codes.h"
#include "frame/FrameCommand.h"
#include "frame/InfoPanel.h"
#include "frame/MainToolbar.h"
#include "frame/ToggleToolbar.h"
#include "frame/myAuiDockArt.h"
#include "model/ToolsPort.h"

#include <wx/aui/framemanager.h>
#include <wx/bmpbuttn.h>
#include <wx/tglbtn.h>

#include <functional>

namespace {
bool InGroup(int id, int first, int last)
{
    return id >= first && id <= last;
}

} // namespace

void DrillFrame::InitBars()
{
    // The pane manager owns its art provider.
    m_auiManager.SetArtProvider(new myAuiDockArt());
    m_mainToolbar = new MainToolbar(this);
    m_auiManager.AddPane(m_mainToolbar,
        wxAuiPaneInfo()
            .Name("tb")
            .ToolbarPane()
            .Top()
            .Row(0)
            .CaptionVisible(false)
            .PaneBorder(false)
            .Gripper(false)
            .Floatable(false)
            .Movable(false)
            .MinSize(-1, 39)
            .BestSize(m_mainToolbar->GetBestSize()));
    m_toggleToolbar = new ToggleToolbar(this);
    m_auiManager.AddPane(m_toggleToolbar,
        wxAuiPaneInfo()
            .Name("tbt")
            .ToolbarPane()
            .Top()
            .Row(1)
            .CaptionVisible(false)
            .PaneBorder(false)
            .Gripper(false)
            .Floatable(false)
            .Movable(false)
            .MinSize(-1, 24)
            .BestSize(m_toggleToolbar->GetBestSize()));

    wxAuiPaneInfo& information = m_auiManager.GetPane("Information");
    if (information.IsOk()) {
        wxWindow* placeholder = information.window;
        m_infoPanel = new InfoPanel(this);
        m_infoPanel->SetSize(130, 170);
        information.Window(m_infoPanel);
        if (placeholder)
            placeholder->Destroy();
    }

    // A button stands for its command; one whose tool is not in the program starts disabled.
    m_mainToolbar->Bind(wxEVT_BUTTON, [this](wxCommandEvent& event) {
        wxCommandEvent command(wxEVT_MENU, event.GetId());
        command.SetEventObject(this);
        ProcessWindowEvent(command);
        UpdateUndoRedoButtons();
    });
    for (const auto& [id, record] : m_mainToolbar->GetButtons())
        if (const crv::FrameCommand* row = crv::FindFrameCommand(id);
            row && row->tool && !crv::ports::Tools().HasTool(row->tool))
            record.button->Disable();

    // The toggle's state is always written back from the value it mirrors, whoever changed that value.
    m_toggleToolbar->Bind(wxEVT_TOGGLEBUTTON, [this](wxCommandEvent& event) {
        const int id = event.GetId();
        wxCommandEvent command(wxEVT_MENU, id);
        command.SetEventObject(this);
        command.SetInt(event.GetInt());
        const bool handled = ProcessWindowEvent(command);
        if (InGroup(id, crv::code::VIEW_PRINT, crv::code::VIEW_2D)) {
            if (!handled)
                SetViewMode(id, true);
            m_toggleToolbar->SetViewToggle(id);
        } else if (InGroup(id, crv::code::MODE_PERFORMER, crv::code::MODE_PATH)) {
            if (!handled)
                crv::ports::Tools().SetToolMode(id);
            m_toggleToolbar->SetSelectionModeToggle(crv::ports::Tools().GetToolMode());
        } else if (InGroup(id, crv::code::SELECTION_RECT, crv::code::SELECTION_DOT)) {
            m_toggleToolbar->SetSelectionShapeToggle(id);
        } else {
            m_toggleToolbar->UpdateToggles();
        }
    });

    // The timeline's bar buttons carry these commands' ids and have no handler of their own: they run the menu
    // items' handlers. Other windows' buttons that happen to share an id are left alone.
    const auto fromTimeline = [this](wxCommandEvent& event) {
        auto* control = wxDynamicCast(event.GetEventObject(), wxWindow);
        if (!control || !m_timelinePane || control->GetParent() != m_timelinePane) {
            event.Skip();
            return;
        }
        wxCommandEvent command(wxEVT_MENU, event.GetId());
        command.SetEventObject(this);
        command.SetInt(event.GetInt());
        ProcessWindowEvent(command);
    };
    for (const int id : { crv::code::CMD_NEXT_SET, crv::code::CMD_PREVIOUS_SET, crv::code::CMD_FIRST_SET,
             crv::code::CMD_LAST_SET, crv::code::CMD_ADD_SET, crv::code::CMD_DELETE_SET, crv::code::CMD_INSERT_SUBSET,
             crv::code::CMD_PREPEND_SET })
        Bind(wxEVT_BUTTON, fromTimeline, id);
    Bind(wxEVT_TOGGLEBUTTON, fromTimeline, crv::code::CMD_PLAY_RANGE);

    m_toggleToolbar->SetViewToggle(crv::code::VIEW_2D);
    m_toggleToolbar->SetSelectionModeToggle(crv::ports::Tools().GetToolMode());
    m_toggleToolbar->SetSelectionShapeToggle(crv::code::SELECTION_RECT);
    UpdateUndoRedoButtons();
    prv_SetPaneShown("tb", true);
    prv_SetPaneShown("tbt", true);
    m_auiManager.Update();
}

void DrillFrame::HighlightToolButton(int id, bool on)
{
    if (m_mainToolbar)
        m_mainToolbar->HighlightTool(id, on);
}

void DrillFrame::UpdateUndoRedoButtons()
{
    if (m_mainToolbar)
        m_mainToolbar->UpdateUndoRedoButtons();
}

void DrillFrame::SetSelectionModeToggle(int mode)
{
    if (m_toggleToolbar)
        m_toggleToolbar->SetSelectionModeToggle(mode);
}

void DrillFrame::UpdateToggleToolbar()
{
    if (m_toggleToolbar)
        m_toggleToolbar->UpdateToggles();
}
