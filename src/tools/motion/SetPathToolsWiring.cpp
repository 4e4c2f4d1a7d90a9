#include "tools/motion/SetPathToolsWiring.h"

#include "foundation/Codes.h"
#include "model/ToolsPort.h"
#include "tools/framework/ToolRow.h"
#include "tools/framework/ToolSingleton.h"
#include "tools/motion/MotionToolIds.h"
#include "tools/motion/ToolOrdering.h"
#include "tools/motion/ToolPaths.h"
#include "tools/motion/ToolRevert.h"
#include "tools/motion/ToolRotatePath.h"
#include "tools/motion/ToolSetProperties.h"
#include "tools/motion/ToolSwitchPerformer.h"

namespace {

const ToolRow kSetPathTools[] = {
    ToolRow { crv::code::SET_PROPERTIES_TOOL, "Set Properties", MakeTool<ToolSetProperties> }
        .InMenu("D&rill", crv::code::CMD_LAST_SET, 1, "Set Properties", "\tCtrl-5", "Edit Set Properties")
        .SeparatorBefore()
        .OnToolBar("Sets", "Set Properties", 60),
    ToolRow { crv::code::ORDERING_TOOL, "Ordering", MakeTool<ToolOrdering> }
        .InMenu("&Selection", 0, 2, "Ordering", "\tCtrl-4", "Change the Order of Current Selection")
        .OnToolBar("Order", "Selection Ordering", 50),
    // Its item and button carry a command id of their own.
    ToolRow { crv::code::REVERT_TOOL, "Revert To...", MakeTool<ToolRevert> }
        .InMenu("&Performer", crv::code::CMD_DELETE_PERFORMER, 4, "Revert Performer", "\tCtrl-R", "Open Revert Tool")
        .OnToolBar("Revert", "Revert Performer Tool", 70)
        .AsCommand(crv::code::CMD_REVERT_PERFORMER)
        .Opens(ToolOpening::RedrawView)
        .OfferedWhen(ToolOffered::WithSelection),
    ToolRow { crv::code::SWITCH_PERFORMER_TOOL, "Switch Performers", MakeTool<ToolSwitchPerformer> }
        .InMenu("&Performer", crv::code::CMD_DELETE_PERFORMER, 3, "Switch Performer", "\tCtrl-7",
            "Open Switch Performer Tool")
        .SeparatorBefore()
        .OnToolBar("Switch", "Switch Performers", 80)
        .Opens(ToolOpening::WithSelection)
        .OfferedWhen(ToolOffered::WithSeveralSelected),
    ToolRow { crv::code::ROTATE_PATH_TOOL, "Rotate Path", MakeTool<ToolRotatePath> }
        .InMenu(
            "&Performer", crv::code::CMD_DELETE_PERFORMER, 5, "Rotate Path", "\tAlt-Shift-R", "Open Rotate Path Tool")
        .SeparatorBefore()
        .OnToolBar("Rotation", "Rotate Path", 150, true)
        .Opens(ToolOpening::WithSelectedPaths)
        .OfferedWhen(ToolOffered::WithPathStart),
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
