#include "wizard/WizardProductionSegments.h"

#include "files/FileDialogs.h"
#include "files/ProductionInfo.h"
#include "foundation/MiscPaths.h"
#include "widgets/CrvTextCtrl.h"
#include "widgets/myPropertiesButtonHalf.h"
#include "widgets/mySkinScrolledWindow.h"
#include "widgets/mySpinCtrl.h"
#include "widgets/myStaticText.h"
#include "wizard/BrowseMusicData.h"
#include "wizard/NewDrillWizardSelections.h"

#include <wx/filefn.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>

#include <algorithm>

wxBEGIN_EVENT_TABLE(WizardProductionSegments, myWizardPageSimple)
    EVT_WIZARD_PAGE_CHANGED(wxID_ANY, WizardProductionSegments::OnPageChanged)
    EVT_WIZARD_PAGE_CHANGING(wxID_ANY, WizardProductionSegments::OnPageChanging)
    EVT_SPINCTRL(wxID_ANY, WizardProductionSegments::OnSpinProductionCount)
    EVT_BUTTON(WizardProductionSegments::ID_BROWSE, WizardProductionSegments::OnButtonBrowseMusic)
wxEND_EVENT_TABLE()

WizardProductionSegments::WizardProductionSegments(wxWizard* parent)
    : myWizardPageSimple(parent, nullptr, nullptr, wxNullBitmap, true)
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* title = new myStaticText(
        this, wxID_ANY, _("Productions"), wxDefaultPosition, wxSize(400, -1), wxALIGN_CENTRE_HORIZONTAL);
    title->SetFont(PixelFont(24, true, true, false));
    top->Add(title, 0, wxALL | wxALIGN_CENTER_HORIZONTAL, 5);
    auto* countRow = new wxBoxSizer(wxHORIZONTAL);
    countRow->SetMinSize(490, 22);
    auto* caption = new myStaticText(
        this, wxID_ANY, _("Number of Productions in Show"), wxDefaultPosition, wxSize(310, 21), wxALIGN_RIGHT);
    caption->SetFont(PixelFont(11, false, true, false));
    countRow->Add(caption, 0, wxALL, 5);
    m_count = new mySpinCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(60, 20), wxSP_ARROW_KEYS, 1,
        kMaxProductions, 1, "mySpinCtrl");
    countRow->Add(m_count, 0, wxALL, 5);
    top->Add(countRow, 0, wxALL, 5);

    m_list = new mySkinScrolledWindow(
        this, wxID_ANY, wxDefaultPosition, wxSize(490, 220), wxVSCROLL | wxBORDER_SUNKEN, "scrolledWindow");
    m_list->SetMinSize(wxSize(490, 220));
    m_list->SetScrollRate(5, 5);
    m_grid = new wxFlexGridSizer(3, 0, 0);
    m_grid->SetFlexibleDirection(wxBOTH);
    m_grid->SetNonFlexibleGrowMode(wxFLEX_GROWMODE_SPECIFIED);
    m_list->SetSizer(m_grid);
    const wxFont heading = PixelFont(11, false, true, true);
    auto* titleHeading = new myStaticText(
        m_list, wxID_ANY, _("Title of Production"), wxDefaultPosition, wxSize(190, -1), wxALIGN_CENTRE);
    titleHeading->SetFont(heading);
    m_grid->Add(titleHeading, 0, wxALL, 5);
    auto* audioHeading = new myStaticText(
        m_list, wxID_ANY, _("Choose Audio File"), wxDefaultPosition, wxSize(150, -1), wxALIGN_CENTRE);
    audioHeading->SetFont(heading);
    m_grid->Add(audioHeading, 0, wxALL, 5);
    m_grid->Add(
        new myStaticText(m_list, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxTRANSPARENT_WINDOW), 0, 0,
        0);
    top->Add(m_list, 1, wxEXPAND | wxALL, 5);
    AddProductionRow(kFirstRowId);
    m_grid->FitInside(m_list);
    m_list->Layout();
    m_instructions->SetLabel(_("Step 2:") + "\n" + _("Choose the number of Segments in your Show ") + "\n"
        + _("Generally 1 song per Production ") + "\n" + _("Then give the Production a Name and an Audio file."));
    CreateButtons(top);
    SetSizer(top, true);
    Layout();
}

void WizardProductionSegments::AddProductionRow(int rowId)
{
    const wxString number = wxString::Format("%d", rowId - kFirstRowId + 1);
    auto* box = new wxBoxSizer(wxHORIZONTAL);
    auto* label = new myStaticText(m_list, wxID_ANY, number);
    label->SetFont(PixelFont(11, false, true, false));
    box->Add(label, 0, wxALL, 5);
    box->Add(new CrvTextCtrl(m_list, rowId, _("Song") + number, wxDefaultPosition, wxSize(180, -1), wxTAB_TRAVERSAL,
                 wxDefaultValidator, "text"),
        0, wxALL, 5);
    m_grid->Add(box, 1, wxEXPAND, 5);
    m_grid->Add(new CrvTextCtrl(m_list, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(150, -1), wxTAB_TRAVERSAL,
                    wxDefaultValidator, "text"),
        0, wxALL | wxALIGN_CENTER_HORIZONTAL, 5);
    auto* browse = new myPropertiesButtonHalf(m_list, ID_BROWSE, _("Browse"), wxDefaultPosition, 0, "wxSkinButton");
    browse->SetClientObject(new BrowseMusicData(rowId));
    m_grid->Add(browse, 0, wxALL, 5);
    m_list->Layout();
}

