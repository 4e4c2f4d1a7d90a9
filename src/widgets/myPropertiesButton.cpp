#include "widgets/myPropertiesButton.h"

#include "widgets/SkinImageSingleton.h"

myPropertiesButton::myPropertiesButton(
    wxWindow* parent, wxWindowID id, const wxString& label, const wxPoint& pos, long style, const wxString& name)
    : wxSkinButton(parent, id, label, pos, wxSize(132, 18), style, name)
{
    InheritAttributes();
    const auto& images = SkinImageSingleton::GetInstance()->buttonImages;
    SetStateImages(images);
    SetMinSize(wxSize(132, 18));
}

void myPropertiesButton::SetHighlighted(bool highlighted)
{
    const auto* store = SkinImageSingleton::GetInstance();
    SetNormalImage(highlighted ? store->buttonHighlightImages[0] : store->buttonImages[0]);
    SetPressedImage(highlighted ? store->buttonHighlightImages[1] : store->buttonImages[1]);
    SetOverImage(highlighted ? store->buttonHighlightImages[2] : store->buttonImages[2]);
}
