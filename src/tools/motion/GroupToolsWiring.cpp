#include "tools/motion/GroupToolsWiring.h"

#include "foundation/Codes.h"
#include "tools/framework/ToolRow.h"
#include "tools/framework/ToolSingleton.h"
#include "tools/motion/ToolGroups.h"

namespace {

const ToolRow kGroupTools[] = {
    ToolRow { crv::code::GROUPS_TOOL, "Groups", MakeTool<ToolGroups> }
        .InMenu("&Selection", 0, 1, "Groups", "\tCtrl-g", "Open Group Editor Tool")
        .OnToolBar("Groups", "Groups", 40)
        .Opens(ToolOpening::RedrawView),
};

} // namespace

namespace crv {

void WireGroupTools()
{
    ToolSingleton::RegisterTools(kGroupTools);
}

} // namespace crv
