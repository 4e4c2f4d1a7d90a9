#include "view/ModelControl.h"

#include "equipment/EquipmentCatalogue.h"

#include "foundation/DebugBuffer.h"
#include "motion/EquipmentPort.h"
#include "view/CalCoreModelLoader.h"
#include "view/CallyMale.h"
#include "view/FieldViewRegistration.h"

#include <cal3d/cal3d.h>
#include <wx/log.h>

namespace {
// Set at start and by every registry's destruction, so that the next registry loads the marker anew.
bool s_markerPending = true;
std::unique_ptr<ModelControl> s_instance;
constexpr float kModelScale = 0.0033f;
} // namespace

ModelControl::ModelControl()
{
    wxLogStatus("ModelControl::ModelControl()");
}

ModelControl::~ModelControl()
{
    wxLogStatus("ModelControl::~ModelControl()");
    s_markerPending = true;
    DeleteModelGroups();
    if (_marker)
        _marker->FreeCalModel();
    _marker.reset();
    if (_markerCore) {
        CalCoreModelLoader::FreeAnimationTracks(*_markerCore);
        CalCoreModelLoader::FreeTextureHolders(*_markerCore);
    }
    _markerCore.reset();
    _descriptors.clear();
}

ModelControl& ModelControl::GetInstance()
{
    if (!s_instance)
        s_instance = std::make_unique<ModelControl>();
    return *s_instance;
}

void ModelControl::DestroyInstance()
{
    s_instance.reset();
    // The figures hold indices into the groups that went with it.
    crv::ForgetPerformerFigures();
}

ModelGroup* ModelControl::GetModelGroup(const wxString& name)
{
    for (const auto& group : _groups)
        if (group->GetName() == name)
            return group.get();
    return NewCoreModel(name);
}

bool ModelControl::HasModelGroup(const wxString& name) const
{
    for (const auto& group : _groups)
        if (group->GetName() == name)
            return true;
    return false;
}

ModelGroup* ModelControl::NewCoreModel(const wxString& name)
{
    wxLogDebug("ModelControl::NewCoreModel");
    CalCoreModelLoader loader;
    if (s_markerPending) {
        s_markerPending = false;
        FillModelDescriptors();
        _markerCore = loader.LoadCalCoreModel("data/LowPolyMarker.cfg");
        if (_markerCore) {
            _markerCore->scale(kModelScale);
            _marker = std::make_unique<CallyMale>(_markerCore.get(), wxString());
            CalModel* model = _marker->GetCalModel();
            if (model && !model->getVectorMesh().empty() && model->getVectorMesh()[0]->getSubmeshCount() > 0)
                model->getVectorMesh()[0]->getSubmesh(0)->setCoreMaterialId(0);
        }
    }
    const ModelDescriptor* descriptor = FindModelDescriptor(name);
    if (!descriptor)
        return nullptr;
    for (const auto& group : _groups)
        if (group->GetName() == name)
            return group.get();

    auto group = std::make_unique<ModelGroup>(name);
    _current = group.get();
    const wxString folder = descriptor->folderName;
    if (!group->LoadUniformParts("data/" + folder)) {
        GetDebugBuffer() << "LoadUniformParts Fail!\n";
        // The half-built group is dropped; no group is current afterwards.
        _current = nullptr;
        return nullptr;
    }
    GetDebugBuffer() << "LoadUniformParts Successful!\n";
    group->SetBottomCoreModel(loader.LoadCalCoreModel(("data/" + folder + "Bottom.cfg").ToStdString()));
    group->LoadLowerBody("data/", "LowerBody");
    group->SetTopCoreModel(loader.LoadCalCoreModel(("data/" + folder + "Top.cfg").ToStdString()));
    if (!group->GetTopCoreModel() || !group->GetBottomCoreModel()) {
        // Without both halves no performer of this kind can be built.
        wxLogError("ModelControl::NewCoreModel the core models of '%s' did not load", name);
        _current = nullptr;
        return nullptr;
    }
    group->LoadAccessoryMeshes("data/", folder);
    group->LoadDefaultUniform();
    group->GetBottomCoreModel()->scale(kModelScale);
    group->GetTopCoreModel()->scale(kModelScale);
    _groups.push_back(std::move(group));
    return _groups.back().get();
}

const ModelDescriptor* ModelControl::FindModelDescriptor(const wxString& name) const
{
    for (const ModelDescriptor& descriptor : _descriptors)
        if (descriptor.modelName == name)
            return &descriptor;
    return nullptr;
}

void ModelControl::FillModelDescriptors()
{
    _descriptors.push_back({ "James", "Male01" });
    _descriptors.push_back({ "Sally", "Sally" });
}

void ModelControl::SetCurrentModel(const wxString& name, int modelSetIndex)
{
    _current = GetModelGroup(name);
    if (_current)
        _current->SetCurrentModelSet(modelSetIndex);
    else
        wxLogError("ModelControl::SetCurrentModel Model '%s' doesn't exist", name);
}

void ModelControl::SetCurrentModel(ModelGroup& group, int modelSetIndex)
{
    _current = &group;
    group.SetCurrentModelSet(modelSetIndex);
}

int ModelControl::NewModelSetInstance(const wxString& name)
{
    _current = GetModelGroup(name);
    if (!_current && !_groups.empty())
        _current = _groups.front().get();
    if (!_current) {
        wxLogError("ModelControl::NewModelSetInstance no model group is loaded for '%s'", name);
        return -1;
    }
    return _current->NewModelSetInstance();
}

ModelSetInstance* ModelControl::GetCurrentModelSet()
{
    return _current ? _current->GetCurrentModelSet() : nullptr;
}

