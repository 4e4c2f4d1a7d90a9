#include "equipment/EquipmentGL.h"

#include <cal3d/corematerial.h>
#include <vector>
#include <wx/log.h>

namespace crv::misc {

namespace {
// Names handed out while no context is current; far above what a driver gives in a session.
GLuint g_offlineName = 0x40000000u;

bool prv_NewName(GLuint& name)
{
    GLuint n = 0;
    glGenTextures(1, &n);
    if (n == 0) {
        // No current context: no GL call takes effect, so only the bookkeeping goes on.
        name = ++g_offlineName;
        wxLogDebug("glGenTextures %d", int(name));
        return false;
    }
    name = n;
    wxLogDebug("glGenTextures %d", int(name));
    return true;
}

void prv_Upload(GLuint name, GLint format, int w, int h, const unsigned char* data)
{
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glBindTexture(GL_TEXTURE_2D, name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexImage2D(GL_TEXTURE_2D, 0, format, w, h, 0, format, GL_UNSIGNED_BYTE, data);
}

GLuint prv_Create(const wxImage& image, GLuint name, GLint format, const unsigned char* data)
{
    bool live = true;
    if (name == GLuint(-1))
        live = prv_NewName(name);
    if (live && image.IsOk() && data)
        prv_Upload(name, format, image.GetWidth(), image.GetHeight(), data);
    return name;
}

CalCoreMaterial::Map* prv_Map(CalCoreMaterial* material, int index)
{
    if (!material || index < 0 || index >= material->getMapCount())
        return nullptr;
    return &material->getVectorMap()[static_cast<size_t>(index)];
}
} // namespace

GLuint CreateRGBTexture(const wxImage& image, GLuint name)
{
    return prv_Create(image, name, GL_RGB, image.IsOk() ? image.GetData() : nullptr);
}

GLuint CreateAlphaTexture(const wxImage& image, GLuint name)
{
    std::vector<unsigned char> red;
    if (image.IsOk()) {
        const int n = image.GetWidth() * image.GetHeight();
        red.resize(static_cast<size_t>(n));
        const unsigned char* rgb = image.GetData();
        for (int i = 0; i < n; ++i)
            red[static_cast<size_t>(i)] = rgb[i * 3];
    }
    return prv_Create(image, name, GL_ALPHA, red.empty() ? nullptr : red.data());
}

GLuint CreateRGBATexture(const wxImage& image, bool keepAlpha)
{
    if (!keepAlpha || !image.IsOk() || !image.HasAlpha())
        return CreateRGBTexture(image);
    const int n = image.GetWidth() * image.GetHeight();
    std::vector<unsigned char> rgba(static_cast<size_t>(n) * 4);
    const unsigned char* rgb = image.GetData();
    const unsigned char* a = image.GetAlpha();
    for (int i = 0; i < n; ++i) {
        rgba[size_t(i) * 4] = rgb[i * 3];
        rgba[size_t(i) * 4 + 1] = rgb[i * 3 + 1];
        rgba[size_t(i) * 4 + 2] = rgb[i * 3 + 2];
        rgba[size_t(i) * 4 + 3] = a[i];
    }
    return prv_Create(image, GLuint(-1), GL_RGBA, rgba.data());
}

void DeleteTexture(GLuint name)
{
    if (name != 0 && name != GLuint(-1))
        glDeleteTextures(1, &name);
}

GLuint GetMapTexture(CalCoreMaterial* material, int mapIndex)
{
    const CalCoreMaterial::Map* map = prv_Map(material, mapIndex);
    if (!map || !map->userData)
        return GLuint(-1);
    return *static_cast<GLuint*>(map->userData);
}

bool SetMapTexture(CalCoreMaterial* material, int mapIndex, GLuint name, int deleteTag)
{
    CalCoreMaterial::Map* map = prv_Map(material, mapIndex);
    if (!map) {
        // The texture was made for this map; with no map to hold it, nothing else would free it.
        DeleteTexture(name);
        return false;
    }
    if (map->userData) {
        auto* cell = static_cast<GLuint*>(map->userData);
        wxLogDebug("glDeleteTextures%d %d", deleteTag, int(*cell));
        // The same name set again stays: deleting it would leave the map on a freed texture.
        if (*cell != name)
            DeleteTexture(*cell);
        delete cell;
    }
    map->userData = new GLuint(name);
    return true;
}

void FreeMapTextures(CalCoreMaterial* material, int deleteTag)
{
    if (!material)
        return;
    for (auto& map : material->getVectorMap()) {
        if (!map.userData)
            continue;
        auto* cell = static_cast<GLuint*>(map.userData);
        wxLogDebug("glDeleteTextures%d %d", deleteTag, int(*cell));
        DeleteTexture(*cell);
        delete cell;
        map.userData = nullptr;
    }
}

int CountMapCells(CalCoreMaterial* material)
{
    int n = 0;
    if (material)
        for (auto& map : material->getVectorMap())
            n += map.userData ? 1 : 0;
    return n;
}

} // namespace crv::misc
