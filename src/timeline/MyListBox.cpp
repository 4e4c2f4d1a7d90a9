#include "timeline/MyListBox.h"

#include <wx/log.h>

MyListBox::MyListBox(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
    const wxArrayString& choices, long style, const wxString& name)
    : wxListBox(parent, id, pos, size, choices, style, wxDefaultValidator, name)
{
    Bind(wxEVT_KILL_FOCUS, &MyListBox::OnKillFocus, this);
    Bind(wxEVT_LISTBOX, &MyListBox::OnSelectionChanged, this);
}

void MyListBox::OnKillFocus(wxFocusEvent& event)
{
    event.Skip();
    if (m_ignoreFirstFocusLoss) {
        m_ignoreFirstFocusLoss = false;
        return;
    }
    if (wxWindow* parent = GetParent())
        parent->Close(false);
}

// The pop-up is the parent and the pane the grandparent; the pane's handler reads the selection from the event.
void MyListBox::OnSelectionChanged(wxCommandEvent& event)
{
    wxLogStatus("MyListBox Selection changed: %d", event.GetSelection());
    wxWindow* parent = GetParent();
    wxWindow* pane = parent ? parent->GetParent() : nullptr;
    if (!pane)
        return;
    wxCommandEvent forwarded(event);
    forwarded.SetEventObject(this);
    pane->GetEventHandler()->ProcessEvent(forwarded);
}
