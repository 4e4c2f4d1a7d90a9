#include "forms/FormsRegistration.h"

#include "forms/FormPod.h"
#include "model/ModelExtensions.h"

namespace crv {

void RegisterFormsExtensions()
{
    ModelExtensions::Get().makeSubsetForms = [] { return std::make_unique<FormPod>(); };
}

} // namespace crv
