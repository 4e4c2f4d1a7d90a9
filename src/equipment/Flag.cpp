#include "equipment/Flag.h"

#include "equipment/CoreMaterialFile.h"
#include "equipment/EquipmentGL.h"
#include "equipment/MaterialXml.h"
#include "equipment/ModelsPort.h"
#include "equipment/PackageZip.h"
#include "foundation/DebugBuffer.h"
#include "foundation/MiscPaths.h"

#include <cal3d/coremodel.h>
#include <wx/log.h>
#include <wx/zipstrm.h>

namespace {
const char* const kEquipmentFolder = "bitmaps/Equipment/";
const char* const kPoleMaterialFile = "guardFlagPole_material.xrf";

bool prv_IsFalseText(const wxString& text)
{
    return text == "0" || text == "false";
}
} // namespace

Flag::Flag()
{
    Reset();
}

void Flag::Reset()
{
    _flagMaterialId = -1;
    _poleMaterialId = -1;
    _flagMaterial = nullptr;
    _poleMaterial = nullptr;
    _scale[0] = _scale[1] = 1.0f;
    _overlayColour = wxColour(255, 255, 255, 255);
    _poleColour = wxColour(255, 255, 255, 255);
    _colourOverlay = false;
    _opacity = 255;
    _flagTextureName = GLuint(-1);
    _valid = false;
    _loaded = false;
    _editable = true;
}

bool Flag::LoadProfile(const wxFileName& fileName)
{
    const auto status = crv::misc::ReadZipFile(
        fileName.GetFullPath(),
        [&](const wxString& name, const wxMemoryBuffer& data) {
            if (name != "Flag.flg")
                return true;
            ReadXmlDocumentFlag(crv::misc::ParseXml(data));
            return false;
        },
        crv::misc::OnlyEntries({ "Flag.flg" }));
    if (status != crv::misc::ZipReadStatus::Ok)
        return false;
    _fileName = fileName;
    return true;
}

bool Flag::prv_LoadPoleMaterial()
{
    crv::ports::ModelsPort& models = crv::ports::Models();
    CalCoreModel* core = models.HasModelGroup(kModelName) ? models.GetCoreModel(kModelName) : nullptr;
    if (!core)
        return false;
    _poleMaterialId = crv::misc::LoadCoreMaterial(core, kEquipmentFolder, kPoleMaterialFile);
    if (_poleMaterialId < 0)
        return false;
    _poleMaterial = CalCoreMaterialPtr(core->getCoreMaterial(_poleMaterialId));
    return true;
}

void Flag::prv_ReleaseMaterials()
{
    crv::ports::ModelsPort& models = crv::ports::Models();
    CalCoreModel* core = models.HasModelGroup(kModelName) ? models.GetCoreModel(kModelName) : nullptr;
    UnloadCoreMaterial(core, _flagMaterialId, _flagMaterial);
    UnloadCoreMaterial(core, _poleMaterialId, _poleMaterial);
    _flagMaterialId = _poleMaterialId = -1;
    _flagMaterial = _poleMaterial = nullptr;
    _flagTextureName = GLuint(-1);
}

