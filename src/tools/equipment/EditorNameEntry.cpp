#include "tools/equipment/EditorNameEntry.h"

#include "widgets/CrvTextCtrl.h"
#include "widgets/ToolPanel.h"
#include "widgets/myPropertiesButtonHalf.h"
#include "widgets/myStaticText.h"

#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/wupdlock.h>

namespace {

wxString Lines(std::initializer_list<wxString> lines)
{
    wxString text;
    for (const wxString& line : lines)
        text << (text.empty() ? "" : "\n") << wxGetTranslation(line);
    return text;
}

} // namespace

EditorNameEntry::EditorNameEntry(ToolPanel* panel, wxBoxSizer* section, const wxString& kind)
    : m_panel(panel)
{
    const int labelFlags = wxRIGHT | wxTOP | wxBOTTOM;
    auto label = [&](const wxString& text) {
        section->Add(new myStaticText(panel, wxID_ANY, wxGetTranslation(text)), 0, labelFlags, 5);
    };
    auto text = [&] {
        auto* field = new CrvTextCtrl(
            panel, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(112, 20), 0, wxDefaultValidator, "text");
        field->SetEditable(false);
        section->Add(field, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
        return field;
    };

    label(kind + " Name:");
    m_prompt
        = new myStaticText(panel, wxID_ANY, "*" + Lines({ "Please set the", "Name and Creator", "of the " + kind }),
            wxDefaultPosition, wxDefaultSize, wxALIGN_CENTRE_HORIZONTAL);
    m_prompt->Wrap(140);
    wxFont bold = m_prompt->GetFont();
    bold.SetWeight(wxFONTWEIGHT_BOLD);
    m_prompt->SetFont(bold);
    section->Add(m_prompt, 0, wxALIGN_CENTER_HORIZONTAL | labelFlags, 5);
    m_prompt->Hide();
    m_warning
        = new myStaticText(panel, wxID_ANY, Lines({ "Warning: That " + kind, "Name already exists,", "please change" }),
            wxDefaultPosition, wxDefaultSize, wxALIGN_CENTRE_HORIZONTAL);
    m_warning->Wrap(140);
    m_warning->SetForegroundColour(wxColour(251, 26, 31));
    section->Add(m_warning, 0, wxALIGN_CENTER_HORIZONTAL | labelFlags, 5);
    m_warning->Hide();
    m_name = text();
    label(kind + " Creator:");
    m_creator = text();
    m_accept = new myPropertiesButtonHalf(panel, wxID_ANY, _("Accept"));
    m_accept->SetHighlighted(true);
    section->Add(m_accept, 0, wxALIGN_CENTER, 0);
    m_accept->Hide();
    m_cancel = new myPropertiesButtonHalf(panel, wxID_ANY, _("Cancel"));
    m_cancel->SetHighlighted(true);
    section->Add(m_cancel, 0, wxALIGN_CENTER | wxTOP, 5);
    m_cancel->Hide();

    m_name->Bind(wxEVT_TEXT, &EditorNameEntry::prv_OnText, this);
    m_accept->Bind(wxEVT_BUTTON, &EditorNameEntry::prv_OnAccept, this);
    m_cancel->Bind(wxEVT_BUTTON, &EditorNameEntry::prv_OnCancel, this);
}

EditorNameEntry::~EditorNameEntry()
{
    // The controls belong to the panel, which destroys them after its own destructor has run.
    m_name->Unbind(wxEVT_TEXT, &EditorNameEntry::prv_OnText, this);
    m_accept->Unbind(wxEVT_BUTTON, &EditorNameEntry::prv_OnAccept, this);
    m_cancel->Unbind(wxEVT_BUTTON, &EditorNameEntry::prv_OnCancel, this);
}

void EditorNameEntry::SetHandlers(
    std::function<void()> onText, std::function<void()> onAccept, std::function<void()> onCancel)
{
    m_onText = std::move(onText);
    m_onAccept = std::move(onAccept);
    m_onCancel = std::move(onCancel);
}

void EditorNameEntry::Open(bool open)
{
    wxWindowUpdateLocker freeze(m_panel);
    for (wxWindow* window :
        { static_cast<wxWindow*>(m_prompt), static_cast<wxWindow*>(m_accept), static_cast<wxWindow*>(m_cancel) }) {
        window->Show(open);
        window->Enable(open);
    }
    // The warning keeps Accept disabled while it is shown.
    if (open && IsWarningShown())
        m_accept->Enable(false);
    for (CrvTextCtrl* field : { m_name, m_creator }) {
        field->Enable(open);
        field->SetEditable(open);
    }
    prv_Relayout(true);
}

bool EditorNameEntry::IsOpen() const
{
    return m_prompt->IsShown();
}

void EditorNameEntry::ShowWarning()
{
    if (IsWarningShown())
        return;
    wxWindowUpdateLocker freeze(m_panel);
    m_warning->Show();
    m_accept->Enable(false);
    prv_Relayout(false);
    m_name->SetFocus();
}

void EditorNameEntry::HideWarning()
{
    if (!IsWarningShown())
        return;
    wxWindowUpdateLocker freeze(m_panel);
    m_warning->Hide();
    m_accept->Enable(IsOpen());
    prv_Relayout(true);
}

bool EditorNameEntry::IsWarningShown() const
{
    return m_warning->IsShown();
}

void EditorNameEntry::ShowProfile(const wxString& name, const wxString& creator)
{
    if (!IsWarningShown())
        m_name->ChangeValue(name);
    m_creator->ChangeValue(creator);
}

void EditorNameEntry::EnableFields(bool enable)
{
    for (CrvTextCtrl* field : { m_name, m_creator }) {
        field->Enable(enable);
        field->SetEditable(false);
    }
}

wxString EditorNameEntry::GetName() const
{
    return m_name->GetValue();
}

wxString EditorNameEntry::GetCreator() const
{
    return m_creator->GetValue();
}

void EditorNameEntry::prv_Relayout(bool erase)
{
    const int offset = m_panel->GetScrollOffset();
    m_panel->Layout();
    m_panel->ScrollContent(offset);
    m_panel->Refresh(erase);
}

void EditorNameEntry::prv_OnText(wxCommandEvent&)
{
    if (m_onText)
        m_onText();
}

void EditorNameEntry::prv_OnAccept(wxCommandEvent&)
{
    if (m_onAccept)
        m_onAccept();
}

void EditorNameEntry::prv_OnCancel(wxCommandEvent&)
{
    if (m_onCancel)
        m_onCancel();
}
