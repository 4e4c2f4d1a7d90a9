#include "tools/framework/ToolOpPanel.h"

#include "app/AdministrationSettings.h"
#include "app/Corvanta.h"
#include "app/GlobalSettings.h"
#include "foundation/MessageBox.h"
#include "platform/skin/wxSkinCheckBox.h"
#include "widgets/mySkinCheckBox.h"
#include "widgets/myStaticText.h"

#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/textdlg.h>
#include <wx/wupdlock.h>

namespace {
// The shipped default; a build configuration can replace it.
const char* const kDefaultOperativePassword = "PlumHarborKey";

// Masked entry: the password is not shown on screen while typed.
std::optional<wxString> AskPassword(wxWindow* parent)
{
    wxPasswordEntryDialog dialog(parent, _("Please enter the password to enable Corvanta Operative Status."),
        _("Corvanta Operatives password"), wxEmptyString, wxOK | wxCANCEL | wxCENTRE);
    if (dialog.ShowModal() != wxID_OK)
        return std::nullopt;
    return dialog.GetValue();
}

void ShowNotice(wxWindow* parent, const wxString& text, const wxString& title)
{
    crv::misc::MessageBox(text, title, wxOK | wxICON_INFORMATION, parent);
}

ToolOpPanel::PasswordPrompt& Prompt()
{
    static ToolOpPanel::PasswordPrompt prompt = AskPassword;
    return prompt;
}

ToolOpPanel::Notice& NoticeBox()
{
    static ToolOpPanel::Notice notice = ShowNotice;
    return notice;
}
} // namespace

void ToolOpPanel::SetPasswordPrompt(PasswordPrompt prompt)
{
    Prompt() = prompt ? std::move(prompt) : PasswordPrompt(AskPassword);
}

void ToolOpPanel::SetNotice(Notice notice)
{
    NoticeBox() = notice ? std::move(notice) : Notice(ShowNotice);
}

wxString ToolOpPanel::OperativePassword()
{
    const wxString configured = Corvanta::GetBuildConfigValue("OPERATIVE_PASSWORD");
    return configured.empty() ? wxString(kDefaultOperativePassword) : configured;
}

bool ToolOpPanel::PasswordMatches(const wxString& entered, const wxString& expected)
{
    const wxScopedCharBuffer a = entered.utf8_str();
    const wxScopedCharBuffer b = expected.utf8_str();
    unsigned diff = static_cast<unsigned>(a.length() ^ b.length());
    for (size_t i = 0; i < b.length(); ++i)
        diff |= static_cast<unsigned char>(i < a.length() ? a[i] : 0) ^ static_cast<unsigned char>(b[i]);
    return diff == 0;
}

ToolOpPanel::ToolOpPanel(wxWindow* parent, ToolOptions* owner)
    : ToolPanel(parent, true)
    , m_owner(owner)
    , m_admin(GlobalSettings::GetInstance()->GetAdministrationSettings())
{
    wxBoxSizer* section = GetFirstSection(_("General"));
    const auto label = [this](const wxString& text) {
        return new myStaticText(this, wxID_ANY, text, wxDefaultPosition, wxDefaultSize, 0, "staticText");
    };
    const auto check = [this](int index, const wxString& text) {
        m_checks[index] = new mySkinCheckBox(
            this, wxID_ANY, text, wxDefaultPosition, wxDefaultSize, 0, "wxSkinCheckBox");
        return m_checks[index];
    };
    section->Add(label(_("Preferences:")), 0, wxRIGHT | wxTOP | wxBOTTOM, 5);
    auto* preferences = new wxBoxSizer(wxVERTICAL);
    preferences->Add(check(AUTO_SCROLL, _("Auto Scroll")), 0, wxLEFT, 10);
    section->Add(preferences, 0, wxTOP | wxBOTTOM, 5);
    section->Add(label(_("Logging:")), 0, wxRIGHT | wxTOP | wxBOTTOM, 5);
    auto* logging = new wxBoxSizer(wxVERTICAL);
    logging->Add(check(SEND_LOGS, _("Send Logs")), 0, wxLEFT, 10);
    logging->Add(check(ASK_TO_SEND, _("Ask To Send Logs")), 0, wxLEFT | wxTOP, 10);
    section->Add(logging, 0, wxTOP | wxBOTTOM, 5);
    section->Add(label(_("Corvanta Operatives:")), 0, wxRIGHT | wxTOP, 5);
    section->Add(check(OPERATE, _("Operate")), 0, wxLEFT | wxTOP, 10);
    LayoutSections();
    Layout();
    UpdateToolDisplay();
    for (int i = 0; i < CHECK_COUNT; ++i)
        m_checks[i]->GetCheckBox()->Bind(wxEVT_CHECKBOX, [this, i](wxCommandEvent& event) {
            if (i == OPERATE)
                prv_OnOperate(event.GetInt() != 0);
            else
                prv_OnCheck(i, event.GetInt() != 0);
        });
}

void ToolOpPanel::UpdateToolDisplay()
{
    {
        wxWindowUpdateLocker freeze(this);
        m_checks[AUTO_SCROLL]->SetValue(GlobalSettings::GetInstance()->GetAutoScroll());
        if (m_admin) {
            m_checks[SEND_LOGS]->SetValue(m_admin->GetSendLogs());
            m_checks[ASK_TO_SEND]->SetValue(m_admin->GetAskToSendLog());
            m_checks[OPERATE]->SetValue(m_admin->IsOperative());
        }
    }
    Refresh(false);
    Update();
}

void ToolOpPanel::prv_OnCheck(int index, bool checked)
{
    if (index == AUTO_SCROLL)
        GlobalSettings::GetInstance()->SetAutoScroll(checked);
    else if (m_admin && index == SEND_LOGS)
        m_admin->SetSendLogs(checked);
    else if (m_admin && index == ASK_TO_SEND)
        m_admin->SetAskToSendLog(checked);
    UpdateToolDisplay();
    GlobalSettings::GetInstance()->Save();
}

// The status is only a marker the update request carries; the server must not trust it.
void ToolOpPanel::prv_OnOperate(bool checked)
{
    if (!m_admin)
        return;
    if (!checked) {
        m_admin->SetOperative(false);
        return;
    }
    if (const std::optional<wxString> entered = Prompt()(this)) {
        if (PasswordMatches(*entered, OperativePassword())) {
            m_admin->SetOperative(true);
            NoticeBox()(this, _("Corvanta Operative Status has been enabled"), _("Congratulations!"));
        } else {
            NoticeBox()(this, _("You have not entered the correct password."), _("Invalid password"));
        }
    }
    UpdateToolDisplay();
    GlobalSettings::GetInstance()->Save();
}