bool Flag::LoadFlag(const wxFileName& fileName, bool keepImages)
{
    if (!wxFileName::FileExists(fileName.GetFullPath())) {
        wxLogError("Cannot open file '%s'.", fileName.GetFullName());
        return false;
    }
    // A second load must not add a second cloth and pole material.
    if (_loaded)
        Unload();
    else
        prv_ReleaseMaterials();

    const bool pole = prv_LoadPoleMaterial();
    GetDebugBuffer() << (pole ? "Load Pole Material succeeded.\n" : "Load Pole Material failed.\n");

    CalCoreMaterialPtr cloth(crv::misc::NewCoreMaterial());
    CalCoreMaterialPtr ownPole; // the pole read from the package when the model's own could not be loaded
    wxImage texture, shape;
    bool haveTexture = false, haveShape = false;
    _headerOverlaySeen = false;
    const auto status = crv::misc::ReadZipFile(
        fileName.GetFullPath(),
        [&](const wxString& name, const wxMemoryBuffer& data) {
            if (name == "Flag.flg") {
                ReadXmlDocumentFlag(crv::misc::ParseXml(data));
            } else if (name == "Flag.xrf") {
                ReadXmlDocumentMaterial(crv::misc::ParseXml(data), cloth, true);
            } else if (name == "Pole.xrf") {
                if (!_poleMaterial)
                    ownPole = CalCoreMaterialPtr(crv::misc::NewCoreMaterial());
                ReadXmlDocumentMaterial(crv::misc::ParseXml(data), _poleMaterial ? _poleMaterial : ownPole, false);
            } else if (name == "Texture.png") {
                texture = crv::misc::DecodePng(data);
                if (!texture.IsOk())
                    wxLogError("LoadFlag: loaded image is not okay");
                haveTexture = texture.IsOk();
            } else if (name == "Shape.png" || name == "Alpha.png") {
                shape = crv::misc::DecodePng(data);
                if (!shape.IsOk())
                    wxLogError("LoadFlag() Shape image did not load okay");
                haveShape = shape.IsOk();
            } else if (name == "Banner.png" && keepImages) {
                const wxImage banner = crv::misc::DecodePng(data);
                if (banner.IsOk())
                    _bannerImage = banner;
            }
            return true;
        },
        keepImages
            ? crv::misc::OnlyEntries(
                { "Flag.flg", "Flag.xrf", "Pole.xrf", "Texture.png", "Shape.png", "Alpha.png", "Banner.png" })
            : crv::misc::OnlyEntries({ "Flag.flg", "Flag.xrf", "Pole.xrf", "Texture.png", "Shape.png", "Alpha.png" }));

    crv::ports::ModelsPort& models = crv::ports::Models();
    CalCoreModel* core = models.HasModelGroup(kModelName) ? models.GetCoreModel(kModelName) : nullptr;
    if (status != crv::misc::ZipReadStatus::Ok || !core) {
        if (status == crv::misc::ZipReadStatus::Ok)
            wxLogError("Flag::LoadFlag %s: the guard model Sally doesn't exist", fileName.GetFullName());
        _flagMaterial = cloth;
        crv::misc::FreeMapTextures(cloth.get(), 5);
        prv_ReleaseMaterials();
        _loaded = false;
        return false;
    }
    if (_headerOverlaySeen)
        _overlayColour = _headerOverlay;

    // Textures go on after all documents are read, whatever the entry order of the package.
    if (haveTexture) {
        if (keepImages)
            _textureImage = texture;
        const wxImage prepared = PrepareClothTexture(texture, _scale[0], _scale[1], wxIMAGE_QUALITY_HIGH);
        wxLogStatus("Flag texture opened sucessfully");
        wxLogStatus("Loaded image Size: (%d, %d)", prepared.GetWidth(), prepared.GetHeight());
        _flagTextureName = CreateGLTexture(prepared);
        crv::misc::SetMapTexture(cloth.get(), 0, _flagTextureName, 4);
    }
    if (haveShape) {
        if (keepImages)
            _shapeImage = shape;
        const GLuint name = CreateGLTextureAlpha(shape);
        crv::misc::SetMapTexture(cloth.get(), 1, name, 4);
        wxLogStatus("Flag shape image opened sucessfully");
        wxLogStatus("Loaded shape image Size: (%d, %d)", shape.GetWidth(), shape.GetHeight());
    }
    if (!_poleMaterial && ownPole) {
        _poleMaterial = ownPole;
        _poleMaterialId = core->addCoreMaterial(ownPole.get());
    }
    _flagMaterialId = core->addCoreMaterial(cloth.get());
    _flagMaterial = cloth;
    _loaded = true;
    _fileName = fileName;
    if (keepImages && !_bannerImage.IsOk())
        LoadBanner(wxString(kEquipmentFolder) + "Banner.jpg");
    return true;
}

bool Flag::ReloadFlag()
{
    if (!_fileName.FileExists())
        return false;
    return LoadFlag(wxFileName(_fileName), false);
}

bool Flag::ReadXmlDocumentFlag(const wxXmlDocument& doc)
{
    const wxXmlNode* root = doc.IsOk() ? doc.GetRoot() : nullptr;
    if (!root || root->GetName() != "FLAG")
        return false;
    for (const wxXmlAttribute* a = root->GetAttributes(); a; a = a->GetNext()) {
        if (a->GetName() == "NAME")
            _name = a->GetValue();
        else if (a->GetName() == "CREATOR")
            _creator = a->GetValue();
    }
    ReadXmlNodeFlag(root);
    _valid = true;
    return true;
}

