#pragma once
// Test-side readers for the generated model assets: they follow the program's rules for model configuration
// files, parts lists and animation lists, and load what those files name with cal3d.

#include "../../assetgen/models/ModelInventory.h"
#include "support/TestEnvironment.h"
#include "view/CalCoreModelLoader.h"

#include <cal3d/cal3d.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>
#include <wx/xml/xml.h>

namespace crvtest::models {

inline std::string Asset(const std::string& relative)
{
    return (std::filesystem::path(BinaryDir()) / relative).string();
}

struct KeyValue {
    std::string key, value;
    int line;
};

// Reads key = value lines as the program's configuration readers do. Stricter than they are where they would
// silently drop data: a last line without a line feed, or a value ending in blanks, is reported as an error.
inline std::optional<std::vector<KeyValue>> ReadKeyValues(const std::string& path, std::string& error)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open " + path;
        return std::nullopt;
    }
    std::stringstream buf;
    buf << in.rdbuf();
    const std::string text = buf.str();
    std::vector<KeyValue> out;
    size_t pos = 0;
    int line = 0;
    while (pos < text.size()) {
        ++line;
        const size_t end = text.find('\n', pos);
        std::string l = text.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
        pos = end == std::string::npos ? text.size() : end + 1;
        if (end == std::string::npos) {
            // The readers never look at a last line without a line feed: only a comment may stand there.
            const size_t k = l.find_first_not_of(" \t");
            if (k != std::string::npos && l[k] != '#') {
                error = path + ": last line has no line feed";
                return std::nullopt;
            }
            break;
        }
        if (!l.empty() && l.back() == '\r')
            l.pop_back();
        const size_t k = l.find_first_not_of(" \t");
        if (k == std::string::npos || l[k] == '#' || l[k] == '\0')
            continue;
        const size_t ke = l.find_first_of(" =\t", k);
        const size_t eq = ke == std::string::npos ? ke : l.find_first_not_of(" \t", ke);
        if (eq == std::string::npos || l[eq] != '=') {
            error = path + "(" + std::to_string(line) + "): Invalid syntax.";
            return std::nullopt;
        }
        const size_t v = l.find_first_not_of(" \t", eq + 1);
        std::string value = v == std::string::npos ? "" : l.substr(v);
        if (!value.empty() && (value.back() == ' ' || value.back() == '\t')) {
            error = path + "(" + std::to_string(line) + "): value ends in blanks";
            return std::nullopt;
        }
        out.push_back({ l.substr(k, ke - k), value, line });
    }
    return out;
}

// A core model with the map files of its materials, loaded the way the model configuration loader does it.
struct LoadedModel {
    LoadedModel() = default;
    LoadedModel(LoadedModel&&) = default;
    LoadedModel& operator=(LoadedModel&&) = default;
    // cal3d frees an animation's list of tracks but not the tracks.
    ~LoadedModel()
    {
        if (core)
            CalCoreModelLoader::FreeAnimationTracks(*core);
    }
    std::unique_ptr<CalCoreModel> core;
    std::vector<std::string> mapFiles; // prefix at the end of the file + map name, per material and map
    std::vector<std::string> animationNames; // in load order
    std::string finalPrefix;
};

// A cal3d material file on its own (as the catalogue and uniform readers load them, into a core model that
// already has its skeleton).
inline CalCoreMaterialPtr LoadMaterialFile(const std::string& relative)
{
    return CalLoader::loadCoreMaterial(Asset(relative));
}

inline std::string CalErrorText()
{
    return CalError::getLastErrorDescription() + " " + CalError::getLastErrorText();
}

