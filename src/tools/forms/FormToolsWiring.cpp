#include "tools/forms/FormToolsWiring.h"

#include "foundation/Codes.h"
#include "model/ToolsPort.h"
#include "tools/forms/ToolFormShape.h"
#include "tools/framework/ToolSingleton.h"

namespace {

// The current tool as a form tool of the given id (any form tool for 0); null for any other tool.
template <class T> T* CurrentFormTool(int toolId = 0)
{
    if (!ToolSingleton::HasInstance())
        return nullptr;
    ToolSingleton* tools = ToolSingleton::Instance();
    const int current = tools->GetToolId();
    if (!crv::code::IsFormTool(current) || (toolId != 0 && current != toolId) || !tools->IsToolActive())
        return nullptr;
    return dynamic_cast<T*>(tools->GetCurrentTool());
}

} // namespace

namespace crv {

void WireFormTools()
{
    ports::ToolsPort& port = ports::Tools();
    port.SetToolForm = [](int toolId, const std::shared_ptr<Form>& form) {
        if (auto* tool = CurrentFormTool<ToolFormShape>(toolId))
            tool->SetForm(form);
    };
    port.OnFormDeactivated = [](int toolId, const std::string& formName) {
        if (auto* tool = CurrentFormTool<ToolFormShape>(toolId))
            tool->ReleaseForm(formName);
    };
    port.StartNewForm = [](int toolId) {
        if (auto* tool = CurrentFormTool<ToolFormShape>(toolId))
            tool->StartNewForm();
    };
    port.ResetCreatingForm = [] {
        if (auto* tool = CurrentFormTool<ToolForm>(); tool && tool->IsCreating())
            tool->ResetForm();
    };
}

} // namespace crv
