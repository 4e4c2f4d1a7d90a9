#pragma once
// Floating-point entry of the tool panels: a text field showing two decimals with two skinned arrow buttons; every
// accepted change goes to the parent as wxEVT_SPINCTRL with the control's id.

#include "widgets/mySpinCtrlBase.h"

class mySpinCtrlFloat : public mySpinCtrlBase<float> {
public:
    mySpinCtrlFloat(wxWindow* parent, wxWindowID id, const wxString& value = wxEmptyString,
        const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(60, 18), long style = 0x4000,
        float minimum = 0.0f, float maximum = 100.0f, float initial = 0.0f, const wxString& name = "mySpinCtrlFloat");
    ~mySpinCtrlFloat() override;

    void OnTextEnter(wxCommandEvent& event) override;
    void OnTimer(wxTimerEvent& event);

private:
    void prv_Announce() override;
    bool prv_ApplyTyped();

    wxDECLARE_EVENT_TABLE();
};
