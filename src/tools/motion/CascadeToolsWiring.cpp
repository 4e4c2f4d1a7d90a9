#include "tools/motion/CascadeToolsWiring.h"

#include "foundation/Codes.h"
#include "tools/framework/ToolRow.h"
#include "tools/framework/ToolSingleton.h"
#include "tools/motion/ToolCascade.h"

namespace {

const ToolRow kCascadeTools[] = {
    // Alt-C is Circle's key; the cascade tool takes Alt-Shift-C so that both stay on the keyboard.
    ToolRow { crv::code::CASCADE_TOOL, "Cascade Stepoff/Halt", MakeTool<ToolCascade> }
        .InMenu("&Performer", crv::code::CMD_DELETE_PERFORMER, 7, "Cascade Stepoff and Halt\tAlt-C", "\tAlt-Shift-C",
            "Open Cascade Tool")
        .OnToolBar("Cascade", "Cascade Stepoff and Halt", 170)
        .Opens(ToolOpening::RedrawView)
        .OfferedWhen(ToolOffered::BeforeLastSet)
        .OnlyWithBuildFlag("ENABLE_CASCADE_TOOL"),
};

} // namespace

namespace crv {

void WireCascadeTools()
{
    ToolSingleton::RegisterTools(kCascadeTools);
}

} // namespace crv
