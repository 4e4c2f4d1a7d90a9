#include "tools/motion/FollowLeaderToolsWiring.h"

#include "foundation/Codes.h"
#include "tools/framework/ToolRow.h"
#include "tools/framework/ToolSingleton.h"
#include "tools/motion/ToolFollowLeader.h"

namespace {

const ToolRow kFollowLeaderTools[] = {
    { crv::code::FOLLOW_LEADER_TOOL, "Follow the Leader", MakeTool<ToolFollowLeader> },
};

} // namespace

namespace crv {

void WireFollowLeaderTools()
{
    ToolSingleton::RegisterTools(kFollowLeaderTools);
}

} // namespace crv
