// The uniforms of a model group: profiles read from the ".uni" files, uniforms loaded into the core models,
// dressing instances and unloading.

#include "foundation/DebugBuffer.h"
#include "foundation/MiscPaths.h"
#include "foundation/SafeSave.h"
#include "view/CalCoreModelLoader.h"
#include "view/ModelConfigText.h"
#include "view/ModelGroup.h"

#include <cal3d/cal3d.h>
#include <cstdlib>
#include <fstream>
#include <set>
#include <wx/dir.h>
#include <wx/ffile.h>
#include <wx/log.h>
#include <wx/tokenzr.h>
#include <wx/xml/xml.h>

namespace {

wxString FromFileText(const std::string& text)
{
    wxString s = wxString::FromUTF8(text);
    if (s.empty() && !text.empty())
        s = wxString(text.c_str(), wxConvISO8859_1);
    return s;
}

// A name from a uniform file that must stay inside its folder: relative, without ".." steps.
bool StaysInside(const wxString& relative)
{
    if (relative.empty())
        return true;
    if (relative.StartsWith("/") || relative.StartsWith("\\") || relative.Find(':') != wxNOT_FOUND)
        return false;
    wxStringTokenizer steps(relative, "/\\");
    while (steps.HasMoreTokens())
        if (steps.GetNextToken() == "..")
            return false;
    return true;
}

wxString WithSeparator(const wxString& folder)
{
    if (folder.empty() || folder.EndsWith("/") || folder.EndsWith("\\"))
        return folder;
    return folder + wxFileName::GetPathSeparator();
}

int LeadingInt(const std::string& text)
{
    return static_cast<int>(std::strtol(text.c_str(), nullptr, 10));
}

} // namespace

wxString ModelGroup::GetUniformDirectory(bool withSeparator) const
{
    wxString folder = crv::misc::GetUniformsDir(true) + _name;
    if (withSeparator)
        folder += wxFileName::GetPathSeparator();
    return folder;
}

void ModelGroup::LoadUniformProfiles()
{
    const wxString folder = GetUniformDirectory(true);
    ClearUniformProfiles();
    if (!wxDir::Exists(folder))
        return;
    wxDir dir(folder);
    if (!dir.IsOpened())
        return;
    wxString file;
    for (bool more = dir.GetFirst(&file, "*.uni", wxDIR_FILES); more; more = dir.GetNext(&file)) {
        const wxFileName path(folder, file);
        if (path.GetExt() != "uni")
            continue;
        std::unique_ptr<Uniform> profile = LoadUniformProfile(path);
        if (!profile) {
            wxLogWarning("ModelGroup::LoadUniformProfiles uniform %s doesn't exist", path.GetFullPath());
            continue;
        }
        const wxString original = profile->GetName();
        wxString candidate = original;
        for (int n = 1; GetUniformProfile(candidate); ++n)
            candidate = wxString::Format("%s(%d)", original, n);
        if (candidate != original) {
            profile->SetName(candidate);
            wxLogStatus("ModelGroup::LoadUniformProfiles renaming uniform '%s' in %s to '%s'", original,
                path.GetFullPath(), candidate);
            if (!RenameUniformInFile(path.GetFullPath(), original, candidate))
                wxLogWarning("ModelGroup::LoadUniformProfiles: Uniform Name Change in File did not work!");
        }
        _profiles.push_back(std::move(profile));
    }
}

std::unique_ptr<Uniform> ModelGroup::LoadUniformProfile(const wxFileName& file)
{
    std::string text;
    if (!crv::misc::ReadWholeFile(file.GetFullPath().ToStdString(), text)) {
        GetDebugBuffer() << "Failed to open Uniform configuration file '" << file.GetFullName() << "'.\n";
        return nullptr;
    }
    auto profile = std::make_unique<Uniform>();
    profile->SetFileName(file.GetFullName());
    profile->SetFolder(file.GetPath());
    wxString textureFolder = WithSeparator(file.GetPath());
    for (const crv::misc::ConfigLine& line : crv::misc::SplitConfigText(text, nullptr, true)) {
        if (line.kind == crv::misc::ConfigLineKind::Skip)
            continue;
        if (line.kind == crv::misc::ConfigLineKind::Invalid)
            return nullptr;
        const wxString value = FromFileText(line.value);
        const std::string& key = line.key;
        if (key == "Directory") {
            if (!StaysInside(value)) {
                wxLogWarning("ModelGroup::LoadUniformProfile %s: Directory '%s' leaves the uniform folder; refused",
                    file.GetFullPath(), value);
                return nullptr;
            }
            profile->SetDirectory(value);
            textureFolder = WithSeparator(file.GetPath()) + value;
        } else if (key == "Name") {
            profile->SetName(value);
        } else if (key == "Creator") {
            profile->SetCreator(value);
        } else if (key == "Logo") {
            profile->SetLogo(value);
        } else if (key == "Preview") {
            profile->SetPreview(value);
        } else if (key == "Editable") {
            if (value == "false")
                profile->SetEditable(false);
        } else if (key == "Accessory") {
            profile->AddAccessory(value);
        } else {
            if (!StaysInside(value)) {
                wxLogWarning("ModelGroup::LoadUniformProfile %s (%i): material '%s' leaves the uniform folder; "
                             "line ignored",
                    file.GetFullPath(), line.number, value);
                continue;
            }
            const wxString materialPath = textureFolder + value;
            if (!wxFileName::FileExists(materialPath))
                continue;
            UniformPartMaterial& part = profile->GetPartMaterial(LeadingInt(key));
            part.SetMaterialFile(value, 0, true);
            wxXmlDocument document;
            wxLogNull quiet;
            if (document.Load(materialPath, "UTF-8")) {
                part.ParseMaterialDocument(document);
                // The editor copies a profile's images into another uniform: it needs their files.
                profile->ParseXmlDocumentMaterial(document, part);
            } else
                wxLogError("ModelGroup::LoadUniformProfile - Error Loading material document: %s", materialPath);
        }
    }
    return profile;
}

