#pragma once
// Writers of the packages the program ships: the default drum set "Tarn Blue" ("DefaultDrumSet.drum") and the
// default flag "Flag1" ("DefaultFlag.flag"), built in memory and saved by the program's own package writers.
// They need no model and no OpenGL context, so the asset generator can call them.

#include <wx/string.h>

namespace crv {

// Writes folder/DefaultDrumSet.drum; false (with a log line) when it cannot be written.
bool WriteDefaultDrumSetPackage(const wxString& folder);
// Writes folder/DefaultFlag.flag.
bool WriteDefaultFlagPackage(const wxString& folder);

} // namespace crv
