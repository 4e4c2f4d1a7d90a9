#include "files/FileDialogs.h"

#include "foundation/MessageBox.h"
#include "foundation/MiscPaths.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/filedlg.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/progdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <algorithm>
#include <utility>

namespace {

crv::FileDialogs* g_dialogs = nullptr;

// Without a GUI application there is nobody to ask: every question counts as cancelled.
bool CanAsk()
{
    return wxTheApp && wxTheApp->IsGUI();
}

// The toolkit's progress window; it keeps the other windows from input while it is up, and handles their repaints
// at each update.
class ToolkitProgress : public crv::FileDialogs::Progress {
public:
    ToolkitProgress(const wxString& title, const wxString& message, wxWindow* parent)
        : m_dialog(title, message, kRange, parent, wxPD_APP_MODAL | wxPD_CAN_ABORT | wxPD_ELAPSED_TIME)
    {
    }
    bool Update(size_t done, size_t total, const wxString& message) override
    {
        if (total == 0)
            return m_dialog.Pulse(message);
        // A fixed range in parts of the total: the window's own range is an int and must not be reached early.
        const double part = static_cast<double>(std::min(done, total)) / static_cast<double>(total);
        return m_dialog.Update(std::min(kRange - 1, static_cast<int>(part * kRange)), message);
    }

private:
    static constexpr int kRange = 1000;
    wxProgressDialog m_dialog;
};

class NoProgress : public crv::FileDialogs::Progress {
public:
    bool Update(size_t, size_t, const wxString&) override { return true; }
};

} // namespace

namespace crv {

std::unique_ptr<FileDialogs::Progress> FileDialogs::ShowProgress(const wxString& title, const wxString& message)
{
    if (!CanAsk())
        return std::make_unique<NoProgress>();
    return std::make_unique<ToolkitProgress>(title, message, m_parent);
}

std::optional<wxString> FileDialogs::AskSavePath(
    const wxString& message, const wxString& folder, const wxString& wildcard)
{
    if (!CanAsk())
        return std::nullopt;
    wxFileDialog dialog(m_parent, message, folder, wxEmptyString, wildcard, wxFD_SAVE | wxFD_OVERWRITE_PROMPT,
        wxDefaultPosition, wxDefaultSize, "filedlg");
    if (dialog.ShowModal() != wxID_OK)
        return std::nullopt;
    return dialog.GetPath();
}

std::optional<wxString> FileDialogs::AskOpenPath(
    const wxString& message, const wxString& folder, const wxString& wildcard)
{
    if (!CanAsk())
        return std::nullopt;
    wxFileDialog dialog(m_parent, message, folder, wxEmptyString, wildcard, wxFD_OPEN | wxFD_FILE_MUST_EXIST,
        wxDefaultPosition, wxDefaultSize, "filedlg");
    if (dialog.ShowModal() != wxID_OK)
        return std::nullopt;
    return dialog.GetPath();
}

FileDialogs::Answer FileDialogs::AskYesNo(const wxString& message, const wxString& caption, bool withCancel)
{
    if (!CanAsk())
        return withCancel ? Answer::Cancel : Answer::No;
    const long style = wxYES_NO | (withCancel ? wxCANCEL : 0) | wxICON_QUESTION | wxCENTRE | wxSTAY_ON_TOP;
    const int result = crv::misc::MessageBox(message, caption, style, m_parent);
    if (result == wxYES)
        return Answer::Yes;
    if (result == wxNO)
        return Answer::No;
    return withCancel ? Answer::Cancel : Answer::Closed;
}

FileDialogs::Answer FileDialogs::AskOverwrite(const wxString& message)
{
    if (!CanAsk())
        return Answer::No;
    wxDialog dialog(m_parent, wxID_ANY, _("Overwrite?"), wxDefaultPosition, wxSize(423, 146));
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(new wxStaticText(&dialog, wxID_ANY, message), 1, wxALL | wxEXPAND, 10);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    for (const auto& [id, label] : { std::pair<int, wxString>(wxID_YES, _("Yes")),
             std::pair<int, wxString>(wxID_YESTOALL, _("Yes To All")), std::pair<int, wxString>(wxID_NO, _("No")) }) {
        auto* button = new wxButton(&dialog, id, label);
        button->Bind(wxEVT_BUTTON, [&dialog, id = id](wxCommandEvent&) { dialog.EndModal(id); });
        buttons->Add(button, 0, wxALL, 5);
    }
    sizer->Add(buttons, 0, wxALIGN_RIGHT);
    dialog.SetSizer(sizer);
    // Closing the box or pressing Escape answers No: a file is never overwritten without a Yes.
    dialog.SetEscapeId(wxID_NO);
    dialog.CentreOnParent();
    switch (dialog.ShowModal()) {
    case wxID_YES:
        return Answer::Yes;
    case wxID_YESTOALL:
        return Answer::YesToAll;
    default:
        return Answer::No;
    }
}

void FileDialogs::ShowMessage(const wxString& message, const wxString& caption)
{
    if (!CanAsk()) {
        wxLogStatus("%s: %s", caption, message);
        return;
    }
    crv::misc::MessageBox(message, caption, wxOK | wxCENTRE, m_parent);
}

FileDialogs::Answer FileDialogs::AskWarningYesNoCancel(const wxString& message, const wxString& caption)
{
    if (!CanAsk())
        return Answer::Cancel;
    const long style = wxYES_NO | wxCANCEL | wxICON_WARNING | wxCENTRE | wxSTAY_ON_TOP;
    switch (crv::misc::MessageBox(message, caption, style, m_parent)) {
    case wxYES:
        return Answer::Yes;
    case wxNO:
        return Answer::No;
    case wxCANCEL:
        return Answer::Cancel;
    default:
        return Answer::Closed;
    }
}

wxString FileDialogs::FormFileWildcard()
{
    return _("Form files (*.frm)|*.frm");
}

std::optional<wxString> FileDialogs::AskFormFileToLoad()
{
    return AskOpenPath(_("Load Forms"), misc::GetFormsDir(true), FormFileWildcard());
}

std::optional<wxString> FileDialogs::AskFormFileToSave()
{
    return AskSavePath(_("Save Selected Forms"), misc::GetFormsDir(true), FormFileWildcard());
}

FileDialogs& FileDialogs::Get()
{
    static FileDialogs defaults;
    return g_dialogs ? *g_dialogs : defaults;
}

void FileDialogs::Register(FileDialogs* dialogs)
{
    g_dialogs = dialogs;
}

} // namespace crv
