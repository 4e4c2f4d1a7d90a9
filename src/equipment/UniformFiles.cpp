#include "equipment/UniformFiles.h"

#include "foundation/MiscZip.h"

#include <memory>
#include <sstream>
#include <wx/filename.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

namespace crv::uniform {

namespace {

std::string Utf8(const wxString& text)
{
    return std::string(text.utf8_str());
}

std::string Colour(const Rgba& c)
{
    std::ostringstream s;
    s << int(c[0]) << ' ' << int(c[1]) << ' ' << int(c[2]) << ' ' << int(c[3]);
    return s.str();
}

} // namespace

std::string UniformFileText(const UniformFileContent& c)
{
    const char* end = "\n";
    std::ostringstream s;
    s << "#" << end << "# Corvanta Uniform File (.Uni)" << end << "#" << end;
    s << "# model: " << Utf8(c.modelName) << end;
    s << "# " << Utf8(c.stem) << end << end << end;
    s << "Directory = " << Utf8(c.stem) << "/" << end << end;
    s << "Name = " << Utf8(c.name) << end << end;
    s << "Creator = " << Utf8(c.creator) << end << end;
    s << " #Logo image must be in Uniforms/*Uniform Type*/*Uniform Name*/" << end;
    s << "Logo = " << (c.logo.empty() ? std::string("Banner.jpg") : Utf8(c.logo)) << end << end;
    if (c.hasPreview) {
        s << " #Preview image must be in Uniforms/*Uniform Type*/*Uniform Nam*/" << end;
        s << "Preview = "
          << "Preview.jpg" << end << end;
    }
    for (const wxString& mesh : c.accessoryMeshes)
        s << "Accessory = " << Utf8(mesh) << end;
    s << end << end;
    for (const auto& [name, id] : c.parts) {
        s << " #" << Utf8(name) << " material" << end;
        s << id << "\t=\t" << Utf8(name) << "_material.xrf" << end << end;
    }
    s << end << end << "#";
    return s.str();
}

std::string MaterialFileText(const MaterialFileContent& c)
{
    const char* end = "\n";
    std::ostringstream s;
    s << "<MATERIAL VERSION=\"1000\" NUMMAPS=\"" << c.maps.size() << "\">" << end;
    s << " <AMBIENT>" << Colour(c.ambient) << "</AMBIENT>" << end;
    s << " <DIFFUSE>" << Colour(c.diffuse) << "</DIFFUSE>" << end;
    s << " <SPECULAR>" << Colour(c.specular) << "</SPECULAR>" << end;
    s << " <SHININESS>" << c.shininess << "</SHININESS>" << end;
    for (const wxString& map : c.maps)
        s << " <MAP>" << Utf8(map) << "</MAP>" << end;
    s << "</MATERIAL>" << end;
    return s.str();
}

wxString MapFileName(const wxString& partName, int mapIndex, const wxString& extension)
{
    const wxString base = mapIndex == 1 ? partName + "Alpha" : partName;
    return extension.empty() ? base : base + "." + extension;
}

wxString StemOf(const wxString& fileName)
{
    const int dot = fileName.Find('.', true);
    return dot == wxNOT_FOUND ? wxString() : fileName.Left(static_cast<size_t>(dot));
}

wxString FreeUniformFileName(const wxString& folder, const wxString& name)
{
    wxString candidate = name + ".uni";
    for (int n = 1;
         wxFileName(folder, candidate).FileExists() || wxFileName::DirExists(folder + "/" + StemOf(candidate)); ++n)
        candidate = wxString::Format("%s(%d).uni", name, n);
    return candidate;
}

wxString UniformFolderToRemove(
    const wxString& modelFolder, const wxString& directory, const wxArrayString& otherUniformDirectories)
{
    wxString dir = directory;
    while (dir.EndsWith("/") || dir.EndsWith("\\"))
        dir.RemoveLast();
    if (dir.empty() || dir.Find('/') != wxNOT_FOUND || dir.Find('\\') != wxNOT_FOUND
        || !crv::misc::IsSafeZipEntryName(dir) || dir == "Basics" || dir == "Shapes" || modelFolder.empty())
        return wxString();
    for (wxString other : otherUniformDirectories) {
        while (other.EndsWith("/") || other.EndsWith("\\"))
            other.RemoveLast();
        if (other == dir)
            return wxString();
    }
    wxFileName folder = wxFileName::DirName(modelFolder);
    folder.AppendDir(dir);
    return folder.GetPath();
}

PackageCheck CheckUniformPackage(const wxString& packagePath)
{
    PackageCheck check;
    wxFFileInputStream file(packagePath);
    if (!file.IsOk())
        return check;
    wxZipInputStream zip(file);
    if (!zip.IsOk())
        return check;
    check.opened = true;
    wxArrayString models;
    for (std::unique_ptr<wxZipEntry> entry(zip.GetNextEntry()); entry; entry.reset(zip.GetNextEntry())) {
        wxString name = entry->GetName(wxPATH_UNIX);
        while (name.EndsWith("/"))
            name.RemoveLast();
        // The folders that lead to the model folders carry nothing.
        if (entry->IsDir() && (name == "Uniforms" || name == "Uniforms/James" || name == "Uniforms/Sally"))
            continue;
        wxString model;
        if (name.StartsWith("Uniforms/James/"))
            model = "James";
        else if (name.StartsWith("Uniforms/Sally/"))
            model = "Sally";
        if (model.empty() || !crv::misc::IsSafeZipEntryName(name)
            || (!check.modelName.empty() && model != check.modelName)) {
            check.refused.Add(entry->GetName(wxPATH_UNIX));
            continue;
        }
        check.modelName = model;
        // The uniform file lies in the model folder itself, where the model group's scan finds it.
        const wxFileName path(name, wxPATH_UNIX);
        if (!entry->IsDir() && check.uniformEntry.empty() && path.GetExt() == "uni" && path.GetDirCount() == 2)
            check.uniformEntry = name;
    }
    if (!zip.Eof() && zip.GetLastError() != wxSTREAM_NO_ERROR)
        check.opened = false;
    return check;
}

} // namespace crv::uniform
