#include "tools/view/ToolCanvasEditor.h"

#include "foundation/Codes.h"
#include "frame/DrillFrame.h"
#include "frame/PanelMain.h"
#include "frame/ToggleToolbar.h"
#include "tools/view/ToolCEPanel.h"

ToolCanvasEditor::ToolCanvasEditor()
    : Tool(false)
{
}

ToolCanvasEditor::~ToolCanvasEditor()
{
    DrillFrame* frame = GetDrillFrame();
    if (!frame || DrillFrame::IsClosing())
        return;
    if (ToggleToolbar* toggles = frame->GetToggleToolbar())
        toggles->SetViewToggle(crv::code::VIEW_2D);
    if (PanelMain* panel = frame->GetPanelMain())
        panel->SetDisplayMode(crv::code::VIEW_2D);
}

ToolPanel* ToolCanvasEditor::MakePanel(wxWindow* mainFrame)
{
    return new ToolCEPanel(mainFrame);
}

void ToolCanvasEditor::OnPanelMade()
{
    if (DrillFrame* frame = GetDrillFrame()) {
        frame->SetViewMode(crv::code::VIEW_2D_FIELD_ONLY, false);
        // The main panel keeps its field view's camera in plain 2D for this mode; the editor's view leaves the drill
        // out, so the camera is told the canvas view itself.
        if (PanelMain* main = frame->GetPanelMain())
            if (PanelMainFieldView* view = main->GetFieldView())
                view->SetViewMode(crv::code::VIEW_2D_FIELD_ONLY);
    }
}
