#pragma once
// The material of one body part in a uniform: its texture files, its default and current material file and
// cal3d id (ids -1 when unset), and the colours and map names read from its material document.

#include <wx/arrstr.h>
#include <wx/colour.h>
#include <wx/filename.h>
#include <wx/string.h>

class wxXmlDocument;

class UniformPartMaterial {
public:
    void SetTextureFile(const wxFileName& file) { _texture = file; }
    void SetAlphaTextureFile(const wxFileName& file) { _alphaTexture = file; }
    void SetMaterialFile(const wxString& file, int id, bool makeDefault);
    void SetMaterialId(int id) { _materialId = id; }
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
