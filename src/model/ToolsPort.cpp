#include "model/ToolsPort.h"

#include "foundation/Codes.h"

namespace crv::ports {

ToolsPort::ToolsPort()
    : GetToolMode("Tools.GetToolMode", [] { return crv::code::MODE_PERFORMER; })
    , SetToolMode("Tools.SetToolMode")
    , GetToolId("Tools.GetToolId")
    , SetTool("Tools.SetTool")
    , IsCurrentTool("Tools.IsCurrentTool")
    , HasTool("Tools.HasTool", [](int) { return true; })
    , IsToolActive("Tools.IsToolActive")
    , IsToolBusy("Tools.IsToolBusy")
    , UpdateToolDisplay("Tools.UpdateToolDisplay")
    , HandSelectionToTool("Tools.HandSelectionToTool")
    , HandPathToTool("Tools.HandPathToTool")
    , ToolUndo("Tools.ToolUndo")
    , CanUndo("Tools.CanUndo")
    , CanRedo("Tools.CanRedo")
    , AttachFrame("Tools.AttachFrame")
    , DestroyTools("Tools.DestroyTools")
    , DestroySkinImages("Tools.DestroySkinImages")
    , SetToolForm("Tools.SetToolForm")
    , OnFormDeactivated("Tools.OnFormDeactivated")
    , StartNewForm("Tools.StartNewForm")
    , ResetCreatingForm("Tools.ResetCreatingForm")
    , IsEditingProp("Tools.IsEditingProp")
{
}

ToolsPort& Tools()
{
    static ToolsPort port;
    return port;
}

} // namespace crv::ports
