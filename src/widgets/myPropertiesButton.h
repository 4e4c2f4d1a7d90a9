#pragma once
// The full-width (132 x 18) skinned push button of the tool panels, with a highlighted look for the chosen one.

#include "platform/skin/wxSkinButton.h"

class myPropertiesButton : public wxSkinButton {
public:
    myPropertiesButton(wxWindow* parent, wxWindowID id, const wxString& label, const wxPoint& pos = wxDefaultPosition,
        long style = wxBORDER_NONE, const wxString& name = "wxSkinButton");
    // Swaps the normal, pressed and hover images; the disabled look stays.
    void SetHighlighted(bool highlighted);
};
