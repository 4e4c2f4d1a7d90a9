#include "equipment/EquipmentWiring.h"

#include "equipment/EquipmentCatalogue.h"
#include "equipment/SceneryControl.h"
#include "field/Gui.h"
#include "motion/EquipmentPort.h"

namespace crv {

void WireEquipment()
{
    ports::EquipmentPort& port = ports::Equipment();
    // The catalogue knows the items once the field model's set-up has read it; before that it is empty.
    port.GetEquipmentName = [](int id) { return EquipmentCatalogue::GetInstance().GetEquipmentName(id); };
    port.GetEquipmentId = [](const wxString& name) { return EquipmentCatalogue::GetInstance().GetEquipmentId(name); };
    port.CreateEquipmentTextures = [] { EquipmentCatalogue::GetInstance().CreateEquipmentTextures(); };
    // The scenery loads its models, so it is made only by a set-up that has the field view's GL context current.
    port.CreateScenerySets = [] {
        if (Gui::HasInstance() && Gui::GetInstance()->IsGLReady())
            SceneryControl::GetInstance().CreateSets();
    };
    port.ReadSceneryAhead = [] { SceneryControl::ReadAhead(); };
    port.DrawScenery = [](int renderMode, bool customCanvas) {
        SceneryControl& scenery = SceneryControl::GetInstance();
        scenery.Draw(renderMode, customCanvas);
        return scenery.HasSets();
    };
}

} // namespace crv
