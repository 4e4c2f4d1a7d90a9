#include "view/CalCoreModelLoader.h"

#include "field/Gui.h"
#include "foundation/DebugBuffer.h"
#include "view/ModelConfigText.h"
#include "view/TgaImage.h"
#include "view/ViewGLContext.h"

#include <algorithm>
#include <cal3d/cal3d.h>
#include <cal3d/coretrack.h>
#include <cstdlib>
#include <fstream>
#include <list>
#include <wx/image.h>
#include <wx/log.h>

namespace {

void LogCalError(int number)
{
    wxLogError(" CalError Code%d: %i", number, static_cast<int>(CalError::getLastErrorCode()));
    wxLogError(" CalError Line%d: %i", number, CalError::getLastErrorLine());
    wxLogError(" CalError File%d: %s", number, wxString(CalError::getLastErrorFile()));
}

} // namespace

ReadCoreModel::~ReadCoreModel()
{
    if (core)
        CalCoreModelLoader::FreeAnimationTracks(*core);
}

std::unique_ptr<CalCoreModel> CalCoreModelLoader::LoadCalCoreModel(const std::string& path)
{
    return Finish(Read(path));
}

ReadCoreModel CalCoreModelLoader::Read(const std::string& path)
{
    ReadCoreModel read;
    // A model refused part way frees the tracks of the animations it had read, as the read going does.
    read.core = std::make_unique<CalCoreModel>("dummy");
    CalCoreModel* model = read.core.get();
    const auto refuse = [&read] {
        ReadCoreModel refused;
        refused.debugNotes = std::move(read.debugNotes);
        return refused;
    };
    std::string text;
    {
        std::ifstream probe(path, std::ios::binary);
        if (!probe) {
            wxLogWarning("Failed to open model configuration file '%s'", wxString(path));
            return refuse();
        }
    }
    if (!crv::misc::ReadWholeFile(path, text)) {
        wxLogWarning("Error while reading from the model configuration file '%s'", wxString(path));
        return refuse();
    }

    std::string prefix = _baseFolder;
    float scale = 1.0f;
    _animationIds.clear();
    bool unterminated = false;
    for (const crv::misc::ConfigLine& line : crv::misc::SplitConfigText(text, &unterminated)) {
        if (line.kind == crv::misc::ConfigLineKind::Skip)
            continue;
        if (line.kind == crv::misc::ConfigLineKind::Invalid) {
            wxLogWarning("%s, (%i): Invalid syntax", wxString(path), line.number);
            return refuse();
        }
        const std::string& key = line.key;
        const std::string& value = line.value;
        wxLogStatus("New reading line '%s'...", wxString(value));
        if (key == "scale") {
            scale = static_cast<float>(std::atof(value.c_str()));
        } else if (key == "path") {
            if (_baseFolder.empty())
                prefix = value;
        } else if (key == "skeleton") {
            if (!model->loadCoreSkeleton(prefix + value)) {
                CalError::printLastError();
                LogCalError(3);
                return refuse();
            }
        } else if (key == "animation") {
            wxLogStatus("Loading animation '%s'...", wxString(prefix + value));
            const int id = model->loadCoreAnimation(prefix + value, value);
            if (id == -1) {
                LogCalError(1);
                return refuse();
            }
            _animationIds.push_back(id);
        } else if (key == "mesh") {
            wxLogStatus("Loading mesh '%s'...", wxString(value));
            if (model->loadCoreMesh(prefix + value, value) == -1) {
                CalError::printLastError();
                LogCalError(4);
                return refuse();
            }
        } else if (key == "material") {
            read.debugNotes += std::to_string(line.number) + " Loading material '" + value + "'...\n";
            wxLogStatus("Loading material '%s'...", wxString(value));
            if (model->loadCoreMaterial(prefix + value) == -1) {
                CalError::printLastError();
                LogCalError(5);
                return refuse();
            }
        } else {
            wxLogError(
                "CalCoreModelLoader::LoadCalCoreModel Invalid syntax in file %s (%i)", wxString(path), line.number);
            return refuse();
        }
    }
    if (unterminated)
        wxLogWarning(
            "CalCoreModelLoader::LoadCalCoreModel %s: the last line has no line feed and was not read", wxString(path));

    // cal3d scales and bounds the model through its skeleton without looking: a file without one (an empty file)
    // would stop the program inside the library.
    if (!model->getCoreSkeleton()) {
        wxLogWarning(
            "CalCoreModelLoader::LoadCalCoreModel %s names no skeleton; the model was not loaded", wxString(path));
        return refuse();
    }
    read.maps.resize(static_cast<size_t>(std::max(0, model->getCoreMaterialCount())));
    for (int m = 0; m < model->getCoreMaterialCount(); ++m) {
        CalCoreMaterial* material = model->getCoreMaterial(m);
        if (!material)
            continue;
        material->setFilename(prefix);
        std::vector<TexturePixels>& maps = read.maps[static_cast<size_t>(m)];
        maps.resize(static_cast<size_t>(std::max(0, material->getMapCount())));
        for (int k = 0; k < material->getMapCount(); ++k) {
            const std::string file = prefix + material->getMapFilename(k);
            TexturePixels& pixels = maps[static_cast<size_t>(k)];
            if (!(k == 0 ? DecodeTexture(file, pixels) : DecodeTextureAlpha(file, pixels)))
                pixels = TexturePixels();
        }
    }
    read.scale = scale;
    read.prefix = prefix;
    return read;
}

