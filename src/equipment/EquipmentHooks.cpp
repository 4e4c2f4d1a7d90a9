#include "equipment/EquipmentHooks.h"

#include "equipment/EquipmentGL.h"
#include "equipment/MaterialXml.h"

#include <cal3d/coremodel.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/xml/xml.h>

namespace crv {

namespace {
EquipmentHooks g_none;
EquipmentHooks* g_current = &g_none;
} // namespace

EquipmentHooks& EquipmentHooks::Get()
{
    return *g_current;
}

void EquipmentHooks::Register(EquipmentHooks* hooks)
{
    g_current = hooks ? hooks : &g_none;
}

int EquipmentHooks::LoadCoreMaterial(CalCoreModel* core, const wxString& folder, const wxString& file)
{
    if (!core || !wxFileName::FileExists(folder + file))
        return -1;
    wxXmlDocument doc;
    {
        wxLogNull quiet;
        if (!doc.Load(folder + file, "UTF-8"))
            return -1;
    }
    CalCoreMaterial* material = misc::NewCoreMaterial();
    CalCoreMaterialPtr hold(material);
    if (!misc::ReadPlainMaterialDocument(doc, material))
        return -1;
    for (int i = 0; i < material->getMapCount(); ++i) {
        wxImage image;
        {
            wxLogNull quiet;
            image.LoadFile(folder + wxString::FromUTF8(material->getMapFilename(i)));
        }
        const GLuint name = i == 0 ? misc::CreateRGBTexture(image) : misc::CreateAlphaTexture(image);
        misc::SetMapTexture(material, i, name, 0);
    }
    return core->addCoreMaterial(material);
}

} // namespace crv
