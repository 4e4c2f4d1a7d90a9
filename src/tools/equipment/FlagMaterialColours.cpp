#include "tools/equipment/FlagMaterialColours.h"

CalCoreMaterial::Color FlagMaterialColours::ClothDiffuse(const Choice& choice)
{
    const wxColour c = choice.overlay ? choice.overlayColour : wxColour(255, 255, 255);
    return { c.Red(), c.Green(), c.Blue(), choice.opacity };
}

CalCoreMaterial::Color FlagMaterialColours::PoleDiffuse(const Choice& choice)
{
    return { choice.poleColour.Red(), choice.poleColour.Green(), choice.poleColour.Blue(), 255 };
}

FlagMaterialColours::FlagMaterialColours(CalCoreMaterial* cloth, CalCoreMaterial* pole, const Choice& choice)
    : m_cloth(prv_Apply(cloth, ClothDiffuse(choice)))
    , m_pole(prv_Apply(pole, PoleDiffuse(choice)))
{
}

FlagMaterialColours::~FlagMaterialColours()
{
    prv_Restore(m_pole);
    prv_Restore(m_cloth);
}

FlagMaterialColours::Kept FlagMaterialColours::prv_Apply(
    CalCoreMaterial* material, const CalCoreMaterial::Color& diffuse)
{
    Kept kept;
    if (!material)
        return kept;
    kept = { material, material->getAmbientColor(), material->getDiffuseColor(), material->getSpecularColor() };
    // The colour under ambient light follows the choice; the highlight keeps the material's own colour, which a
    // coloured, half-transparent specular would tint and fade.
    material->setDiffuseColor(diffuse);
    material->setAmbientColor(diffuse);
    return kept;
}

void FlagMaterialColours::prv_Restore(const Kept& kept)
{
    if (!kept.material)
        return;
    kept.material->setAmbientColor(kept.ambient);
    kept.material->setDiffuseColor(kept.diffuse);
    kept.material->setSpecularColor(kept.specular);
}
