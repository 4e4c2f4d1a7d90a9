#include "tools/performers/ShowManagerWiring.h"

#include "foundation/Codes.h"
#include "tools/ToolRow.h"
#include "tools/ToolSingleton.h"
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
