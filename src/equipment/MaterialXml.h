#pragma once
// Pieces of the equipment material document (".xrf"): colour texts, numbers in the C locale whatever the user's
// locale, text elements, and a plain reader used for model materials that are not part of a package.

#include <cal3d/corematerial.h>
#include <wx/string.h>

class wxXmlDocument;
class wxXmlNode;

namespace crv::misc {

// "r g b a" as four decimal integers joined by single blanks.
wxString MaterialColourText(const CalCoreMaterial::Color& colour);
// Splits at the first blank three times; each part is a decimal integer of which the low 8 bits are kept.
// A part that is not a number gives 0. Returns the four values before truncation through out parameters.
CalCoreMaterial::Color ParseMaterialColour(const wxString& text, long parsed[4] = nullptr);
// The "%f" form (six fractional digits) with "." as separator.
wxString FormatCFloat(double value);
// True, with value set, only when the whole text is a number in the C notation.
bool ParseCDouble(const wxString& text, double& value);
// A new element holding one text node; the caller gives it a parent.
wxXmlNode* NewXmlTextElement(const wxString& name, const wxString& text);
// The content of the element's first child, or "" when it has none.
wxString FirstChildContent(const wxXmlNode* element);
// A new core material with opaque white colours, shininess 0 and no maps (cal3d leaves its fields unset).
CalCoreMaterial* NewCoreMaterial();
// Reads colours, shininess and the MAP file names of a MATERIAL document into the material (maps without
// user data). False when the root is missing or not "MATERIAL".
bool ReadPlainMaterialDocument(const wxXmlDocument& doc, CalCoreMaterial* material);

} // namespace crv::misc
