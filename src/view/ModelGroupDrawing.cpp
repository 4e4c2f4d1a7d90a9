// Drawing a model group's current instance and dressing instances with equipment, drums and flags.

#include "view/ModelGroup.h"

#include "equipment/EquipmentCatalogue.h"

#include <GL/gl.h>
#include <cal3d/cal3d.h>
#include <wx/log.h>

void ModelGroup::RenderCurrentModelTop(bool lighting)
{
    if (_name == "Sally")
        glTranslatef(0.0f, -0.012f, -0.025f);
    ModelSetInstance* instance = GetModelSet(_current);
    if (!instance) {
        wxLogError("ModelGroup::RenderCurrentModelTop currentModel is not in range! '%i'", _current);
        return;
    }
    instance->top->Render(lighting);
}

void ModelGroup::RenderCurrentModelBottom(bool lighting)
{
    ModelSetInstance* instance = GetModelSet(_current);
    if (!instance) {
        wxLogError("ModelGroup::RenderCurrentModelBottom currentModel is not in range! '%i'", _current);
        return;
    }
    instance->bottom->Render(lighting);
}

void ModelGroup::prv_ApplyFlagMaterials(
    ModelSetInstance& instance, const ModelPart& part, const std::optional<crv::FlagMaterials>& flag)
{
    for (int mesh : { part.coreMeshId, part.coreMeshId - 1 }) {
        if (mesh < 0)
            continue;
        if (flag) {
            instance.top->SetSubmeshMaterial(mesh, 0, flag->poleMaterialId);
            instance.top->SetSubmeshMaterial(mesh, 1, flag->flagMaterialId);
        } else {
            instance.top->SetSubmeshMaterialFromSet(mesh, 0, 0);
            instance.top->SetSubmeshMaterialFromSet(mesh, 1, 0);
        }
    }
}

void ModelGroup::SetEquipment(const wxString& name)
{
    ModelSetInstance* instance = GetCurrentModelSet();
    if (!instance)
        return;
    instance->SetEquipmentName(name);
    if (name.empty() || name == "None") {
        // No part is named "None": the instance simply carries nothing.
        instance->top->SetEquipment(_name == "Sally" ? wxString() : name, -1);
        instance->top->BlendEquipmentCycle(-1, 0.0f);
        return;
    }
    // The name as written stays on the instance, so that asking again for it changes nothing.
    const ModelPart* part = GetModelPart(name);
    if (!part)
        part = GetModelPart(EquipmentCatalogue::GetInstance().GetCatalogueName(name));
    if (!part) {
        wxLogError("ModelGroup::SetEquipment %s type does not exist", name);
        return;
    }
    instance->top->SetEquipment(_name == "Sally" ? part->Mesh : part->Name, part->equipmentMaterialId);
    if (part->Name == "Flag")
        prv_ApplyFlagMaterials(*instance, *part, instance->GetFlag());
    else
        instance->top->SetSubmeshMaterialFromSet(part->coreMeshId, part->coreSubmeshId, 0);
    if (_name == "Sally") {
        if (const AnimationEntry* set = part->FindAnimation("Set"))
            instance->top->BlendEquipmentCycle(set->coreAnimationId, 0.0f);
    }
}

void ModelGroup::SetDrumSet(const wxString& setName, int index)
{
    if (_name != "James")
        return;
    ModelSetInstance* instance = GetModelSet(index == -1 ? _current : index);
    if (!instance || instance->GetEquipmentName() == setName)
        return;
    instance->SetDrumSet(setName);
    const ModelPart* part = GetModelPart(instance->GetEquipmentName());
    if (!part || part->Id <= 1800 || part->Id >= 1900)
        return;
    const std::optional<int> material = crv::ports::Equipment().GetDrumMaterialId(setName, part->Id);
    if (!material) {
        wxLogError("ModelGroup::SetDrumSet Drum doesn't exist: %i", part->Id);
        return;
    }
    instance->top->SetSubmeshMaterial(part->coreMeshId, 0, *material);
    if (part->Id == 1820)
        instance->top->SetSubmeshMaterial(part->coreMeshId - 1, 0, *material);
}

void ModelGroup::SetFlag(const crv::FlagMaterials& flag, int index)
{
    if (_name != "Sally")
        return;
    ModelSetInstance* instance = GetModelSet(index == -1 ? _current : index);
    if (!instance)
        return;
    if (instance->GetFlagName() == flag.name) {
        const auto current = instance->GetFlag();
        if (current && current->flagMaterialId == flag.flagMaterialId && current->poleMaterialId == flag.poleMaterialId)
            return;
    }
    instance->SetFlag(flag.name);
    if (const ModelPart* part = GetModelPart("Flag"))
        prv_ApplyFlagMaterials(*instance, *part, flag);
}
