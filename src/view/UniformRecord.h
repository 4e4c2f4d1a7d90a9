#pragma once
// A uniform as the 3D models use it: its header fields, its accessory meshes and, per body part, the cal3d
// material chosen for it. Profiles (headers only) and loaded uniforms (materials in the core models) both use it.

#include <map>
#include <wx/arrstr.h>
#include <wx/colour.h>
#include <wx/filename.h>
#include <wx/string.h>

class wxXmlDocument;

// One body part's material choice.
class UniformPartRecord {
public:
    void SetMaterialFile(const wxString& file, int id, bool makeDefault);
    void SetTextureFile(const wxFileName& file) { _texture = file; }
    void SetAlphaTextureFile(const wxFileName& file) { _alphaTexture = file; }
    // Colours and maps read from the material document.
    void ParseMaterialDocument(const wxXmlDocument& document);

    const wxString& GetMaterialFile() const { return _materialFile; }
    int GetMaterialId() const { return _materialId; }
    const wxString& GetDefaultMaterialFile() const { return _defaultMaterialFile; }
    int GetDefaultMaterialId() const { return _defaultMaterialId; }
    const wxFileName& GetTextureFile() const { return _texture; }
    const wxFileName& GetAlphaTextureFile() const { return _alphaTexture; }
    const wxColour& GetDiffuse() const { return _diffuse; }
    const wxArrayString& GetMapNames() const { return _maps; }

private:
    wxString _materialFile;
    int _materialId = -1;
    wxString _defaultMaterialFile;
    int _defaultMaterialId = -1;
    wxFileName _texture;
    wxFileName _alphaTexture;
    wxColour _ambient, _diffuse, _specular;
    wxArrayString _maps;
};

class UniformRecord {
public:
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
    void SetLogo(const wxString& v) { _logo = v; }
    const wxString& GetLogo() const { return _logo; }
    void SetPreview(const wxString& v) { _preview = v; }
    const wxString& GetPreview() const { return _preview; }
    void SetId(int id) { _id = id; }
    int GetId() const { return _id; }
    void AddAccessory(const wxString& mesh) { _accessories.Add(mesh); }
    const wxArrayString& GetAccessories() const { return _accessories; }

    // The part's entry, created empty (ids -1) when absent.
    UniformPartRecord& GetPartMaterial(int partId) { return _parts[partId]; }
    bool HasPartMaterial(int partId) const;
    const UniformPartRecord* FindPartMaterial(int partId) const;
    const std::map<int, UniformPartRecord>& GetPartMaterials() const { return _parts; }
    void SetPartMaterialFile(int partId, const wxString& file, int id, bool makeDefault)
    {
        _parts[partId].SetMaterialFile(file, id, makeDefault);
    }

private:
    bool _editable = true;
    wxString _name, _creator, _directory, _folder, _fileName;
    int _id = 0;
    wxArrayString _accessories;
    std::map<int, UniformPartRecord> _parts;
    wxString _logo, _preview;
};
