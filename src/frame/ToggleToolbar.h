#pragma once
// The main frame's strip of two-state toggles for view mode, selection mode, selection shape and the display
// options; it keeps no state: every toggle mirrors a value kept elsewhere and is written from outside.

#include <wx/bitmap.h>
#include <wx/panel.h>

class myStaticText;
class wxBoxSizer;
class wxToggleButton;

class ToggleToolbar : public wxPanel {
public:
    explicit ToggleToolbar(wxWindow* parent);

    void SetViewToggle(int id);
    void SetSelectionModeToggle(int id);
    void SetSelectionShapeToggle(int id);
    void SetToggle(int id, bool on);
    void UpdateToggles();

    // Whether the toggle of the id is pressed; false for an id the bar does not have.
    bool IsToggleOn(int id) const;
    // The two key-hint status texts (0 and 1).
    myStaticText* GetStatusText(int index) const { return index == 0 ? m_status[0] : m_status[1]; }

private:
    void AddToggle(int id, const wxString& toolTip, const wxString& name, const wxSize& size, long style = -1);
    void prv_SetGroup(const int (&group)[3], int id);
    void prv_Press(int id, bool on);
    void OnEraseBackground(wxEraseEvent& event);

    wxBoxSizer* m_sizer = nullptr;
    wxBitmap m_background;
    myStaticText* m_status[2] = { nullptr, nullptr };

    wxDECLARE_EVENT_TABLE();
};
