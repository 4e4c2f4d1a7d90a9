#pragma once
// What count events, the field model and the 3D models ask of the equipment: the catalogue's names, ids and
// material paths, the drum-set and flag profiles, and the scenery. The equipment subsystem and the model bridge
// wire it; on the defaults the catalogue is empty, there are no profiles and no scenery.

#include "foundation/Port.h"

#include <wx/string.h>

#include <optional>

namespace crv {

// The materials of a flag profile in the guard's top core model.
struct FlagMaterials {
    wxString name;
    int flagMaterialId = -1;
    int poleMaterialId = -1;
};

} // namespace crv

namespace crv::ports {

struct EquipmentPort {
    EquipmentPort();

    // Name of the first catalogue item with that id; "None" when no item has it.
    PortSlot<wxString(int id)> GetEquipmentName;
    // Id of the first catalogue item of exactly that name; 0 when none has it.
    PortSlot<int(const wxString& name)> GetEquipmentId;
    // The '/'-separated material path of the catalogue item of that name; empty when there is none.
    PortSlot<wxString(const wxString& name)> GetEquipmentMaterialPath;

    // Whether a drum-set profile of that name exists (its drums loaded into the musician's top core model).
    PortSlot<bool(const wxString& name)> HasDrumSet;
    // The material id of the set's drum for an equipment id (1801 snare, 1802 tenor, 1810-1817 bass, 1820 cymbals);
    // nothing when the set has no such drum.
    PortSlot<std::optional<int>(const wxString& setName, int equipmentId)> GetDrumMaterialId;
    // The flag profile of that name, loaded into the guard's top core model on first use.
    PortSlot<std::optional<FlagMaterials>(const wxString& name)> GetFlag;
    // The default flag ("Flag1", else the first one), loaded the same way.
    PortSlot<std::optional<FlagMaterials>()> LoadDefaultFlag;

    // The field model's GL set-up: the catalogue's textures, and the scenery sets (with the field view's context
    // current).
    PortSlot<void()> CreateEquipmentTextures;
    PortSlot<void()> CreateScenerySets;
    // Starts reading the models of the scenery the settings show on a worker, ahead of CreateScenerySets.
    PortSlot<void()> ReadSceneryAhead;
    // Draws the arena (custom canvases) or the scenery the settings choose; false when nothing was drawn.
    PortSlot<bool(int renderMode, bool customCanvas)> DrawScenery;
};

EquipmentPort& Equipment();

} // namespace crv::ports
