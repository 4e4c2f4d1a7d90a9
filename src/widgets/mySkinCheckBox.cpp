#include "widgets/mySkinCheckBox.h"

#include "platform/skin/wxSkinCheckBox.h"
#include "widgets/SkinImageSingleton.h"
#include "widgets/myStaticText.h"

mySkinCheckBox::mySkinCheckBox(wxWindow* parent, wxWindowID id, const wxString& label, const wxPoint& pos,
    const wxSize& size, long style, const wxString& name)
    : mySkinToggle(new wxSkinCheckBox(parent, id, wxEmptyString, pos, size, style, name), label,
        SkinImageSingleton::GetInstance()->checkBoxImages)
{
}

void mySkinCheckBox::Enable(bool enable)
{
    GetLabelText()->Enable(enable);
    GetCheckBox()->Enable(enable);
}
