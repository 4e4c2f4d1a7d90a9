#include "tools/performers/ShowManagerWiring.h"

#include "foundation/Codes.h"
#include "tools/framework/ToolRow.h"
#include "tools/framework/ToolSingleton.h"
#include "tools/performers/ToolShowManager.h"

namespace {

const ToolRow kShowManagerTools[] = {
    ToolRow { crv::code::SHOW_MANAGER_TOOL, "Show Manager", MakeTool<ToolShowManager> }
        .InMenu("&File", crv::code::CMD_PRINT_TO_PDF, 1, "Show Manager", "\tCtrl-1", "")
        .SeparatorBefore()
        .OnToolBar("ShowManager", "Show Manager", 10),
};

} // namespace

namespace crv {

void WireShowManager()
{
    ToolSingleton::RegisterTools(kShowManagerTools);
}

} // namespace crv
