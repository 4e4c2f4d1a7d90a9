#include "view/ModelGroup.h"

#include "foundation/DebugBuffer.h"
#include "view/CalCoreModelLoader.h"
#include "view/CallyFemale.h"
#include "view/CallyMale.h"
#include "view/ModelConfigText.h"

#include <cal3d/cal3d.h>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <wx/log.h>

namespace {

int LeadingInt(const std::string& text)
{
    return static_cast<int>(std::strtol(text.c_str(), nullptr, 10));
}

bool IsEquipmentThread(int thread)
{
    return thread >= 1800 && thread <= 2099;
}

} // namespace

ModelGroup::ModelGroup(const wxString& name)
    : _name(name)
{
    wxLogStatus("ModelGroup::ModelGroup()");
    LoadUniformProfiles();
}

ModelGroup::~ModelGroup()
{
    wxLogStatus("ModelGroup::~ModelGroup()");
    for (auto& instance : _instances) {
        instance->bottom.reset();
        instance->top.reset();
    }
    _instances.clear();
    _profiles.clear();
    _uniforms.clear();
    _parts.clear();
    _current = 0;
    prv_DeleteCoreModel(_bottom);
    prv_DeleteCoreModel(_top);
}

void ModelGroup::prv_DeleteCoreModel(std::unique_ptr<CalCoreModel>& model)
{
    if (!model)
        return;
    CalCoreModelLoader::FreeAnimationTracks(*model);
    for (int id = model->getCoreAnimationCount() - 1; id >= 0; --id)
        if (model->getCoreAnimation(id))
            model->unloadCoreAnimation(id);
    CalCoreModelLoader::FreeTextureHolders(*model);
    model.reset();
}

void ModelGroup::SetTopCoreModel(std::unique_ptr<CalCoreModel> model)
{
    _top = std::move(model);
}

void ModelGroup::SetBottomCoreModel(std::unique_ptr<CalCoreModel> model)
{
    _bottom = std::move(model);
}

bool ModelGroup::LoadUniformParts(const wxString& folder)
{
    const std::string path = (folder + "/ModelParts.cfg").ToStdString();
    std::string text;
    {
        std::ifstream probe(path, std::ios::binary);
        if (!probe) {
            GetDebugBuffer() << "Failed to open model configuration file '" << path << "'.\n";
            return false;
        }
    }
    if (!crv::misc::ReadWholeFile(path, text)) {
        wxLogError("Error while reading from the model configuration file '%s'.", wxString(path));
        return false;
    }
    ModelPart* part = nullptr;
    for (const crv::misc::ConfigLine& line : crv::misc::SplitConfigText(text, nullptr, true)) {
        if (line.kind == crv::misc::ConfigLineKind::Skip)
            continue;
        const wxString value(line.value);
        const std::string& key = line.key;
        const bool known = key == "Name" || key == "Id" || key == "Accessory" || key == "Mesh"
            || key == "DefaultTexture" || key == "Animations";
        if (line.kind == crv::misc::ConfigLineKind::Invalid || !known) {
            std::cerr << path << "(" << line.number << "): Invalid syntax." << std::endl;
            return false;
        }
        if (key == "Name") {
            _parts.push_back(std::make_unique<ModelPart>());
            part = _parts.back().get();
            part->Name = value;
            part->tint = wxColour(255, 255, 255);
            part->untinted = true;
            part->materialSet = 0;
            continue;
        }
        if (!part) {
            // Keys before the first Name line have no part to fill.
            wxLogWarning("ModelGroup::LoadUniformParts %s (%i): '%s' before the first Name line is ignored",
                wxString(path), line.number, wxString(key));
            continue;
        }
        if (key == "Id") {
            part->Id = LeadingInt(line.value);
        } else if (key == "Accessory") {
            part->Accessory = value;
        } else if (key == "Mesh") {
            part->Mesh = value;
        } else if (key == "DefaultTexture") {
            part->DefaultTexture = value;
        } else {
            const wxString file = folder + "/" + value;
            auto entries = LoadAnimationXML("EQUIPMENT", file);
            if (!entries)
                wxLogError("ModelGroup::LoadUniformParts - Failed to load animations from file=%s", file);
            else
                part->animations.insert(part->animations.end(), entries->begin(), entries->end());
        }
    }
    return true;
}

void ModelGroup::LoadAccessoryMeshes(const wxString& dataFolder, const wxString& modelFolder)
{
    if (!_top)
        return;
    const wxString folder = dataFolder + modelFolder + "/";
    for (const auto& part : _parts)
        if (part->Accessory != "No" && !part->Mesh.empty() && _top->getCoreMeshId(part->Mesh.ToStdString()) < 0)
            _top->loadCoreMesh((folder + part->Mesh).ToStdString(), part->Mesh.ToStdString());
    LoadEquipmentAnimations(folder);
    BindPartMeshes(*_top);
}

void ModelGroup::BindPartMeshes(CalCoreModel& model)
{
    for (int meshId = 0; meshId < model.getCoreMeshCount(); ++meshId) {
        CalCoreMesh* mesh = model.getCoreMesh(meshId);
        if (!mesh)
            continue;
        for (int sub = 0; sub < mesh->getCoreSubmeshCount(); ++sub) {
            const int thread = mesh->getCoreSubmesh(sub)->getCoreMaterialThreadId();
            model.createCoreMaterialThread(thread);
            SetPartMesh(meshId, sub, thread);
        }
    }
}

