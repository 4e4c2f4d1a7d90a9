#pragma once
// One item of the equipment catalogue: its id, name, material file and sizes.

#include <GL/gl.h>
#include <wx/string.h>

class EquipmentTexture {
public:
    // Reserves a texture name and a display list when an OpenGL context is current.
    EquipmentTexture();
    // Releases what the constructor reserved.
    ~EquipmentTexture();
    EquipmentTexture(const EquipmentTexture&) = delete;
    EquipmentTexture& operator=(const EquipmentTexture&) = delete;

    void SetMaterialPath(const wxString& path) { materialPath = path; }
    void SetWidth(float w) { width = w * scale; }
    void SetHeight(float h) { height = h * scale; }

    wxString materialPath;
    int id = 0;
    wxString _name;
    wxString root1[2];
    GLuint textureName = 0;
    GLuint displayList = 0;
    float width = 1.0f;
    float height = 1.0f;
    float scale = 1.0f;
};
