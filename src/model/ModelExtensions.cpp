#include "model/ModelExtensions.h"

namespace crv {

ModelExtensions& ModelExtensions::Get()
{
    static ModelExtensions instance;
    return instance;
}

void ModelExtensions::Reset()
{
    Get() = ModelExtensions();
}

std::unique_ptr<PerformerMotionBase> ModelExtensions::MakeMotion()
{
    auto& f = Get().makeMotion;
    return f ? f() : nullptr;
}

std::unique_ptr<PerformerCountEventsBase> ModelExtensions::MakeCountEvents()
{
    auto& f = Get().makeCountEvents;
    return f ? f() : nullptr;
}

std::unique_ptr<PerformerEventStateBase> ModelExtensions::MakeEventState()
{
    auto& f = Get().makeEventState;
    return f ? f() : nullptr;
}

std::unique_ptr<SubsetFormsBase> ModelExtensions::MakeSubsetForms()
{
    auto& f = Get().makeSubsetForms;
    return f ? f() : nullptr;
}

std::unique_ptr<SelectionHandlesBase> ModelExtensions::MakeSelectionHandles()
{
    auto& f = Get().makeSelectionHandles;
    return f ? f() : nullptr;
}

} // namespace crv
