#include "wizard/WizardProductionInfo.h"

#include "files/ProductionInfo.h"
#include "widgets/CrvTextCtrl.h"
#include "widgets/myPropertiesButtonHalf.h"
#include "widgets/myStaticText.h"
#include "wizard/NewDrillWizardSelections.h"

#include <wx/intl.h>
#include <wx/sizer.h>

wxBEGIN_EVENT_TABLE(WizardProductionInfo, myWizardPageSimple)
    EVT_WIZARD_PAGE_CHANGED(wxID_ANY, WizardProductionInfo::OnPageChanged)
    EVT_WIZARD_PAGE_CHANGING(wxID_ANY, WizardProductionInfo::OnPageChanging)
wxEND_EVENT_TABLE()

WizardProductionInfo::WizardProductionInfo(wxWizard* parent)
    : myWizardPageSimple(parent, nullptr, nullptr, wxNullBitmap, true)
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* title = new myStaticText(
        this, wxID_ANY, _("Show Info"), wxDefaultPosition, wxSize(400, -1), wxALIGN_CENTRE_HORIZONTAL);
    title->SetFont(PixelFont(24, true, true, false));
    top->Add(title, 0, wxALL | wxALIGN_CENTER_HORIZONTAL, 5);
    auto* grid = new wxFlexGridSizer(2, 0, 0);
    grid->SetFlexibleDirection(wxBOTH);
    grid->SetNonFlexibleGrowMode(wxFLEX_GROWMODE_SPECIFIED);
    auto* captions = new wxBoxSizer(wxVERTICAL);
    auto* fields = new wxBoxSizer(wxVERTICAL);
    const wxFont label = PixelFont(11, false, true, false);
    CrvTextCtrl** targets[] = { &m_title, &m_ensemble, &m_writer, &m_notes };
    const wxString texts[] = { _("Show Title"), _("Performing Ensemble"), _("Drill Writer"), _("Notes") };
    for (int i = 0; i < 4; ++i) {
        const bool notes = i == 3;
        auto* caption = new myStaticText(
            this, wxID_ANY, texts[i], wxDefaultPosition, wxSize(200, notes ? 140 : 22), wxALIGN_RIGHT);
        caption->SetFont(label);
        captions->Add(caption, 0, wxALL, 5);
        *targets[i] = new CrvTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(200, notes ? 140 : 20),
            notes ? wxTE_MULTILINE : 0, wxDefaultValidator, "text");
        fields->Add(*targets[i], 0, wxALL, 5);
    }
    grid->Add(captions, 1, wxEXPAND, 5);
    grid->Add(fields, 1, wxEXPAND, 5);
    top->Add(grid, 1, wxEXPAND, 5);
    m_instructions->SetLabel(_("Step 1:") + "\n" + _("Show Info helps organize your work flow.") + "\n"
        + _("This information can be edited later") + "\n" + _("using the Show Manager tool."));
    CreateButtons(top);
    SetSizer(top, true);
    Layout();
}

void WizardProductionInfo::OnPageChanged(wxWizardEvent&)
{
    NewDrillWizardSelections* selections = GetSelections();
    if (!selections)
        return;
    const ProductionInfo& show = selections->GetProductionInfo();
    m_title->SetValue(show.GetName());
    m_ensemble->SetValue(show.GetEnsemble());
    m_writer->SetValue(show.GetSegmentCount() > 0 ? show.GetSegment(0)->GetWriter() : wxString());
    m_notes->SetValue(show.GetNotes());
    m_back->Enable(GetPrev() != nullptr);
}

void WizardProductionInfo::OnPageChanging(wxWizardEvent&)
{
    NewDrillWizardSelections* selections = GetSelections();
    if (!selections)
        return;
    ProductionInfo& show = selections->GetProductionInfo();
    show.SetName(m_title->GetValue());
    show.SetEnsemble(m_ensemble->GetValue());
    show.SetWriter(m_writer->GetValue());
    show.SetNotes(m_notes->GetValue());
}