inline std::optional<LoadedModel> LoadModelConfig(const std::string& relative, std::string& error)
{
    auto lines = ReadKeyValues(Asset(relative), error);
    if (!lines)
        return std::nullopt;
    LoadedModel m;
    m.core = std::make_unique<CalCoreModel>("dummy");
    std::string prefix;
    for (const KeyValue& kv : *lines) {
        const std::string file = Asset(prefix + kv.value);
        bool ok = true;
        if (kv.key == "scale" || kv.key == "path") {
            if (kv.key == "path")
                prefix = kv.value;
        } else if (kv.key == "skeleton") {
            ok = m.core->loadCoreSkeleton(file);
        } else if (kv.key == "animation") {
            ok = m.core->loadCoreAnimation(file, kv.value) >= 0;
            m.animationNames.push_back(kv.value);
        } else if (kv.key == "mesh") {
            ok = m.core->loadCoreMesh(file, kv.value) >= 0;
        } else if (kv.key == "material") {
            ok = m.core->loadCoreMaterial(file) >= 0;
        } else {
            error = relative + "(" + std::to_string(kv.line) + "): key " + kv.key + " is not a loader key";
            return std::nullopt;
        }
        if (!ok) {
            error = relative + "(" + std::to_string(kv.line) + "): " + prefix + kv.value + ": " + CalErrorText();
            return std::nullopt;
        }
    }
    m.finalPrefix = prefix;
    for (int i = 0; i < m.core->getCoreMaterialCount(); ++i) {
        CalCoreMaterial* mat = m.core->getCoreMaterial(i);
        for (int k = 0; k < mat->getMapCount(); ++k)
            m.mapFiles.push_back(prefix + mat->getMapFilename(k));
    }
    return m;
}

struct PartEntry {
    std::string name, accessory, mesh, defaultTexture, animations;
    int id = -1;
};

inline std::optional<std::vector<PartEntry>> ReadParts(const std::string& relative, std::string& error)
{
    auto lines = ReadKeyValues(Asset(relative), error);
    if (!lines)
        return std::nullopt;
    std::vector<PartEntry> parts;
    for (const KeyValue& kv : *lines) {
        if (kv.key == "Name") {
            parts.emplace_back();
            parts.back().name = kv.value;
            continue;
        }
        if (parts.empty()) {
            error = relative + ": key before the first Name";
            return std::nullopt;
        }
        PartEntry& p = parts.back();
        if (kv.key == "Id")
            p.id = std::atoi(kv.value.c_str());
        else if (kv.key == "Accessory")
            p.accessory = kv.value;
        else if (kv.key == "Mesh")
            p.mesh = kv.value;
        else if (kv.key == "DefaultTexture")
            p.defaultTexture = kv.value;
        else if (kv.key == "Animations")
            p.animations = kv.value;
        else {
            error = relative + "(" + std::to_string(kv.line) + "): Invalid syntax.";
            return std::nullopt;
        }
    }
    return parts;
}

struct AnimEntry {
    std::string name, file;
    bool repeat = false;
    float fadeIn = 0.5f;
};

// An animation list with the given root element ("EQUIPMENT" or "REGION").
inline std::optional<std::vector<AnimEntry>> ReadAnimationXml(
    const std::string& relative, const std::string& root, std::string& error)
{
    wxXmlDocument doc;
    if (!std::filesystem::exists(Asset(relative)) || !doc.Load(Asset(relative), "UTF-8") || !doc.GetRoot()) {
        error = relative + ": not a readable XML document";
        return std::nullopt;
    }
    if (doc.GetRoot()->GetName() != root) {
        error = relative + ": root is " + doc.GetRoot()->GetName().ToStdString() + ", expected " + root;
        return std::nullopt;
    }
    std::vector<AnimEntry> list;
    for (wxXmlNode* n = doc.GetRoot()->GetChildren(); n; n = n->GetNext()) {
        if (n->GetType() != wxXML_ELEMENT_NODE || n->GetName() != "ANIMATION")
            continue;
        AnimEntry e;
        e.name = n->GetAttribute("NAME").ToStdString();
        for (wxXmlNode* c = n->GetChildren(); c; c = c->GetNext()) {
            const std::string text = c->GetNodeContent().ToStdString();
            if (c->GetName() == "ANIMATION_FILENAME")
                e.file = text;
            else if (c->GetName() == "REPEAT")
                e.repeat = text == "true";
            else if (c->GetName() == "FADEIN") {
                char* end = nullptr;
                e.fadeIn = std::strtof(text.c_str(), &end);
                if (end == text.c_str() || *end) {
                    error = relative + ": FADEIN " + text + " is not a number";
                    return std::nullopt;
                }
            }
        }
        list.push_back(e);
    }
    return list;
}

