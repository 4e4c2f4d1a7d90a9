#include "files/DialogExport.h"

#include "files/FileDialogs.h"
#include "foundation/MiscPaths.h"

#include <wx/button.h>
#include <wx/checklst.h>
#include <wx/dcbuffer.h>
#include <wx/image.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

#include <algorithm>
#include <optional>
#include <utility>

namespace {

constexpr int kDescriptionWrap = 185;

wxImage ReadGif(const wxString& path)
{
    // A missing skin image leaves the plain background colour; it is not worth an error box.
    wxLogNull quiet;
    return wxImage(path, wxBITMAP_TYPE_GIF);
}

} // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(DialogExport, wxDialog)
    EVT_ERASE_BACKGROUND(DialogExport::OnEraseBackground)
    EVT_PAINT(DialogExport::OnPaint)
wxEND_EVENT_TABLE()
// clang-format on

DialogExport::DialogExport(wxWindow* parent, ProductionInfo& show, ShowArchive::DrillOpener open, wxWindowID id,
    const wxString& title, const wxPoint& pos, const wxSize& size, long style)
    : wxDialog(parent, id, title, pos, size, style)
    , m_show(show)
    , m_open(std::move(open))
{
    SetMaxSize(wxSize(580, 409));
    SetBackgroundColour(wxColour(221, 223, 255));
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    // The painted background picture is dark: the texts, which inherit this, are drawn light on it.
    SetForegroundColour(wxColour(230, 235, 245));
    CreateBackground();

    auto* sizer = new wxBoxSizer(wxVERTICAL);
    const wxImage titleImage = ReadGif("bitmaps/Interface/ExportTitle.gif");
    if (titleImage.IsOk())
        sizer->Add(new wxStaticBitmap(this, wxID_ANY, wxBitmap(titleImage)), 0, wxALIGN_CENTER_HORIZONTAL);

    auto* heading = new wxGridSizer(1, 2, 0, 0);
    heading->Add(new wxStaticText(
                     this, wxID_ANY, _("Select Items to Export"), wxDefaultPosition, wxDefaultSize, wxST_NO_AUTORESIZE),
        0, wxALIGN_CENTER);
    sizer->Add(heading, 0, wxEXPAND);

    auto* rows = new wxBoxSizer(wxHORIZONTAL);
    m_checkList = new wxCheckListBox(this, wxID_ANY, wxDefaultPosition, wxSize(142, 200), 0, nullptr, wxBORDER_STATIC);
    rows->Add(m_checkList, 1, wxALL | wxEXPAND, 5);
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(new wxStaticText(this, wxID_ANY, _("Description:")), 0, wxEXPAND);
    m_description = new wxStaticText(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(142, 160));
    m_description->Wrap(kDescriptionWrap);
    column->Add(m_description, 0, 0);
    rows->Add(column, 1, wxALL | wxEXPAND, 5);
    sizer->Add(rows, 1, wxEXPAND);

    auto* selection = new wxBoxSizer(wxHORIZONTAL);
    m_all = new wxButton(this, wxID_ANY, _("All"));
    m_none = new wxButton(this, wxID_ANY, _("None"));
    selection->Add(m_all, 0, wxALL, 2);
    selection->Add(m_none, 0, wxALL, 2);
    sizer->Add(selection, 0, 0);

    auto* actions = new wxBoxSizer(wxHORIZONTAL);
    m_export = new wxButton(this, wxID_ANY, _("Export!"));
    m_cancel = new wxButton(this, wxID_ANY, _("Cancel"));
    m_export->SetDefault();
    actions->Add(m_export, 0, wxALL, 2);
    actions->Add(m_cancel, 0, wxALL, 2);
    sizer->Add(actions, 0, wxALIGN_RIGHT);

    SetSizer(sizer);
    PopulateCheckList();
    Refresh();
    Layout();
    Centre(wxBOTH);

    m_checkList->Bind(wxEVT_LISTBOX, &DialogExport::OnItemSelected, this);
    m_all->Bind(wxEVT_BUTTON, &DialogExport::OnSelectAll, this);
    m_none->Bind(wxEVT_BUTTON, &DialogExport::OnSelectNone, this);
    m_export->Bind(wxEVT_BUTTON, &DialogExport::OnExport, this);
    m_cancel->Bind(wxEVT_BUTTON, &DialogExport::OnCancel, this);
}