bool ModelGroup::RenameUniformInFile(const wxString& path, const wxString& oldName, const wxString& newName)
{
    std::string bytes;
    if (!crv::misc::ReadWholeFile(path.ToStdString(), bytes))
        return false;
    if (bytes.size() >= 3 && static_cast<unsigned char>(bytes[0]) == 0xEF
        && static_cast<unsigned char>(bytes[1]) == 0xBB && static_cast<unsigned char>(bytes[2]) == 0xBF)
        bytes.erase(0, 3);
    const wxString text = FromFileText(bytes);

    // Only a Name line whose whole value is the old name changes; every other line stays as it was.
    wxString result;
    bool changed = false;
    size_t start = 0;
    while (start < text.length()) {
        size_t end = text.find('\n', start);
        const bool terminated = end != wxString::npos;
        if (!terminated)
            end = text.length();
        wxString line = text.substr(start, end - start);
        const bool cr = line.EndsWith("\r");
        std::string key, value;
        const wxString bare = cr ? line.substr(0, line.length() - 1) : line;
        if (crv::misc::ParseConfigLine(bare.ToStdString(wxConvUTF8), key, value) == crv::misc::ConfigLineKind::Entry
            && key == "Name" && wxString::FromUTF8(value) == oldName) {
            line = "Name = " + newName + (cr ? "\r" : "");
            changed = true;
        }
        result += line;
        if (terminated)
            result += "\n";
        start = end + 1;
    }
    if (!changed)
        return false;

    return crv::misc::WriteBytesSafely(path, std::string(result.utf8_str()));
}

Uniform* ModelGroup::GetUniformProfile(const wxString& name)
{
    for (const auto& profile : _profiles)
        if (profile->GetName() == name)
            return profile.get();
    return nullptr;
}

