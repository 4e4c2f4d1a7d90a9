#include "view/ModelEquipmentBridge.h"

#include "equipment/Drum.h"
#include "equipment/DrumSet.h"
#include "equipment/DrumSetSingleton.h"
#include "equipment/FlagSingleton.h"
#include "view/CalCoreModelLoader.h"
#include "view/CallyMale.h"
#include "view/ModelControl.h"

#include <cal3d/cal3d.h>

namespace {

std::optional<crv::FlagMaterials> Materials(const Flag* flag)
{
    if (!flag)
        return std::nullopt;
    return crv::FlagMaterials { flag->GetName(), flag->GetFlagMaterialId(), flag->GetPoleMaterialId() };
}

// A prop's own core model drawn through a musician model with all its meshes attached.
class CallyPropModel : public crv::PropModel {
public:
    explicit CallyPropModel(std::unique_ptr<CalCoreModel> core)
        : _core(std::move(core))
        , _model(std::make_unique<CallyMale>(_core.get(), wxString()))
    {
    }
    ~CallyPropModel() override
    {
        _model.reset();
        CalCoreModelLoader::FreeTextureHolders(*_core);
    }
    void Render(bool lit) override { _model->Render(lit); }
    CalCoreModel* GetCoreModel() override { return _core.get(); }

private:
    std::unique_ptr<CalCoreModel> _core;
    std::unique_ptr<CallyMale> _model;
};

} // namespace

bool ModelEquipmentBridge::HasDrumSet(const wxString& name)
{
    return DrumSetSingleton::GetInstance()->GetDrumSetByName(name) != nullptr;
}

std::optional<int> ModelEquipmentBridge::GetDrumMaterialId(const wxString& setName, int equipmentId)
{
    DrumSet* set = DrumSetSingleton::GetInstance()->GetDrumSetByName(setName);
    Drum* drum = set ? set->GetDrum(equipmentId) : nullptr;
    if (!drum)
        return std::nullopt;
    return drum->GetMaterialId();
}

std::optional<crv::FlagMaterials> ModelEquipmentBridge::GetFlag(const wxString& name)
{
    return Materials(FlagSingleton::GetInstance()->GetFlagByName(name));
}

std::optional<crv::FlagMaterials> ModelEquipmentBridge::LoadDefaultFlag()
{
    return Materials(FlagSingleton::GetInstance()->GetDefaultLoadedFlag());
}

bool ModelEquipmentBridge::HasModelGroup(ModelControl& registry, const wxString& modelName)
{
    return registry.HasModelGroup(modelName);
}

CalCoreModel* ModelEquipmentBridge::GetCoreModel(ModelControl& registry, const wxString& modelName)
{
    ModelGroup* group = registry.GetModelGroup(modelName);
    return group ? group->GetTopCoreModel() : nullptr;
}

std::unique_ptr<crv::PropModel> ModelEquipmentBridge::LoadPropModel(const wxString& configPath)
{
    std::unique_ptr<CalCoreModel> core = CalCoreModelLoader().LoadCalCoreModel(configPath.ToStdString());
    if (!core)
        return nullptr;
    return std::make_unique<CallyPropModel>(std::move(core));
}
