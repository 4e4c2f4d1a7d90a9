#pragma once
// File helpers shared by the editors and the drill files: a safe copy and asking the user for a missing file.

#include <wx/string.h>

#include <functional>
#include <string>

namespace crv::misc {

// Copies source to target. Equal path texts copy nothing and give false; an unreadable source gives false with
// an error line and leaves the target as it was. The copy goes to a temporary file beside the target that then
// replaces it, so a failed copy never leaves a half-written target.
bool CopyFile(const wxString& source, const wxString& target);

// The whole content of a file; false when it does not exist, cannot be read or is larger than maxBytes.
bool ReadFileBytes(const wxString& path, std::string& bytes, unsigned long long maxBytes = ~0ull);

// Tells the user that the file at path cannot be found (for the placeholder "DoesNotExist.Crv": that the drill
// has no show file) and asks whether to look for it or an alternative. True, with path replaced, when the user
// picked a file; false when the user said No or cancelled the chooser.
bool FindMissingFile(wxString& path);

// What FindMissingFile does instead of its dialogs (tests and non-interactive runs register one); an empty
// function restores the dialogs. Without a GUI application and without an asker the answer is false.
using MissingFileAsker = std::function<bool(wxString& path)>;
void SetMissingFileAsker(MissingFileAsker asker);

} // namespace crv::misc
