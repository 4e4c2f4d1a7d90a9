#pragma once
// The horizontal skinned slider of the editor and print panels.

#include "platform/skin/wxSkinSlider.h"

class mySkinSliderHorz : public wxSkinSlider {
public:
    mySkinSliderHorz(wxWindow* parent, wxWindowID id, int value, int maximum, const wxPoint& pos = wxDefaultPosition,
        const wxSize& size = wxDefaultSize, long style = wxBORDER_NONE, const wxString& name = "wxSkinSlider");
};
