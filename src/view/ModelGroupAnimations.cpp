// The animations of a model group: the animation list files, the lower-body animations, marching cycles,
// instrument poses and equipment actions of the current instance.

#include "foundation/DebugBuffer.h"
#include "view/ModelGroup.h"

#include <cal3d/cal3d.h>
#include <wx/log.h>
#include <wx/xml/xml.h>

std::optional<std::vector<AnimationEntry>> ModelGroup::LoadAnimationXML(const wxString& rootName, const wxString& path)
{
    wxXmlDocument document;
    {
        wxLogNull quiet;
        if (!wxFileName::FileExists(path) || !document.Load(path, "UTF-8"))
            return std::nullopt;
    }
    const wxXmlNode* root = document.GetRoot();
    if (!root || root->GetName() != rootName)
        return std::nullopt;
    std::vector<AnimationEntry> entries;
    for (const wxXmlNode* node = root->GetChildren(); node; node = node->GetNext()) {
        if (node->GetType() != wxXML_ELEMENT_NODE || node->GetName() != "ANIMATION")
            continue;
        AnimationEntry entry;
        entry.name = node->GetAttribute("NAME", wxString());
        for (const wxXmlNode* field = node->GetChildren(); field; field = field->GetNext()) {
            if (field->GetType() != wxXML_ELEMENT_NODE)
                continue;
            const wxString text = field->GetNodeContent();
            if (field->GetName() == "ANIMATION_FILENAME") {
                entry.fileName = text;
            } else if (field->GetName() == "REPEAT") {
                entry.repeat = text == "true";
            } else if (field->GetName() == "FADEIN") {
                double value = 0.0;
                if (text.ToCDouble(&value))
                    entry.fadeIn = static_cast<float>(value);
                else
                    wxLogWarning("ModelGroup::LoadAnimationXML FADEIN value present in xml but couldn't be "
                                 "converted to double. FADEIN=%s",
                        text);
            }
        }
        entries.push_back(entry);
    }
    return entries;
}

bool ModelGroup::LoadCallyAnimation(AnimationEntry& entry, CalCoreModel& model, const wxString& folder)
{
    wxString path = folder;
    if (!path.empty() && !path.EndsWith("/") && !path.EndsWith("\\"))
        path += "/";
    path += entry.fileName;
    const std::string name = entry.fileName.ToStdString();
    // Entries naming the same file share one core animation.
    int id = model.getCoreAnimationId(name);
    if (id < 0 || !model.getCoreAnimation(id))
        id = model.loadCoreAnimation(path.ToStdString(), name);
    if (id < 0) {
        wxLogError("ModelGroup::LoadCallyAnimation(%s) loading Animation failed.", path);
        GetDebugBuffer() << " CalError Code2: " << static_cast<int>(CalError::getLastErrorCode()) << "\n"
                         << " CalError Line2: " << CalError::getLastErrorLine() << "\n"
                         << " CalError File2: " << wxString(CalError::getLastErrorFile()) << "\n";
        return false;
    }
    entry.coreAnimationId = id;
    return true;
}

void ModelGroup::LoadLowerBody(const wxString& dataFolder, const wxString& subFolder)
{
    const wxString folder = dataFolder + subFolder;
    const wxString file = folder + "/lowerAnimations.xml";
    auto entries = LoadAnimationXML("REGION", file);
    if (!entries) {
        wxLogError("ModelGroup::LoadLowerBody(%s) animation file will not load.", file);
    } else if (_bottom) {
        for (const AnimationEntry& entry : *entries) {
            AnimationEntry& stored = _lowerAnimations[entry.name] = entry;
            if (!LoadCallyAnimation(stored, *_bottom, folder))
                wxLogError("ModelGroup::LoadLowerBody - Loading an Animation failed.");
        }
    }
    if (_bottom)
        BindPartMeshes(*_bottom);
}

bool ModelGroup::LoadEquipmentAnimations(const wxString& folder)
{
    if (!_top)
        return true;
    for (const auto& part : _parts) {
        if (part->Accessory != "Equip")
            continue;
        for (AnimationEntry& entry : part->animations)
            if (!LoadCallyAnimation(entry, *_top, folder))
                wxLogError("ModelGroup::LoadEquipmentAnimations - Loading an Animation failed.");
    }
    return true;
}

