#include "tools/equipment/PropToolsWiring.h"

#include "foundation/Codes.h"
#include "model/ToolsPort.h"
#include "tools/equipment/ToolProps.h"
#include "tools/framework/ToolRow.h"
#include "tools/framework/ToolSingleton.h"

namespace {

const ToolRow kPropTools[] = {
    ToolRow { crv::code::PROPS_TOOL, "Create & Edit Props", MakeTool<ToolProps> }
        .InMenu("&Design", 0, 4, "Props", "\tCtrl-Shift-5", "Open Prop Editor")
        .OnToolBar("Props", "Prop Editor", 220),
};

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
    ToolSingleton::RegisterTools(kPropTools);
    ports::Tools().IsEditingProp = &IsEditingProp;
}

} // namespace crv
