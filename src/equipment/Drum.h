#pragma once
// One drum of a drum set (snare, tenor, bass or cymbals): its cal3d material registered in the musician model,
// its textures, the kept texture image, and its nested archive inside the drum-set package.

#include <GL/gl.h>
#include <cal3d/corematerial.h>
#include <wx/image.h>
#include <wx/string.h>
#include <wx/xml/xml.h>

class CalCoreModel;
class wxInputStream;
class wxZipOutputStream;
class wxOutputStream;

class Drum {
public:
    explicit Drum(const wxString& type);
    Drum(const Drum&) = delete;
    Drum& operator=(const Drum&) = delete;

    // Reads the nested archive at the stream; an earlier load is unloaded first so nothing registers twice.
    bool LoadDrum(wxInputStream& stream, bool keepImage);
    bool LoadTexture(wxInputStream& pngStream, bool keepImage);
    bool LoadTexture(const wxString& fileName);
    bool LoadTextureAlpha(const wxString& fileName);
    void SetTexture(wxImage image);
    GLuint CreateGLTexture(const wxImage& image, GLuint name = GLuint(-1));
    GLuint CreateGLTextureAlpha(const wxImage& image, GLuint name = GLuint(-1));
    bool Unload();
    static void UnloadCoreMaterial(CalCoreModel* core, int materialId, CalCoreMaterialPtr material);

    // Writes "<type>.zip" into the package; true only when the nested archive came out whole.
    bool SaveToZip(wxZipOutputStream& package);
    bool WriteToZip(wxZipOutputStream& zip);
    bool AddTextureToZip(wxZipOutputStream& zip);

    // Material document.
    wxXmlDocument GetXmlDocumentMaterial();
    wxString GetColourString(const wxString& label);
    static wxXmlNode* NewXmlTextElement(const wxString& name, const wxString& content);
    bool ReadXmlDocumentMaterial(const wxXmlDocument& doc, CalCoreMaterialPtr material);
    void ReadXmlNodeMaterial(const wxXmlNode* node, CalCoreMaterialPtr material);
    static void ParseColourString(const wxString& colour, const wxString& label, CalCoreMaterialPtr material);

    wxString GetType() const { return _type; }
    bool IsType(const wxString& name) const { return _type == name; }
    int GetMaterialId() const { return _materialId; }
    int GetMapCount() const { return _mapCount; }
    CalCoreMaterialPtr GetCoreMaterial() const { return _material; }
    wxImage GetImage() const { return _image; }
    GLuint GetTextureName() const { return _textureName; }
    // Gives the drum a material of its own (the default package writer builds drums without a model).
    void SetCoreMaterial(CalCoreMaterialPtr material) { _material = material; }

private:
    bool prv_Register();

    wxString _type;
    int _materialId = -1;
    CalCoreMaterialPtr _material;
    int _mapCount = 0;
    wxImage _image;
    GLuint _textureName = GLuint(-1);
};