void Flag::ReadXmlNodeFlag(const wxXmlNode* node)
{
    for (; node; node = node->GetNext()) {
        if (node->GetType() != wxXML_ELEMENT_NODE)
            continue;
        const wxXmlNode* first = node->GetChildren();
        const wxString name = node->GetName();
        const wxString text = first ? first->GetContent() : wxString();
        if (name == "EDITABLE") {
            _editable = !prv_IsFalseText(text);
        } else if (name == "COLOUR_OVERLAY") {
            _colourOverlay = !prv_IsFalseText(text);
        } else if (name == "OVERLAY_COLOUR") {
            const CalCoreMaterial::Color c = crv::misc::ParseMaterialColour(text);
            _headerOverlay = wxColour(c.red, c.green, c.blue, 255);
            _headerOverlaySeen = true;
        } else if (name == "SCALEX" || name == "SCALEY") {
            double v = 0.0;
            if (crv::misc::ParseCDouble(text, v)) {
                if (name == "SCALEX")
                    SetScaleX(static_cast<float>(v));
                else
                    SetScaleY(static_cast<float>(v));
            }
        } else if (first && first->GetChildren()) {
            ReadXmlNodeFlag(first);
        }
    }
}

bool Flag::ReadXmlDocumentMaterial(const wxXmlDocument& doc, CalCoreMaterialPtr material, bool cloth)
{
    const wxXmlNode* root = doc.IsOk() ? doc.GetRoot() : nullptr;
    if (!root || root->GetName() != "MATERIAL" || !material)
        return false;
    ReadXmlNodeMaterial(root, material, cloth);
    return true;
}

void Flag::ReadXmlNodeMaterial(const wxXmlNode* node, CalCoreMaterialPtr material, bool cloth)
{
    for (; node; node = node->GetNext()) {
        if (node->GetType() != wxXML_ELEMENT_NODE)
            continue;
        const wxXmlNode* first = node->GetChildren();
        const wxString name = node->GetName();
        const wxString text = first ? first->GetContent() : wxString();
        if (name == "AMBIENT" || name == "DIFFUSE" || name == "SPECULAR") {
            ParseColourString(text, name, material, cloth);
        } else if (name == "SHININESS") {
            double v = 0.0;
            if (crv::misc::ParseCDouble(text, v))
                material->setShininess(static_cast<float>(v));
        } else if (name == "MAP") {
            material->reserve(2);
            CalCoreMaterial::Map map;
            map.userData = nullptr;
            map.strFilename = std::string(text.ToUTF8());
            material->setMap(0, map);
            const wxXmlNode* next = node->GetNext();
            while (next && next->GetType() != wxXML_ELEMENT_NODE)
                next = next->GetNext();
            map.strFilename = next ? std::string(crv::misc::FirstChildContent(next).ToUTF8()) : std::string();
            material->setMap(1, map);
            if (!next)
                return;
            node = next;
        } else if (first && first->GetChildren()) {
            ReadXmlNodeMaterial(first, material, cloth);
        }
    }
}

void Flag::ParseColourString(const wxString& text, const wxString& label, CalCoreMaterialPtr material, bool cloth)
{
    GetDebugBuffer() << "first: " << text.BeforeFirst(' ') << "\n";
    const CalCoreMaterial::Color c = crv::misc::ParseMaterialColour(text);
    if (label == "AMBIENT")
        material->setAmbientColor(c);
    else if (label == "SPECULAR")
        material->setSpecularColor(c);
    else if (label == "DIFFUSE") {
        material->setDiffuseColor(c);
        if (cloth) {
            _overlayColour = wxColour(c.red, c.green, c.blue, 255);
            _opacity = c.alpha;
        } else {
            _poleColour = wxColour(c.red, c.green, c.blue, 255);
        }
    }
}

wxString Flag::GetColourString(unsigned char r, unsigned char g, unsigned char b, unsigned char a)
{
    return wxString::Format("%d %d %d %d", int(r), int(g), int(b), int(a));
}

