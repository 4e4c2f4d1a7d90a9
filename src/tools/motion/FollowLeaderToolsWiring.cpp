#include "tools/motion/FollowLeaderToolsWiring.h"

#include "foundation/Codes.h"
#include "tools/framework/ToolRow.h"
#include "tools/framework/ToolSingleton.h"
#include "tools/motion/ToolFollowLeader.h"

namespace {

const ToolRow kFollowLeaderTools[] = {
    ToolRow { crv::code::FOLLOW_LEADER_TOOL, "Follow the Leader", MakeTool<ToolFollowLeader> }
        .InMenu("&Performer", crv::code::CMD_DELETE_PERFORMER, 6, "Follow Leader", "\tAlt-Shift-F",
            "Open Follow the Leader Tool")
        .OnToolBar("Follow", "Follow the Leader", 160)
        .Opens(ToolOpening::WithSelectedPaths)
        .OfferedWhen(ToolOffered::WithPathStart),
};

} // namespace

namespace crv {

void WireFollowLeaderTools()
{
    ToolSingleton::RegisterTools(kFollowLeaderTools);
}

} // namespace crv