std::unique_ptr<CalCoreModel> CalCoreModelLoader::Finish(ReadCoreModel read)
{
    if (!read.debugNotes.empty())
        GetDebugBuffer() << wxString::FromUTF8(read.debugNotes);
    if (!read.core)
        return nullptr;
    CalCoreModel* model = read.core.get();
    for (int m = 0; m < model->getCoreMaterialCount() && m < static_cast<int>(read.maps.size()); ++m) {
        CalCoreMaterial* material = model->getCoreMaterial(m);
        if (!material)
            continue;
        const std::vector<TexturePixels>& maps = read.maps[static_cast<size_t>(m)];
        for (int k = 0; k < material->getMapCount() && k < static_cast<int>(maps.size()); ++k) {
            const std::string file = read.prefix + material->getMapFilename(k);
            const std::string ext = prv_Extension(file);
            const char* format = k == 0 ? (ext == ".raw" ? "glGenTextures1 %d"
                                         : ext == ".tga" ? "glGenTextures2 %d"
                                                         : "glGenTextures3 %d")
                                        : (ext == ".raw" ? "glGenTextures4 %d" : "glGenTextures5 %d");
            auto* holder = new GLuint(prv_Upload(maps[static_cast<size_t>(k)], format));
            material->setMapUserData(k, static_cast<Cal::UserData>(holder));
        }
    }
    model->scale(read.scale);
    model->getCoreSkeleton()->calculateBoundingBoxes(model);
    return std::move(read.core);
}

uint32_t CalCoreModelLoader::ReadInt(std::istream& in)
{
    uint32_t value = 0;
    for (int i = 0; i < 4; ++i) {
        const int c = in.get();
        value |= static_cast<uint32_t>(static_cast<uint8_t>(c == std::char_traits<char>::eof() ? 0 : c)) << (8 * i);
    }
    return value;
}

std::string CalCoreModelLoader::prv_Extension(const std::string& path)
{
    const size_t dot = path.rfind('.');
    const size_t slash = path.find_last_of("/\\");
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return std::string();
    std::string ext = path.substr(dot);
    for (char& c : ext)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext;
}

bool CalCoreModelLoader::prv_ReadRaw(const std::string& path, TexturePixels& out, const char* notFoundFormat)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        wxLogWarning(notFoundFormat, wxString(path));
        return false;
    }
    const uint32_t width = ReadInt(in);
    const uint32_t height = ReadInt(in);
    const uint32_t depth = ReadInt(in);
    if (!in || (depth != 3 && depth != 4) || width > 16384 || height > 16384) {
        wxLogWarning("CalCoreModelLoader: raw texture '%s' has an unusable header (%u x %u x %u).", wxString(path),
            width, height, depth);
        return false;
    }
    const size_t size = static_cast<size_t>(width) * height * depth;
    try {
        out.data.assign(size, 0);
    } catch (const std::bad_alloc&) {
        wxLogWarning("Memory allocation for texture '%s' failed.", wxString(path));
        return false;
    }
    in.read(reinterpret_cast<char*>(out.data.data()), static_cast<std::streamsize>(size));
    out.width = static_cast<int>(width);
    out.height = static_cast<int>(height);
    out.format = out.internalFormat = depth == 3 ? GL_RGB : GL_RGBA;
    return true;
}

bool CalCoreModelLoader::DecodeTexture(const std::string& path, TexturePixels& out)
{
    const std::string ext = prv_Extension(path);
    if (ext == ".raw")
        return prv_ReadRaw(path, out, "Texture file '%s'' not found.");
    if (ext == ".tga") {
        TgaImage image;
        if (!image.Load(path)) {
            wxLogWarning("FAIL load tga: %s: %s", wxString(path), wxString(image.GetRefusal()));
            return false;
        }
        out.width = image.GetWidth();
        out.height = image.GetHeight();
        if (image.GetBitsPerPixel() == 8) {
            // A grey image becomes RGB with the grey value in every channel.
            out.format = out.internalFormat = GL_RGB;
            out.data.resize(image.GetPixels().size() * 3);
            for (size_t i = 0; i < image.GetPixels().size(); ++i)
                out.data[i * 3] = out.data[i * 3 + 1] = out.data[i * 3 + 2] = image.GetPixels()[i];
        } else {
            out.format = out.internalFormat = GL_RGBA;
            out.data = image.GetPixels();
        }
        return true;
    }
    wxImage image;
    float fraction[2] = { 1.0f, 1.0f };
    if (!Gui::LoadAndSizeTextureForGL(wxString(path), image, fraction) || !image.IsOk()) {
        wxLogWarning("UNABLE TO LOAD Uniform Texture file");
        return false;
    }
    out.width = image.GetWidth();
    out.height = image.GetHeight();
    out.format = out.internalFormat = GL_RGB;
    out.data.assign(image.GetData(), image.GetData() + static_cast<size_t>(out.width) * out.height * 3);
    return true;
}

