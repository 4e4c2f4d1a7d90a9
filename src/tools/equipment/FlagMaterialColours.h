#pragma once
// Puts a flag's overlay colour, opacity and pole colour on its two cal3d materials for the time of one drawing
// and gives the materials their own colours back when it goes. The diffuse and ambient colours carry the choice;
// the specular colour keeps the material's own, so highlights stay as they are instead of taking the overlay.

#include <cal3d/corematerial.h>
#include <wx/colour.h>

class FlagMaterialColours {
public:
    struct Choice {
        bool overlay = false;
        wxColour overlayColour;
        unsigned char opacity = 255;
        wxColour poleColour;
    };

    // The diffuse colour of the cloth: the overlay colour when it is on, else white; the opacity as alpha.
    static CalCoreMaterial::Color ClothDiffuse(const Choice& choice);
    // The pole's diffuse colour, opaque.
    static CalCoreMaterial::Color PoleDiffuse(const Choice& choice);

    // Either material may be null.
    FlagMaterialColours(CalCoreMaterial* cloth, CalCoreMaterial* pole, const Choice& choice);
    ~FlagMaterialColours();
    FlagMaterialColours(const FlagMaterialColours&) = delete;
    FlagMaterialColours& operator=(const FlagMaterialColours&) = delete;

private:
    struct Kept {
        CalCoreMaterial* material = nullptr;
        CalCoreMaterial::Color ambient {}, diffuse {}, specular {};
    };
    static Kept prv_Apply(CalCoreMaterial* material, const CalCoreMaterial::Color& diffuse);
    static void prv_Restore(const Kept& kept);

    Kept m_cloth;
    Kept m_pole;
};
