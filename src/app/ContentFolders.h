#pragma once
// Makes sure every content folder exists in the product folder and fills it from the stock content
// shipped beside the program; files are copied, never moved or overwritten.

#include <vector>
#include <wx/arrstr.h>
#include <wx/string.h>

namespace crv {

// The content folders, in the order they are processed.
const wxArrayString& ContentFolderNames();

// For each content folder: create it when missing and, when it was just created or is one of the refreshed
// folders ("Uniforms", "Flags", "Drums"), copy in every file of the same-named folder under each source root
// that is not there yet. Then creates "PerformerMarkers" when missing.
void MoveContentDirectories(const std::vector<wxString>& sourceRoots);

} // namespace crv
