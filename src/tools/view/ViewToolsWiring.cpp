#include "tools/view/ViewToolsWiring.h"

#include "foundation/Codes.h"
#include "tools/framework/ToolRow.h"
#include "tools/framework/ToolSingleton.h"
#include "tools/view/ToolCamera.h"
#include "tools/view/ToolCanvasEditor.h"
#include "tools/view/ToolCanvasUsageMapping.h"
#include "tools/view/ToolDisplayOptions.h"
#include "tools/view/ToolRender.h"

namespace {

const ToolRow kViewTools[] = {
    { crv::code::CANVAS_EDITOR_TOOL, "Canvas Editor", MakeTool<ToolCanvasEditor> },
    { crv::code::CAMERA_TOOL, "Camera", MakeTool<ToolCamera> },
    { crv::code::CANVAS_USAGE_TOOL, "Canvas Usage Mapping", MakeTool<ToolCanvasUsageMapping> },
    { crv::code::DISPLAY_OPTIONS_TOOL, "Display Options", MakeTool<ToolDisplayOptions> },
    { crv::code::RENDER_TOOL, "Render to Video", MakeTool<ToolRender> },
};

} // namespace

namespace crv {

void WireViewTools()
{
    ToolSingleton::RegisterTools(kViewTools);
}

} // namespace crv
