#pragma once
// Connects the 3D models with the equipment subsystem: drum-set and flag profiles for the models, and the model
// registry and prop models for equipment. The program registers one at start-up.

#include "equipment/EquipmentHooks.h"
#include "view/ModelEquipmentHooks.h"

class ModelControl;

// The drum-set and flag profile lists seen from the model groups.
class ModelEquipmentBridge : public crv::ModelEquipmentHooks {
public:
    bool HasDrumSet(const wxString& name) override;
    std::optional<int> GetDrumMaterialId(const wxString& setName, int equipmentId) override;
    std::optional<crv::FlagMaterials> GetFlag(const wxString& name) override;
    std::optional<crv::FlagMaterials> LoadDefaultFlag() override;

    // What an equipment-hooks implementation answers for the model side (the program's EquipmentHooks
    // forwards to these).
    static bool HasModelGroup(ModelControl& registry, const wxString& modelName);
    static CalCoreModel* GetCoreModel(ModelControl& registry, const wxString& modelName);
    static std::unique_ptr<crv::PropModel> LoadPropModel(const wxString& configPath);
};
