#include "app/DialogOverwrite.h"

#include <wx/button.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

DialogOverwrite::DialogOverwrite(wxWindow* parent, const wxString& message, wxWindowID id, const wxString& title,
    long style, const wxPoint& pos, const wxSize& size)
    : wxDialog(parent, id, title, pos, size, style)
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(new wxStaticText(this, wxID_ANY, _("Warning!"), wxDefaultPosition, wxDefaultSize, wxST_NO_AUTORESIZE), 0,
        wxALL | wxALIGN_CENTER_HORIZONTAL, 5);
    sizer->AddSpacer(20);
    // The message is shown as given: it names files, which a catalogue must not touch.
    sizer->Add(new wxStaticText(this, wxID_ANY, message, wxDefaultPosition, wxDefaultSize, wxALIGN_CENTRE_HORIZONTAL),
        0, wxALL | wxALIGN_CENTER_HORIZONTAL, 5);
    sizer->AddStretchSpacer(1);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    m_yes = new wxButton(this, wxID_ANY, _("Yes"));
    m_no = new wxButton(this, wxID_ANY, _("No"));
    m_yesToAll = new wxButton(this, wxID_ANY, _("Yes To All"));
    for (wxWindow* button : { m_yes, m_no, m_yesToAll })
        buttons->Add(button, 0, wxALL, 5);
    sizer->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL);
    SetSizer(sizer);
    sizer->Fit(this);
    Layout();
    Centre(wxBOTH);

    m_yes->Bind(wxEVT_BUTTON, &DialogOverwrite::OnYes, this);
    m_no->Bind(wxEVT_BUTTON, &DialogOverwrite::OnNo, this);
    m_yesToAll->Bind(wxEVT_BUTTON, &DialogOverwrite::OnYesToAll, this);
}

DialogOverwrite::~DialogOverwrite()
{
    m_yes->Unbind(wxEVT_BUTTON, &DialogOverwrite::OnYes, this);
    m_no->Unbind(wxEVT_BUTTON, &DialogOverwrite::OnNo, this);
    m_yesToAll->Unbind(wxEVT_BUTTON, &DialogOverwrite::OnYesToAll, this);
}

void DialogOverwrite::OnYes(wxCommandEvent&)
{
    EndModal(wxID_YES);
}
void DialogOverwrite::OnNo(wxCommandEvent&)
{
    EndModal(wxID_NO);
}
void DialogOverwrite::OnYesToAll(wxCommandEvent&)
{
    EndModal(wxID_YESTOALL);
}
