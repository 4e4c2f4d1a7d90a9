#include "wizard/WizardStart.h"

#include "app/AdministrationSettings.h"
#include "app/Corvanta.h"
#include "app/GlobalSettings.h"
#include "files/DrillFiles.h"
#include "files/FileDialogs.h"
#include "foundation/MiscPaths.h"
#include "frame/DrillFrame.h"
#include "widgets/myCorvantaButton.h"
#include "widgets/myPropertiesButtonHalf.h"
#include "widgets/myStaticText.h"
#include "wizard/Wizard.h"

#include <wx/dcmemory.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/utils.h>

wxBEGIN_EVENT_TABLE(WizardStart, myWizardPageSimple)
    EVT_WIZARD_PAGE_CHANGED(wxID_ANY, WizardStart::OnPageChanged)
    EVT_WIZARD_PAGE_CHANGING(wxID_ANY, WizardStart::OnPageChanging)
    EVT_WIZARD_CANCEL(wxID_ANY, WizardStart::OnWizardCancel)
    EVT_BUTTON(WizardStart::ID_NEW_SHOW, WizardStart::OnButtonNewShow)
    EVT_BUTTON(WizardStart::ID_LOAD, WizardStart::OnButtonLoad)
    EVT_BUTTON(WizardStart::ID_LOAD_LAST, WizardStart::OnButtonLoadLast)
    EVT_BUTTON(WizardStart::ID_VISIT, WizardStart::OnButtonVisitOnline)
wxEND_EVENT_TABLE()

namespace {
const char* kWebSite = "https://www.corvanta.example/";

wxStaticBitmap* Image(wxWindow* parent, const char* file)
{
    return new wxStaticBitmap(
        parent, wxID_ANY, wxBitmap(file, wxBITMAP_TYPE_ANY), wxDefaultPosition, wxDefaultSize, 0, "staticBitmap");
}

// The welcome picture with its greeting written over it in the interface language, in a size that fits the
// space right of the logo however long the translation.
wxStaticBitmap* WelcomeBanner(wxWindow* parent)
{
    wxBitmap banner("bitmaps/Wizard/wizWelcome.gif", wxBITMAP_TYPE_ANY);
    if (banner.IsOk()) {
        wxMemoryDC dc(banner);
        const int left = 96, room = banner.GetWidth() - left - 8;
        const auto write = [&](const wxString& text, int pixels, bool bold, int baseline, const wxColour& colour) {
            wxFont font(wxFontInfo(wxSize(0, pixels)).Family(wxFONTFAMILY_SWISS).Bold(bold));
            dc.SetFont(font);
            for (int size = pixels; size > 6 && dc.GetTextExtent(text).x > room; --size) {
                font.SetPixelSize(wxSize(0, size - 1));
                dc.SetFont(font);
            }
            wxCoord width = 0, height = 0, descent = 0;
            dc.GetTextExtent(text, &width, &height, &descent);
            dc.SetTextForeground(colour);
            dc.DrawText(text, left, baseline - (height - descent));
        };
        write(_("Welcome to Corvanta"), 26, true, 50, *wxWHITE);
        write(_("Start a new drill or open one"), 13, false, 74, wxColour(0xe3, 0xec, 0xf5));
        dc.SelectObject(wxNullBitmap);
    }
    return new wxStaticBitmap(parent, wxID_ANY, banner, wxDefaultPosition, wxDefaultSize, 0, "welcomeBanner");
}
} // namespace

