// The uniform editor's preview model: accessories attached and detached, the folders of a part's default images,
// loading an image into a region's cal3d material, dressing the preview in a uniform, the preview drawing with the
// regions' colour overlays, and reading the preview back as a picture.

#include "equipment/Uniform.h"
#include "foundation/Codes.h"
#include "foundation/MiscPaths.h"
#include "model/ViewsPort.h"
#include "tools/equipment/EditorPreview.h"
#include "tools/equipment/EquipmentEditorSession.h"
#include "tools/equipment/ToolUEPanel.h"
#include "undo/UAMultipleUndos.h"
#include "undo/UAUniformTextureLoad.h"
#include "undo/UndoSingleton.h"
#include "view/CalCoreModelLoader.h"
#include "view/CallyModel.h"
#include "view/Camera.h"
#include "view/GL_Window.h"
#include "view/ModelControl.h"

#include <GL/gl.h>
#include <cal3d/cal3d.h>
#include <wx/choice.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/utils.h>

#include <cstring>

namespace {

wxString JoinFolder(const wxString& folder, const wxString& file)
{
    if (folder.empty() || folder.EndsWith("/") || folder.EndsWith("\\"))
        return folder + file;
    return folder + wxFileName::GetPathSeparator() + file;
}

wxString PartFolder(const wxString& partName)
{
    return partName.StartsWith("Sash") ? wxString("Sash") : partName;
}

CalCoreMaterial::Color ToCal(const crv::uniform::Rgba& c)
{
    CalCoreMaterial::Color colour;
    colour.red = c[0];
    colour.green = c[1];
    colour.blue = c[2];
    colour.alpha = c[3];
    return colour;
}

} // namespace

bool ToolUEPanel::Undo()
{
    if (GL_Window* view = GL_Window::GetCurrent())
        view->SetCurrentContext();
    return ToolPanelEditor::Undo();
}

bool ToolUEPanel::Redo()
{
    if (GL_Window* view = GL_Window::GetCurrent())
        view->SetCurrentContext();
    return ToolPanelEditor::Redo();
}

void ToolUEPanel::AttachAccessory(ModelPart* accessory)
{
    if (!accessory) {
        wxLogError("ToolUEPanel::AttachAccessory accessory is NULL.  Type: %s", "none");
        return;
    }
    DetachAccessory(accessory->Accessory);
    if (_preview)
        _preview->MakeCurrent();
    if (_uniform)
        accessory->materialSet = _uniform->GetId();
    ModelControl::GetInstance().AttachPart(*accessory);
    _attachedAccessories.push_back(accessory);
    _currentRegion = accessory;
}

void ToolUEPanel::DetachAccessory(const wxString& type)
{
    unsigned index = 0;
    ModelPart* accessory = FindAttachedAccessory(type, &index);
    if (!accessory)
        return;
    if (_preview)
        _preview->MakeCurrent();
    ModelControl::GetInstance().DetachPart(*accessory);
    _attachedAccessories.erase(_attachedAccessories.begin() + index);
}

void ToolUEPanel::DetachAllAccessories()
{
    while (!_attachedAccessories.empty()) {
        const size_t before = _attachedAccessories.size();
        DetachAccessory(_attachedAccessories.back()->Accessory);
        if (_attachedAccessories.size() == before)
            _attachedAccessories.pop_back();
    }
}

ModelPart* ToolUEPanel::FindAttachedAccessory(const wxString& type, unsigned* index) const
{
    for (size_t i = 0; i < _attachedAccessories.size(); ++i)
        if (_attachedAccessories[i]->Accessory == type) {
            if (index)
                *index = static_cast<unsigned>(i);
            return _attachedAccessories[i];
        }
    return nullptr;
}

wxString ToolUEPanel::GetModelUniformsDir(bool withSeparator) const
{
    return crv::misc::GetUniformsDir(true) + _modelName + (withSeparator ? "/" : "");
}

wxString ToolUEPanel::GetBasicsDir(const wxString& partName, bool withSeparator) const
{
    return GetModelUniformsDir(true) + "Basics/" + PartFolder(partName) + (withSeparator ? "/" : "");
}

wxString ToolUEPanel::GetShapesDir(const wxString& partName, bool withSeparator) const
{
    return GetModelUniformsDir(true) + "Shapes/" + PartFolder(partName) + (withSeparator ? "/" : "");
}

wxString ToolUEPanel::GetDefaultTexturePath(const ModelPart& part) const
{
    return GetBasicsDir(part.Name, true) + part.DefaultTexture;
}

wxString ToolUEPanel::GetDefaultShapePath(const ModelPart& part) const
{
    return GetShapesDir(part.Name, true) + part.Name + "_Default.tga";
}

