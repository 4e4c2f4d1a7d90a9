#pragma once
// Connects the 3D models with the equipment: the models find the drum-set and flag profiles and the catalogue's
// material paths, and equipment finds the model registry's core models, prop models and uniforms.

#include "equipment/PropModel.h"
#include "motion/EquipmentPort.h"

#include <memory>
#include <set>
#include <string>
#include <wx/string.h>

class CalCoreModel;

class ModelEquipmentBridge {
public:
    // Wires both directions: the equipment port's profile and material-path slots, and the models port.
    static void Wire();

    // What the model groups ask of the equipment.
    static bool HasDrumSet(const wxString& name);
    static std::optional<int> GetDrumMaterialId(const wxString& setName, int equipmentId);
    static std::optional<crv::FlagMaterials> GetFlag(const wxString& name);
    static std::optional<crv::FlagMaterials> LoadDefaultFlag();
    static wxString GetEquipmentMaterialPath(const wxString& name);

    // What equipment and the drill files ask of the model registry. Only groups already loaded count: asking never
    // loads a model.
    static bool HasModelGroup(const wxString& modelName);
    static CalCoreModel* GetCoreModel(const wxString& modelName);
    static std::unique_ptr<crv::PropModel> LoadPropModel(const wxString& configPath);
    static void ReadPropModelAhead(const wxString& configPath);
    static std::set<std::string> GetLoadedUniforms(const std::string& modelName);
    static void ReloadUniformProfiles();
    // The package of a uniform of a loaded group, written beside its ".uni" file (relative folders resolved against
    // the documents folder when asked); empty when there is no such uniform or the package could not be written.
    static wxString ExportUniformPackage(const std::string& modelName, const std::string& uniform, bool absolute);
    // The ".uni" base name of a loaded group's uniform or profile of that name; empty when there is none.
    static std::string GetUniformFileBaseName(const std::string& modelName, const std::string& uniform);
};
