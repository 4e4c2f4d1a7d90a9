#pragma once
// Adding files to an open zip archive once each (uniform packages and the show archive), and storing the face
// pictures of props under "Props".

#include <map>
#include <wx/string.h>

class Prop;
class PropMulti;
class wxZipOutputStream;

namespace crv::misc {

// The entries of one archive: entry name -> the source file written under it.
using ArchiveEntryNames = std::map<wxString, wxString>;

// Copies source into a new entry unless the name was used before; false when it was, when the source cannot be
// read, or when the bytes could not all be copied (the name is spent either way).
bool AddFileToArchiveOnce(
    wxZipOutputStream& zip, const wxString& source, const wxString& entry, ArchiveEntryNames& names);
// The same with the debug line "Uniform::AddUniqueFileToArchive: Adding <label> to Zip (NOT) successful".
bool AddUniqueFileToArchive(wxZipOutputStream& zip, const wxString& source, const wxString& entry,
    ArchiveEntryNames& names, const wxString& label);
// Stores the prop's face pictures under "Props" and points the faces at those entries. Pass the copy of the
// prop that goes into the archive: its face paths are changed. Two different files of one name get distinct
// entries ("name_2.png"), so each face keeps its own picture.
void AddPropTexturesToArchive(Prop& prop, wxZipOutputStream& zip, ArchiveEntryNames& names);
void AddPropMultiTexturesToArchive(PropMulti& prop, wxZipOutputStream& zip, ArchiveEntryNames& names);

} // namespace crv::misc