WizardStart::WizardStart(wxWizard* parent)
    : myWizardPageSimple(parent, nullptr, nullptr, wxNullBitmap, false)
{
    if (GlobalSettings* settings = GlobalSettings::GetInstance())
        m_lastDrill = settings->GetAdministrationSettings()->GetLastExistingDrill();
    const wxFont choice = PixelFont(11, false, true, false);
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(WelcomeBanner(this), 0, wxALIGN_CENTER_HORIZONTAL, 5);
    auto* grid = new wxFlexGridSizer(2, 0, 0);
    grid->SetFlexibleDirection(wxBOTH);
    grid->SetNonFlexibleGrowMode(wxFLEX_GROWMODE_SPECIFIED);
    const struct {
        int id;
        wxString caption;
    } rows[] = { { ID_NEW_SHOW, _("Start a New Show") }, { ID_LOAD, _("Load a Production") },
        { ID_LOAD_LAST, wxString() }, { ID_VISIT, _("Visit us Online") } };
    for (const auto& row : rows) {
        auto* box = new wxBoxSizer(wxHORIZONTAL);
        if (row.id == ID_NEW_SHOW)
            box->Add(0, 0, 1, wxEXPAND, 5);
        else
            box->Add(140, 0, 1, 0, 5);
        auto* button = new myCorvantaButton(this, row.id, wxEmptyString, wxDefaultPosition, wxDefaultSize,
            wxBORDER_NONE | wxTRANSPARENT_WINDOW, "wxSkinButton");
        box->Add(button, 0, wxALL, 10);
        grid->Add(box, row.id == ID_NEW_SHOW ? 0 : 1, wxEXPAND, 5);
        auto* label
            = new myStaticText(this, wxID_ANY, row.caption, wxDefaultPosition, wxSize(290, -1), 0, "staticText");
        label->SetFont(choice);
        grid->Add(label, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
        if (row.id == ID_LOAD_LAST) {
            m_loadLast = button;
            m_loadLastLabel = label;
        }
    }
    top->Add(grid, 4, wxEXPAND, 5);
    top->Add(Image(this, "bitmaps/Wizard/wizDivider.gif"), 0, wxALIGN_CENTER_HORIZONTAL | wxLEFT | wxRIGHT, 5);
    auto* bottom = new wxBoxSizer(wxHORIZONTAL);
    bottom->Add(Image(this, "bitmaps/Wizard/logoSmall.gif"), 0, wxALIGN_BOTTOM, 5);
    bottom->Add(0, 0, 1, wxEXPAND, 0);
    auto* right = new wxBoxSizer(wxVERTICAL);
    right->Add(0, 0, 1, wxEXPAND, 0);
    m_cancel = new myPropertiesButtonHalf(this, ID_CANCEL, _("Cancel"), wxDefaultPosition, 0, "wxSkinButton");
    right->Add(m_cancel, 0, wxALL | wxALIGN_RIGHT, 5);
    Corvanta* app = Corvanta::GetRunning();
    const wxString version
        = app && !app->GetVersionString().empty() ? app->GetVersionString() : Corvanta::ProgramVersion();
    auto* versionLabel = new myStaticText(this, wxID_ANY, _("Version ") + version);
    versionLabel->SetFont(PixelFont(8, false, true, false));
    right->Add(versionLabel, 0, wxALL | wxALIGN_RIGHT, 5);
    bottom->Add(right, 1, wxEXPAND, 5);
    top->Add(bottom, 1, wxEXPAND, 5);

    const wxFileName last(m_lastDrill);
    if (!m_lastDrill.empty() && last.FileExists()) {
        m_loadLastLabel->SetLabel(_("Load") + " \"" + last.GetFullName() + "\"");
    } else {
        m_loadLastLabel->SetLabel(_("Load last opened Production"));
        m_loadLast->Enable(false);
    }
    SetMaxSize(wxSize(490, 360));
    SetSizer(top, true);
    Layout();
}

void WizardStart::OnPageChanged(wxWizardEvent&) { }

void WizardStart::OnPageChanging(wxWizardEvent&)
{
    if (Wizard* wizard = GetOwnerWizard())
        wizard->CreateSelections();
}

void WizardStart::OnWizardCancel(wxWizardEvent&) { }

void WizardStart::OnButtonNewShow(wxCommandEvent&)
{
    wxWizardEvent changing(wxEVT_WIZARD_PAGE_CHANGING, GetId(), true, this);
    changing.SetEventObject(this);
    GetEventHandler()->ProcessEvent(changing);
    if (changing.IsAllowed() && GetNext())
        if (auto* wizard = dynamic_cast<wxWizard*>(GetParent()))
            wizard->ShowPage(GetNext(), true);
    if (GetParent())
        GetParent()->Refresh(true);
}

void WizardStart::OnButtonLoad(wxCommandEvent&)
{
    const std::optional<wxString> path
        = crv::FileDialogs::Get().AskOpenPath(_("Choose a file to open"), crv::misc::GetDrillsDir(true),
            _("Drill Files (*.drl;*.Corvanta)|*.drl;*.Corvanta|Show Files (*.Crv)|*.Crv|All Files (*.*)|*.*"));
    if (!path)
        return;
    Refresh(true);
    Update();
    auto* frame = dynamic_cast<DrillFrame*>(GetParent() ? GetParent()->GetParent() : nullptr);
    const DrillFiles::OpenKind kind = DrillFiles::ClassifyOpenPath(*path);
    if (frame && kind == DrillFiles::OpenKind::Drill)
        frame->Load(*path, false);
    else if (frame && kind == DrillFiles::OpenKind::ShowArchive)
        frame->ImportProduction(*path, true);
    else
        // A show file or another file: refused as the frame's own Open refuses it.
        Tell(DrillFiles::OpenRefusalText(kind));
    prv_CloseAsCancel();
}

void WizardStart::OnButtonLoadLast(wxCommandEvent&)
{
    if (auto* frame = dynamic_cast<DrillFrame*>(GetParent() ? GetParent()->GetParent() : nullptr))
        frame->Load(m_lastDrill, false);
    prv_CloseAsCancel();
}

void WizardStart::OnButtonVisitOnline(wxCommandEvent&)
{
    wxLaunchDefaultBrowser(kWebSite, 0);
}

void WizardStart::prv_CloseAsCancel()
{
    wxCommandEvent cancel(wxEVT_BUTTON, wxID_CANCEL);
    cancel.SetEventObject(GetParent());
    GetEventHandler()->ProcessEvent(cancel);
}
