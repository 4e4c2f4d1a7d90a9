#include "tools/ToolFrameworkHooks.h"

#include "frame/DrillFrame.h"
#include "frame/FrameToolHooks.h"
#include "widgets/SkinImageSingleton.h"
#include "tools/Tool.h"
#include "tools/ToolOptions.h"
#include "tools/ToolSingleton.h"

namespace {

// The current tool when it keeps an undo history of its own.
Tool* CurrentEditor()
{
    Tool* tool = ToolSingleton::HasInstance() ? ToolSingleton::Instance()->GetCurrentTool() : nullptr;
    return tool && tool->HasLocalUndo() ? tool : nullptr;
}

class ToolSwitchHooks : public crv::FrameToolHooks {
public:
    void AttachFrame(wxAuiManager* manager, DrillFrame* frame) override
    {
        ToolSingleton::Instance()->SetFrame(manager, frame, frame);
    }
    bool SetTool(int toolId) override { return ToolSingleton::Instance()->SetTool(toolId); }
    bool IsCurrentTool(int toolId) override
    {
        return ToolSingleton::HasInstance() && ToolSingleton::Instance()->IsCurrentTool(toolId);
    }
    bool HasTool(int toolId) override { return ToolSingleton::IsToolRegistered(toolId); }
    int GetToolId() override { return ToolSingleton::HasInstance() ? ToolSingleton::Instance()->GetToolId() : 0; }
    int GetToolMode() override { return ToolSingleton::Instance()->GetToolMode(); }
    void SetToolMode(int mode) override { ToolSingleton::Instance()->SetToolMode(mode); }
    void SetViewMode(int viewMode) override { ToolSingleton::Instance()->SetViewMode(viewMode); }
    bool IsToolActive() override { return ToolSingleton::HasInstance() && ToolSingleton::Instance()->IsToolActive(); }
    bool IsToolBusy() override { return ToolSingleton::HasInstance() && ToolSingleton::Instance()->IsToolBusy(); }
    void UpdateToolDisplay() override
    {
        if (ToolSingleton::HasInstance())
            ToolSingleton::Instance()->UpdateToolDisplay();
    }
    bool ToolUndo(bool redo) override
    {
        Tool* tool = ToolSingleton::HasInstance() ? ToolSingleton::Instance()->GetCurrentTool() : nullptr;
        return tool && (redo ? tool->Redo() : tool->Undo());
    }
    bool CanUndo() override
    {
        Tool* tool = CurrentEditor();
        return tool ? tool->CanUndo() : FrameToolHooks::CanUndo();
    }
    bool CanRedo() override
    {
        Tool* tool = CurrentEditor();
        return tool ? tool->CanRedo() : FrameToolHooks::CanRedo();
    }
    void DestroyTools() override { ToolSingleton::DestroyInstance(); }
    void DestroySkinImages() override { SkinImageSingleton::DestroyInstance(); }
};

} // namespace

namespace crv {

void RegisterToolFramework()
{
    static ToolSwitchHooks hooks;
    FrameToolHooks::Register(&hooks);
    ToolOptions::Register();
}

} // namespace crv
