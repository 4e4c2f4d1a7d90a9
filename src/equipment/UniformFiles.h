#pragma once
// The uniform editor's files on disk: the text of a uniform file (".uni") and of a part's material file
// ("<part>_material.xrf") in the order and syntax the uniform loader and the cal3d material loader read, the
// free file name of a "Save As", the uniform folder a delete may remove, and the entries a uniform package may
// carry. Nothing here touches the disk except the existence checks of the free name.

#include <array>
#include <string>
#include <vector>
#include <wx/arrstr.h>
#include <wx/string.h>

namespace crv::uniform {

// What a uniform file says. parts: the dressed parts (name, id) in the model's part order.
struct UniformFileContent {
    wxString modelName;
    wxString stem;
    wxString name;
    wxString creator;
    wxString logo; // empty: the default banner "Banner.jpg"
    bool hasPreview = false;
    wxArrayString accessoryMeshes;
    std::vector<std::pair<wxString, int>> parts;
};

std::string UniformFileText(const UniformFileContent& content);

using Rgba = std::array<unsigned char, 4>;

struct MaterialFileContent {
    Rgba ambient {}, diffuse {}, specular {};
    float shininess = 0.0f;
    std::vector<wxString> maps; // bare file names, in map order
};

std::string MaterialFileText(const MaterialFileContent& content);

// The file name of a part's map: part + ("Alpha" for map 1) + "." + extension (none when it has none).
wxString MapFileName(const wxString& partName, int mapIndex, const wxString& extension);
// The file name up to its last "." (empty when it has none).
wxString StemOf(const wxString& fileName);
// name + ".uni" when no such file is in the folder, else the first free name + "(n)" + ".uni", n = 1, 2, ...
wxString FreeUniformFileName(const wxString& folder, const wxString& name);

// The uniform folder a delete may remove: the Directory value must be one plain folder name directly in the
// model's uniforms folder (not empty, ".", "..", absolute, nested, nor the shared Basics and Shapes folders) and
// no other uniform may use it. The folder's full path, or empty when the value is refused.
wxString UniformFolderToRemove(
    const wxString& modelFolder, const wxString& directory, const wxArrayString& otherUniformDirectories);

// The check of a uniform package before anything of it is unpacked: every entry must lie below
// "Uniforms/James/" or "Uniforms/Sally/" of the documents folder, in one model's folder, with a safe name.
struct PackageCheck {
    bool opened = false;
    wxString modelName; // the model folder the entries lie in
    wxString uniformEntry; // the first entry with the extension "uni" (exactly), or empty
    wxArrayString refused; // entries outside the model folders or with unsafe names
    bool IsOk() const { return opened && refused.IsEmpty() && !modelName.empty(); }
};

PackageCheck CheckUniformPackage(const wxString& packagePath);

} // namespace crv::uniform
