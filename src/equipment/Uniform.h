#pragma once
// One uniform of a model group: its header, accessories and the material of each body part it dresses, and
// the uniform package ("*.uniform") that carries it with every file it names. Profiles (headers only, read from
// the ".uni" files) and loaded uniforms (materials in the core models) both use it.

#include "equipment/UniformPartMaterial.h"

#include <map>
#include <wx/arrstr.h>
#include <wx/filename.h>
#include <wx/string.h>

class wxXmlDocument;
class wxXmlNode;

class Uniform {
public:
    // Copies the header (name, creator, file, folder, logo, preview); id, editable flag, accessories and
    // materials stay.
    void CopyProfile(const Uniform& other);

    void SetEditable(bool v) { _editable = v; }
    bool IsEditable() const { return _editable; }
    void SetName(const wxString& v) { _name = v; }
    const wxString& GetName() const { return _name; }
    void SetCreator(const wxString& v) { _creator = v; }
    const wxString& GetCreator() const { return _creator; }
    void SetDirectory(const wxString& v) { _directory = v; }
    const wxString& GetDirectory() const { return _directory; }
    void SetFolder(const wxString& v) { _folder = v; }
    const wxString& GetFolder() const { return _folder; }
    void SetFileName(const wxString& v) { _fileName = v; }
    const wxString& GetFileNameText() const { return _fileName; }
    wxFileName GetFileName() const { return wxFileName(_folder, _fileName); }
    // The ".uni" file's name without its extension.
    wxString GetBaseFileName() const { return wxFileName(_fileName).GetName(); }
    void SetLogo(const wxString& v) { _logo = v; }
    const wxString& GetLogo() const { return _logo; }
    void SetPreview(const wxString& v) { _preview = v; }
    const wxString& GetPreview() const { return _preview; }
    void SetId(int id) { _id = id; }
    int GetId() const { return _id; }
    void AddAccessory(const wxString& mesh) { _accessories.Add(mesh); }
    void ClearAccessories() { _accessories.clear(); }
    const wxArrayString& GetAccessories() const { return _accessories; }

    // The part's entry, created empty (ids -1) when absent.
    UniformPartMaterial& GetPartMaterial(int partId) { return _parts[partId]; }
    void SetPartMaterialFile(int partId, const wxString& file, int materialId, bool setDefault);
    int GetPartMaterialId(int partId) const;
    bool HasPartMaterial(int partId) const;
    const UniformPartMaterial* FindPartMaterial(int partId) const;
    const std::map<int, UniformPartMaterial>& GetPartMaterials() const { return _parts; }

    // The texture (first MAP) and alpha (second MAP) files of a material document, taken relative to the
    // uniform's folder and Directory; false when the root is not MATERIAL.
    bool ParseXmlDocumentMaterial(const wxXmlDocument& doc, UniformPartMaterial& part) const;

    // Writes the package through a temporary file; true when every file the uniform names went in. Names
    // that would reach outside the uniform's folder are refused with a message.
    bool ExportUniform(wxFileName target, wxString modelName) const;

private:
    void prv_ParseXmlNodeMaterial(const wxXmlNode* element, UniformPartMaterial& part, long mapCount) const;

    bool _editable = true;
    wxString _name, _creator, _directory, _folder, _fileName;
    int _id = 0;
    wxArrayString _accessories;
    std::map<int, UniformPartMaterial> _parts;
    wxString _logo, _preview;
};