DialogExport::~DialogExport()
{
    m_checkList->Unbind(wxEVT_LISTBOX, &DialogExport::OnItemSelected, this);
    m_all->Unbind(wxEVT_BUTTON, &DialogExport::OnSelectAll, this);
    m_none->Unbind(wxEVT_BUTTON, &DialogExport::OnSelectNone, this);
    m_export->Unbind(wxEVT_BUTTON, &DialogExport::OnExport, this);
    m_cancel->Unbind(wxEVT_BUTTON, &DialogExport::OnCancel, this);
}

int DialogExport::RunExportProduction(wxWindow* parent, bool saveNeeded, const std::function<bool()>& save,
    ProductionInfo& show, const ShowArchive::DrillOpener& open)
{
    if (saveNeeded) {
        const wxString text = _("Warning: This Production must be saved before exporting,") + "\n"
            + _("would you like to save it now?");
        crv::FileDialogs& dialogs = crv::FileDialogs::Get();
        // The export reopens the drill from its file, so going on without a saved drill would throw away the
        // unsaved changes (and, with no drill file, leave the show cut down to one production).
        const bool saved
            = dialogs.AskWarningYesNoCancel(text, _("Save?")) == crv::FileDialogs::Answer::Yes && save && save();
        if (!saved) {
            dialogs.ShowMessage(_("Exporting has been cancelled"), _("Exporting"));
            return -1;
        }
    }
    DialogExport dialog(parent, show, open, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(580, 338), 0);
    return dialog.ShowModal();
}

void DialogExport::PopulateCheckList()
{
    m_items = ExportSelection::BuildItems(m_show);
    for (const ExportItem& item : m_items)
        m_checkList->Append(item.label);
}

void DialogExport::CreateBackground()
{
    const wxSize client = GetClientSize();
    if (client.x <= 0 || client.y <= 0)
        return;
    wxImage background(client.x, client.y, true);
    const wxImage strip = ReadGif("bitmaps/Interface/ExportBG.gif");
    if (strip.IsOk()) {
        // Only the strip's first column counts: every column of the background is a copy of it.
        const int height = std::min(client.y, strip.GetHeight());
        for (int y = 0; y < height; ++y) {
            const unsigned char r = strip.GetRed(0, y), g = strip.GetGreen(0, y), b = strip.GetBlue(0, y);
            for (int x = 0; x < client.x; ++x)
                background.SetRGB(x, y, r, g, b);
        }
    }
    m_background = wxBitmap(background);
}

void DialogExport::OnItemSelected(wxCommandEvent&)
{
    const int row = m_checkList->GetSelection();
    if (row < 0 || row >= static_cast<int>(m_items.size()))
        return;
    m_description->SetLabel(m_items[static_cast<size_t>(row)].description);
    m_description->Wrap(kDescriptionWrap);
}

void DialogExport::OnSelectAll(wxCommandEvent&)
{
    for (unsigned int i = 0; i < m_checkList->GetCount(); ++i)
        m_checkList->Check(i, true);
}

void DialogExport::OnSelectNone(wxCommandEvent&)
{
    for (unsigned int i = 0; i < m_checkList->GetCount(); ++i)
        m_checkList->Check(i, false);
}

void DialogExport::OnExport(wxCommandEvent&)
{
    crv::FileDialogs& dialogs = crv::FileDialogs::Get();
    const std::optional<wxString> chosen = dialogs.AskSavePath(_("Save Archive As"), crv::misc::GetDrillsDir(true),
        _("Corvanta Files(*.Corvanta)|*.Corvanta|All Files (*.*)|*.*"));
    if (!chosen)
        return;
    std::vector<bool> checked(m_items.size(), false);
    for (size_t i = 0; i < m_items.size() && i < m_checkList->GetCount(); ++i)
        checked[i] = m_checkList->IsChecked(static_cast<unsigned int>(i));
    const wxString archive = ShowArchive::WithArchiveExtension(*chosen);
    if (ExportSelection::Export(*chosen, m_items, checked, m_show, m_open))
        dialogs.ShowMessage(ShowArchive::ExportCompleteText(archive), _("Export Complete"));
    else
        dialogs.ShowMessage(_("The show archive could not be written."), _("Corvanta Error"));
    prv_End(wxOK);
}

void DialogExport::OnCancel(wxCommandEvent&)
{
    prv_End(wxCANCEL);
}

void DialogExport::prv_End(int code)
{
    if (IsModal())
        EndModal(code);
    else {
        SetReturnCode(code);
        Hide();
    }
}

void DialogExport::OnEraseBackground(wxEraseEvent&)
{
    // The paint handler covers the whole client area; erasing first would only flicker.
}

void DialogExport::OnPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    dc.SetBackground(wxBrush(GetBackgroundColour()));
    dc.Clear();
    if (m_background.IsOk())
        dc.DrawBitmap(m_background, 0, 0, false);
}
