#pragma once
// A small skinned arrow button: index 0 up, 1 down, 2 left, 3 right, 4 a plain 20-pixel button.

#include "platform/skin/wxSkinButton.h"

class myButtonArrow : public wxSkinButton {
public:
    myButtonArrow(wxWindow* parent, wxWindowID id, const wxString& label, const wxPoint& pos, const wxSize& size,
        long style, int index, const wxString& name = "wxSkinButton");
};
