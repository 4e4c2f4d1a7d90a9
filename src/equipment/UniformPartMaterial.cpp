#include "equipment/UniformPartMaterial.h"

#include <wx/tokenzr.h>
#include <wx/xml/xml.h>

namespace {

wxColour ParseColour(const wxString& text)
{
    wxStringTokenizer tokens(text, " \t\r\n");
    unsigned long c[4] = { 0, 0, 0, 255 };
    for (int i = 0; i < 4 && tokens.HasMoreTokens(); ++i)
        tokens.GetNextToken().ToULong(&c[i]);
    return wxColour(static_cast<unsigned char>(c[0]), static_cast<unsigned char>(c[1]),
        static_cast<unsigned char>(c[2]), static_cast<unsigned char>(c[3]));
}

} // namespace

void UniformPartMaterial::SetMaterialFile(const wxString& file, int id, bool makeDefault)
{
    _materialFile = file;
    _materialId = id;
    if (makeDefault) {
        _defaultMaterialFile = file;
        _defaultMaterialId = id;
    }
}

void UniformPartMaterial::ParseMaterialDocument(const wxXmlDocument& document)
{
    const wxXmlNode* root = document.GetRoot();
    if (!root)
        return;
    _maps.clear();
    for (const wxXmlNode* child = root->GetChildren(); child; child = child->GetNext()) {
        const wxString name = child->GetName();
        if (name == "AMBIENT")
            _ambient = ParseColour(child->GetNodeContent());
        else if (name == "DIFFUSE")
            _diffuse = ParseColour(child->GetNodeContent());
        else if (name == "SPECULAR")
            _specular = ParseColour(child->GetNodeContent());
        else if (name == "MAP")
            _maps.Add(child->GetNodeContent().Strip(wxString::both));
    }
}
