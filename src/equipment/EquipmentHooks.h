#pragma once
// The calls equipment makes up into the 3D model registry, the field view and the user settings; the view and
// the application register an implementation at start-up, and with none registered every call has a safe default.

#include <memory>
#include <wx/colour.h>
#include <wx/string.h>

class CalCoreModel;

namespace crv {

// One loaded cal3d model instance over its own core model, as a prop of type model holds it. Destroying it
// releases the instance, the core model and the texture cells of its materials.
class PropModel {
public:
    virtual ~PropModel() = default;
    // Renders every mesh with its materials; lit switches on lighting, light 0 and normal normalisation.
    virtual void Render(bool lit) = 0;
    // The core model, so that material colours can be changed (opacity of scenery shells).
    virtual CalCoreModel* GetCoreModel() = 0;
};

class EquipmentHooks {
public:
    virtual ~EquipmentHooks() = default;

    // Model groups by name ("James" the musician, "Sally" the guard); false / null when there is none.
    virtual bool HasModelGroup(const wxString& /*modelName*/) { return false; }
    virtual CalCoreModel* GetCoreModel(const wxString& /*modelName*/) { return nullptr; }
    // Loads the material file folder + file into the core model with a texture cell on every map; returns the
    // new material id or -1. The default reads the file with the equipment material reader.
    virtual int LoadCoreMaterial(CalCoreModel* core, const wxString& folder, const wxString& file);
    // A cal3d model configuration loaded into a new model instance; null when the file cannot be read.
    virtual std::unique_ptr<PropModel> LoadPropModel(const wxString& /*configPath*/) { return nullptr; }

    // User settings that equipment reads at every use.
    virtual bool GetPropTextures() { return true; }
    virtual bool GetColourAllPerformers() { return false; }
    virtual wxColour GetPerformerPrintColour() { return wxColour(0, 0, 0); }
    virtual int GetSceneryType() { return 1; }
    virtual bool GetAnimation() { return true; }
    // The camera's zoom as a fraction between its minimum and maximum.
    virtual float GetZoomFraction() { return 1.0f; }

    // The registered hooks, or the defaults; never null.
    static EquipmentHooks& Get();
    // Registers hooks (not owned); nullptr restores the defaults.
    static void Register(EquipmentHooks* hooks);
};

} // namespace crv
