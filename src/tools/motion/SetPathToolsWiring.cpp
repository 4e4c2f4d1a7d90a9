#include "tools/motion/SetPathToolsWiring.h"

#include "foundation/Codes.h"
#include "model/ToolsPort.h"
#include "tools/framework/ToolSingleton.h"
#include "tools/motion/ToolPaths.h"

namespace crv {

void WireSetPathTools()
{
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
