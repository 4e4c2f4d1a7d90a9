#include "wizard/WizardPerformerSections.h"

#include "equipment/EquipmentCatalogue.h"
#include "equipment/EquipmentTexture.h"
#include "model/PerformerMetadataList.h"
#include "tools/performers/EquipmentTextureData.h"
#include "tools/performers/NewPerformerRules.h"
#include "view/ModelControl.h"
#include "view/ModelGroup.h"
#include "widgets/myPropertiesButtonHalf.h"
#include "widgets/mySpinCtrl.h"
#include "widgets/myStaticText.h"
#include "wizard/NewDrillWizardSelections.h"
#include "wizard/Wizard.h"
#include "wizard/WizardRules.h"

#include <wx/choice.h>
#include <wx/intl.h>
#include <wx/listbox.h>
#include <wx/log.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/treectrl.h>

wxBEGIN_EVENT_TABLE(WizardPerformerSections, myWizardPageSimple)
    EVT_WIZARD_PAGE_CHANGED(wxID_ANY, WizardPerformerSections::OnPageChanged)
    EVT_SPINCTRL(WizardPerformerSections::ID_EDIT_COUNT, WizardPerformerSections::OnSpinCount)
    EVT_BUTTON(WizardPerformerSections::ID_ADD, WizardPerformerSections::OnButtonAdd)
    EVT_BUTTON(WizardPerformerSections::ID_REMOVE, WizardPerformerSections::OnButtonRemove)
    EVT_TREE_SEL_CHANGED(wxID_ANY, WizardPerformerSections::OnTreeSelChanged)
    EVT_LISTBOX(wxID_ANY, WizardPerformerSections::OnListEnsemble)
wxEND_EVENT_TABLE()

namespace {
myStaticText* Label(wxWindow* parent, const wxString& text, long style, const wxFont& font)
{
    auto* label = new myStaticText(parent, wxID_ANY, text, wxDefaultPosition, wxSize(235, -1), style);
    label->SetFont(font);
    return label;
}

wxBoxSizer* Row(std::initializer_list<wxWindow*> windows)
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(0, 0, 1, wxEXPAND);
    for (wxWindow* w : windows)
        row->Add(w, 0, wxALL, 5);
    row->Add(0, 0, 1, wxEXPAND);
    return row;
}
} // namespace

WizardPerformerSections::WizardPerformerSections(wxWizard* parent)
    : myWizardPageSimple(parent, nullptr, nullptr, wxNullBitmap, true)
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* title = new myStaticText(
        this, wxID_ANY, _("Ensemble"), wxDefaultPosition, wxSize(400, -1), wxALIGN_CENTRE_HORIZONTAL);
    title->SetFont(PixelFont(24, true, true, false));
    top->Add(title, 0, wxALL | wxALIGN_CENTER_HORIZONTAL, 5);
    auto* grid = new wxFlexGridSizer(2, 0, 0);
    grid->SetFlexibleDirection(wxBOTH);
    grid->SetNonFlexibleGrowMode(wxFLEX_GROWMODE_SPECIFIED);
    const wxFont heading = PixelFont(11, false, true, true);
    grid->Add(Label(this, _("Ensemble Presets:"), wxALIGN_RIGHT, PixelFont(11, false, true, false)), 0, wxALL, 5);
    m_presets = new wxChoice(this, wxID_ANY, wxDefaultPosition, wxSize(180, -1));
    grid->Add(m_presets, 0, wxALL, 5);
    grid->Add(Label(this, _("Available Performers"), wxALIGN_CENTRE, heading), 0, wxTOP | wxBOTTOM | wxLEFT, 5);
    grid->Add(Label(this, _("Current Ensemble"), wxALIGN_CENTRE, heading), 0, wxTOP | wxBOTTOM | wxLEFT, 5);
    m_tree = new wxTreeCtrl(this, wxID_ANY, wxDefaultPosition, wxSize(180, 110),
        wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT | wxTR_HIDE_ROOT | wxBORDER_STATIC | wxHSCROLL | wxVSCROLL);
    grid->Add(m_tree, 0, wxALL | wxALIGN_CENTER, 5);
    PopulateEquipmentTree();
    m_list = new wxListBox(
        this, wxID_ANY, wxDefaultPosition, wxSize(180, 110), 0, nullptr, wxLB_SINGLE | wxVSCROLL | wxBORDER_STATIC);
    grid->Add(m_list, 0, wxALL | wxALIGN_CENTER, 5);
    m_addCount
        = new mySpinCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(75, 20), wxSP_ARROW_KEYS, 1, 500, 1);
    m_add = new myPropertiesButtonHalf(this, ID_ADD, _("Add"));
    m_add->Enable(false);
    grid->Add(Row({ m_addCount, m_add }), 1, wxEXPAND);
    m_editCount = new mySpinCtrl(
        this, ID_EDIT_COUNT, wxEmptyString, wxDefaultPosition, wxSize(75, 20), wxSP_ARROW_KEYS, 1, 500, 1);
    m_remove = new myPropertiesButtonHalf(this, ID_REMOVE, _("Remove"));
    grid->Add(Row({ m_editCount, m_remove }), 1, wxEXPAND);
    grid->Add(0, 0, 1, wxEXPAND);
    m_load = new myPropertiesButtonHalf(this, wxID_ANY, _("Load"));
    grid->Add(Row({ m_load }), 1, wxEXPAND);
    top->Add(grid, 1, wxEXPAND);
    m_instructions->SetLabel(_("Step 3:") + "\n" + _("Choose Performers to go in your Production ") + "\n"
        + _("Select a Group from the list on the left to add ") + "\n"
        + _("Or Choose a preset from the Drop-Down at the top"));
    CreateButtons(top);
    SetSizer(top, true);
    Layout();
    PopulatePresetChoice();
    m_presets->Bind(wxEVT_CHOICE, &WizardPerformerSections::OnChoicePreset, this);
    m_load->Bind(wxEVT_BUTTON, &WizardPerformerSections::OnButtonEnsembleLoad, this);
}