std::vector<ModelPart*> ModelControl::GetUniformParts()
{
    std::vector<ModelPart*> parts;
    if (_current)
        for (const auto& part : _current->GetModelParts())
            parts.push_back(part.get());
    return parts;
}

ModelPart* ModelControl::GetModelPart(const wxString& name)
{
    return _current ? _current->GetModelPart(name) : nullptr;
}

ModelPart* ModelControl::GetModelPartByMesh(const wxString& mesh)
{
    return _current ? _current->GetModelPartByMesh(mesh) : nullptr;
}

void ModelControl::AttachPart(const ModelPart& part)
{
    if (_current)
        _current->AttachPart(part);
}

bool ModelControl::DetachPart(const ModelPart& part)
{
    return _current && _current->DetachPart(part);
}

void ModelControl::RenderCurrentModelTop(bool lighting)
{
    if (_current)
        _current->RenderCurrentModelTop(lighting);
}

void ModelControl::RenderCurrentModelBottom(bool lighting)
{
    if (_current)
        _current->RenderCurrentModelBottom(lighting);
}

void ModelControl::RenderMarker()
{
    if (_marker)
        _marker->Render(true);
}

std::array<float, 4> ModelControl::ComputeMotionWeights(int motionCode, float f, float a)
{
    std::array<float, 4> w { 1.0f - f, f, 0.0f, 0.0f };
    bool oblique = true;
    bool firstPair = false;
    float t = 1.0f;
    if (motionCode >= 1613 && motionCode <= 1615) {
        firstPair = a > 315.0f;
        t = firstPair ? (360.0f - a) / 45.0f : (a - 270.0f) / 45.0f;
    } else if (motionCode >= 1616 && motionCode <= 1618) {
        firstPair = a < 45.0f;
        t = firstPair ? a / 45.0f : (90.0f - a) / 45.0f;
    } else if (motionCode >= 1623 && motionCode <= 1625) {
        firstPair = a < 225.0f;
        t = firstPair ? (a - 180.0f) / 45.0f : (270.0f - a) / 45.0f;
    } else if (motionCode >= 1626 && motionCode <= 1628) {
        firstPair = a > 135.0f;
        t = firstPair ? (180.0f - a) / 45.0f : (a - 90.0f) / 45.0f;
    } else {
        oblique = false;
    }
    if (oblique) {
        w[2] = 1.0f - f;
        w[3] = f;
        const int pair = firstPair ? 0 : 2;
        w[pair] *= t;
        w[pair + 1] *= t;
    }
    return w;
}

void ModelControl::SetMotionBlend(int motionCode, float blend, float delay, float angle)
{
    if (!_current)
        return;
    const std::array<float, 4> w = ComputeMotionWeights(motionCode, blend, angle);
    _current->SetMotionBlend(w.data(), motionCode, delay);
}

bool ModelControl::SetAnimationLower(const wxString& name, float fade)
{
    return _current && _current->SetAnimationLower(name, fade);
}

void ModelControl::SetInstrumentPose(int pose, float value)
{
    if (_current)
        _current->SetInstrumentPose(pose, value);
}

void ModelControl::SetEquipmentAnimation(const wxString& name, float value)
{
    if (_current)
        _current->SetEquipmentAnimation(name, value);
}

void ModelControl::SetAnimationTime(float seconds)
{
    if (_current)
        _current->SetAnimationTime(seconds);
}

void ModelControl::UpdateAnimation(double seconds, int bodyPart)
{
    if (_current)
        _current->UpdateAnimation(seconds, bodyPart);
}

void ModelControl::SetEquipment(const wxString& written)
{
    if (!_current)
        return;
    // Rosters name instruments as people write them ("Trumpets"); the parts carry the catalogue's names.
    const wxString name = EquipmentCatalogue::GetInstance().GetCatalogueName(written);
    const wxString path = crv::ports::Equipment().GetEquipmentMaterialPath(name);
    ModelPart* part = path.empty() ? nullptr : _current->GetModelPart(name);
    CalCoreModel* top = _current->GetTopCoreModel();
    if (part && part->equipmentMaterialId == -1 && top) {
        const int slash = path.Find('/', true);
        const wxString folder = (slash == wxNOT_FOUND ? wxString() : path.Left(static_cast<size_t>(slash))) + "/";
        const wxString file = slash == wxNOT_FOUND ? path : path.Mid(static_cast<size_t>(slash) + 1);
        wxLogDebug("ModelControl::SetEquipment: EqT->_name=%s", name);
        part->equipmentMaterialId = _current->LoadMaterial(*top, folder, file, nullptr);
        top->createCoreMaterialThread(part->Id);
        top->setCoreMaterialId(part->Id, 0, part->equipmentMaterialId);
        if (name == "Flag") {
            const int pole = _current->LoadMaterial(*top, folder, "guardFlagPole_material.xrf", nullptr);
            top->createCoreMaterialThread(2000);
            top->setCoreMaterialId(2000, 0, pole);
        }
    }
    _current->SetEquipment(written);
}

void ModelControl::SetEquipmentProfile(const wxString& modelName, const wxString& profileName)
{
    if (!_current)
        return;
    crv::ports::EquipmentPort& equipment = crv::ports::Equipment();
    if (modelName == "James") {
        if (equipment.HasDrumSet(profileName))
            _current->SetDrumSet(profileName, -1);
    } else if (modelName == "Sally") {
        if (auto flag = equipment.GetFlag(profileName))
            _current->SetFlag(*flag, -1);
    }
}

void ModelControl::DeleteModelGroups()
{
    _groups.clear();
    _current = nullptr;
}