bool CalCoreModelLoader::DecodeTextureAlpha(const std::string& path, TexturePixels& out)
{
    const std::string ext = prv_Extension(path);
    size_t stride = 0;
    std::vector<uint8_t> source;
    if (ext == ".raw") {
        TexturePixels raw;
        if (!prv_ReadRaw(path, raw, "Texture file '%s' not found"))
            return false;
        stride = raw.format == GL_RGB ? 3 : 4;
        source.swap(raw.data);
        out.width = raw.width;
        out.height = raw.height;
    } else if (ext == ".tga") {
        TgaImage image;
        if (!image.Load(path)) {
            wxLogWarning("FAIL load tga: %s: %s", wxString(path), wxString(image.GetRefusal()));
            return false;
        }
        stride = image.GetBitsPerPixel() == 8 ? 1 : 4;
        source = image.GetPixels();
        out.width = image.GetWidth();
        out.height = image.GetHeight();
    } else {
        return false;
    }
    // The alpha of every pixel is its first byte (red, or the grey value), for raw files as for TGA files.
    const size_t count = static_cast<size_t>(out.width) * out.height;
    out.data.resize(count);
    for (size_t i = 0; i < count; ++i)
        out.data[i] = source[i * stride];
    out.format = out.internalFormat = GL_ALPHA;
    return true;
}

GLuint CalCoreModelLoader::prv_Upload(const TexturePixels& pixels, const char* debugFormat)
{
    if (!crv::gl::HasCurrentContext() || pixels.width <= 0 || pixels.height <= 0)
        return 0;
    GLuint texture = 0;
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glGenTextures(1, &texture);
    wxLogDebug(debugFormat, static_cast<int>(texture));
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(pixels.internalFormat), pixels.width, pixels.height, 0,
        pixels.format, GL_UNSIGNED_BYTE, pixels.data.data());
    return texture;
}

GLuint CalCoreModelLoader::LoadTexture(const std::string& path)
{
    TexturePixels pixels;
    if (!DecodeTexture(path, pixels))
        return 0;
    const std::string ext = prv_Extension(path);
    return prv_Upload(pixels,
        ext == ".raw"       ? "glGenTextures1 %d"
            : ext == ".tga" ? "glGenTextures2 %d"
                            : "glGenTextures3 %d");
}

GLuint CalCoreModelLoader::LoadTextureAlpha(const std::string& path)
{
    TexturePixels pixels;
    if (!DecodeTextureAlpha(path, pixels))
        return 0;
    return prv_Upload(pixels, prv_Extension(path) == ".raw" ? "glGenTextures4 %d" : "glGenTextures5 %d");
}

void CalCoreModelLoader::FreeMaterialTextureHolders(CalCoreModel& model, int materialId)
{
    CalCoreMaterial* material = model.getCoreMaterial(materialId);
    if (!material)
        return;
    for (int k = 0; k < material->getMapCount(); ++k) {
        delete static_cast<GLuint*>(material->getMapUserData(k));
        material->setMapUserData(k, nullptr);
    }
}

void CalCoreModelLoader::FreeAnimationTracks(CalCoreModel& model)
{
    for (int id = 0; id < model.getCoreAnimationCount(); ++id) {
        CalCoreAnimation* animation = model.getCoreAnimation(id);
        if (!animation)
            continue;
        std::list<CalCoreTrack*>& tracks = animation->getListCoreTrack();
        for (CalCoreTrack* track : tracks) {
            track->destroy();
            delete track;
        }
        tracks.clear();
    }
}

void CalCoreModelLoader::FreeTextureHolders(CalCoreModel& model)
{
    for (int m = 0; m < model.getCoreMaterialCount(); ++m)
        FreeMaterialTextureHolders(model, m);
}

long CalCoreModelLoader::GetMapTexture(CalCoreModel& model, int materialId, int mapId)
{
    CalCoreMaterial* material = model.getCoreMaterial(materialId);
    if (!material || mapId < 0 || mapId >= material->getMapCount() || !material->getMapUserData(mapId))
        return -1;
    return static_cast<long>(*static_cast<GLuint*>(material->getMapUserData(mapId)));
}
