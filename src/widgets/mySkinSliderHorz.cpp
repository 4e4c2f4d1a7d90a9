#include "widgets/mySkinSliderHorz.h"

#include "widgets/SkinImageSingleton.h"

mySkinSliderHorz::mySkinSliderHorz(wxWindow* parent, wxWindowID id, int value, int maximum, const wxPoint& pos,
    const wxSize& size, long style, const wxString& name)
    : wxSkinSlider(parent, id, 0, 0, maximum, pos, size, (style & ~wxSL_VERTICAL) | wxSL_HORIZONTAL, name)
{
    const auto& images = SkinImageSingleton::GetInstance()->horizontalSliderImages;
    SetNormalImage(images[0]);
    SetPressedImage(images[1]);
    SetOverImage(images[2]);
    SetValue(value);
}
