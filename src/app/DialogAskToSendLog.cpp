#include "app/DialogAskToSendLog.h"

#include "app/AdministrationSettings.h"
#include "app/GlobalSettings.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

DialogAskToSendLog::DialogAskToSendLog(wxWindow* parent, bool previousRun, wxWindowID id, const wxString& title,
    const wxPoint& pos, const wxSize& size, long style)
    : wxDialog(parent, id, title, pos, size, style, "dialog")
{
    SetSizeHints(size, size);
    const wxString message = _("Oops!") + "\n\n"
        + (previousRun ? _("Corvanta did not close properly last time.")
                       : _("Corvanta has encountered an error and will now close."))
        + "\n" + _("Would you like to send a report to Tarn Software? ") + _("We would be grateful for your help.")
        + "\n\n" + _("You can change this choice at any time in the Options found at:  Edit->Options..");

    auto* box = new wxBoxSizer(wxVERTICAL);
    auto* text = new wxStaticText(this, wxID_ANY, message, wxDefaultPosition, wxDefaultSize, wxALIGN_CENTRE);
    text->Wrap(500);
    box->Add(text, 0, wxALL | wxEXPAND, 5);
    box->Add(0, 10, 0, 0, 5);
    m_doNotAsk = new wxCheckBox(
        this, wxID_ANY, _("Do not ask me this again. (This can be changed later from Edit->Options..)"));
    m_doNotAsk->SetValue(true);
    box->Add(m_doNotAsk, 1, wxALL, 5);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(0, 0, 1, wxALL, 5);
    auto* send = new wxButton(this, wxID_ANY, _("Send"));
    send->SetDefault();
    buttons->Add(send, 1, wxALL | wxEXPAND, 5);
    auto* dontSend = new wxButton(this, wxID_ANY, _("Don't Send"));
    buttons->Add(dontSend, 1, wxALL, 5);
    box->Add(buttons, 1, wxALL | wxEXPAND, 5);
    SetSizer(box);
    box->Fit(this);
    Layout();
    Centre(wxBOTH);

    m_doNotAsk->Bind(wxEVT_CHECKBOX, &DialogAskToSendLog::OnDoNotAskAgain, this);
    send->Bind(wxEVT_BUTTON, &DialogAskToSendLog::OnSend, this);
    dontSend->Bind(wxEVT_BUTTON, &DialogAskToSendLog::OnDontSend, this);
}

DialogAskToSendLog::~DialogAskToSendLog() = default;

void DialogAskToSendLog::OnDoNotAskAgain(wxCommandEvent& event)
{
    if (GlobalSettings* settings = GlobalSettings::GetInstance())
        settings->GetAdministrationSettings()->SetAskToSendLog(!event.IsChecked());
}

void DialogAskToSendLog::OnSend(wxCommandEvent&)
{
    EndModal(RESULT_SEND);
}

void DialogAskToSendLog::OnDontSend(wxCommandEvent&)
{
    EndModal(RESULT_DONT_SEND);
}

std::function<int(wxWindow*, bool)>& DialogAskToSendLog::AskHook()
{
    static std::function<int(wxWindow*, bool)> hook;
    return hook;
}

int DialogAskToSendLog::Ask(wxWindow* parent, bool previousRun)
{
    if (auto& hook = AskHook())
        return hook(parent, previousRun);
    DialogAskToSendLog dialog(parent, previousRun, wxID_ANY, _("Corvanta"), wxDefaultPosition, wxSize(522, 240),
        wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxSTAY_ON_TOP | wxTAB_TRAVERSAL);
    // The close box ends with the cancel code, which counts as "Don't Send".
    return dialog.ShowModal() == RESULT_SEND ? RESULT_SEND : RESULT_DONT_SEND;
}
