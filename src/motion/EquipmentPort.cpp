#include "motion/EquipmentPort.h"

namespace crv::ports {

EquipmentPort::EquipmentPort()
    : GetEquipmentName("Equipment.GetEquipmentName", [](int) { return wxString("None"); })
    , GetEquipmentId("Equipment.GetEquipmentId")
    , GetEquipmentMaterialPath("Equipment.GetEquipmentMaterialPath")
    , HasDrumSet("Equipment.HasDrumSet")
    , GetDrumMaterialId("Equipment.GetDrumMaterialId")
    , GetFlag("Equipment.GetFlag")
    , LoadDefaultFlag("Equipment.LoadDefaultFlag")
    , CreateEquipmentTextures("Equipment.CreateEquipmentTextures")
    , CreateScenerySets("Equipment.CreateScenerySets")
    , ReadSceneryAhead("Equipment.ReadSceneryAhead")
    , DrawScenery("Equipment.DrawScenery")
{
}

EquipmentPort& Equipment()
{
    static EquipmentPort port;
    return port;
}

} // namespace crv::ports