CalCoreMaterial* ToolUEPanel::GetCoreMaterial(int partId, int materialId) const
{
    if (_preview)
        _preview->MakeCurrent();
    ModelGroup* group = GetModelGroup();
    CalCoreModel* core = !group ? nullptr : partId >= 4000 ? group->GetBottomCoreModel() : group->GetTopCoreModel();
    if (!core || materialId < 0 || materialId >= core->getCoreMaterialCount())
        return nullptr;
    return core->getCoreMaterial(materialId);
}

wxImage ToolUEPanel::CapturePreviewImage()
{
    GL_Window* view = GL_Window::GetCurrent();
    if (!view || !view->SetCurrentContext())
        return wxImage();
    glFinish();
    const wxSize size = view->GetClientSize();
    const int h = static_cast<int>(static_cast<double>(static_cast<float>(size.y)) * 0.8);
    const int w = (h * 4) / 9;
    if (w <= 0 || h <= 0)
        return wxImage();
    auto* pixels = static_cast<unsigned char*>(malloc(static_cast<size_t>(w) * h * 3));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(size.x / 2 - w / 2, size.y - h, w, h, GL_RGB, GL_UNSIGNED_BYTE, pixels);
    const size_t row = static_cast<size_t>(w) * 3;
    std::vector<unsigned char> swap(row);
    for (int i = 0; i < h / 2; ++i) {
        unsigned char* top = pixels + row * i;
        unsigned char* bottom = pixels + row * (h - 1 - i);
        std::memcpy(swap.data(), top, row);
        std::memcpy(top, bottom, row);
        std::memcpy(bottom, swap.data(), row);
    }
    return wxImage(w, h, pixels); // takes the buffer
}

void ToolUEPanel::SetPreviewCamera()
{
    EditorPreview::RestoreCamera();
    EditorPreview::PushAndSetUpCamera();
    if (GL_Window* view = GL_Window::GetCurrent())
        view->GetCamera().SetLocationAndFocus(VECTOR3(-0.45f, -0.5f, 0.5f), VECTOR3(0.0f, 0.0f, 0.0f));
    crv::ports::Views().RefreshViews();
}

std::unique_ptr<UAUniformTextureLoad> ToolUEPanel::MakeTextureLoadAction(
    const wxString& folder, const wxString& fileName, bool shape)
{
    wxFileName previous;
    if (_uniform && _currentRegion) {
        UniformPartMaterial& part = _uniform->GetPartMaterial(_currentRegion->Id);
        previous = shape ? part.GetAlphaTextureFile() : part.GetTextureFile();
    }
    const wxString previousFolder = previous.GetFullName().empty() ? wxString() : previous.GetPathWithSep();
    return std::make_unique<UAUniformTextureLoad>(
        this, _currentRegion, previousFolder, folder, previous.GetFullName(), fileName, shape);
}

