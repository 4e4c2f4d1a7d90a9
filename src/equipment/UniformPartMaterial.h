#pragma once
// The material of one body part in a uniform: its texture files and its default and current material file
// and id (ids -1 when unset).

#include <wx/filename.h>
#include <wx/string.h>

class UniformPartMaterial {
public:
    void SetTextureFile(wxFileName file) { textureFile = file; }
    void SetAlphaTextureFile(wxFileName file) { alphaTextureFile = file; }
    void SetMaterialFile(const wxString& file, int id, bool setDefault)
    {
        currentMaterialFile = file;
        currentMaterialId = id;
        if (setDefault) {
            defaultMaterialFile = file;
            defaultMaterialId = id;
        }
    }

    wxFileName textureFile;
    wxFileName alphaTextureFile;
    wxString defaultMaterialFile;
    int defaultMaterialId = -1;
    wxString currentMaterialFile;
    int currentMaterialId = -1;
};
