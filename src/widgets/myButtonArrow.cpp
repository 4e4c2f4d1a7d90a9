#include "widgets/myButtonArrow.h"

#include "widgets/SkinImageSingleton.h"

#include <algorithm>

myButtonArrow::myButtonArrow(wxWindow* parent, wxWindowID id, const wxString& label, const wxPoint& pos,
    const wxSize& size, long style, int index, const wxString& name)
    : wxSkinButton(parent, id, label, pos, size, style, name)
{
    const auto& images = SkinImageSingleton::GetInstance()->arrowImages[std::clamp(index, 0, 4)];
    SetStateImages(images);
    SetMinSize(wxSize(20, 18));
}
