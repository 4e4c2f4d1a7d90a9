#pragma once
// The half-width skinned button of the music synchronisation dialog: it hands its key presses to its parent, so the
// dialog's recording and undo keys keep working while a button has the focus.

#include "widgets/myPropertiesButtonHalf.h"

#include <wx/validate.h>

class MyButton : public myPropertiesButtonHalf {
public:
    MyButton(wxWindow* parent, wxWindowID id, const wxString& label, const wxPoint& pos = wxDefaultPosition,
        const wxSize& size = wxDefaultSize, long style = wxBORDER_NONE,
        const wxValidator& validator = wxDefaultValidator, const wxString& name = "MyButton");

private:
    void OnKeyDown(wxKeyEvent& event);
};
