#pragma once
// What the 3D models ask of the equipment profiles (drum sets, flags) and the equipment list: the equipment
// subsystem registers an implementation at start-up; with none registered there are no profiles and the
// equipment list is read from "bitmaps/Equipment/Equipment.cfg".

#include <optional>
#include <wx/string.h>

namespace crv {

// The materials of a flag profile in the guard's top core model.
struct FlagMaterials {
    wxString name;
    int flagMaterialId = -1;
    int poleMaterialId = -1;
};

class ModelEquipmentHooks {
public:
    virtual ~ModelEquipmentHooks() = default;

    // Whether a drum-set profile of that name exists (its drums loaded into the musician's top core model).
    virtual bool HasDrumSet(const wxString& /*name*/) { return false; }
    // The material id of the set's drum for an equipment id (1801 snare, 1802 tenor, 1810-1817 bass,
    // 1820 cymbals); nullopt when the set has no such drum.
    virtual std::optional<int> GetDrumMaterialId(const wxString& /*setName*/, int /*equipmentId*/)
    {
        return std::nullopt;
    }
    // The flag profile of that name, loaded into the guard's top core model on first use.
    virtual std::optional<FlagMaterials> GetFlag(const wxString& /*name*/) { return std::nullopt; }
    // The default flag ("Flag1", else the first one), loaded the same way.
    virtual std::optional<FlagMaterials> LoadDefaultFlag() { return std::nullopt; }
    // The '/'-separated material path of the equipment list entry of that name; empty when there is none.
    virtual wxString GetEquipmentMaterialPath(const wxString& name);

    static ModelEquipmentHooks& Get();
    // Registers hooks (not owned); nullptr restores the defaults.
    static void Register(ModelEquipmentHooks* hooks);
};

} // namespace crv
