#pragma once
// The list box of the timeline's focus pop-up: it closes its pop-up on the second loss of focus (the first comes
// from the pop-up opening) and hands selection changes on to the timeline pane that opened it.

#include <wx/listbox.h>

class MyListBox : public wxListBox {
public:
    MyListBox(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
        const wxSize& size = wxDefaultSize, const wxArrayString& choices = wxArrayString(), long style = 0,
        const wxString& name = "MyListBox");

    bool IsIgnoringFirstFocusLoss() const { return m_ignoreFirstFocusLoss; }

private:
    void OnKillFocus(wxFocusEvent& event);
    void OnSelectionChanged(wxCommandEvent& event);

    bool m_ignoreFirstFocusLoss = true;
};
