#pragma once
// Reads model configuration files (*.cfg) into cal3d core models and turns their texture maps into OpenGL
// textures, whose names hang on each map as a separately allocated integer.

#include <GL/gl.h>
#include <cstdint>
#include <istream>
#include <memory>
#include <string>
#include <vector>

class CalCoreModel;

// Decoded pixels ready for glTexImage2D.
struct TexturePixels {
    int width = 0;
    int height = 0;
    GLenum internalFormat = GL_RGB;
    GLenum format = GL_RGB;
    std::vector<uint8_t> data;
};

// A model file read without any GL call, on any thread: the core model, its scale and the decoded pictures of
// every map of every material (empty where a picture was refused), ready for CalCoreModelLoader::Finish.
struct ReadCoreModel {
    ReadCoreModel() = default;
    ReadCoreModel(ReadCoreModel&&) = default;
    ReadCoreModel& operator=(ReadCoreModel&&) = default;
    // One never finished frees the tracks of the animations it read.
    ~ReadCoreModel();

    std::unique_ptr<CalCoreModel> core; // null when the file was refused
    float scale = 1.0f;
    std::string prefix;
    std::vector<std::vector<TexturePixels>> maps;
    std::string debugNotes; // for the debug buffer, which only the GL thread writes
};

class CalCoreModelLoader {
public:
    // When not empty, replaces the folder of "path" lines.
    explicit CalCoreModelLoader(const std::string& baseFolder = std::string())
        : _baseFolder(baseFolder)
    {
    }

    // The finished core model, or null (with a log line saying why): Read, then Finish.
    std::unique_ptr<CalCoreModel> LoadCalCoreModel(const std::string& path);
    // The reading half, no GL call and no shared buffer touched: it may run on a worker (its log lines are the
    // toolkit's, which takes them from any thread).
    ReadCoreModel Read(const std::string& path);
    // The GL half, on the thread with the context: the maps' textures, the scale and the bounding boxes.
    static std::unique_ptr<CalCoreModel> Finish(ReadCoreModel read);

    // OpenGL texture names, 0 on failure or when no context is current (the file is still read and checked).
    static GLuint LoadTexture(const std::string& path);
    static GLuint LoadTextureAlpha(const std::string& path);
    // The decoding halves of the two loaders; false (with the loader's warning) when the file is refused.
    static bool DecodeTexture(const std::string& path, TexturePixels& out);
    static bool DecodeTextureAlpha(const std::string& path, TexturePixels& out);
    // Four bytes, least significant first, as one unsigned 32-bit value.
    static uint32_t ReadInt(std::istream& in);

    // Frees the tracks and keyframes of every animation of the model, which must then be going away: cal3d's
    // core animation frees only the list of its tracks, never the tracks, so each model freed without this
    // leaves all its animations' keyframes behind (about a megabyte for a performer).
    static void FreeAnimationTracks(CalCoreModel& model);
    // Frees the texture-id holders of every map of every material (the GL textures stay).
    static void FreeTextureHolders(CalCoreModel& model);
    static void FreeMaterialTextureHolders(CalCoreModel& model, int materialId);
    // The texture name held by a map, or nullopt-like -1 when the map has no holder.
    static long GetMapTexture(CalCoreModel& model, int materialId, int mapId);
    // Animation ids of the "animation" lines of the last file read, in file order.
    const std::vector<int>& GetAnimationIds() const { return _animationIds; }

private:
    static GLuint prv_Upload(const TexturePixels& pixels, const char* debugFormat);
    static std::string prv_Extension(const std::string& path);
    static bool prv_ReadRaw(const std::string& path, TexturePixels& out, const char* notFoundFormat);

    std::string _baseFolder;
    std::vector<int> _animationIds;
};
