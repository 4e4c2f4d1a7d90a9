#include "tools/equipment/PropToolsWiring.h"

#include "foundation/Codes.h"
#include "model/ToolsPort.h"
#include "tools/equipment/ToolProps.h"
#include "tools/framework/ToolSingleton.h"

namespace {

bool IsEditingProp(const std::string& performerName)
{
    ToolSingleton* tools = ToolSingleton::GetInstance();
    const auto* tool
        = tools->IsCurrentTool(crv::code::PROPS_TOOL) ? dynamic_cast<ToolProps*>(tools->GetCurrentTool()) : nullptr;
    return tool && tool->IsCurrentProp(performerName);
}

} // namespace

namespace crv {

void WirePropTools()
{
    ports::Tools().IsEditingProp = &IsEditingProp;
}

} // namespace crv
