#include "widgets/myFocusButton.h"

#include "widgets/SkinImageSingleton.h"

wxBEGIN_EVENT_TABLE(myFocusButton, wxSkinButton)
    EVT_KEY_DOWN(myFocusButton::OnKeyDown)
wxEND_EVENT_TABLE()

myFocusButton::myFocusButton(wxWindow* parent, wxWindowID id, const wxString& label, const wxPoint& pos,
    const wxSize& size, long style, const wxString& name)
    : wxSkinButton(parent, id, label, pos, size, style, name)
{
    const auto& images = SkinImageSingleton::GetInstance()->flowSelectorImages;
    SetNormalImage(images[0]);
    SetPressedImage(images[1]);
    SetOverImage(images[2]);
    SetDisabledImage(images[0]);
    SetMinSize(wxSize(12, 12));
}

void myFocusButton::OnKeyDown(wxKeyEvent& event)
{
    if (wxWindow* parent = GetParent())
        parent->GetEventHandler()->ProcessEvent(event);
    // The parent's handler may have skipped it; the key ends here either way.
    event.Skip(false);
}
