#pragma once
// Adding files to an open zip archive once each (uniform packages and the show archive), and storing the face
// pictures of props under "Props".

#include <functional>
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
// Writes one file into the open archive under an entry name; false when it was not written.
using ArchiveFileAdder = std::function<bool(const wxString& source, const wxString& entry)>;

// Stores the prop's face pictures under "Props" and points the faces at those entries; names records the
// pictures already stored, so each distinct file goes in once. The faces keep the entry names until the caller
// puts the old paths back. Two different files of one name get distinct entries ("name_2.png"), so each face
// keeps its own picture.
void AddPropTexturesToArchive(Prop& prop, const ArchiveFileAdder& add, ArchiveEntryNames& names);
void AddPropMultiTexturesToArchive(PropMulti& prop, const ArchiveFileAdder& add, ArchiveEntryNames& names);

} // namespace crv::misc
