#pragma once
// Reading a plain cal3d material file into a core model, with a texture cell on every map.

#include <wx/string.h>

class CalCoreModel;

namespace crv::misc {

// Loads the material file folder + file into the core model with a texture cell on every map (the first an RGB
// texture, the others alpha); returns the new material id, or -1 when there is no core or the file cannot be read.
int LoadCoreMaterial(CalCoreModel* core, const wxString& folder, const wxString& file);

} // namespace crv::misc
