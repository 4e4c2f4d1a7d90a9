#include "tools/framework/ToolFrameworkWiring.h"

#include "model/PerformerListSingleton.h"
#include "model/ToolsPort.h"
#include "tools/framework/SelectionTaker.h"
#include "tools/framework/Tool.h"
#include "tools/framework/ToolOptions.h"
#include "tools/framework/ToolSingleton.h"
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
    WireToProvider(port.GetToolMode, &Switch, [](ToolSingleton& tools) { return tools.GetToolMode(); });
    port.SetToolMode = [](int mode) { ToolSingleton::Instance()->SetToolMode(mode); };
    WireToProvider(port.GetToolId, &Switch, [](ToolSingleton& tools) { return tools.GetToolId(); });
    WireToProvider(port.SetTool, &Switch, [](ToolSingleton& tools, int toolId) { return tools.SetTool(toolId); });
    WireToProvider(
        port.IsCurrentTool, &Switch, [](ToolSingleton& tools, int toolId) { return tools.IsCurrentTool(toolId); });
    port.HasTool = [](int toolId) { return ToolSingleton::IsToolRegistered(toolId); };
    WireToProvider(port.IsToolActive, &Switch, [](ToolSingleton& tools) { return tools.IsToolActive(); });
    WireToProvider(port.IsToolBusy, &Switch, [](ToolSingleton& tools) { return tools.IsToolBusy(); });
    WireToProvider(port.UpdateToolDisplay, &Switch, [](ToolSingleton& tools) { tools.UpdateToolDisplay(); });
    port.HandSelectionToTool = [](int toolId) {
        ToolSingleton* tools = Switch();
        if (!tools || !tools->IsCurrentTool(toolId))
            return;
        if (auto* taker = dynamic_cast<SelectionTaker*>(tools->GetCurrentTool()))
            taker->TakeSelection(*PerformerListSingleton::GetInstance().GetSelectionGroup(true));
    };
    WireToProvider(port.ToolUndo, &CurrentTool, [](Tool& tool, bool redo) { return redo ? tool.Redo() : tool.Undo(); });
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
