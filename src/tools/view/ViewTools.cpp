#include "tools/view/ViewTools.h"

#include "foundation/Codes.h"
#include "tools/framework/ToolRow.h"
#include "tools/framework/ToolSingleton.h"
#include "tools/view/ToolCamera.h"
#include "tools/view/ToolCanvasEditor.h"
#include "tools/view/ToolCanvasUsageMapping.h"
#include "tools/view/ToolDisplayOptions.h"
#include "tools/view/ToolRender.h"
#include "tools/view/ViewToolIds.h"

namespace {

const ToolRow kViewTools[] = {
    ToolRow { crv::code::CANVAS_EDITOR_TOOL, "Canvas Editor", MakeTool<ToolCanvasEditor> }
        .InMenu("&Design", 0, 1, "Canvas Editor", "\tCtrl-Shift-2", "Open Canvas Editor")
        .OnToolBar("Floors", "Canvas Editor", 190),
    ToolRow { crv::code::CAMERA_TOOL, "Camera", MakeTool<ToolCamera> }
        .InMenu("&View", crv::code::CMD_LIGHTING, 1, "Camera", "\tCtrl-Shift-9", "Open Camera Tool")
        .OnToolBar("Camera", "Camera Tool", 230, true),
    ToolRow { crv::code::CANVAS_USAGE_TOOL, "Canvas Usage Mapping", MakeTool<ToolCanvasUsageMapping> }
        .InMenu("&View", crv::code::CMD_LIGHTING, 2, "Canvas Usage", "", "Display Canvas Usage Map")
        .SeparatorBefore(),
    ToolRow { crv::code::DISPLAY_OPTIONS_TOOL, "Display Options", MakeTool<ToolDisplayOptions> }
        .InMenu("&View", crv::code::CMD_LIGHTING, 3, "Display Options", "\tCtrl-Shift-0", "Set Display Options")
        .OnToolBar("Display", "Display Options", 240),
    { crv::code::RENDER_TOOL, "Render to Video", MakeTool<ToolRender> },
};

} // namespace

namespace crv {

void RegisterViewTools()
{
    ToolSingleton::RegisterTools(kViewTools);
}

} // namespace crv
