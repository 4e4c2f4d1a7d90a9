#pragma once
// One performer's pair of cal3d model instances (top and bottom) with its worn uniform, equipment and animation
// state; a performer refers to it by its index in its model group.

#include "motion/EquipmentPort.h"
#include "view/CallyModel.h"

#include <memory>
#include <optional>
#include <vector>
#include <wx/string.h>

class ModelSetInstance {
public:
    const wxString& GetEquipmentName() const { return equipmentName; }
    void SetEquipmentName(const wxString& name) { equipmentName = name; }
    const wxString& GetEquipmentState() const { return equipmentState; }
    void SetEquipmentState(const wxString& state) { equipmentState = state; }
    void SetDrumSet(const wxString& name) { drumSetName = name; }
    void SetFlag(const wxString& name) { flagName = name; }
    const wxString& GetDrumSetName() const { return drumSetName; }
    const wxString& GetFlagName() const { return flagName; }
    // The flag profile of the stored name, through the equipment port.
    std::optional<crv::FlagMaterials> GetFlag() const { return crv::ports::Equipment().GetFlag(flagName); }

    // Drops pending actions whose mixer action is gone, fading out or stopped.
    void PrunePendingActions();

    int wornUniformId = -1;
    wxString equipmentName { "None" };
    wxString flagName { "Flag1" };
    wxString drumSetName { "Tarn Blue" };
    std::vector<wxString> pendingActions;
    wxString lowerBodyAnimation;
    wxString equipmentState { "Set" };
    std::unique_ptr<CallyModel> top;
    std::unique_ptr<CallyModel> bottom;
};
