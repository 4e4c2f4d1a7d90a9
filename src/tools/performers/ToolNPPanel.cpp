#include "tools/performers/ToolNPPanel.h"

#include "equipment/EquipmentCatalogue.h"
#include "foundation/Codes.h"
#include "frame/DrillFrame.h"
#include "model/DrillSetListSingleton.h"
#include "model/Performer.h"
#include "tools/framework/ToolSingleton.h"
#include "tools/performers/EnsembleLoader.h"
#include "tools/performers/EquipmentTextureData.h"
#include "tools/performers/NewPerformerRules.h"
#include "tools/performers/UAAddPerformers.h"
#include "undo/UndoSingleton.h"
#include "widgets/myPropertiesButtonHalf.h"
#include "widgets/mySpinCtrl.h"
#include "widgets/myStaticText.h"

#include <wx/intl.h>
#include <wx/log.h>
#include <wx/sizer.h>
#include <wx/treectrl.h>
#include <wx/utils.h>

#undef wxLOG_COMPONENT
#define wxLOG_COMPONENT "wx.frame"

namespace {
constexpr long kSpinStyle = 0x4000;
}

ToolNPPanel::ToolNPPanel(wxWindow* mainFrame)
    : ToolPanel(mainFrame, true)
{
    wxBoxSizer* section = GetFirstSection(_("Add Performers"));
    auto caption = [this, section](const wxString& text) {
        section->Add(new myStaticText(this, wxID_ANY, text), 0, wxLEFT | wxRIGHT | wxTOP, 5);
    };
    caption(_("Performer Type:"));
    m_tree = new wxTreeCtrl(this, wxID_ANY, wxDefaultPosition, wxSize(132, 170),
        wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT | wxTR_HIDE_ROOT, wxDefaultValidator, "treeCtrl");
    section->Add(m_tree, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    caption(_("Amount:"));
    m_amount = new mySpinCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(66, 20), kSpinStyle, 1, 100, 1);
    section->Add(m_amount, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    m_add = new myPropertiesButtonHalf(this, wxID_ANY, _("Add"));
    m_add->Enable(false);
    section->Add(m_add, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    section->Add(new myStaticText(this, wxID_ANY, wxString(_("Ensemble:")) + "\n" + _("(Performer Metadata)")), 0,
        wxLEFT | wxRIGHT | wxTOP, 5);
    m_load = new myPropertiesButtonHalf(this, wxID_ANY, _("Load"));
    m_load->SetToolTip(_("Load existing ensemble data to add to current production."));
    section->Add(m_load, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);

    PopulatePerformerTypeTree();
    LayoutSections();
    UpdateToolDisplay();
    Layout();

    m_tree->Bind(wxEVT_TREE_SEL_CHANGED, &ToolNPPanel::OnTreeSelectionChanged, this);
    m_add->Bind(wxEVT_BUTTON, &ToolNPPanel::OnButtonAdd, this);
    m_load->Bind(wxEVT_BUTTON, &ToolNPPanel::OnButtonEnsembleLoad, this);
}

ToolNPPanel::~ToolNPPanel()
{
    m_tree->Unbind(wxEVT_TREE_SEL_CHANGED, &ToolNPPanel::OnTreeSelectionChanged, this);
    m_add->Unbind(wxEVT_BUTTON, &ToolNPPanel::OnButtonAdd, this);
    m_load->Unbind(wxEVT_BUTTON, &ToolNPPanel::OnButtonEnsembleLoad, this);
}

void ToolNPPanel::UpdateToolDisplay()
{
    Freeze();
    Thaw();
}

void ToolNPPanel::PopulatePerformerTypeTree()
{
    EquipmentCatalogue& catalogue = EquipmentCatalogue::GetInstance();
    catalogue.CreateEquipmentTextures();
    std::vector<EquipmentTexture*> items;
    for (const auto& item : catalogue.GetEquipmentList())
        items.push_back(item.get());
    EquipmentTextureData::Fill(*m_tree, crv::misc::GroupEquipment(items));
}

void ToolNPPanel::OnTreeSelectionChanged(wxTreeEvent&)
{
    m_add->Enable(EquipmentTextureData::IsLeaf(*m_tree, m_tree->GetSelection()));
    m_add->Refresh();
}

void ToolNPPanel::OnButtonAdd(wxCommandEvent&)
{
    wxBusyCursor busy;
    auto undo = std::make_unique<UAAddPerformers>();
    auto& sets = DrillSetListSingleton::GetInstance();
    sets.SetCurrentSetAndCount(1, 0);
    EquipmentTexture* item = EquipmentTextureData::ItemOf(*m_tree, m_tree->GetSelection());
    if (!item) {
        wxLogWarning("ToolNPPanel::OnButtonAdd tree selection is not Ok.");
        return;
    }
    const auto added = crv::misc::AddPerformersOfEquipment(*item, m_amount->GetValue());
    if (added.empty())
        return;
    undo->Finish(added);
    UndoSingleton::GetInstance().AddUndo(std::move(undo));
    crv::misc::FocusFieldView(added.back()->GetCurrentPosition());
    sets.SetCurrentSetAndCount(1, 0);
    ToolSingleton::Instance()->SetToolMode(crv::code::MODE_PERFORMER);
    if (DrillFrame* frame = GetDrillFrame())
        frame->RefreshViews();
    wxLogStatus("ToolNPPanel::OnButtonAdd - Successfully Created Performers");
}

void ToolNPPanel::OnButtonEnsembleLoad(wxCommandEvent&)
{
    EnsembleLoader("ToolNPPanel::OnButtonEnsembleLoad: ").Load();
}
