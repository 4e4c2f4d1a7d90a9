#include "equipment/PropTexture.h"

#include "equipment/EquipmentGL.h"

#include <wx/log.h>

void PropTexture::Reset()
{
    wxLogDebug("glDeleteTextures%d %d, filename: %s", 10, int(textureName), path);
    wxLogDebug("PropTexture::Reset %s", path);
    path.clear();
    image = wxImage();
    scale = VECTOR2(1.0f, 1.0f);
    enabled = false;
    _texture.reset();
    textureName = 0;
}

void PropTexture::SetTexture(GLuint name)
{
    textureName = name;
    _texture = std::shared_ptr<void>(nullptr, [name](void*) { crv::misc::DeleteTexture(name); });
}