std::unique_ptr<Uniform> ModelGroup::LoadUniform(const wxFileName& given)
{
    wxFileName file = given;
    if (!file.FileExists()) {
        file = wxFileName(GetUniformDirectory(true) + _name, given.GetFullName());
        if (!file.FileExists())
            return nullptr;
    }
    const wxString fullPath = file.GetFullPath();
    wxLogDebug("ModelGroup::LoadUniform: Reading configuration file=%s", fullPath);
    std::string text;
    {
        std::ifstream probe(fullPath.ToStdString(), std::ios::binary);
        if (!probe) {
            wxLogError("ModelGroup::LoadUniform: Failed to open Uniform configuration file '%s'", fullPath);
            return nullptr;
        }
    }
    if (!crv::misc::ReadWholeFile(fullPath.ToStdString(), text)) {
        wxLogError("ModelGroup::LoadUniform: Error while reading from the uniform configuration file '%s'",
            file.GetFullName());
        wxLogError("ModelGroup::LoadUniform: rdstate: badbit");
        return nullptr;
    }

    std::unique_ptr<Uniform> uniform;
    wxString textureFolder;
    // Materials this read put into the core models, released again when the file turns out bad.
    std::vector<std::pair<CalCoreModel*, int>> loaded;
    auto fail = [&]() -> std::unique_ptr<Uniform> {
        for (const auto& [model, id] : loaded) {
            CalCoreModelLoader::FreeMaterialTextureHolders(*model, id);
            model->unloadCoreMaterial(id);
        }
        return nullptr;
    };
    for (const crv::misc::ConfigLine& line : crv::misc::SplitConfigText(text, nullptr, true)) {
        if (line.kind == crv::misc::ConfigLineKind::Skip)
            continue;
        if (line.kind == crv::misc::ConfigLineKind::Invalid) {
            wxLogError("ModelGroup::LoadUniform %s (%i): Invalid syntax.", file.GetFullName(), line.number);
            return fail();
        }
        const wxString value = FromFileText(line.value);
        const std::string& key = line.key;
        if (key == "Directory") {
            if (!StaysInside(value)) {
                wxLogError("ModelGroup::LoadUniform %s (%i): Directory '%s' leaves the uniform folder; refused",
                    file.GetFullName(), line.number, value);
                return fail();
            }
            uniform = std::make_unique<Uniform>();
            uniform->SetId(++_uniformCounter);
            uniform->SetFolder(WithSeparator(file.GetPath()));
            uniform->SetFileName(file.GetFullName());
            uniform->SetDirectory(value);
            textureFolder = WithSeparator(file.GetPath()) + value;
            continue;
        }
        if (!uniform)
            continue; // Keys before the Directory line have no record to fill.
        if (key == "Editable") {
            if (value == "false")
                uniform->SetEditable(false);
        } else if (key == "Name") {
            uniform->SetName(value);
        } else if (key == "Creator") {
            uniform->SetCreator(value);
        } else if (key == "Logo") {
            uniform->SetLogo(value);
        } else if (key == "Preview") {
            uniform->SetPreview(value);
        } else if (key == "Accessory") {
            uniform->AddAccessory(value);
        } else {
            if (!StaysInside(value)) {
                wxLogWarning("ModelGroup::LoadUniform %s (%i): material '%s' leaves the uniform folder; line ignored",
                    file.GetFullName(), line.number, value);
                continue;
            }
            if (!wxFileName::FileExists(textureFolder + value))
                continue;
            const int partId = LeadingInt(key);
            CalCoreModel* model = partId >= 4000 ? _bottom.get() : _top.get();
            if (!model)
                continue;
            UniformPartMaterial& part = uniform->GetPartMaterial(partId);
            const int material = LoadMaterial(*model, WithSeparator(textureFolder), value, &part);
            if (material >= 0)
                loaded.emplace_back(model, material);
            model->createCoreMaterialThread(partId);
            model->setCoreMaterialId(partId, uniform->GetId(), material);
            part.SetMaterialFile(value, material, true);
        }
    }
    return uniform;
}

int ModelGroup::LoadMaterial(
    CalCoreModel& model, const wxString& folder, const wxString& file, UniformPartMaterial* part)
{
    const int id = model.loadCoreMaterial((folder + file).ToStdString());
    if (id < 0) {
        CalError::printLastError();
        return -1;
    }
    CalCoreMaterial* material = model.getCoreMaterial(id);
    material->setFilename(folder.ToStdString());
    for (int k = 0; k < material->getMapCount(); ++k) {
        const wxString mapFile = folder + wxString(material->getMapFilename(k));
        auto* holder = new GLuint(k == 0 ? CalCoreModelLoader::LoadTexture(mapFile.ToStdString())
                                         : CalCoreModelLoader::LoadTextureAlpha(mapFile.ToStdString()));
        material->setMapUserData(k, static_cast<Cal::UserData>(holder));
        if (part) {
            if (k == 0)
                part->SetTextureFile(wxFileName(mapFile));
            else
                part->SetAlphaTextureFile(wxFileName(mapFile));
        }
    }
    return id;
}

void ModelGroup::LoadDefaultUniform()
{
    const wxFileName file(GetUniformDirectory(false), "Corvanta.uni");
    std::unique_ptr<Uniform> uniform = LoadUniform(file);
    if (!uniform) {
        wxLogError("ModelGroup::LoadDefaultUniform, Bad Uniform! '%s'", file.GetFullName());
        return;
    }
    AddUniform(std::move(uniform));
}

Uniform* ModelGroup::AddUniform(std::unique_ptr<Uniform> uniform)
{
    if (!uniform)
        return nullptr;
    if (Uniform* existing = GetUniformById(uniform->GetId()))
        return existing;
    _uniforms.push_back(std::move(uniform));
    return _uniforms.back().get();
}

Uniform* ModelGroup::GetUniform(const wxString& name)
{
    for (const auto& uniform : _uniforms)
        if (uniform->GetName() == name)
            return uniform.get();
    for (const auto& profile : _profiles) {
        if (profile->GetName() != name)
            continue;
        if (std::unique_ptr<Uniform> loaded = LoadUniform(profile->GetFileName())) {
            // The profile's name wins: a clash-renamed profile stays findable under its new name.
            loaded->SetName(profile->GetName());
            return AddUniform(std::move(loaded));
        }
    }
    return nullptr;
}

Uniform* ModelGroup::GetUniformByFileName(const wxString& fileName)
{
    for (const auto& profile : _profiles)
        if (profile->GetFileNameText() == fileName)
            return GetUniform(profile->GetName());
    return nullptr;
}

