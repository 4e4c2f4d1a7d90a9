#include "tools/motion/MotionTools.h"

#include "foundation/Codes.h"
#include "tools/framework/ToolRow.h"
#include "tools/framework/ToolSingleton.h"
#include "tools/motion/MotionToolIds.h"
#if CORVANTA_CASCADE_TOOL
#include "tools/motion/ToolCascade.h"
#endif
#include "tools/motion/ToolFollowLeader.h"
#include "tools/motion/ToolGroups.h"
#include "tools/motion/ToolOrdering.h"
#include "tools/motion/ToolPaths.h"
#include "tools/motion/ToolRevert.h"
#include "tools/motion/ToolRotatePath.h"
#include "tools/motion/ToolSetProperties.h"
#include "tools/motion/ToolSwitchPerformer.h"

#include <wx/translation.h>

namespace {

const ToolRow kMotionTools[] = {
    ToolRow { crv::code::GROUPS_TOOL, "Groups", MakeTool<ToolGroups> }
        .InMenu("&Selection", 0, 1, "Groups", "\tCtrl-g", "Open Group Editor Tool")
        .OnToolBar("Groups", "Groups", 40)
        .Opens(ToolOpening::RedrawView),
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
    ToolRow { crv::code::FOLLOW_LEADER_TOOL, "Follow the Leader", MakeTool<ToolFollowLeader> }
        .InMenu("&Performer", crv::code::CMD_DELETE_PERFORMER, 6, "Follow Leader", "\tAlt-Shift-F",
            "Open Follow the Leader Tool")
        .OnToolBar("Follow", "Follow the Leader", 160)
        .Opens(ToolOpening::WithSelectedPaths)
        .OfferedWhen(ToolOffered::WithPathStart),
#if CORVANTA_CASCADE_TOOL
    // Alt-C is Circle's key; the cascade tool takes Alt-Shift-C so that both stay on the keyboard. The caption is
    // marked: the catalogue's gathering of table texts leaves out texts with a slash before a letter (paths).
    ToolRow { crv::code::CASCADE_TOOL, wxTRANSLATE("Cascade Stepoff/Halt"), MakeTool<ToolCascade> }
        .InMenu("&Performer", crv::code::CMD_DELETE_PERFORMER, 7, "Cascade Stepoff and Halt\tAlt-C", "\tAlt-Shift-C",
            "Open Cascade Tool")
        .OnToolBar("Cascade", "Cascade Stepoff and Halt", 170)
        .Opens(ToolOpening::RedrawView)
        .OfferedWhen(ToolOffered::BeforeLastSet)
        .OnlyWithBuildFlag("ENABLE_CASCADE_TOOL"),
#endif
    { crv::code::PATHS_TOOL, "Paths", MakeTool<ToolPaths> },
};

} // namespace

namespace crv {

void RegisterMotionTools()
{
    ToolSingleton::RegisterTools(kMotionTools);
}

} // namespace crv
