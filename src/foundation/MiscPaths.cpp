#include "foundation/MiscPaths.h"

#include <wx/filename.h>
#include <wx/log.h>
#include <wx/stdpaths.h>

namespace crv::misc {

namespace {

wxString prv_WithSeparator(const wxString& dir, bool withSeparator)
{
    wxString path = dir;
    const wxString sep = wxFileName::GetPathSeparator();
    while (path.length() > 1 && path.EndsWith(sep)) {
        path.RemoveLast();
    }
    if (withSeparator) {
        path += sep;
    }
    return path;
}

} // namespace

wxString GetDocumentsDir(bool withSeparator)
{
    return prv_WithSeparator(wxStandardPaths::Get().GetDocumentsDir(), withSeparator);
}

wxString GetCrvDocumentsDir(bool withSeparator)
{
    static const wxString dir = [] {
        const wxString path = GetDocumentsDir(true) + kProductFolderName;
        if (!wxFileName::DirExists(path) && !wxFileName::Mkdir(path, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL)) {
            wxLogError("Making directory %s failed.", path);
        }
        return path;
    }();
    return prv_WithSeparator(dir, withSeparator);
}

wxString GetContentDir(const wxString& folderName, bool withSeparator)
{
    return prv_WithSeparator(GetCrvDocumentsDir(true) + folderName, withSeparator);
}

wxString GetCanvasesDir(bool withSeparator)
{
    return GetContentDir("Canvases", withSeparator);
}

wxString GetDrillsDir(bool withSeparator)
{
    return GetContentDir("Drills", withSeparator);
}

wxString GetDrumsDir(bool withSeparator)
{
    return GetContentDir("Drums", withSeparator);
}

wxString GetFlagsDir(bool withSeparator)
{
    return GetContentDir("Flags", withSeparator);
}

wxString GetFormsDir(bool withSeparator)
{
    return GetContentDir("Forms", withSeparator);
}

wxString GetMusicDir(bool withSeparator)
{
    return GetContentDir("Music", withSeparator);
}

wxString GetPerformerMarkersDir(bool withSeparator)
{
    return GetContentDir("PerformerMarkers", withSeparator);
}

wxString GetPropsDir(bool withSeparator)
{
    return GetContentDir("Props", withSeparator);
}

wxString GetUniformsDir(bool withSeparator)
{
    return GetContentDir("Uniforms", withSeparator);
}

const wxArrayString& GetContentFolderNames()
{
    static const wxArrayString names = [] {
        wxArrayString n;
        for (const char* name :
            { "Canvases", "Drills", "Drums", "Flags", "Forms", "Music", "PerformerMarkers", "Props", "Uniforms" }) {
            n.Add(name);
        }
        return n;
    }();
    return names;
}

wxString GetUserDataDir(bool withSeparator)
{
    return prv_WithSeparator(wxStandardPaths::Get().GetUserDataDir(), withSeparator);
}

wxString GetAutoSaveFilePath()
{
    return GetDrillsDir(true) + "__autoSave.tmp";
}

wxString RemoveDocDir(const wxString& path)
{
    wxString normalized = path;
    NormalizePathSeparators(normalized);
    const wxString docs = GetCrvDocumentsDir(true);
    if (normalized.StartsWith(docs) && normalized.length() > docs.length()) {
        return normalized.Mid(docs.length());
    }
    wxLogStatus("crv::misc::RemoveDocDir path %s is not in %s", path, docs);
    return path;
}

void NormalizePathSeparators(wxString& path)
{
#ifdef __WINDOWS__
    path.Replace("/", "\\");
#else
    path.Replace("\\", "/");
#endif
}

} // namespace crv::misc
