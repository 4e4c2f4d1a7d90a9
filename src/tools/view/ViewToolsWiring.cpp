#include "tools/view/ViewToolsWiring.h"

#include "foundation/Codes.h"
#include "tools/ToolRow.h"
#include "tools/ToolSingleton.h"
#include "tools/view/ToolCanvasEditor.h"

namespace {

const ToolRow kViewTools[] = {
    { crv::code::CANVAS_EDITOR_TOOL, "Canvas Editor", MakeTool<ToolCanvasEditor> },
};

} // namespace

namespace crv {

void WireViewTools()
{
    ToolSingleton::RegisterTools(kViewTools);
}

} // namespace crv
