#include "tools/ToolFrameworkWiring.h"

#include "model/ToolsPort.h"
#include "tools/Tool.h"
#include "tools/ToolOptions.h"
#include "tools/ToolSingleton.h"
#include "undo/UndoSingleton.h"
#include "widgets/SkinImageSingleton.h"

namespace crv {

namespace {

// The tool switch when it exists; without one every question gets the port's default answer.
ToolSingleton* Switch()
{
    return ToolSingleton::HasInstance() ? ToolSingleton::Instance() : nullptr;
}

Tool* CurrentTool()
{
    ToolSingleton* tools = Switch();
    return tools ? tools->GetCurrentTool() : nullptr;
}

// The current tool when it keeps an undo history of its own.
Tool* CurrentEditor()
{
    Tool* tool = CurrentTool();
    return tool && tool->HasLocalUndo() ? tool : nullptr;
}

} // namespace

void RegisterToolFramework()
{
    ports::ToolsPort& port = ports::Tools();
    // Setting the mode and attaching the frame make the switch; the other calls only ask an existing one.
    port.GetToolMode = [] { return Switch() ? Switch()->GetToolMode() : ports::Tools().GetToolMode.CallDefault(); };
    port.SetToolMode = [](int mode) { ToolSingleton::Instance()->SetToolMode(mode); };
    port.GetToolId = [] { return Switch() ? Switch()->GetToolId() : 0; };
    port.SetTool = [](int toolId) { return Switch() && Switch()->SetTool(toolId); };
    port.IsCurrentTool = [](int toolId) { return Switch() && Switch()->IsCurrentTool(toolId); };
    port.HasTool = [](int toolId) { return ToolSingleton::IsToolRegistered(toolId); };
    port.IsToolActive = [] { return Switch() && Switch()->IsToolActive(); };
    port.IsToolBusy = [] { return Switch() && Switch()->IsToolBusy(); };
    port.UpdateToolDisplay = [] {
        if (ToolSingleton* tools = Switch())
            tools->UpdateToolDisplay();
    };
    port.ToolUndo = [](bool redo) {
        Tool* tool = CurrentTool();
        return tool && (redo ? tool->Redo() : tool->Undo());
    };
    port.CanUndo = [] {
        Tool* tool = CurrentEditor();
        return tool ? tool->CanUndo() : UndoSingleton::GetInstance().CanUndo();
    };
    port.CanRedo = [] {
        Tool* tool = CurrentEditor();
        return tool ? tool->CanRedo() : UndoSingleton::GetInstance().CanRedo();
    };
    port.AttachFrame
        = [](wxAuiManager* manager, wxWindow* frame) { ToolSingleton::Instance()->SetFrame(manager, frame, frame); };
    port.DestroyTools = [] { ToolSingleton::DestroyInstance(); };
    port.DestroySkinImages = [] { SkinImageSingleton::DestroyInstance(); };
    ToolOptions::Register();
}

} // namespace crv
