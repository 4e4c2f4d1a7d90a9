#pragma once
// What the uniform undo actions ask of the uniform editor: the editor panel implements it, so the actions reach
// the preview's regions and accessories without knowing the panel. Regions are the model group's parts, owned
// by the group; the actions only hold them.

#include <wx/colour.h>
#include <wx/string.h>

struct ModelPart;

class UniformEditorActions {
public:
    virtual ~UniformEditorActions() = default;

    // Puts the accessory on the preview (replacing one of its kind) / takes the accessory of a kind off.
    virtual void AttachAccessory(ModelPart* accessory) = 0;
    virtual void DetachAccessory(const wxString& type) = 0;
    // A region's colour and whether its colour overlay is off.
    virtual void SetRegionColour(ModelPart* region, const wxColour& colour, bool overlayOff) = 0;
    virtual void SetCurrentRegion(ModelPart* region) = 0;
    // Loads an image into a region's material as its texture or, with the shape flag, its alpha map.
    virtual bool LoadTexture(const wxString& folder, const wxString& fileName, ModelPart* region, bool shape) = 0;
    // Copies another uniform's texture and shape of the current region.
    virtual void LoadRegionTexturesFromUniform(const wxString& uniformName) = 0;
};
