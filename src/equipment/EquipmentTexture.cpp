#include "equipment/EquipmentTexture.h"

#include <wx/log.h>

EquipmentTexture::EquipmentTexture()
{
    GLuint name = 0;
    glGenTextures(1, &name);
    if (name != 0) {
        textureName = name;
        wxLogDebug("glGenTextures %d", int(textureName));
        displayList = glGenLists(1);
    }
}

EquipmentTexture::~EquipmentTexture()
{
    if (textureName != 0) {
        wxLogDebug("glDeleteTextures %d", int(textureName));
        glDeleteTextures(1, &textureName);
    }
    if (displayList != 0)
        glDeleteLists(displayList, 1);
}
