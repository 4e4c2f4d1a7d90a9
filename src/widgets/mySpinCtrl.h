#pragma once
// Integer entry of the tool panels: a text field with two skinned arrow buttons, announcing every accepted change
// as wxEVT_SPINCTRL with the control's id.

#include "widgets/mySpinCtrlBase.h"

class mySpinCtrl : public mySpinCtrlBase<int> {
public:
    mySpinCtrl(wxWindow* parent, wxWindowID id, const wxString& value = wxEmptyString,
        const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(60, 20), long style = 0x4000,
        int minimum = 0, int maximum = 100, int initial = 0, const wxString& name = "mySpinCtrl");
    ~mySpinCtrl() override;

    bool Enable(bool enable = true) override;

    void OnTextEnter(wxCommandEvent& event) override;
    void OnTimer(wxTimerEvent& event);

private:
    void prv_Announce() override;
    bool prv_ParseClamped(int& out) const;
    bool prv_TakeTyped();

    wxDECLARE_EVENT_TABLE();
};
