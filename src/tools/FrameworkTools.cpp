#include "tools/FrameworkTools.h"

#include "foundation/Codes.h"
#include "tools/ToolOptions.h"
#include "tools/ToolRow.h"
#include "tools/ToolSingleton.h"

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