wxXmlDocument Flag::GetXmlDocumentFlag() const
{
    wxXmlDocument doc;
    doc.SetVersion("1");
    doc.SetFileEncoding("UTF-8");
    auto* root = new wxXmlNode(wxXML_ELEMENT_NODE, "FLAG");
    root->AddAttribute("NAME", _name);
    root->AddAttribute("CREATOR", _creator);
    root->AddChild(crv::misc::NewXmlTextElement("SCALEX", crv::misc::FormatCFloat(_scale[0])));
    root->AddChild(crv::misc::NewXmlTextElement("SCALEY", crv::misc::FormatCFloat(_scale[1])));
    root->AddChild(crv::misc::NewXmlTextElement("COLOUR_OVERLAY", _colourOverlay ? "1" : "0"));
    // The cloth material is white while the overlay is off; the chosen colour travels here so it survives.
    root->AddChild(crv::misc::NewXmlTextElement(
        "OVERLAY_COLOUR", GetColourString(_overlayColour.Red(), _overlayColour.Green(), _overlayColour.Blue(), 255)));
    if (!_editable)
        root->AddChild(crv::misc::NewXmlTextElement("EDITABLE", "false"));
    doc.SetRoot(root);
    return doc;
}

wxXmlDocument Flag::GetXmlDocumentMaterial(bool cloth) const
{
    wxXmlDocument doc;
    doc.SetVersion("1");
    doc.SetFileEncoding("UTF-8");
    auto* root = new wxXmlNode(wxXML_ELEMENT_NODE, "MATERIAL");
    root->AddAttribute("VERSION", "1000");
    root->AddAttribute("NUMMAPS", cloth ? "2" : "1");
    wxString colour;
    float shininess = 0.0f;
    if (cloth) {
        colour = _colourOverlay
            ? GetColourString(_overlayColour.Red(), _overlayColour.Green(), _overlayColour.Blue(), _opacity)
            : GetColourString(255, 255, 255, _opacity);
        shininess = _flagMaterial ? _flagMaterial->getShininess() : 0.0f;
    } else {
        colour = GetColourString(_poleColour.Red(), _poleColour.Green(), _poleColour.Blue(), 255);
        shininess = _poleMaterial ? _poleMaterial->getShininess() : 0.0f;
    }
    // The overlay or pole colour tints ambient and diffuse; the highlight keeps the material's own colour.
    CalCoreMaterial* material = (cloth ? _flagMaterial : _poleMaterial).get();
    wxString specular = colour;
    if (material) {
        const CalCoreMaterial::Color c = material->getSpecularColor();
        specular = GetColourString(c.red, c.green, c.blue, cloth ? _opacity : 255);
    }
    root->AddChild(crv::misc::NewXmlTextElement("AMBIENT", colour));
    root->AddChild(crv::misc::NewXmlTextElement("DIFFUSE", colour));
    root->AddChild(crv::misc::NewXmlTextElement("SPECULAR", specular));
    root->AddChild(crv::misc::NewXmlTextElement("SHININESS", crv::misc::FormatCFloat(shininess)));
    if (cloth) {
        root->AddChild(crv::misc::NewXmlTextElement("MAP", "Texture.png"));
        root->AddChild(crv::misc::NewXmlTextElement("MAP_ALPHA", "Shape.png"));
    }
    doc.SetRoot(root);
    return doc;
}

wxImage Flag::PrepareClothTexture(const wxImage& source, float sx, float sy, wxImageResizeQuality quality)
{
    if (!source.IsOk())
        return wxImage();
    const int w = std::max(1, static_cast<int>(sx * 512.0f));
    const int h = std::max(1, static_cast<int>(sy * 512.0f));
    wxImage scaled = source.Scale(w, h, quality);
    scaled.Resize(wxSize(512, 512), wxPoint(0, 0));
    return scaled;
}

void Flag::SetScale(float x, float y)
{
    _scale[0] = x > 0.0f ? x : 1.0f;
    _scale[1] = y > 0.0f ? y : 1.0f;
    if (!_loaded || !_textureImage.IsOk())
        return;
    const wxImage prepared = PrepareClothTexture(_textureImage, _scale[0], _scale[1], wxIMAGE_QUALITY_NORMAL);
    _flagTextureName = CreateGLTexture(prepared);
    crv::misc::SetMapTexture(_flagMaterial.get(), 0, _flagTextureName, 4);
}

void Flag::SetTexture(const wxImage& image)
{
    _textureImage = image.Scale(512, 512, wxIMAGE_QUALITY_HIGH);
    SetScale(1.0f, 1.0f);
}

void Flag::SetShape(const wxImage& image)
{
    _shapeImage = image;
    if (!_flagMaterial)
        return;
    const GLuint name = CreateGLTextureAlpha(image);
    crv::misc::SetMapTexture(_flagMaterial.get(), 1, name, 4);
}

