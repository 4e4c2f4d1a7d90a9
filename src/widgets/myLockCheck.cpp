#include "widgets/myLockCheck.h"

#include "widgets/SkinImageSingleton.h"

myLockCheck::myLockCheck(wxWindow* parent, wxWindowID id)
    : wxSkinCheckBox(parent, id, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE, "wxSkinCheckBox")
{
    const auto& images = SkinImageSingleton::GetInstance()->checkBoxImages;
    SetNormalImage(images[0]);
    SetPressedImage(images[1]);
    SetDisabledImage(images[0]);
}
