#include "tools/performers/PerformanceDetailWiring.h"

#include "foundation/Codes.h"
#include "tools/framework/ToolRow.h"
#include "tools/framework/ToolSingleton.h"
#include "tools/performers/PerformerToolIds.h"
#include "tools/performers/ToolPerformanceDetail.h"

namespace {

const ToolRow kPerformanceDetailTools[] = {
    ToolRow { crv::code::PERFORMANCE_DETAIL_TOOL, "Performance Detail", MakeTool<ToolPerformanceDetail> }
        .InMenu("&Performer", crv::code::CMD_DELETE_PERFORMER, 1, "Performance Detail (Events)", "\tCtrl-Shift-1",
            "Open Performance Detail (Events) Editor")
        .SeparatorBefore()
        .OnToolBar("Facing", "Performance Detail (Events)", 180, true)
        .Opens(ToolOpening::RedrawView),
};

} // namespace

namespace crv {

void WirePerformanceDetailTool()
{
    ToolSingleton::RegisterTools(kPerformanceDetailTools);
}

} // namespace crv