bool ToolUEPanel::LoadTexture(const wxString& folder, const wxString& fileName, ModelPart* region, bool shape)
{
    const wxString path = JoinFolder(folder, fileName);
    if (fileName.empty() || !wxFileName::FileExists(path)) {
        wxLogWarning("ToolUEPanel::LoadTexture: file '%s' doesn't exist.", path);
        return false;
    }
    ModelGroup* group = GetModelGroup();
    ModelSetInstance* instance = group ? group->GetModelSet(GetPreviewInstance()) : nullptr;
    if (!region || !_uniform || !instance)
        return false;
    wxBusyCursor busy;
    const bool bottom = region->Id >= 4000;
    CalCoreModel* core = bottom ? group->GetBottomCoreModel() : group->GetTopCoreModel();
    CallyModel* cally = bottom ? instance->bottom.get() : instance->top.get();
    CalModel* model = cally ? cally->GetCalModel() : nullptr;
    if (!core || !model)
        return false;

    int materialId = core->getCoreMaterialId(region->Id, region->materialSet);
    CalCoreMaterial* material = materialId >= 0 ? core->getCoreMaterial(materialId) : nullptr;
    if (!material) {
        if (shape) {
            wxLogError("ToolUEPanel::LoadTexture: Could not load Shape because a texture has not been loaded yet.");
            EquipmentEditorSession::Tell(_("You must choose a texture image before changing the shape."));
            return false;
        }
        material = new CalCoreMaterial();
        material->reserve(1);
        material->setMap(0, CalCoreMaterial::Map { std::string(), nullptr });
        for (auto set : { &CalCoreMaterial::setAmbientColor, &CalCoreMaterial::setDiffuseColor,
                 &CalCoreMaterial::setSpecularColor })
            (material->*set)(ToCal({ 255, 255, 255, 255 }));
        material->setShininess(5.0f);
        materialId = core->addCoreMaterial(material);
        core->createCoreMaterialThread(region->Id);
        core->setCoreMaterialId(region->Id, region->materialSet, materialId);
        CalMesh* mesh = region->coreMeshId >= 0 ? model->getMesh(region->coreMeshId) : nullptr;
        if (mesh && region->Accessory == "No") {
            if (CalSubmesh* submesh = mesh->getSubmesh(region->coreSubmeshId))
                submesh->setCoreMaterialId(materialId);
        } else if (mesh) {
            mesh->setMaterialSet(region->materialSet);
        }
    } else if (shape && material->getMapCount() < 2) {
        std::vector<CalCoreMaterial::Map>& maps = material->getVectorMap();
        maps.resize(2, CalCoreMaterial::Map { std::string(), nullptr });
    }
    const int map = shape ? 1 : 0;
    if (auto* held = static_cast<GLuint*>(material->getMapUserData(map))) {
        wxLogDebug("ToolUEPanel::LoadTexture: glDeleteTextures=%u", *held);
        glDeleteTextures(1, held);
        delete held;
        material->setMapUserData(map, nullptr);
    }
    const std::string file(path.utf8_str());
    const GLuint texture = shape ? CalCoreModelLoader::LoadTextureAlpha(file) : CalCoreModelLoader::LoadTexture(file);
    if (!shape)
        wxLogDebug("ToolUEPanel::LoadTexture: textureId=%u", texture);
    UniformPartMaterial& part = _uniform->GetPartMaterial(region->Id);
    if (shape)
        part.SetAlphaTextureFile(wxFileName(path));
    else
        part.SetTextureFile(wxFileName(path));
    part.SetMaterialId(materialId);
    material->setMapUserData(map, static_cast<Cal::UserData>(new GLuint(texture)));
    material->setFilename(std::string(folder.utf8_str()));
    material->getVectorMap()[static_cast<size_t>(map)].strFilename = std::string(fileName.utf8_str());
    return true;
}

void ToolUEPanel::SetUniform()
{
    ModelGroup* group = GetModelGroup();
    if (!group || !_uniform || !_preview)
        return;
    group->SetUniform(GetPreviewInstance(), *_uniform);
    for (const auto& part : group->GetModelParts())
        part->materialSet = _uniform->GetId();
    _preview->MakeCurrent();
    AttachUniformAccessories();
    const wxString logo = GetModelUniformsDir(true) + _uniform->GetDirectory() + _uniform->GetLogo();
    wxImage banner;
    if (!_uniform->GetLogo().empty() && wxFileName::FileExists(logo)) {
        wxLogDebug("ToolUEPanel::SetUniform: Logo Exists: %s", logo);
        wxLogNull quiet;
        if (!banner.LoadFile(logo))
            wxLogDebug("ToolUEPanel::SetUniform: Loading Logo 0 Failed");
    } else {
        wxLogDebug("ToolUEPanel::SetUniform: Logo does not Exist: %s", logo);
    }
    _preview->SetBanner(banner);
    // The cymbals are two meshes dressed by the uniform's material set: they are put on again.
    if (_choiceEquip && _choiceEquip->GetStringSelection() == wxGetTranslation("cymbal")) {
        wxCommandEvent again(wxEVT_CHOICE);
        OnChoiceEquip(again);
    }
}

bool ToolUEPanel::LoadUniformFile(const wxString& path)
{
    ModelGroup* group = GetModelGroup();
    if (!group)
        return false;
    if (_preview)
        _preview->MakeCurrent();
    std::unique_ptr<Uniform> loaded = group->LoadUniform(wxFileName(path));
    if (!loaded)
        return false;
    prv_Take(group->AddUniform(std::move(loaded)));
    return true;
}

void ToolUEPanel::prv_Take(Uniform* uniform)
{
    if (!uniform)
        return;
    _uniform = uniform;
    SetUniform();
}

void ToolUEPanel::AttachUniformAccessories()
{
    DetachAllAccessories();
    ModelGroup* group = GetModelGroup();
    if (!group || !_uniform)
        return;
    for (const wxString& mesh : _uniform->GetAccessories())
        if (ModelPart* part = group->GetModelPartByMesh(mesh))
            AttachAccessory(part);
}

void ToolUEPanel::UpdateAccessoryChoices()
{
    for (const char* type : { "Head", "Arms", "Body", "Neck", "Shoulders", "Legs", "Feet" })
        GetAccessoryChoice(type)->SetSelection(0);
    for (ModelPart* accessory : _attachedAccessories)
        if (wxChoice* choice = accessory->Accessory == "Equip" ? nullptr : GetAccessoryChoice(accessory->Accessory))
            choice->SetStringSelection(wxGetTranslation(accessory->Name));
}

