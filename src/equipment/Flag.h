#pragma once
// A colour-guard flag profile: cloth texture, shape mask, scale, overlay colour, opacity and pole colour, read
// from and written to a "*.flag" package and loaded into the guard model's core model.

#include <GL/gl.h>
#include <cal3d/corematerial.h>
#include <wx/colour.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/string.h>
#include <wx/tracker.h>
#include <wx/xml/xml.h>

class CalCoreModel;

class Flag : public wxTrackable {
public:
    Flag();
    Flag(const Flag&) = delete;
    Flag& operator=(const Flag&) = delete;

    bool LoadProfile(const wxFileName& fileName);
    // Full load into "Sally"; false (and nothing left in the model) when an entry fails or there is no model.
    bool LoadFlag(const wxFileName& fileName, bool keepImages);
    bool ReloadFlag();
    // Writes through a temporary file; a failed save leaves an older package untouched.
    bool SaveFlag(const wxFileName& fileName);
    // Into the "Flags" folder as name + ".flag"; refused when the name is not a plain file name.
    bool SaveToFlagsDir();
    bool Unload();
    void Reset();

    void SetScale(float x, float y);
    void SetScaleX(float x) { SetScale(x, _scale[1]); }
    void SetScaleY(float y) { SetScale(_scale[0], y); }
    void GetScale(float& x, float& y) const
    {
        x = _scale[0];
        y = _scale[1];
    }
    float GetScaleX() const { return _scale[0]; }
    float GetScaleY() const { return _scale[1]; }
    void SetTexture(const wxImage& image);
    void SetShape(const wxImage& image);
    void ClearTexture();
    bool LoadTexture(const wxString& fileName);
    bool LoadShape(const wxString& fileName);
    void SetBanner(const wxImage& image) { _bannerImage = image; }
    bool LoadBanner(const wxString& fileName);

    wxString GetName() const { return _name; }
    void SetName(const wxString& name) { _name = name; }
    wxString GetCreator() const { return _creator; }
    void SetCreator(const wxString& creator) { _creator = creator; }
    wxFileName GetFileName() const { return _fileName; }
    void SetFileName(const wxFileName& fileName) { _fileName = fileName; }
    wxColour GetOverlayColour() const { return _overlayColour; }
    void SetOverlayColour(const wxColour& c) { _overlayColour = c; }
    wxColour GetPoleColour() const { return _poleColour; }
    void SetPoleColour(const wxColour& c) { _poleColour = c; }
    bool GetColourOverlay() const { return _colourOverlay; }
    void SetColourOverlay(bool on) { _colourOverlay = on; }
    unsigned char GetOpacity() const { return _opacity; }
    void SetOpacity(unsigned char opacity) { _opacity = opacity; }
    bool IsEditable() const { return _editable; }
    void SetEditable(bool editable) { _editable = editable; }
    bool IsValid() const { return _valid; }
    bool IsLoaded() const { return _loaded; }
    int GetFlagMaterialId() const { return _flagMaterialId; }
    int GetPoleMaterialId() const { return _poleMaterialId; }
    CalCoreMaterialPtr GetFlagMaterial() const { return _flagMaterial; }
    CalCoreMaterialPtr GetPoleMaterial() const { return _poleMaterial; }
    wxImage GetTextureImage() const { return _textureImage; }
    wxImage GetShapeImage() const { return _shapeImage; }
    wxImage GetBannerImage() const { return _bannerImage; }
    GLuint GetFlagTextureName() const { return _flagTextureName; }

    // Documents of the package.
    bool ReadXmlDocumentFlag(const wxXmlDocument& doc);
    void ReadXmlNodeFlag(const wxXmlNode* node);
    bool ReadXmlDocumentMaterial(const wxXmlDocument& doc, CalCoreMaterialPtr material, bool cloth);
    void ReadXmlNodeMaterial(const wxXmlNode* node, CalCoreMaterialPtr material, bool cloth);
    void ParseColourString(const wxString& text, const wxString& label, CalCoreMaterialPtr material, bool cloth);
    wxXmlDocument GetXmlDocumentFlag() const;
    wxXmlDocument GetXmlDocumentMaterial(bool cloth) const;
    static wxString GetColourString(unsigned char r, unsigned char g, unsigned char b, unsigned char a);
    // The cloth texture: the source scaled by scale x 512, placed top-left on a 512 x 512 image.
    static wxImage PrepareClothTexture(const wxImage& source, float sx, float sy, wxImageResizeQuality quality);

    GLuint CreateGLTexture(const wxImage& image, GLuint name = GLuint(-1));
    GLuint CreateGLTextureAlpha(const wxImage& image, GLuint name = GLuint(-1));
    static void UnloadCoreMaterial(CalCoreModel* core, int materialId, CalCoreMaterialPtr material);

    static constexpr const char* kModelName = "Sally";

private:
    bool prv_LoadPoleMaterial();
    void prv_ReleaseMaterials();

    wxString _name;
    wxString _creator;
    int _flagMaterialId = -1;
    int _poleMaterialId = -1;
    CalCoreMaterialPtr _flagMaterial;
    CalCoreMaterialPtr _poleMaterial;
    float _scale[2] = { 1.0f, 1.0f };
    wxColour _overlayColour { 255, 255, 255, 255 };
    wxColour _poleColour { 255, 255, 255, 255 };
    bool _colourOverlay = false;
    unsigned char _opacity = 255;
    wxFileName _fileName;
    wxImage _textureImage;
    wxImage _shapeImage;
    wxImage _bannerImage;
    GLuint _flagTextureName = GLuint(-1);
    bool _valid = false;
    bool _loaded = false;
    bool _editable = true;
    // The overlay colour read from the header, applied after the cloth material (whose colours are white
    // while the overlay is off) has been read.
    bool _headerOverlaySeen = false;
    wxColour _headerOverlay;
};