// Both halves of one performer kind, loaded in the order the model registry loads them.
struct Performer {
    LoadedModel top, bottom;
    std::vector<PartEntry> parts;
    std::map<std::string, std::vector<AnimEntry>> partAnimations; // by part name
    std::vector<AnimEntry> lower;
};

inline std::optional<Performer> LoadPerformer(const crv::assets::ModelSet& set, std::string& error)
{
    const std::string dir = std::string("data/") + set.folder + "/";
    Performer p;
    auto parts = ReadParts(dir + "ModelParts.cfg", error);
    if (!parts)
        return std::nullopt;
    p.parts = *parts;
    auto bottom = LoadModelConfig(std::string("data/") + set.folder + "Bottom.cfg", error);
    auto top = LoadModelConfig(std::string("data/") + set.folder + "Top.cfg", error);
    if (!bottom || !top)
        return std::nullopt;
    p.bottom = std::move(*bottom);
    p.top = std::move(*top);
    auto lower
        = ReadAnimationXml(std::string(crv::assets::kLowerFolder) + crv::assets::kLowerAnimationsXml, "REGION", error);
    if (!lower)
        return std::nullopt;
    p.lower = *lower;
    for (const AnimEntry& e : p.lower)
        if (p.bottom.core->loadCoreAnimation(Asset(crv::assets::kLowerFolder + e.file), e.file) < 0) {
            error = "lower-body animation " + e.file + ": " + CalErrorText();
            return std::nullopt;
        }
    for (const PartEntry& part : p.parts) {
        if (part.accessory == "No")
            continue;
        if (p.top.core->loadCoreMesh(Asset(dir + part.mesh), part.mesh) < 0) {
            error = "mesh " + dir + part.mesh + " of part " + part.name + ": " + CalErrorText();
            return std::nullopt;
        }
    }
    for (const PartEntry& part : p.parts) {
        if (part.animations.empty())
            continue;
        auto list = ReadAnimationXml(dir + part.animations, "EQUIPMENT", error);
        if (!list)
            return std::nullopt;
        for (const AnimEntry& e : *list)
            if (part.accessory == "Equip" && p.top.core->getCoreAnimationId(e.file) < 0
                && p.top.core->loadCoreAnimation(Asset(dir + e.file), e.file) < 0) {
                error = "animation " + dir + e.file + " of part " + part.name + ": " + CalErrorText();
                return std::nullopt;
            }
        p.partAnimations[part.name] = *list;
    }
    return p;
}

// Posed vertex positions of one attached mesh (all submeshes).
inline std::vector<CalVector> MeshVertices(CalModel& model, int coreMeshId)
{
    std::vector<CalVector> out;
    CalRenderer* r = model.getRenderer();
    if (!r->beginRendering())
        return out;
    for (int m = 0; m < r->getMeshCount(); ++m) {
        if (model.getVectorMesh()[m]->getCoreMesh() != model.getCoreModel()->getCoreMesh(coreMeshId))
            continue;
        for (int s = 0; s < r->getSubmeshCount(m); ++s) {
            if (!r->selectMeshSubmesh(m, s))
                continue;
            std::vector<float> v(3 * static_cast<size_t>(r->getVertexCount()));
            const int n = r->getVertices(v.data());
            for (int i = 0; i < n; ++i)
                out.emplace_back(v[3 * i], v[3 * i + 1], v[3 * i + 2]);
        }
    }
    r->endRendering();
    return out;
}

} // namespace crvtest::models
