#include "app/ContentFolders.h"

#include "foundation/MiscPaths.h"

#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/log.h>

namespace crv {

namespace {

constexpr int kFolderPermissions = 0777;

bool IsRefreshedFolder(const wxString& name)
{
    return name == "Uniforms" || name == "Flags" || name == "Drums";
}

void CopyMissingFiles(const wxString& sourceDir, const wxString& destDir)
{
    if (!wxFileName::DirExists(sourceDir)) {
        wxLogDebug("Corvanta::MoveContentDirectories: Old directory doesn't exist! %s", sourceDir);
        return;
    }
    wxArrayString files;
    wxDir::GetAllFiles(sourceDir, &files, wxEmptyString, wxDIR_FILES | wxDIR_DIRS | wxDIR_HIDDEN);
    for (const wxString& file : files) {
        wxFileName relative(file);
        relative.MakeRelativeTo(sourceDir);
        wxFileName target(destDir + relative.GetFullPath());
        wxFileName::Mkdir(target.GetPath(), kFolderPermissions, wxPATH_MKDIR_FULL);
        if (target.Exists(wxFILE_EXISTS_ANY))
            continue;
        wxCopyFile(file, target.GetFullPath(), false);
    }
}

} // namespace

const wxArrayString& ContentFolderNames()
{
    // Every content folder but "PerformerMarkers", which is made empty and never filled.
    static const wxArrayString names = [] {
        wxArrayString n;
        for (const wxString& name : crv::misc::GetContentFolderNames())
            if (name != "PerformerMarkers")
                n.Add(name);
        return n;
    }();
    return names;
}

void MoveContentDirectories(const std::vector<wxString>& sourceRoots)
{
    for (const wxString& name : ContentFolderNames()) {
        const wxString dest = crv::misc::GetContentDir(name, true);
        wxLogDebug("Corvanta::MoveContentDirectories: checking dir=%s", dest);
        if (wxFileName::DirExists(dest)) {
            wxLogDebug("Corvanta::MoveContentDirectories: Directory already exists.");
            if (!IsRefreshedFolder(name))
                continue;
        } else {
            wxLogDebug("Corvanta::MoveContentDirectories: Making the directory...");
            if (!wxFileName::Mkdir(dest, kFolderPermissions, wxPATH_MKDIR_FULL)) {
                wxLogError("Corvanta::MoveContentDirectories: Directory could not be created!");
                continue;
            }
        }
        for (const wxString& root : sourceRoots)
            CopyMissingFiles(wxFileName::DirName(root + wxFileName::GetPathSeparator() + name).GetPath(), dest);
    }
    const wxString markers = crv::misc::GetPerformerMarkersDir(false);
    if (!wxFileName::DirExists(markers))
        wxFileName::Mkdir(markers, kFolderPermissions);
}

} // namespace crv
