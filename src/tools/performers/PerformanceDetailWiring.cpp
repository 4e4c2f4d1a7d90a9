#include "tools/performers/PerformanceDetailWiring.h"

#include "foundation/Codes.h"
#include "tools/framework/ToolRow.h"
#include "tools/framework/ToolSingleton.h"
#include "tools/performers/ToolPerformanceDetail.h"

namespace {

const ToolRow kPerformanceDetailTools[] = {
    { crv::code::PERFORMANCE_DETAIL_TOOL, "Performance Detail", MakeTool<ToolPerformanceDetail> },
};

} // namespace

namespace crv {

void WirePerformanceDetailTool()
{
    ToolSingleton::RegisterTools(kPerformanceDetailTools);
}

} // namespace crv