WizardPerformerSections::~WizardPerformerSections()
{
    m_presets->Unbind(wxEVT_CHOICE, &WizardPerformerSections::OnChoicePreset, this);
    m_load->Unbind(wxEVT_BUTTON, &WizardPerformerSections::OnButtonEnsembleLoad, this);
}

NewDrillWizardSelections* WizardPerformerSections::prv_Selections()
{
    if (!m_selections)
        m_selections = GetSelections();
    return m_selections;
}

wxString WizardPerformerSections::prv_RowText(int count, const wxString& name)
{
    return wxString::Format("%d  ", count) + wxGetTranslation(name);
}

void WizardPerformerSections::PopulateEquipmentTree()
{
    EquipmentCatalogue& catalogue = EquipmentCatalogue::GetInstance();
    catalogue.CreateEquipmentTextures();
    std::vector<EquipmentTexture*> items;
    for (const auto& item : catalogue.GetEquipmentList())
        items.push_back(item.get());
    EquipmentTextureData::Fill(*m_tree, crv::misc::GroupEquipment(items));
}

void WizardPerformerSections::PopulatePresetChoice()
{
    m_presets->Clear();
    const auto& presets = crv::wizard::EnsemblePresets();
    for (const auto& preset : presets) {
        if (preset.sections.empty())
            m_presets->Append(preset.Label());
        else
            m_presets->Append(preset.Label(), const_cast<crv::wizard::EnsemblePreset*>(&preset));
    }
    m_presets->SetSelection(0);
}

void WizardPerformerSections::AddGroup(EquipmentTexture* equipment, int count)
{
    NewDrillWizardSelections* selections = prv_Selections();
    if (!equipment || !selections)
        return;
    const wxString modelSet = wxString::FromUTF8(crv::misc::ModelForEquipment(equipment->id));
    ModelGroup* model = ModelControl::GetInstance().GetModelGroup(modelSet);
    if (!model) {
        wxLogError("WizardPerformerSections::AddGroup: modelGroup %s doesn't exist", modelSet);
        return;
    }
    PerfGroup* group = selections->AddPerfGroup();
    group->equipment = equipment;
    group->count = count;
    group->modelSet = modelSet;
    group->uniformFolder = model->GetUniformDirectory(false);
    group->uniformFile = "Corvanta.uni";
    group->uniformName = "Corvanta";
    m_list->Append(prv_RowText(count, equipment->_name));
}

void WizardPerformerSections::AddGroupById(int id, int count)
{
    AddGroup(EquipmentCatalogue::GetInstance().GetEquipmentTextureById(id), count);
}

void WizardPerformerSections::AddGroupByName(const wxString& name, int count)
{
    AddGroup(EquipmentCatalogue::GetInstance().GetEquipmentTextureByName(name), count);
}

