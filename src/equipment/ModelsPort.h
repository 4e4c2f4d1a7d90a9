#pragma once
// What equipment and the drill files ask of the 3D model registry: the model groups the drum sets and flags put
// their materials in, prop models, and the uniforms of the model groups. The field view's model bridge wires it;
// on the defaults there are no model groups, no prop models and no uniforms.

#include "equipment/PropModel.h"
#include "foundation/Port.h"

#include <wx/string.h>

#include <memory>
#include <set>
#include <string>

class CalCoreModel;

namespace crv::ports {

struct ModelsPort {
    ModelsPort();

    // Model groups by name ("James" the musician, "Sally" the guard); false / null when there is none loaded.
    PortSlot<bool(const wxString& modelName)> HasModelGroup;
    // The group's top core model, where equipment registers its materials.
    PortSlot<CalCoreModel*(const wxString& modelName)> GetCoreModel;
    // A cal3d model configuration loaded into a new model instance; null when the file cannot be read.
    PortSlot<std::unique_ptr<PropModel>(const wxString& configPath)> LoadPropModel;
    // Starts reading that configuration on a worker (files, parsing, pictures; no GL), so that a later
    // LoadPropModel of it only makes its textures. Nothing on the default.
    PortSlot<void(const wxString& configPath)> ReadPropModelAhead;

    // The uniforms loaded for a model ("James", "Sally").
    PortSlot<std::set<std::string>(const std::string& modelName)> GetLoadedUniforms;
    // Writes a uniform's package beside its ".uni" file; the package path, empty when it cannot be written.
    PortSlot<wxString(const std::string& modelName, const std::string& uniform, bool absoluteToDocuments)>
        ExportUniformPackage;
    // Reads the uniform profiles of the model groups again (after a show archive brought new ones).
    PortSlot<void()> ReloadUniformProfiles;
};

ModelsPort& Models();

} // namespace crv::ports
