#include "equipment/Drum.h"

#include "equipment/EquipmentGL.h"
#include "equipment/MaterialXml.h"
#include "equipment/ModelsPort.h"
#include "equipment/PackageZip.h"

#include <cal3d/coremodel.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/zipstrm.h>

namespace {
const char* const kMusician = "James";
const char* const kTenorAlpha = "bitmaps/Equipment/TDrumAlpha.tga";
} // namespace

Drum::Drum(const wxString& type)
    : _type(type)
{
}

bool Drum::LoadDrum(wxInputStream& stream, bool keepImage)
{
    wxLogStatus("Drum::LoadDrum");
    // A second load must not leave the first material registered beside the new one.
    if (_materialId >= 0)
        Unload();

    wxMemoryOutputStream buffer;
    if (!stream.IsOk() || (stream.Read(buffer), buffer.GetSize() == 0)) {
        wxLogError("Cannot open Drum stream '%s'.", _type);
        return false;
    }
    const size_t size = buffer.GetSize();
    wxMemoryBuffer bytes(size);
    buffer.CopyTo(bytes.GetWriteBuf(size), size);
    bytes.UngetWriteBuf(size);
    wxMemoryInputStream archive(bytes.GetData(), size);

    bool result = true;
    bool haveMaterial = false;
    wxMemoryBuffer pendingTexture;
    bool haveTexture = false;
    const auto status = crv::misc::ReadZipEntries(
        archive,
        [&](const wxString& name, const wxMemoryBuffer& data) {
            wxLogStatus("Drum::LoadDrum entry name: %s", name);
            if (name == "Drum.xrf") {
                wxLogStatus("Drum::LoadDrum entry Drum.xrf loading Material");
                CalCoreMaterialPtr material(crv::misc::NewCoreMaterial());
                ReadXmlDocumentMaterial(crv::misc::ParseXml(data), material);
                _material = material;
                haveMaterial = true;
            } else if (name == "Texture.png") {
                // Kept until the material is known: an archive may hold the texture first.
                pendingTexture = data;
                haveTexture = true;
            }
            return true;
        },
        crv::misc::OnlyEntries({ "Drum.xrf", "Texture.png" }));
    if (status != crv::misc::ZipReadStatus::Ok)
        result = false;

    if (result && !haveMaterial) {
        wxLogError("Drum::LoadDrum archive for %s has no Drum.xrf", _type);
        result = false;
    }
    if (result && haveTexture) {
        wxMemoryInputStream png(pendingTexture.GetData(), pendingTexture.GetDataLen());
        if (!LoadTexture(png, keepImage)) {
            result = false;
            wxLogError("Drum::LoadDrum texture for %s would not load", _type);
        }
        if (IsType("Tenor") && !LoadTextureAlpha(kTenorAlpha)) {
            result = false;
            wxLogError("Drum::LoadDrum alpha texture would not load for Tenor");
        }
    }
    return result;
}

bool Drum::LoadTexture(wxInputStream& pngStream, bool keepImage)
{
    wxLogStatus("Drum::LoadTexture");
    crv::misc::EnsureImageHandlers();
    wxImage image;
    {
        wxLogNull quiet;
        image.LoadFile(pngStream, wxBITMAP_TYPE_PNG);
    }
    if (!image.IsOk()) {
        wxLogError("Drum::LoadTexture texture did not open successfully");
        return false;
    }
    if (keepImage)
        _image = image;
    wxLogStatus("Drum::LoadTexture texture opened sucessfully");
    _textureName = CreateGLTexture(image);
    if (!crv::misc::SetMapTexture(_material.get(), 0, _textureName, 2))
        _textureName = GLuint(-1);
    return prv_Register();
}

bool Drum::prv_Register()
{
    crv::ports::ModelsPort& models = crv::ports::Models();
    if (!models.HasModelGroup(kMusician)) {
        wxLogError("Drum::LoadTexture modelGroup James doesn't exist");
        return false;
    }
    CalCoreModel* core = models.GetCoreModel(kMusician);
    if (!core) {
        wxLogError("Drum::LoadTexture Model doesn't exist");
        return false;
    }
    if (_materialId < 0)
        _materialId = core->addCoreMaterial(_material.get());
    return _materialId >= 0;
}