ModelPart* ModelGroup::SetPartMesh(int coreMeshId, int submeshIndex, int threadId)
{
    for (const auto& part : _parts)
        if (part->Id == threadId) {
            part->coreMeshId = coreMeshId;
            part->coreSubmeshId = submeshIndex;
            return part.get();
        }
    return nullptr;
}

int ModelGroup::NewModelSetInstance()
{
    _instances.push_back(prv_FreshInstance());
    return prv_Settle(static_cast<int>(_instances.size()) - 1);
}

void ModelGroup::RenewModelSetInstance(int index)
{
    if (index < 0 || index >= static_cast<int>(_instances.size()))
        return;
    _instances[static_cast<size_t>(index)] = prv_FreshInstance();
    prv_Settle(index);
}

std::unique_ptr<ModelSetInstance> ModelGroup::prv_FreshInstance() const
{
    auto instance = std::make_unique<ModelSetInstance>();
    instance->bottom = std::make_unique<CallyFemale>(_bottom.get(), wxString());
    if (_name == "James") {
        instance->top = std::make_unique<CallyMale>(_top.get(), prv_DefaultEquipment());
    } else {
        instance->top = std::make_unique<CallyFemale>(_top.get(), prv_DefaultEquipment());
        if (auto flag = crv::ports::Equipment().LoadDefaultFlag())
            instance->SetFlag(flag->name);
        else
            wxLogError("ModelGroup::NewModelSetInstance Default Flag doesn't exist");
    }
    return instance;
}

int ModelGroup::prv_Settle(int index)
{
    _current = index;
    SetEquipment(prv_DefaultEquipment());
    _instances[static_cast<size_t>(index)]->top->Update(0.1);
    SetAnimationLower("None", 0.0f);
    UpdateAnimation(1.0, 15);
    return _current;
}

wxString ModelGroup::prv_DefaultEquipment() const
{
    return _name == "James" ? "trumpet" : "Saber";
}

void ModelGroup::DeleteModelSetInstance(int index)
{
    if (index < 0 || index >= static_cast<int>(_instances.size()))
        return;
    _instances.erase(_instances.begin() + index);
}

ModelSetInstance* ModelGroup::GetModelSet(int index)
{
    if (index < 0 || index >= static_cast<int>(_instances.size()))
        return nullptr;
    return _instances[static_cast<size_t>(index)].get();
}

ModelSetInstance* ModelGroup::GetCurrentModelSet()
{
    ModelSetInstance* instance = GetModelSet(_current);
    if (!instance)
        wxLogError("ModelGroup::GetCurrentModelSet current model set %i is not in range (%i instances)", _current,
            static_cast<int>(_instances.size()));
    return instance;
}

ModelPart* ModelGroup::GetModelPart(const wxString& name)
{
    for (const auto& part : _parts)
        if (part->Name == name)
            return part.get();
    return nullptr;
}

ModelPart* ModelGroup::GetModelPartByMesh(const wxString& mesh)
{
    for (const auto& part : _parts)
        if (part->Mesh == mesh)
            return part.get();
    return nullptr;
}

wxString ModelGroup::GetEquipPartName() const
{
    for (const auto& part : _parts)
        if (part->Accessory == "Equip")
            return part->Name;
    return wxString();
}

void ModelGroup::AttachPart(const ModelPart& part)
{
    if (part.Id >= 4000 || !_top)
        return;
    ModelSetInstance* instance = GetCurrentModelSet();
    CalModel* model = instance ? instance->top->GetCalModel() : nullptr;
    if (!model)
        return;
    const int meshId = _top->getCoreMeshId(part.Mesh.ToStdString());
    if (meshId < 0 || !model->attachMesh(meshId))
        return;
    if (CalMesh* mesh = model->getMesh(meshId))
        mesh->setMaterialSet(part.materialSet);
}

void ModelGroup::AttachAccessory(const wxString& mesh)
{
    if (ModelPart* part = GetModelPartByMesh(mesh))
        AttachPart(*part);
}

bool ModelGroup::DetachPart(const ModelPart& part)
{
    ModelSetInstance* instance = GetCurrentModelSet();
    if (!instance)
        return false;
    CallyModel* cally = part.Id >= 4000 ? instance->bottom.get() : instance->top.get();
    CalModel* model = cally->GetCalModel();
    return model && part.coreMeshId >= 0 && model->detachMesh(part.coreMeshId);
}

void ModelGroup::DetachAccessories(int index)
{
    ModelSetInstance* instance = GetModelSet(index);
    CalModel* model = instance ? instance->top->GetCalModel() : nullptr;
    if (!model || !_top)
        return;
    std::vector<CalMesh*> meshes = model->getVectorMesh();
    for (size_t i = meshes.size(); i-- > 1;) {
        CalMesh* mesh = meshes[i];
        if (mesh->getSubmeshCount() < 1)
            continue;
        const int thread = mesh->getSubmesh(0)->getCoreSubmesh()->getCoreMaterialThreadId();
        if (IsEquipmentThread(thread))
            continue;
        for (int coreId = 0; coreId < _top->getCoreMeshCount(); ++coreId)
            if (_top->getCoreMesh(coreId) == mesh->getCoreMesh()) {
                model->detachMesh(coreId);
                break;
            }
    }
}
