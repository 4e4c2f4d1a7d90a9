#include "tools/view/RenderRules.h"

#include <wx/filename.h>

namespace crv::render {

float FitOrthoZoom(
    float widthFeet, float depthFeet, float majorWidthFeet, float majorDepthFeet, int viewWidth, int viewHeight)
{
    if (viewWidth <= 0 || viewHeight <= 0)
        return 0.0f;
    const float across = (widthFeet + 2.0f * majorWidthFeet) / static_cast<float>(viewWidth);
    const float deep = (depthFeet + 2.0f * majorDepthFeet) / static_cast<float>(viewHeight);
    return (across >= deep ? across : deep) / 10.0f;
}

wxString LocationLabel(const wxString& folder)
{
    const wxFileName name = wxFileName::DirName(folder);
    const wxArrayString dirs = name.GetDirs();
    if (dirs.size() <= 2)
        return name.GetPath(wxPATH_GET_VOLUME | wxPATH_GET_SEPARATOR);
    return name.GetVolume() + "/.../" + dirs.back();
}

} // namespace crv::render
