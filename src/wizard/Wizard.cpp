#include "wizard/Wizard.h"

#include "frame/DrillFrame.h"
#include "wizard/FrameDrillTarget.h"
#include "wizard/NewDrillWizardSelections.h"
#include "wizard/WizardCanvasSize.h"
#include "wizard/WizardPerformerSections.h"
#include "wizard/WizardProductionInfo.h"
#include "wizard/WizardProductionSegments.h"
#include "wizard/WizardStart.h"
#include "wizard/WizardWardrobe.h"
#include "wizard/myWizardPageSimple.h"

#include <wx/button.h>
#include <wx/intl.h>
#include <wx/sizer.h>

wxBEGIN_EVENT_TABLE(Wizard, wxWizard)
    EVT_WIZARD_FINISHED(wxID_ANY, Wizard::OnWizardFinished)
    EVT_BUTTON(myWizardPageSimple::ID_NEXT, Wizard::OnButtonBackNext)
    EVT_BUTTON(myWizardPageSimple::ID_BACK, Wizard::OnButtonBackNext)
    EVT_BUTTON(myWizardPageSimple::ID_CANCEL, Wizard::OnButtonCancel)
wxEND_EVENT_TABLE()

namespace {
const wxSize kMinimum(489, 359);
}

Wizard::Wizard(wxWindow* parent, bool withStartPage)
    : wxWizard(parent, wxID_ANY, _("New Drill Wizard"), wxNullBitmap, wxDefaultPosition, 0)
{
    CreateSelections();
    // The toolkit's column: the page row, a spacer, the separator, a spacer and the button row. The button row
    // stays (hidden) because the toolkit's page logic works through its buttons.
    if (wxSizer* top = GetSizer(); top && top->GetItemCount() > 0) {
        wxSizerItem* first = top->GetItem(static_cast<size_t>(0));
        first->SetBorder(0);
        m_mainColumn = first->GetSizer();
    }
    if (m_mainColumn && m_mainColumn->GetItemCount() > 4) {
        m_buttonRow = m_mainColumn->GetItem(4)->GetSizer();
        if (m_buttonRow)
            m_buttonRow->ShowItems(false);
        for (int i : { 3, 2, 1 })
            m_mainColumn->Remove(i);
        m_mainColumn->SetMinSize(kMinimum);
    }
    prv_CreatePages(withStartPage);
    SetMinSize(kMinimum);
    if (wxSizer* area = GetPageAreaSizer()) {
        area->FitInside(this);
        area->Layout();
    }
}

Wizard::~Wizard() = default;

void Wizard::CreateSelections()
{
    if (m_selections)
        return;
    if (auto* frame = dynamic_cast<DrillFrame*>(GetParent()))
        m_target = std::make_unique<FrameDrillTarget>(*frame);
    m_selections = std::make_unique<NewDrillWizardSelections>(m_target.get());
}

void Wizard::prv_CreatePages(bool withStartPage)
{
    m_info = new WizardProductionInfo(this);
    m_productions = new WizardProductionSegments(this);
    m_sections = new WizardPerformerSections(this);
    m_wardrobe = new WizardWardrobe(this);
    m_canvas = new WizardCanvasSize(this);
    m_firstPage = m_info;
    if (withStartPage) {
        m_start = new WizardStart(this);
        m_firstPage = m_start;
        wxWizardPageSimple::Chain(m_start, m_info);
    }
    wxWizardPageSimple::Chain(m_info, m_productions);
    wxWizardPageSimple::Chain(m_productions, m_sections);
    wxWizardPageSimple::Chain(m_sections, m_wardrobe);
    wxWizardPageSimple::Chain(m_wardrobe, m_canvas);
    for (wxWizardPage* page : { static_cast<wxWizardPage*>(m_start), static_cast<wxWizardPage*>(m_info),
             static_cast<wxWizardPage*>(m_productions), static_cast<wxWizardPage*>(m_sections),
             static_cast<wxWizardPage*>(m_wardrobe), static_cast<wxWizardPage*>(m_canvas) })
        if (page)
            GetPageAreaSizer()->Add(page);
}

bool Wizard::RunWizard(wxWizardPage* firstPage)
{
    SetBorder(0);
    return wxWizard::RunWizard(firstPage);
}

void Wizard::StartModeless()
{
    SetBorder(0);
    ShowPage(m_firstPage, true);
    Show();
}

void Wizard::OnButtonBackNext(wxCommandEvent& event)
{
    const bool forward = event.GetId() == myWizardPageSimple::ID_NEXT;
    wxWizardPage* current = GetCurrentPage();
    // The toolkit would finish the wizard on a Back without a previous page.
    if (!current || (!forward && !current->GetPrev()))
        return;
    wxCommandEvent command(wxEVT_BUTTON, forward ? wxID_FORWARD : wxID_BACKWARD);
    command.SetEventObject(forward ? m_btnNext : m_btnPrev);
    GetEventHandler()->ProcessEvent(command);
}

void Wizard::OnButtonCancel(wxCommandEvent&)
{
    wxCommandEvent command(wxEVT_BUTTON, wxID_CANCEL);
    command.SetEventObject(this);
    GetEventHandler()->ProcessEvent(command);
    prv_RefreshFrame();
}

void Wizard::OnWizardFinished(wxWizardEvent&)
{
    if (m_selections)
        m_selections->Apply();
    prv_RefreshFrame();
}

void Wizard::prv_RefreshFrame()
{
    if (wxWindow* frame = GetParent())
        frame->Refresh(true);
}
