#include "view/ModelEquipmentBridge.h"

#include "equipment/Drum.h"
#include "equipment/DrumSet.h"
#include "equipment/DrumSetSingleton.h"
#include "equipment/EquipmentCatalogue.h"
#include "equipment/FlagSingleton.h"
#include "equipment/ModelsPort.h"
#include "equipment/Uniform.h"
#include "foundation/MiscPaths.h"
#include "foundation/ParallelJobs.h"
#include "model/ViewsPort.h"
#include "view/CalCoreModelLoader.h"
#include "view/CallyMale.h"
#include "view/ModelControl.h"

#include <cal3d/cal3d.h>

#include <future>
#include <map>
#include <mutex>
#include <string>
#include <system_error>

namespace {

std::optional<crv::FlagMaterials> Materials(const Flag* flag)
{
    if (!flag)
        return std::nullopt;
    return crv::FlagMaterials { flag->GetName(), flag->GetFlagMaterialId(), flag->GetPoleMaterialId() };
}

// A loaded model group of that name; null when it is not loaded.
ModelGroup* LoadedGroup(const wxString& modelName)
{
    ModelControl& registry = ModelControl::GetInstance();
    return registry.HasModelGroup(modelName) ? registry.GetModelGroup(modelName) : nullptr;
}

// A loaded uniform of that name, else the profile of that name: both name the same files, and a profile is
// enough to find them without loading materials into the core models.
const Uniform* FindUniform(ModelGroup& group, const wxString& name)
{
    if (const Uniform* loaded = group.GetUniformById(group.GetUniformIdByName(name)))
        return loaded;
    return group.GetUniformProfile(name);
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
        CalCoreModelLoader::FreeAnimationTracks(*_core);
        CalCoreModelLoader::FreeTextureHolders(*_core);
    }
    void Render(bool lit) override { _model->Render(lit); }
    CalCoreModel* GetCoreModel() override { return _core.get(); }

private:
    std::unique_ptr<CalCoreModel> _core;
    std::unique_ptr<CallyMale> _model;
};

// A prop model read on a worker. Its log lines go the toolkit's way for other threads, queued for the GUI thread:
// a log target of the worker's own shares the toolkit's count of repeated messages with the GUI thread, which
// logs at the same time, and that count is not safe to share.
struct ReadAhead {
    std::future<ReadCoreModel> read;
};

struct ReadAheadList {
    std::mutex lock;
    std::map<std::string, std::unique_ptr<ReadAhead>> reads;
};

ReadAheadList& ReadsAhead()
{
    static ReadAheadList list;
    return list;
}

std::unique_ptr<ReadAhead> TakeReadAhead(const std::string& path)
{
    ReadAheadList& list = ReadsAhead();
    std::lock_guard<std::mutex> hold(list.lock);
    const auto found = list.reads.find(path);
    if (found == list.reads.end())
        return nullptr;
    std::unique_ptr<ReadAhead> ahead = std::move(found->second);
    list.reads.erase(found);
    return ahead;
}

} // namespace

void ModelEquipmentBridge::Wire()
{
    crv::ports::EquipmentPort& equipment = crv::ports::Equipment();
    equipment.HasDrumSet = &HasDrumSet;
    equipment.GetDrumMaterialId = &GetDrumMaterialId;
    equipment.GetFlag = &GetFlag;
    equipment.LoadDefaultFlag = &LoadDefaultFlag;
    equipment.GetEquipmentMaterialPath = &GetEquipmentMaterialPath;

    crv::ports::ModelsPort& models = crv::ports::Models();
    models.HasModelGroup = &HasModelGroup;
    models.GetCoreModel = &GetCoreModel;
    models.LoadPropModel = &LoadPropModel;
    models.ReadPropModelAhead = &ReadPropModelAhead;
    models.GetLoadedUniforms = &GetLoadedUniforms;
    models.ReloadUniformProfiles = &ReloadUniformProfiles;
    models.ExportUniformPackage = &ExportUniformPackage;
    crv::ports::Views().GetUniformFileBaseName = &GetUniformFileBaseName;
}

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

