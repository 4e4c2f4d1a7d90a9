#include "tools/motion/SetPathToolsWiring.h"

#include "foundation/Codes.h"
#include "model/ToolsPort.h"
#include "tools/framework/ToolRow.h"
#include "tools/framework/ToolSingleton.h"
#include "tools/motion/ToolOrdering.h"
#include "tools/motion/ToolPaths.h"
#include "tools/motion/ToolRevert.h"
#include "tools/motion/ToolRotatePath.h"
#include "tools/motion/ToolSetProperties.h"
#include "tools/motion/ToolSwitchPerformer.h"

namespace {

const ToolRow kSetPathTools[] = {
    { crv::code::SET_PROPERTIES_TOOL, "Set Properties", MakeTool<ToolSetProperties> },
    { crv::code::ORDERING_TOOL, "Ordering", MakeTool<ToolOrdering> },
    { crv::code::REVERT_TOOL, "Revert To...", MakeTool<ToolRevert> },
    { crv::code::SWITCH_PERFORMER_TOOL, "Switch Performers", MakeTool<ToolSwitchPerformer> },
    { crv::code::ROTATE_PATH_TOOL, "Rotate Path", MakeTool<ToolRotatePath> },
    { crv::code::PATHS_TOOL, "Paths", MakeTool<ToolPaths> },
};

} // namespace

namespace crv {

void WireSetPathTools()
{
    ToolSingleton::RegisterTools(kSetPathTools);
    ports::Tools().HandPathToTool = [](const std::shared_ptr<Performer>& performer, int set, int subset) {
        if (!ToolSingleton::HasInstance() || !ToolSingleton::Instance()->IsCurrentTool(code::PATHS_TOOL))
            return;
        if (auto* paths = dynamic_cast<ToolPaths*>(ToolSingleton::Instance()->GetCurrentTool())) {
            paths->SetPerformer(performer);
            paths->SetSetAndSubset(set, subset);
        }
    };
}

} // namespace crv
