#include "tools/motion/CascadeToolsWiring.h"

#include "foundation/Codes.h"
#include "tools/framework/ToolRow.h"
#include "tools/framework/ToolSingleton.h"
#include "tools/motion/ToolCascade.h"

namespace {

const ToolRow kCascadeTools[] = {
    { crv::code::CASCADE_TOOL, "Cascade Stepoff/Halt", MakeTool<ToolCascade> },
};

} // namespace

namespace crv {

void WireCascadeTools()
{
    ToolSingleton::RegisterTools(kCascadeTools);
}

} // namespace crv
