#include "tools/framework/FrameworkTools.h"

#include "foundation/Codes.h"
#include "tools/framework/ToolOptions.h"
#include "tools/framework/ToolRow.h"
#include "tools/framework/ToolSingleton.h"

namespace {

const ToolRow kFrameworkTools[] = {
    { crv::code::OPTIONS_TOOL, "Options", MakeTool<ToolOptions> },
};

} // namespace

namespace crv {

void RegisterFrameworkTools()
{
    ToolSingleton::RegisterTools(kFrameworkTools);
}

} // namespace crv