int WizardProductionSegments::GetRowCount() const
{
    return static_cast<int>(m_grid->GetItemCount() - 3) / 3;
}

wxWindow* WizardProductionSegments::prv_GridWindow(size_t item) const
{
    return item < m_grid->GetItemCount() ? m_grid->GetItem(item)->GetWindow() : nullptr;
}

CrvTextCtrl* WizardProductionSegments::GetTitleField(int row) const
{
    const size_t item = 3 * row + 3;
    if (row < 0 || item >= m_grid->GetItemCount())
        return nullptr;
    wxSizer* box = m_grid->GetItem(item)->GetSizer();
    return box && box->GetItemCount() > 1 ? dynamic_cast<CrvTextCtrl*>(box->GetItem(1)->GetWindow()) : nullptr;
}

CrvTextCtrl* WizardProductionSegments::GetMusicField(int row) const
{
    return row < 0 ? nullptr : dynamic_cast<CrvTextCtrl*>(prv_GridWindow(3 * row + 4));
}

wxWindow* WizardProductionSegments::GetBrowseButton(int row) const
{
    return row < 0 ? nullptr : prv_GridWindow(3 * row + 5);
}

void WizardProductionSegments::OnPageChanged(wxWizardEvent&) { }

void WizardProductionSegments::SetProductionCount(int count)
{
    NewDrillWizardSelections* selections = GetSelections();
    if (!selections)
        return;
    count = std::clamp(count, 1, kMaxProductions);
    m_count->SetValue(count);
    ProductionInfo& show = selections->GetProductionInfo();
    const int old = GetRowCount();
    show.SetSegmentCount(count);
    for (int r = old - 1; r >= count; --r) {
        const size_t first = 3 * r + 3;
        for (size_t i = first; i < first + 3; ++i)
            m_grid->GetItem(i)->DeleteWindows();
        for (int i = 0; i < 3; ++i)
            m_grid->Remove(static_cast<int>(first));
    }
    for (int r = old; r < count; ++r)
        AddProductionRow(kFirstRowId + r);
    m_list->Layout();
    m_grid->FitInside(m_list);
}

void WizardProductionSegments::OnSpinProductionCount(wxSpinEvent&)
{
    SetProductionCount(m_count->GetValue());
}

void WizardProductionSegments::OnButtonBrowseMusic(wxCommandEvent& event)
{
    auto* button = dynamic_cast<wxWindow*>(event.GetEventObject());
    auto* data = button ? dynamic_cast<BrowseMusicData*>(button->GetClientObject()) : nullptr;
    if (!data)
        return;
    const std::optional<wxString> path = crv::FileDialogs::Get().AskOpenPath(_("Choose a music file to open"),
        crv::misc::GetMusicDir(true), _("MP3 (*.mp3)|*.mp3|WAV (*.wav)|*.wav|All Files (*.*)|*.*"));
    if (CrvTextCtrl* field = GetMusicField(data->GetRowId() - kFirstRowId); path && field)
        field->SetValue(*path);
}

void WizardProductionSegments::OnPageChanging(wxWizardEvent& event)
{
    NewDrillWizardSelections* selections = GetSelections();
    if (!selections)
        return;
    ProductionInfo& show = selections->GetProductionInfo();
    const int count = std::min(show.GetSegmentCount(), GetRowCount());
    for (int r = 0; r < count; ++r) {
        const wxString title = GetTitleField(r)->GetValue();
        if (title.empty()) {
            Tell(_("One or more Production Titles are blank.") + "\n" + _("They must all have a Name."));
            event.Veto();
            return;
        }
        for (int j = 0; j < r; ++j)
            if (show.GetSegment(j)->GetTitle() == title) {
                Tell(_("One or more Production Titles are the same.") + "\n" + _("They must all be unique."));
                event.Veto();
                return;
            }
        // A cleared music field clears the music; one naming no file keeps the user here to mend it, rather
        // than silently keeping an earlier path.
        const wxString music = GetMusicField(r)->GetValue();
        if (!music.empty() && !wxFileExists(music)) {
            Tell(wxString::Format(_("The music file of production %d was not found:"), r + 1) + "\n" + music);
            event.Veto();
            return;
        }
        show.GetSegment(r)->SetTitle(title);
        show.GetSegment(r)->SetMusicPath(music);
    }
}
