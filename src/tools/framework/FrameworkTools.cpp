#include "tools/framework/FrameworkTools.h"

#include "foundation/Codes.h"
#include "tools/framework/ToolOptions.h"
#include "tools/framework/ToolRow.h"
#include "tools/framework/ToolSingleton.h"

namespace {

const ToolRow kFrameworkTools[] = {
    ToolRow { crv::code::OPTIONS_TOOL, "Options", MakeTool<ToolOptions> }.InMenu(
        "&Edit", crv::code::SNAP_NONE, 1, "Options..", "\tCtrl-Alt-O", "Options"),
};

} // namespace

namespace crv {

void RegisterFrameworkTools()
{
    ToolSingleton::RegisterTools(kFrameworkTools);
}

} // namespace crv
