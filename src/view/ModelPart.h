#pragma once
// One entry of a model kind's parts list: a body part (a submesh of the kind's own meshes), an accessory mesh or
// an equipment item with its animations.

#include "view/AnimationEntry.h"

#include <vector>
#include <wx/colour.h>
#include <wx/string.h>

struct ModelPart {
    wxString Name;
    // "No": a submesh of the core model's meshes; "Equip": equipment with animations; else an accessory mesh.
    wxString Accessory;
    wxString Mesh;
    wxString DefaultTexture;
    int coreMeshId = -1;
    int coreSubmeshId = -1;
    // Equal to the cal3d material thread of the part's submesh.
    int Id = -1;
    int equipmentMaterialId = -1;
    int materialSet = -1;
    wxColour tint;
    bool untinted = false;
    std::vector<AnimationEntry> animations;

    const AnimationEntry* FindAnimation(const wxString& name) const
    {
        for (const AnimationEntry& a : animations)
            if (a.name == name)
                return &a;
        return nullptr;
    }
};
