#include "equipment/CoreMaterialFile.h"

#include "equipment/EquipmentGL.h"
#include "equipment/MaterialXml.h"

#include <cal3d/coremodel.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/xml/xml.h>

namespace crv::misc {

int LoadCoreMaterial(CalCoreModel* core, const wxString& folder, const wxString& file)
{
    if (!core || !wxFileName::FileExists(folder + file))
        return -1;
    wxXmlDocument doc;
    {
        wxLogNull quiet;
        if (!doc.Load(folder + file, "UTF-8"))
            return -1;
    }
    CalCoreMaterial* material = NewCoreMaterial();
    CalCoreMaterialPtr hold(material);
    if (!ReadPlainMaterialDocument(doc, material))
        return -1;
    for (int i = 0; i < material->getMapCount(); ++i) {
        wxImage image;
        {
            wxLogNull quiet;
            image.LoadFile(folder + wxString::FromUTF8(material->getMapFilename(i)));
        }
        const GLuint name = i == 0 ? CreateRGBTexture(image) : CreateAlphaTexture(image);
        SetMapTexture(material, i, name, 0);
    }
    return core->addCoreMaterial(material);
}

} // namespace crv::misc