bool ToolUEPanel::LoadDefaultMaterial(ModelPart* region)
{
    const wxFileName texture(GetDefaultTexturePath(*region));
    if (!texture.FileExists()) {
        wxLogError("ToolUEPanel::LoadDefaultMaterial(%s) texture doesn't exist.", region->Name);
        return false;
    }
    if (!LoadTexture(texture.GetPathWithSep(), texture.GetFullName(), region, false)) {
        wxLogError("ToolUEPanel::LoadDefaultMaterial(%s) texture couldn't be loaded.", region->Name);
        return false;
    }
    const wxFileName shape(GetDefaultShapePath(*region));
    if (!shape.FileExists()) {
        wxLogStatus("ToolUEPanel::LoadDefaultMaterial(%s) shape doesn't exist.", region->Name);
        return true;
    }
    if (!LoadTexture(shape.GetPathWithSep(), shape.GetFullName(), region, true))
        wxLogError("ToolUEPanel::LoadDefaultMaterial(%s) texture couldn't be loaded.", region->Name);
    return true;
}

void ToolUEPanel::LoadRegionTexturesFromUniform(const wxString& uniformName)
{
    ModelGroup* group = GetModelGroup();
    Uniform* profile = group ? group->GetUniformProfile(uniformName) : nullptr;
    if (!profile) {
        EquipmentEditorSession::Tell(_("The Uniform you have selected could not be found"));
        return;
    }
    if (!_currentRegion)
        return;
    const UniformPartMaterial source = profile->GetPartMaterial(_currentRegion->Id);
    const wxFileName texture = source.GetTextureFile();
    const wxFileName alpha = source.GetAlphaTextureFile();
    auto step = std::make_unique<UAMultipleUndos>();
    step->AddUndo(MakeTextureLoadAction(texture.GetPathWithSep(), texture.GetFullName(), false));
    step->AddUndo(MakeTextureLoadAction(alpha.GetPathWithSep(), alpha.GetFullName(), true));
    const bool loadedTexture = LoadTexture(texture.GetPathWithSep(), texture.GetFullName(), _currentRegion, false);
    const bool loadedShape = LoadTexture(alpha.GetPathWithSep(), alpha.GetFullName(), _currentRegion, true);
    if (loadedTexture || loadedShape)
        GetUndoStack().AddUndo(std::move(step));
    crv::ports::Views().RefreshViews();
}

void ToolUEPanel::ResetPartColors()
{
    if (ModelGroup* group = GetModelGroup())
        for (const auto& part : group->GetModelParts()) {
            part->tint = wxColour(255, 255, 255);
            part->untinted = true;
        }
}

void ToolUEPanel::SetMaterialColor(CalCoreMaterial* material, const crv::uniform::Rgba& colour)
{
    material->setDiffuseColor(ToCal(colour));
    material->setSpecularColor(ToCal(colour));
    material->setAmbientColor(ToCal(colour));
}

void ToolUEPanel::SetMaterialColor(CalCoreMaterial* material, const wxColour& colour)
{
    SetMaterialColor(material, crv::uniform::Rgba { colour.Red(), colour.Green(), colour.Blue(), 255 });
}

void ToolUEPanel::DrawPreview(int renderMode)
{
    if (renderMode != crv::code::RENDER_DRAW || !_preview)
        return;
    _preview->DrawSurroundings(renderMode);
    ModelGroup* group = GetModelGroup();
    // The overlay colours go on the materials for this drawing only; all three colours come back afterwards, and a
    // part without a material in this uniform is drawn as it is.
    struct Kept {
        CalCoreMaterial* material;
        CalCoreMaterial::Color ambient, diffuse, specular;
    };
    std::vector<Kept> kept;
    if (group && _uniform)
        for (const auto& part : group->GetModelParts()) {
            if (part->untinted)
                continue;
            CalCoreMaterial* material = GetCoreMaterial(part->Id, _uniform->GetPartMaterialId(part->Id));
            if (!material)
                continue;
            kept.push_back(
                { material, material->getAmbientColor(), material->getDiffuseColor(), material->getSpecularColor() });
            SetMaterialColor(material, part->tint);
        }
    _preview->DrawModel();
    for (auto it = kept.rbegin(); it != kept.rend(); ++it) {
        it->material->setAmbientColor(it->ambient);
        it->material->setDiffuseColor(it->diffuse);
        it->material->setSpecularColor(it->specular);
    }
}