bool ModelGroup::SetAnimationLower(const wxString& name, float fade)
{
    ModelSetInstance* instance = GetCurrentModelSet();
    if (!instance || instance->lowerBodyAnimation == name)
        return false;
    instance->lowerBodyAnimation = name;
    if (name.empty() || name == "None") {
        instance->bottom->StopAction(fade);
        const float zero[4] = { 0.0f, 0.0f, 0.0f, 0.0f };
        SetMotionBlend(zero, 0, fade);
        return true;
    }
    const auto found = _lowerAnimations.find(name);
    if (found == _lowerAnimations.end()) {
        wxLogError("ModelGroup::SetAnimationtLower(%s) - animation doesn't exist", name);
        return false;
    }
    instance->bottom->ExecuteEquipmentAction(found->second.coreAnimationId, fade);
    return true;
}

void ModelGroup::SetMotionBlend(const float weights[4], int motionCode, float delay)
{
    ModelSetInstance* instance = GetCurrentModelSet();
    if (!instance)
        return;
    instance->bottom->setMotionBlend(weights, motionCode, delay);
    instance->lowerBodyAnimation = "None";
}

void ModelGroup::SetInstrumentPose(int pose, float value)
{
    ModelSetInstance* instance = GetCurrentModelSet();
    if (!instance)
        return;
    if (_name == "Sally" && (pose == 0 || pose == 1710))
        SetEquipmentAnimation("Set", value);
    else
        instance->top->SetMotionBlendUpper(pose, value);
}

void ModelGroup::SetEquipmentAnimation(const wxString& name, float value)
{
    ModelSetInstance* instance = GetCurrentModelSet();
    if (!instance || !instance->pendingActions.empty())
        return;
    const ModelPart* part = GetModelPart(instance->GetEquipmentName());
    if (!part) {
        GetDebugBuffer() << instance->GetEquipmentName() << " Equipment does not exist\n";
        return;
    }
    const AnimationEntry* entry = part->FindAnimation(name);
    if (!entry)
        return;
    CalModel* model = instance->top->GetCalModel();
    if (part->Name == "Flag" && model && _top) {
        const bool set = name == "Set";
        const int detach = _top->getCoreMeshId(set ? "guardFlag_mesh.xmf" : "guardFlagDown_mesh.xmf");
        const int attach = _top->getCoreMeshId(set ? "guardFlagDown_mesh.xmf" : "guardFlag_mesh.xmf");
        if (detach >= 0)
            model->detachMesh(detach);
        if (attach >= 0 && !model->getMesh(attach)) {
            model->attachMesh(attach);
            prv_ApplyFlagMaterials(*instance, *part, instance->GetFlag());
        }
    }
    if (entry->repeat) {
        instance->top->BlendEquipmentCycle(entry->coreAnimationId, value);
        instance->SetEquipmentState(name);
        return;
    }
    bool running = false;
    if (model) {
        const std::string file = entry->fileName.ToStdString();
        for (CalAnimationAction* action : model->getMixer()->getAnimationActionList()) {
            CalCoreAnimation* core = action->getCoreAnimation();
            if (core && core->getName() == file) {
                running = action->getState() != CalAnimation::STATE_STOPPED;
                break;
            }
        }
    }
    if (!running && instance->top->ExecuteAction(entry->coreAnimationId))
        instance->pendingActions.push_back(entry->fileName);
}

void ModelGroup::SetAnimationTime(float seconds)
{
    ModelSetInstance* instance = GetCurrentModelSet();
    if (!instance)
        return;
    instance->top->SetAnimationTime(seconds);
    instance->bottom->SetAnimationTime(seconds + 1.0f);
}

void ModelGroup::UpdateAnimation(double seconds, int bodyPart)
{
    if (bodyPart != 912 && bodyPart != 913 && bodyPart != 15)
        return;
    ModelSetInstance* instance = GetCurrentModelSet();
    if (!instance)
        return;
    if (bodyPart == 913 || bodyPart == 15)
        instance->bottom->Update(seconds);
    if (bodyPart == 912 || bodyPart == 15) {
        if (_name == "Sally" && !instance->pendingActions.empty()) {
            instance->PrunePendingActions();
            if (instance->pendingActions.empty())
                SetEquipmentAnimation(instance->GetEquipmentState(), 0.0f);
        }
        instance->top->Update(seconds);
    }
}
