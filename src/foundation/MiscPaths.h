#pragma once
// The folders the program keeps the user's files in: the product folder under the documents folder and its
// content folders, the per-user settings folder, and small path helpers.

#include <wx/arrstr.h>
#include <wx/string.h>

namespace crv::misc {

// The product folder's name under the documents folder.
inline constexpr const char* kProductFolderName = "Corvanta";

// The user's documents folder as the toolkit's standard paths give it.
wxString GetDocumentsDir(bool withSeparator);
// "<documents>/Corvanta": computed once per process and created on first use when missing.
wxString GetCrvDocumentsDir(bool withSeparator);
// A folder of that name under the product folder (not created).
wxString GetContentDir(const wxString& folderName, bool withSeparator);
// The content folders under the product folder (none of them created here).
wxString GetCanvasesDir(bool withSeparator);
wxString GetDrillsDir(bool withSeparator);
wxString GetDrumsDir(bool withSeparator);
wxString GetFlagsDir(bool withSeparator);
wxString GetFormsDir(bool withSeparator);
wxString GetMusicDir(bool withSeparator);
wxString GetPerformerMarkersDir(bool withSeparator);
wxString GetPropsDir(bool withSeparator);
wxString GetUniformsDir(bool withSeparator);
// Names of all content folders, in alphabetical order.
const wxArrayString& GetContentFolderNames();

// The per-application user data folder of the toolkit (not created).
wxString GetUserDataDir(bool withSeparator);
// "<Drills>/__autoSave.tmp"; only the path, the file is neither made nor tested.
wxString GetAutoSaveFilePath();

// The part of the path after the product folder (e.g. "Flags/x.flg"); a path elsewhere is returned unchanged
// with a status line.
wxString RemoveDocDir(const wxString& path);
// Rewrites every "\" and "/" to the platform's separator, in place.
void NormalizePathSeparators(wxString& path);

} // namespace crv::misc