Uniform* ModelGroup::GetUniformById(int id)
{
    for (const auto& uniform : _uniforms)
        if (uniform->GetId() == id)
            return uniform.get();
    return nullptr;
}

int ModelGroup::GetUniformIdByName(const wxString& name) const
{
    for (const auto& uniform : _uniforms)
        if (uniform->GetName() == name)
            return uniform->GetId();
    return -1;
}

int ModelGroup::GetUniformIndexById(int id) const
{
    for (size_t i = 0; i < _uniforms.size(); ++i)
        if (_uniforms[i]->GetId() == id)
            return static_cast<int>(i);
    return -1;
}

bool ModelGroup::IsUniformLoaded(const wxString& name) const
{
    return GetUniformIdByName(name) != -1;
}

bool ModelGroup::IsUniformFileLoaded(const wxString& fileName) const
{
    for (const auto& uniform : _uniforms)
        if (uniform->GetFileNameText() == fileName)
            return true;
    return false;
}

bool ModelGroup::DeleteUniform(int id)
{
    const int index = GetUniformIndexById(id);
    if (index < 0) {
        wxLogError("ModelGroup::DeleteUniform: Uniform with id %d doesn't exist.", id);
        return false;
    }
    // A material is freed only when no other loaded uniform uses it, in the top and in the bottom model alike;
    // each is freed once even when several submeshes share its thread.
    for (CalCoreModel* model : { _top.get(), _bottom.get() }) {
        if (!model)
            continue;
        const bool top = model == _top.get();
        std::set<int> threads;
        for (int m = 0; m < model->getCoreMeshCount(); ++m)
            if (CalCoreMesh* mesh = model->getCoreMesh(m))
                for (int s = 0; s < mesh->getCoreSubmeshCount(); ++s)
                    threads.insert(mesh->getCoreSubmesh(s)->getCoreMaterialThreadId());
        for (const auto& [partId, part] : _uniforms[static_cast<size_t>(index)]->GetPartMaterials())
            threads.insert(partId);
        std::set<int> freed;
        for (int thread : threads) {
            if (top && thread >= 1800 && thread <= 2099)
                continue;
            const int material = model->getCoreMaterialId(thread, id);
            if (material < 0 || freed.count(material))
                continue;
            bool shared = false;
            for (const auto& other : _uniforms)
                if (other->GetId() != id) {
                    const UniformPartMaterial* entry = other->FindPartMaterial(thread);
                    shared = shared || (entry && entry->GetMaterialId() == material)
                        || model->getCoreMaterialId(thread, other->GetId()) == material;
                }
            model->setCoreMaterialId(thread, id, -1);
            if (shared || material == model->getCoreMaterialId(thread, 0))
                continue;
            CalCoreModelLoader::FreeMaterialTextureHolders(*model, material);
            model->unloadCoreMaterial(material);
            freed.insert(material);
        }
    }
    _uniforms.erase(_uniforms.begin() + index);
    return true;
}

void ModelGroup::SetUniform(int index, const Uniform& uniform)
{
    _current = index;
    ModelSetInstance* instance = GetModelSet(index);
    if (!instance) {
        wxLogError("ModelGroup::SetUniform model set %i is not in range", index);
        return;
    }
    if (instance->wornUniformId == uniform.GetId())
        return;
    instance->wornUniformId = uniform.GetId();
    DetachAccessories(index);
    for (const wxString& accessory : uniform.GetAccessories())
        AttachAccessory(accessory);
    for (CallyModel* model : { instance->top.get(), instance->bottom.get() })
        if (model->GetCalModel())
            model->GetCalModel()->setMaterialSet(uniform.GetId());
    // The material set covers the equipment submeshes too, so the equipment is put on again.
    SetEquipment(instance->GetEquipmentName());
}

void ModelGroup::SetUniformById(int index, int id)
{
    if (const Uniform* uniform = GetUniformById(id))
        SetUniform(index, *uniform);
}

void ModelGroup::SetUniformByName(int index, const wxString& name)
{
    const int id = GetUniformIdByName(name);
    if (id == -1) {
        wxLogError("ModelGroup::SetUniformByName: Uniform %s doesn't exist for %s", name, _name);
        return;
    }
    SetUniformById(index, id);
}

int ModelGroup::GetPartIdFromMaterialName(const wxString& materialName)
{
    static const std::pair<const char*, int> table[]
        = { { "materialArmLeft", 0 }, { "materialArmRight", 1 }, { "materialHand", 2 }, { "materialHead", 3 },
              { "materialShirtBack", 4 }, { "materialShirtFront", 5 }, { "materialHat", 6 }, { "materialSash", 9 },
              { "materialShoes", 100 }, { "materialLegLeft", 101 }, { "materialLegRight", 102 } };
    for (const auto& [name, id] : table)
        if (materialName == name)
            return id;
    return -1;
}