void Flag::ClearTexture()
{
    if (_textureImage.IsOk()) {
        const int n = _textureImage.GetWidth() * _textureImage.GetHeight();
        std::fill(_textureImage.GetData(), _textureImage.GetData() + n * 3, static_cast<unsigned char>(255));
    }
    SetScale(1.0f, 1.0f);
}

bool Flag::LoadTexture(const wxString& fileName)
{
    wxImage image;
    if (!crv::misc::LoadImageFile(fileName, image))
        return false;
    SetTexture(image);
    return true;
}

bool Flag::LoadShape(const wxString& fileName)
{
    wxImage image;
    if (!crv::misc::LoadImageFile(fileName, image))
        return false;
    SetShape(image);
    return true;
}

bool Flag::LoadBanner(const wxString& fileName)
{
    wxImage image;
    if (!crv::misc::LoadImageFile(fileName, image))
        return false;
    _bannerImage = image.Scale(512, 256, wxIMAGE_QUALITY_HIGH);
    return true;
}

bool Flag::SaveFlag(const wxFileName& fileName)
{
    const bool ok = crv::misc::WriteFileSafely(fileName.GetFullPath(), [&](wxOutputStream& out) {
        wxZipOutputStream zip(out, -1, wxConvUTF8);
        bool result = true;
        // The first entry that fails on a failing disk ends the package; the entries after it are not tried.
        auto note = [&result, &zip](bool done, const char* yes, const char* no) {
            if (crv::misc::ZipStreamFailed(zip))
                done = false;
            GetDebugBuffer() << (done ? yes : no);
            result = result && done;
            return !crv::misc::ZipStreamFailed(zip);
        };
        const bool written = note(crv::misc::WriteZipEntry(zip, "Flag.flg", GetXmlDocumentFlag()),
                                 "Adding .flg to Zip successful\n", "Adding .flg to Zip NOT successful\n")
            && note(crv::misc::WriteZipEntry(zip, "Flag.xrf", GetXmlDocumentMaterial(true)),
                "Adding flag material to Zip successful\n", "Adding material to Zip NOT successful\n")
            && note(crv::misc::WriteZipEntry(zip, "Pole.xrf", GetXmlDocumentMaterial(false)),
                "Adding pole material to Zip successful\n", "Adding material to Zip NOT successful\n");
        if (!written)
            return false;
        const struct {
            const wxImage& image;
            const char* entry;
            const char* yes;
            const char* no;
        } images[] = {
            { _textureImage, "Texture.png", "Adding texture to Zip successful\n",
                "Adding texture to Zip NOT successful\n" },
            { _shapeImage, "Shape.png", "Adding alpha to Zip successful\n", "Adding alpha to Zip NOT successful\n" },
            { _bannerImage, "Banner.png", "Adding banner to Zip successful\n",
                "Adding banner to Zip NOT successful\n" },
        };
        for (const auto& item : images) {
            if (!item.image.IsOk()) {
                result = false;
                continue;
            }
            if (!note(crv::misc::WriteZipEntryPng(zip, item.entry, item.image), item.yes, item.no))
                return false;
        }
        return zip.Close() && result;
    });
    if (ok)
        _fileName = fileName;
    return ok;
}

bool Flag::SaveToFlagsDir()
{
    if (!crv::misc::IsSafeFileStem(_name)) {
        wxLogError("Flag::SaveToFlagsDir the name '%s' cannot be used as a file name in the Flags folder", _name);
        return false;
    }
    return SaveFlag(wxFileName(crv::misc::GetFlagsDir(true) + _name + ".flag"));
}

bool Flag::Unload()
{
    if (!_loaded)
        return false;
    prv_ReleaseMaterials();
    _textureImage = wxImage();
    Reset();
    return true;
}

void Flag::UnloadCoreMaterial(CalCoreModel* core, int materialId, CalCoreMaterialPtr material)
{
    if (material)
        crv::misc::FreeMapTextures(material.get(), 5);
    if (core && materialId >= 0 && materialId < core->getCoreMaterialCount())
        core->unloadCoreMaterial(materialId);
}

GLuint Flag::CreateGLTexture(const wxImage& image, GLuint name)
{
    return crv::misc::CreateRGBTexture(image, name);
}

GLuint Flag::CreateGLTextureAlpha(const wxImage& image, GLuint name)
{
    return crv::misc::CreateAlphaTexture(image, name);
}
