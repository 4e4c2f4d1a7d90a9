#include "tools/motion/GroupToolsWiring.h"

#include "foundation/Codes.h"
#include "tools/framework/ToolRow.h"
#include "tools/framework/ToolSingleton.h"
#include "tools/motion/ToolGroups.h"

namespace {

const ToolRow kGroupTools[] = {
    { crv::code::GROUPS_TOOL, "Groups", MakeTool<ToolGroups> },
};

} // namespace

namespace crv {

void WireGroupTools()
{
    ToolSingleton::RegisterTools(kGroupTools);
}

} // namespace crv
