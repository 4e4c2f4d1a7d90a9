#pragma once
// The half-width (66 x 18) skinned push button of the tool panels, with a highlighted look for the chosen one.

#include "platform/skin/wxSkinButton.h"

class myPropertiesButtonHalf : public wxSkinButton {
public:
    myPropertiesButtonHalf(wxWindow* parent, wxWindowID id, const wxString& label,
        const wxPoint& pos = wxDefaultPosition, long style = wxBORDER_NONE, const wxString& name = "wxSkinButton");
    void SetHighlighted(bool highlighted);
    // A label too long for the button even in the smallest face widens it (the picture stretched to fit).
    void SetLabel(const wxString& label) override;

private:
    void prv_FitLabel();
};
