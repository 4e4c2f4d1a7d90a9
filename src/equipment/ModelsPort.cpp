#include "equipment/ModelsPort.h"

namespace crv::ports {

ModelsPort::ModelsPort()
    : HasModelGroup("Models.HasModelGroup")
    , GetCoreModel("Models.GetCoreModel")
    , LoadPropModel("Models.LoadPropModel")
    , ReadPropModelAhead("Models.ReadPropModelAhead")
    , GetLoadedUniforms("Models.GetLoadedUniforms")
    , ExportUniformPackage("Models.ExportUniformPackage")
    , ReloadUniformProfiles("Models.ReloadUniformProfiles")
{
}

ModelsPort& Models()
{
    static ModelsPort port;
    return port;
}

} // namespace crv::ports