wxString ModelEquipmentBridge::GetEquipmentMaterialPath(const wxString& name)
{
    // The models may ask before the field model's set-up has read the catalogue; reading it is done once.
    EquipmentCatalogue& catalogue = EquipmentCatalogue::GetInstance();
    catalogue.CreateEquipmentTextures();
    const EquipmentTexture* item = catalogue.GetEquipmentTextureByName(name);
    return item ? item->materialPath : wxString();
}

bool ModelEquipmentBridge::HasModelGroup(const wxString& modelName)
{
    return ModelControl::GetInstance().HasModelGroup(modelName);
}

CalCoreModel* ModelEquipmentBridge::GetCoreModel(const wxString& modelName)
{
    ModelGroup* group = LoadedGroup(modelName);
    return group ? group->GetTopCoreModel() : nullptr;
}

std::unique_ptr<crv::PropModel> ModelEquipmentBridge::LoadPropModel(const wxString& configPath)
{
    const std::string path = configPath.utf8_string();
    std::unique_ptr<CalCoreModel> core;
    if (std::unique_ptr<ReadAhead> ahead = TakeReadAhead(path)) {
        core = CalCoreModelLoader::Finish(ahead->read.get());
    } else {
        core = CalCoreModelLoader().LoadCalCoreModel(path);
    }
    if (!core)
        return nullptr;
    return std::make_unique<CallyPropModel>(std::move(core));
}

void ModelEquipmentBridge::ReadPropModelAhead(const wxString& configPath)
{
    const std::string path = configPath.utf8_string();
    std::lock_guard<std::mutex> hold(ReadsAhead().lock);
    auto& reads = ReadsAhead().reads;
    if (reads.count(path))
        return;
    auto ahead = std::make_unique<ReadAhead>();
    ahead->read = crv::misc::ParallelJobs::RunKept([path] { return CalCoreModelLoader().Read(path); });
    reads.emplace(path, std::move(ahead));
}

std::set<std::string> ModelEquipmentBridge::GetLoadedUniforms(const std::string& modelName)
{
    std::set<std::string> names;
    if (ModelGroup* group = LoadedGroup(wxString::FromUTF8(modelName)))
        for (const auto& uniform : group->GetLoadedUniforms())
            names.insert(uniform->GetName().utf8_string());
    return names;
}

void ModelEquipmentBridge::ReloadUniformProfiles()
{
    for (const auto& group : ModelControl::GetInstance().GetModelGroups())
        group->LoadUniformProfiles();
}

wxString ModelEquipmentBridge::ExportUniformPackage(
    const std::string& modelName, const std::string& name, bool absolute)
{
    ModelGroup* group = LoadedGroup(wxString::FromUTF8(modelName));
    const Uniform* uniform = group ? FindUniform(*group, wxString::FromUTF8(name)) : nullptr;
    if (!uniform)
        return wxString();
    wxFileName package(uniform->GetFolder(), uniform->GetBaseFileName() + ".uniform");
    if (absolute)
        package.MakeAbsolute(crv::misc::GetCrvDocumentsDir(true));
    // The package is made afresh for the archive: a stale one from an earlier export must not stand in for a
    // uniform that can no longer be packed.
    if (package.FileExists() && !wxRemoveFile(package.GetFullPath()))
        return wxString();
    uniform->ExportUniform(package, group->GetName());
    return package.FileExists() ? package.GetFullPath() : wxString();
}

std::string ModelEquipmentBridge::GetUniformFileBaseName(const std::string& modelName, const std::string& name)
{
    ModelGroup* group = LoadedGroup(wxString::FromUTF8(modelName));
    const Uniform* uniform = group ? FindUniform(*group, wxString::FromUTF8(name)) : nullptr;
    return uniform ? uniform->GetBaseFileName().utf8_string() : std::string();
}