bool Drum::LoadTexture(const wxString& fileName)
{
    wxLogStatus("Drum::LoadTexture %s", fileName);
    wxImage image;
    if (!crv::misc::LoadImageFile(fileName, image))
        return false;
    SetTexture(image);
    return true;
}

bool Drum::LoadTextureAlpha(const wxString& fileName)
{
    wxLogStatus("Drum::LoadTextureAlpha %s", fileName);
    wxImage image;
    if (!crv::misc::LoadImageFile(fileName, image))
        return false;
    if (!_material || _material->getMapCount() < 2)
        return true;
    const GLuint name = CreateGLTextureAlpha(image);
    crv::misc::SetMapTexture(_material.get(), 1, name, 1);
    return true;
}

void Drum::SetTexture(wxImage image)
{
    _image = image;
    _image.Rescale(512, 512, wxIMAGE_QUALITY_HIGH);
    _textureName = CreateGLTexture(_image);
    if (!crv::misc::SetMapTexture(_material.get(), 0, _textureName, 2))
        _textureName = GLuint(-1);
}

GLuint Drum::CreateGLTexture(const wxImage& image, GLuint name)
{
    wxLogStatus("Drum::CreateGLTexture");
    const GLuint used = crv::misc::CreateRGBTexture(image, name);
    wxLogStatus("Drum::CreateGLTexture Texture created successfully: %i", int(used));
    return used;
}

GLuint Drum::CreateGLTextureAlpha(const wxImage& image, GLuint name)
{
    wxLogStatus("Drum::CreateGLTextureAlpha");
    return crv::misc::CreateAlphaTexture(image, name);
}

bool Drum::Unload()
{
    if (_materialId >= 0) {
        crv::ports::ModelsPort& models = crv::ports::Models();
        if (models.HasModelGroup(kMusician))
            if (CalCoreModel* core = models.GetCoreModel(kMusician))
                UnloadCoreMaterial(core, _materialId, _material);
    }
    // Textures of a material that never reached the model are this drum's alone.
    if (_material)
        crv::misc::FreeMapTextures(_material.get(), 3);
    _image = wxImage();
    _materialId = -1;
    _material = nullptr;
    _textureName = GLuint(-1);
    _mapCount = 0;
    return true;
}

void Drum::UnloadCoreMaterial(CalCoreModel* core, int materialId, CalCoreMaterialPtr material)
{
    if (material)
        crv::misc::FreeMapTextures(material.get(), 3);
    if (core && materialId >= 0 && materialId < core->getCoreMaterialCount())
        core->unloadCoreMaterial(materialId);
}

bool Drum::SaveToZip(wxZipOutputStream& package)
{
    wxMemoryOutputStream buffer;
    bool ok = false;
    {
        wxZipOutputStream inner(buffer);
        ok = WriteToZip(inner);
        ok = inner.Close() && ok;
    }
    const size_t size = buffer.GetSize();
    std::string bytes(size, '\0');
    buffer.CopyTo(bytes.data(), size);
    return crv::misc::WriteZipEntry(package, _type + ".zip", bytes.data(), size) && ok;
}

bool Drum::WriteToZip(wxZipOutputStream& zip)
{
    const bool material = crv::misc::WriteZipEntry(zip, "Drum.xrf", GetXmlDocumentMaterial());
    const bool texture = AddTextureToZip(zip);
    return material && texture;
}

bool Drum::AddTextureToZip(wxZipOutputStream& zip)
{
    if (!_image.IsOk())
        return false;
    return crv::misc::WriteZipEntryPng(zip, "Texture.png", _image);
}

