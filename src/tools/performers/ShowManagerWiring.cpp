#include "tools/performers/ShowManagerWiring.h"

#include "foundation/Codes.h"
#include "tools/framework/ToolRow.h"
#include "tools/framework/ToolSingleton.h"
#include "tools/performers/ToolShowManager.h"

namespace {

const ToolRow kShowManagerTools[] = {
    { crv::code::SHOW_MANAGER_TOOL, "Show Manager", MakeTool<ToolShowManager> },
};

} // namespace

namespace crv {

void WireShowManager()
{
    ToolSingleton::RegisterTools(kShowManagerTools);
}

} // namespace crv
