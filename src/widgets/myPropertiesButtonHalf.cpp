#include "widgets/myPropertiesButtonHalf.h"

#include "widgets/SkinImageSingleton.h"

myPropertiesButtonHalf::myPropertiesButtonHalf(
    wxWindow* parent, wxWindowID id, const wxString& label, const wxPoint& pos, long style, const wxString& name)
    : wxSkinButton(parent, id, label, pos, wxSize(66, 18), style, name)
{
    InheritAttributes();
    const auto& images = SkinImageSingleton::GetInstance()->halfButtonImages;
    SetStateImages(images);
    SetMinSize(wxSize(66, 18));
}

void myPropertiesButtonHalf::SetHighlighted(bool highlighted)
{
    const auto* store = SkinImageSingleton::GetInstance();
    SetNormalImage(highlighted ? store->halfButtonHighlightImages[0] : store->halfButtonImages[0]);
    SetPressedImage(highlighted ? store->halfButtonHighlightImages[1] : store->halfButtonImages[1]);
    SetOverImage(highlighted ? store->halfButtonHighlightImages[2] : store->halfButtonImages[2]);
}
