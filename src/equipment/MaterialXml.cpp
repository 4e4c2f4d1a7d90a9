#include "equipment/MaterialXml.h"

#include <wx/xml/xml.h>

namespace crv::misc {

wxString MaterialColourText(const CalCoreMaterial::Color& c)
{
    return wxString::Format("%d %d %d %d", int(c.red), int(c.green), int(c.blue), int(c.alpha));
}

CalCoreMaterial::Color ParseMaterialColour(const wxString& text, long parsed[4])
{
    wxString parts[4];
    wxString rest = text;
    for (int i = 0; i < 3; ++i) {
        parts[i] = rest.BeforeFirst(' ');
        rest = rest.Find(' ') == wxNOT_FOUND ? wxString() : rest.AfterFirst(' ');
    }
    parts[3] = rest;
    long v[4] = { 0, 0, 0, 0 };
    for (int i = 0; i < 4; ++i) {
        if (!parts[i].ToLong(&v[i]))
            v[i] = 0;
        if (parsed)
            parsed[i] = v[i];
    }
    CalCoreMaterial::Color c;
    c.red = static_cast<unsigned char>(v[0] & 0xFF);
    c.green = static_cast<unsigned char>(v[1] & 0xFF);
    c.blue = static_cast<unsigned char>(v[2] & 0xFF);
    c.alpha = static_cast<unsigned char>(v[3] & 0xFF);
    return c;
}

wxString FormatCFloat(double value)
{
    return wxString::FromCDouble(value, 6);
}

bool ParseCDouble(const wxString& text, double& value)
{
    double v = 0.0;
    if (text.empty() || !text.ToCDouble(&v))
        return false;
    value = v;
    return true;
}

wxXmlNode* NewXmlTextElement(const wxString& name, const wxString& text)
{
    auto* element = new wxXmlNode(wxXML_ELEMENT_NODE, name);
    element->AddChild(new wxXmlNode(wxXML_TEXT_NODE, "text", text));
    return element;
}

wxString FirstChildContent(const wxXmlNode* element)
{
    const wxXmlNode* child = element ? element->GetChildren() : nullptr;
    return child ? child->GetContent() : wxString();
}

CalCoreMaterial* NewCoreMaterial()
{
    auto* m = new CalCoreMaterial();
    const CalCoreMaterial::Color white { 255, 255, 255, 255 };
    m->setAmbientColor(white);
    m->setDiffuseColor(white);
    m->setSpecularColor(white);
    m->setShininess(0.0f);
    return m;
}

bool ReadPlainMaterialDocument(const wxXmlDocument& doc, CalCoreMaterial* material)
{
    const wxXmlNode* root = doc.IsOk() ? doc.GetRoot() : nullptr;
    if (!root || root->GetName() != "MATERIAL" || !material)
        return false;
    std::vector<std::string> maps;
    for (const wxXmlNode* n = root->GetChildren(); n; n = n->GetNext()) {
        if (n->GetType() != wxXML_ELEMENT_NODE)
            continue;
        const wxString name = n->GetName();
        const wxString text = FirstChildContent(n);
        if (name == "AMBIENT")
            material->setAmbientColor(ParseMaterialColour(text));
        else if (name == "DIFFUSE")
            material->setDiffuseColor(ParseMaterialColour(text));
        else if (name == "SPECULAR")
            material->setSpecularColor(ParseMaterialColour(text));
        else if (name == "SHININESS") {
            double v = 0.0;
            if (ParseCDouble(text, v))
                material->setShininess(static_cast<float>(v));
        } else if (name == "MAP" || name == "MAP_ALPHA")
            maps.push_back(std::string(text.ToUTF8()));
    }
    material->reserve(static_cast<int>(maps.size()));
    for (size_t i = 0; i < maps.size(); ++i) {
        CalCoreMaterial::Map map;
        map.strFilename = maps[i];
        map.userData = nullptr;
        material->setMap(static_cast<int>(i), map);
    }
    return true;
}

} // namespace crv::misc
