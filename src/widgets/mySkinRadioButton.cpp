#include "widgets/mySkinRadioButton.h"

#include "platform/skin/wxSkinRadiobutton.h"
#include "widgets/SkinImageSingleton.h"

mySkinRadioButton::mySkinRadioButton(wxWindow* parent, wxWindowID id, const wxString& label, const wxPoint& pos,
    const wxSize& size, long style, const wxString& name)
    : mySkinToggle(new wxSkinRadiobutton(parent, id, wxEmptyString, pos, size, style, name), label,
        SkinImageSingleton::GetInstance()->radioImages)
{
}