wxXmlDocument Drum::GetXmlDocumentMaterial()
{
    wxLogStatus("Drum::GetXmlDocumentMaterial");
    wxXmlDocument doc;
    doc.SetVersion("1");
    doc.SetFileEncoding("UTF-8");
    auto* root = new wxXmlNode(wxXML_ELEMENT_NODE, "MATERIAL");
    root->AddAttribute("VERSION", "1000");
    root->AddAttribute("NUMMAPS", "1");
    doc.SetRoot(root);
    // Children are appended in order; AddChild keeps them in insertion order.
    for (const char* label : { "AMBIENT", "DIFFUSE", "SPECULAR" })
        root->AddChild(NewXmlTextElement(label, GetColourString(label)));
    const float shininess = _material ? _material->getShininess() : 0.0f;
    root->AddChild(NewXmlTextElement("SHININESS", crv::misc::FormatCFloat(shininess)));
    root->AddChild(NewXmlTextElement("MAP", "Texture.png"));
    return doc;
}

wxString Drum::GetColourString(const wxString& label)
{
    wxLogStatus("Drum::GetColourString %s", label);
    CalCoreMaterial::Color c { 255, 255, 255, 255 };
    if (_material) {
        if (label == "AMBIENT")
            c = _material->getAmbientColor();
        else if (label == "DIFFUSE")
            c = _material->getDiffuseColor();
        else if (label == "SPECULAR")
            c = _material->getSpecularColor();
    }
    return crv::misc::MaterialColourText(c);
}

wxXmlNode* Drum::NewXmlTextElement(const wxString& name, const wxString& content)
{
    return crv::misc::NewXmlTextElement(name, content);
}

bool Drum::ReadXmlDocumentMaterial(const wxXmlDocument& doc, CalCoreMaterialPtr material)
{
    const wxXmlNode* root = doc.IsOk() ? doc.GetRoot() : nullptr;
    if (!root || root->GetName() != "MATERIAL")
        return false;
    for (const wxXmlAttribute* a = root->GetAttributes(); a; a = a->GetNext()) {
        if (a->GetName() != "NUMMAPS")
            continue;
        long n = 0;
        if (a->GetValue().ToLong(&n) && n >= 0)
            _mapCount = static_cast<int>(n);
        if (IsType("Tenor"))
            _mapCount = 2;
    }
    ReadXmlNodeMaterial(root->GetChildren(), material);
    return true;
}

void Drum::ReadXmlNodeMaterial(const wxXmlNode* node, CalCoreMaterialPtr material)
{
    wxLogStatus("Drum::ReadXmlNodeMaterial starting");
    for (; node; node = node->GetNext()) {
        if (node->GetType() != wxXML_ELEMENT_NODE)
            continue;
        const wxXmlNode* child = node->GetChildren();
        const wxString content = child ? child->GetContent() : wxString();
        wxLogStatus("Drum::ReadXmlNodeMaterial name: %s, content: %s", child ? child->GetName() : wxString(), content);
        const wxString name = node->GetName();
        if (name == "AMBIENT" || name == "DIFFUSE" || name == "SPECULAR") {
            ParseColourString(content, name, material);
        } else if (name == "SHININESS") {
            double v = 0.0;
            if (material && crv::misc::ParseCDouble(content, v))
                material->setShininess(static_cast<float>(v));
        } else if (name == "MAP") {
            if (!material)
                continue;
            material->reserve(_mapCount);
            CalCoreMaterial::Map map;
            map.userData = nullptr;
            map.strFilename = std::string(content.ToUTF8());
            material->setMap(0, map);
            if (_mapCount > 1) {
                map.strFilename = "TDrumAlpha.tga";
                material->setMap(1, map);
            }
        } else if (child && child->GetChildren()) {
            ReadXmlNodeMaterial(child, material);
        }
    }
}

void Drum::ParseColourString(const wxString& colour, const wxString& label, CalCoreMaterialPtr material)
{
    // Debug level: a message per colour would reach the user's screen on every package load.
    wxLogDebug("Drum::ParseColourString Colour: %s, label: %s", colour, label);
    long v[4];
    const CalCoreMaterial::Color c = crv::misc::ParseMaterialColour(colour, v);
    wxLogDebug("Drum::ParseColourString Colour after being Parsed: (%li, %li, %li, %li)", v[0], v[1], v[2], v[3]);
    if (!material)
        return;
    if (label == "AMBIENT")
        material->setAmbientColor(c);
    else if (label == "DIFFUSE")
        material->setDiffuseColor(c);
    else if (label == "SPECULAR")
        material->setSpecularColor(c);
}
