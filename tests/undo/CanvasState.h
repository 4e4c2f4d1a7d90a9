#pragma once
// The whole canvas as text, for comparing a canvas before and after edits: its JSON form (size, type, grid,
// alignment, numbering) and what the JSON leaves out (hash offset, every colour, floor image, canvas name).

#include "field/Gui.h"
#include "platform/json/wxJSONValue.h"
#include "platform/json/wxJSONWriter.h"

#include <sstream>
#include <string>

namespace canvastest {

inline std::string CanvasState(const Gui& canvas)
{
    wxJSONValue root;
    canvas.EmitJson(root);
    wxString json;
    wxJSONWriter().Write(root, json);
    std::ostringstream s;
    s << json.utf8_str() << "\nhash " << canvas.GetHashOffset() << " align " << canvas.GetGridAlignWidthType() << ' '
      << canvas.GetGridAlignDepthType();
    for (int id : { 401, 402, 403, 404, 409, 411, 412, 413 })
        s << ' ' << canvas.GetColour(id).GetAsString(wxC2S_CSS_SYNTAX).utf8_str();
    s << "\nfloor '" << canvas.GetFloorImagePath().utf8_str() << "' " << canvas.GetUseFloorImage() << " name '"
      << canvas.GetCanvasName().utf8_str() << "'";
    return s.str();
}

} // namespace canvastest
