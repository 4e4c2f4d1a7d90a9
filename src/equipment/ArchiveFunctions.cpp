#include "equipment/ArchiveFunctions.h"

#include "equipment/Prop.h"
#include "equipment/PropMulti.h"

#include <vector>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

namespace crv::misc {

bool AddFileToArchiveOnce(
    wxZipOutputStream& zip, const wxString& source, const wxString& entry, ArchiveEntryNames& names)
{
    if (!names.emplace(entry, source).second)
        return false;
    if (!wxFileName::FileExists(source))
        return false;
    // Read access is all a copy needs; read-only sources are packed too.
    wxFFileInputStream in(source, "rb");
    if (!in.IsOk())
        return false;
    if (!zip.PutNextEntry(entry, wxDateTime::Now()))
        return false;
    char buf[16384];
    wxFileOffset copied = 0;
    while (true) {
        in.Read(buf, sizeof buf);
        const size_t got = in.LastRead();
        if (got == 0)
            break;
        zip.Write(buf, got);
        if (zip.LastWrite() != got)
            break;
        copied += static_cast<wxFileOffset>(got);
    }
    const bool ok = in.GetLastError() == wxSTREAM_EOF && zip.IsOk() && copied == in.GetLength();
    zip.CloseEntry();
    if (!ok)
        wxLogError("AddFileToArchiveOnce: '%s' could not be copied whole into '%s'", source, entry);
    return ok;
}

bool AddUniqueFileToArchive(wxZipOutputStream& zip, const wxString& source, const wxString& entry,
    ArchiveEntryNames& names, const wxString& label)
{
    const bool ok = AddFileToArchiveOnce(zip, source, entry, names);
    wxLogDebug("Uniform::AddUniqueFileToArchive: Adding %s to Zip %s", label, ok ? "successful" : "NOT successful");
    return ok;
}

void AddPropTexturesToArchive(Prop& prop, const ArchiveFileAdder& add, ArchiveEntryNames& names)
{
    for (int face = 0; face < 6; ++face) {
        const wxString path = prop.GetFaceTextureFile(face);
        if (path.empty() || !wxFileName::FileExists(path))
            continue;
        const wxFileName fn(path);
        const wxString full = fn.GetFullPath();
        wxString entry = "Props/" + fn.GetFullName();
        // An entry of this name that holds another file gets a numbered name of its own.
        for (int n = 2;; ++n) {
            auto it = names.find(entry);
            if (it == names.end() || it->second == full)
                break;
            entry = "Props/" + fn.GetName() + wxString::Format("_%d", n) + (fn.HasExt() ? "." + fn.GetExt() : "");
        }
        if (names.emplace(entry, full).second)
            add(full, entry);
        prop.SetFaceTextureFile(face, entry);
    }
}

void AddPropMultiTexturesToArchive(PropMulti& prop, const ArchiveFileAdder& add, ArchiveEntryNames& names)
{
    for (unsigned i = 0; i < prop.GetCount(); ++i)
        AddPropTexturesToArchive(*prop.GetProp(i), add, names);
}

} // namespace crv::misc
