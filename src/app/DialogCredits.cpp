#include "app/DialogCredits.h"

#include "app/SkinCloseButton.h"

#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>

DialogCredits::DialogCredits(
    wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos, const wxSize& size, long style)
    : wxDialog(parent, id, title, pos, size, style)
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(new wxStaticText(this, wxID_ANY, _("Corvanta")), 0, wxALL | wxALIGN_CENTER_HORIZONTAL, 2);
    sizer->Add(new wxStaticText(this, wxID_ANY, _("Translators")), 0, wxALL | wxALIGN_CENTER_HORIZONTAL, 2);
    sizer->Add(new wxStaticLine(this, wxID_ANY), 0, wxALL | wxEXPAND, 5);
    // The translators' entries ship with each catalogue; the headings are the program's own.
    const wxString headings[] = {
        _("Listed below are the translators who participated in the Dutch version of this software: "),
        _("Listed below are the translators who participated in the Chinese version of this software: "),
        _("Listed below are the translators who participated in the Spanish version of this software: "),
    };
    for (const wxString& heading : headings) {
        sizer->Add(new wxStaticText(this, wxID_ANY, heading), 0, wxALL | wxALIGN_LEFT, 5);
        sizer->Add(new wxStaticLine(this, wxID_ANY), 0, wxALL | wxEXPAND, 5);
    }
    sizer->AddStretchSpacer(1);
    m_close = new SkinCloseButton(this, wxID_ANY, _("Close"));
    sizer->Add(m_close, 0, wxALL | wxALIGN_RIGHT, 5);
    SetSizer(sizer);
    Layout();
    Centre(wxBOTH);
    m_close->Bind(wxEVT_BUTTON, &DialogCredits::OnClose, this);
    // The skinned Close button takes no keys, so Escape is caught here.
    Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& event) {
        if (event.GetKeyCode() == WXK_ESCAPE)
            EndModal(wxID_OK);
        else
            event.Skip();
    });
}

DialogCredits::~DialogCredits()
{
    m_close->Unbind(wxEVT_BUTTON, &DialogCredits::OnClose, this);
}

void DialogCredits::OnClose(wxCommandEvent&)
{
    EndModal(wxID_OK);
}