void WizardPerformerSections::RemoveGroup(int index)
{
    if (NewDrillWizardSelections* selections = prv_Selections())
        selections->RemovePerfGroup(index);
    if (index >= 0 && index < static_cast<int>(m_list->GetCount()))
        m_list->Delete(index);
    m_list->Refresh();
}

void WizardPerformerSections::RemoveAllGroups()
{
    NewDrillWizardSelections* selections = prv_Selections();
    for (int i = (selections ? selections->GetPerfGroupCount() : 0) - 1; i >= 0; --i)
        RemoveGroup(i);
}

void WizardPerformerSections::Update()
{
    NewDrillWizardSelections* selections = prv_Selections();
    const bool editable = !selections || !selections->HasEnsemble();
    for (wxWindow* w : { static_cast<wxWindow*>(m_tree), static_cast<wxWindow*>(m_addCount),
             static_cast<wxWindow*>(m_editCount), m_remove })
        w->Enable(editable);
    m_add->Enable(editable && EquipmentTextureData::IsLeaf(*m_tree, m_tree->GetSelection()));
    Refresh(true);
}

void WizardPerformerSections::OnPageChanged(wxWizardEvent&)
{
    m_selections = GetSelections();
}

void WizardPerformerSections::ChoosePreset(int row)
{
    m_presets->SetSelection(row);
    wxCommandEvent event(wxEVT_CHOICE, m_presets->GetId());
    event.SetEventObject(m_presets);
    event.SetInt(row);
    event.SetString(m_presets->GetString(row));
    event.SetClientData(m_presets->GetClientData(row));
    m_presets->GetEventHandler()->ProcessEvent(event);
}

void WizardPerformerSections::OnChoicePreset(wxCommandEvent& event)
{
    RemoveAllGroups();
    if (NewDrillWizardSelections* selections = prv_Selections())
        selections->ClearEnsemble();
    if (const auto* preset = static_cast<const crv::wizard::EnsemblePreset*>(event.GetClientData()))
        for (const auto& [count, id] : preset->sections)
            AddGroupById(id, count);
    m_list->Refresh();
    Update();
}

void WizardPerformerSections::OnButtonEnsembleLoad(wxCommandEvent&)
{
    wxLogDebug("WizardPerformerSections::OnButtonEnsembleLoad");
    NewDrillWizardSelections* selections = prv_Selections();
    const PerformerMetadataList* roster = selections ? selections->LoadEnsemble() : nullptr;
    if (!roster) {
        Tell(_("Failed to load ensemble"));
        return;
    }
    roster->Log();
    RemoveAllGroups();
    for (const PerformerMetadataList::Grouping* grouping : { &roster->GetMusicians(), &roster->GetGuards() })
        for (const auto& [instrument, entries] : *grouping)
            AddGroupByName(instrument, static_cast<int>(entries.size()));
    Tell(_("Ensemble loaded successfully!") + "\n\n"
        + _("Performers can be added and removed when the wizard is complete"));
    m_list->Refresh();
    Update();
}

void WizardPerformerSections::OnButtonAdd(wxCommandEvent&)
{
    if (EquipmentTexture* item = EquipmentTextureData::ItemOf(*m_tree, m_tree->GetSelection()))
        AddGroup(item, m_addCount->GetValue());
    m_list->Refresh();
}

void WizardPerformerSections::OnButtonRemove(wxCommandEvent&)
{
    const int row = m_list->GetSelection();
    if (row != wxNOT_FOUND)
        RemoveGroup(row);
    m_list->Refresh();
}

void WizardPerformerSections::OnTreeSelChanged(wxTreeEvent&)
{
    Update();
}

void WizardPerformerSections::OnListEnsemble(wxCommandEvent&)
{
    NewDrillWizardSelections* selections = prv_Selections();
    const int row = m_list->GetSelection();
    if (PerfGroup* group = selections ? selections->GetPerfGroup(row) : nullptr) {
        m_editCount->SetValue(group->count);
        m_editCount->Refresh();
    }
}

void WizardPerformerSections::OnSpinCount(wxSpinEvent&)
{
    NewDrillWizardSelections* selections = prv_Selections();
    const int row = m_list->GetSelection();
    PerfGroup* group = selections ? selections->GetPerfGroup(row) : nullptr;
    if (!group || !group->equipment)
        return;
    group->count = m_editCount->GetValue();
    m_list->SetString(row, prv_RowText(group->count, group->equipment->_name));
    m_list->Refresh();
}
