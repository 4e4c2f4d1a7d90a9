#include "widgets/MyButton.h"

#include <wx/event.h>

MyButton::MyButton(wxWindow* parent, wxWindowID id, const wxString& label, const wxPoint& pos, const wxSize& size,
    long style, const wxValidator& validator, const wxString& name)
    : myPropertiesButtonHalf(parent, id, label, pos, style, name)
{
    SetValidator(validator);
    // The base makes the 66 x 18 button; a size the caller gives wins, the default keeps it.
    if (size != wxDefaultSize) {
        SetSize(size);
        SetMinSize(size);
    }
    Bind(wxEVT_KEY_DOWN, &MyButton::OnKeyDown, this);
}

void MyButton::OnKeyDown(wxKeyEvent& event)
{
    if (wxWindow* parent = GetParent())
        wxPostEvent(parent, event);
}
