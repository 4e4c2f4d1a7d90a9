#pragma once
// The "Close" button of the small dialogs: a skinned push button with the program's standard button images,
// read straight from the bitmaps folder (the dialogs sit below the tool framework's image store).

#include "platform/skin/wxSkinButton.h"

class SkinCloseButton : public wxSkinButton {
public:
    SkinCloseButton(wxWindow* parent, wxWindowID id, const wxString& label);
};
