#include "forms/FormsRegistration.h"

#include "forms/FormPod.h"
#include "forms/SelectionHandles.h"
#include "model/ModelExtensions.h"

namespace crv {

void RegisterFormsExtensions()
{
    ModelExtensions::Get().makeSubsetForms = [] { return std::make_unique<FormPod>(); };
    ModelExtensions::Get().makeSelectionHandles = [] { return std::make_unique<SelectionHandles>(); };
}

} // namespace crv
