#include "tools/performers/ToolPEPanel.h"

#include "equipment/EquipmentCatalogue.h"
#include "field/Gui.h"
#include "files/FileDialogs.h"
#include "frame/DrillFrame.h"
#include "model/Performer.h"
#include "model/PerformerGroup.h"
#include "model/PerformerListSingleton.h"
#include "tools/performers/EquipmentTextureData.h"
#include "tools/performers/NewPerformerRules.h"
#include "tools/performers/PerformerEditorRules.h"
#include "undo/UAMultipleUndos.h"
#include "undo/UAPerformerColour.h"
#include "undo/UndoSingleton.h"
#include "view/ModelControl.h"
#include "view/ModelGroup.h"
#include "equipment/Uniform.h"
#include "widgets/CrvTextCtrl.h"
#include "widgets/myPropertiesButtonHalf.h"
#include "widgets/myStaticText.h"

#include <wx/bitmap.h>
#include <wx/choice.h>
#include <wx/clrpicker.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/treectrl.h>
#include <wx/wupdlock.h>

namespace {

PerformerGroup* SelectedPerformers()
{
    return PerformerListSingleton::GetInstance().GetSelectionGroup();
}

wxColour ToColour(const VECTOR4& c)
{
    auto channel = [](float v) { return static_cast<unsigned char>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return wxColour(channel(c[0]), channel(c[1]), channel(c[2]));
}

void SelectText(wxChoice& choice, const wxString& text)
{
    const int at = choice.FindString(text, true);
    if (at != wxNOT_FOUND)
        choice.SetSelection(at);
}

} // namespace

ToolPEPanel::ToolPEPanel(wxWindow* mainFrame)
    : ToolPanel(mainFrame, true)
{
    auto caption = [this](wxBoxSizer* section, const wxString& text) {
        section->Add(new myStaticText(this, wxID_ANY, text), 0, wxLEFT | wxRIGHT | wxTOP, 5);
    };
    auto centred
        = [](wxBoxSizer* section, wxWindow* window) { section->Add(window, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 4); };
    auto choice = [this](const std::vector<wxString>& items) {
        auto* c = new wxChoice(this, wxID_ANY, wxDefaultPosition, wxSize(112, -1));
        for (const wxString& item : items)
            c->Append(wxGetTranslation(item));
        return c;
    };

    wxBoxSizer* individual = GetFirstSection(_("Individual"));
    caption(individual, _("Performer Name:"));
    m_name = new CrvTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(112, 20));
    centred(individual, m_name);
    caption(individual, _("Performer Label:"));
    m_label = new CrvTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(112, 20));
    centred(individual, m_label);
    auto* steps = new wxBoxSizer(wxHORIZONTAL);
    m_previous = new myPropertiesButtonHalf(this, wxID_ANY, _("<-"));
    m_next = new myPropertiesButtonHalf(this, wxID_ANY, _("->"));
    steps->Add(m_previous, 0, wxRIGHT, 2);
    steps->Add(m_next, 0);
    individual->Add(steps, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 4);

    wxBoxSizer* all = GetSecondSection(_("All Selected"));
    caption(all, _("Primary Equipment:"));
    m_equipment = new CrvTextCtrl(this, wxID_ANY, _("Show Prime Eq Here"), wxDefaultPosition, wxSize(145, 20));
    m_equipment->Enable(false);
    centred(all, m_equipment);
    m_tree = new wxTreeCtrl(this, wxID_ANY, wxDefaultPosition, wxSize(145, 160),
        wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT | wxTR_HIDE_ROOT, wxDefaultValidator, "treeCtrl");
    centred(all, m_tree);
    m_change = new myPropertiesButtonHalf(this, wxID_ANY, _("Change"));
    centred(all, m_change);
    caption(all, _("Chair:"));
    m_chair = choice(crv::misc::ChairItems());
    centred(all, m_chair);
    caption(all, _("Relative Ability:"));
    m_ability = choice(crv::misc::AbilityItems());
    centred(all, m_ability);
    caption(all, _("Base Uniform:"));
    m_uniform = choice({ "list active" });
    centred(all, m_uniform);
    caption(all, _("Marker Style:"));
    m_marker = choice({ "Different X's", "O's", "Whatnots" });
    centred(all, m_marker);
    caption(all, _("Marker Color:"));
    auto* colourRow = new wxBoxSizer(wxHORIZONTAL);
    m_colour = new wxColourPickerCtrl(this, wxID_ANY, *wxBLACK, wxDefaultPosition, wxDefaultSize, wxCLRP_DEFAULT_STYLE,
        wxDefaultValidator, "colourpicker");
    // The shown performer's marker as the views tint it.
    m_markerPreview = new wxStaticBitmap(this, wxID_ANY, wxBitmap(24, 24));
    colourRow->Add(m_colour, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    colourRow->Add(m_markerPreview, 0, wxALIGN_CENTER_VERTICAL);
    all->Add(colourRow, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 4);

    PopulateMarkerStyles();
    LayoutSections();
    Layout();
    UpdateToolDisplay();

    prv_Link(true);
}

ToolPEPanel::~ToolPEPanel()
{
    prv_Link(false);
}

void ToolPEPanel::prv_Link(bool bind)
{
    auto link = [bind, this](wxEvtHandler* control, const auto& type, auto handler) {
        if (bind)
            control->Bind(type, handler, this);
        else
            control->Unbind(type, handler, this);
    };
    link(m_name, wxEVT_TEXT, &ToolPEPanel::OnTextPerformerName);
    link(m_label, wxEVT_TEXT, &ToolPEPanel::OnTextPerformerLabel);
    link(m_previous, wxEVT_BUTTON, &ToolPEPanel::OnButtonPrevious);
    link(m_next, wxEVT_BUTTON, &ToolPEPanel::OnButtonNext);
    link(m_tree, wxEVT_TREE_SEL_CHANGED, &ToolPEPanel::OnTreeSelectionChanged);
    link(m_change, wxEVT_BUTTON, &ToolPEPanel::OnButtonPrimaryEquipment);
    link(m_chair, wxEVT_CHOICE, &ToolPEPanel::OnChoiceChair);
    link(m_ability, wxEVT_CHOICE, &ToolPEPanel::OnChoiceAbility);
    link(m_uniform, wxEVT_CHOICE, &ToolPEPanel::OnChoiceBaseUniform);
    link(m_marker, wxEVT_CHOICE, &ToolPEPanel::OnChoiceMarkerStyle);
    link(m_colour, wxEVT_COLOURPICKER_CHANGED, &ToolPEPanel::OnColourPickerMarker);
}

std::shared_ptr<Performer> ToolPEPanel::GetShownPerformer() const
{
    PerformerGroup* selection = SelectedPerformers();
    if (!selection || m_displayIndex < 0 || m_displayIndex >= selection->GetCount())
        return nullptr;
    return selection->GetPerformerAt(m_displayIndex);
}

void ToolPEPanel::prv_RefreshFrame() const
{
    if (DrillFrame* frame = GetDrillFrame())
        frame->RefreshViews();
}

void ToolPEPanel::UpdateToolDisplay()
{
    wxWindowUpdateLocker freeze(this);
    PerformerGroup* selection = SelectedPerformers();
    if (!selection) {
        m_displayIndex = -1;
        EnableSection(0, false);
        EnableSection(1, false);
    } else {
        if (m_displayIndex < 0 || m_displayIndex >= selection->GetCount())
            m_displayIndex = 0;
        EnableSection(0, true);
        EnableSection(1, true);
        m_equipment->Enable(false);
        if (auto shown = GetShownPerformer()) {
            m_name->ChangeValue(shown->GetPersonName());
            m_label->ChangeValue(crv::misc::TagToText(shown->GetTag()));
            if (const int chair = crv::misc::ChairItemIndex(shown->GetChair()); chair >= 0)
                m_chair->SetSelection(chair);
            if (shown->GetAbility() >= 0 && shown->GetAbility() < static_cast<int>(m_ability->GetCount()))
                m_ability->SetSelection(shown->GetAbility());
            SelectText(*m_marker, shown->GetMarker());
            m_colour->SetColour(ToColour(shown->GetColour()));
        }
    }
    prv_ShowMarkerPreview(GetShownPerformer().get());
    PopulateBaseUniforms();
    PopulatePrimaryEquipmentTree();
    UpdateChangeButton();
}

void ToolPEPanel::prv_ShowMarkerPreview(const Performer* shown)
{
    wxImage image
        = shown ? Gui::GetInstance()->CreatePerformerMarkerBitmap(shown->GetMarker(), shown->GetColour()) : wxImage();
    if (image.IsOk()) {
        m_markerPreview->SetBitmap(wxBitmap(image.Rescale(24, 24, wxIMAGE_QUALITY_HIGH)));
        m_markerPreview->Show();
    } else {
        m_markerPreview->Hide();
    }
}

void ToolPEPanel::PopulateMarkerStyles()
{
    Gui* gui = Gui::GetInstance();
    if (gui->GetPerformerMarkers().empty())
        gui->ListPerformerMarkers();
    m_marker->Clear();
    for (const auto& [name, marker] : gui->GetPerformerMarkers())
        m_marker->Append(name);
}

void ToolPEPanel::PopulateBaseUniforms()
{
    m_uniform->Clear();
    const auto shown = GetShownPerformer();
    if (!shown)
        return;
    ModelGroup* group = ModelControl::GetInstance().GetModelGroup(shown->GetModelName());
    if (!group)
        return;
    for (const auto& profile : group->GetUniformProfiles())
        m_uniform->Append(profile->GetName());
    SelectText(*m_uniform, shown->GetUniform());
}

void ToolPEPanel::PopulatePrimaryEquipmentTree()
{
    m_tree->DeleteAllItems();
    const auto shown = GetShownPerformer();
    if (!shown)
        return;
    EquipmentCatalogue& catalogue = EquipmentCatalogue::GetInstance();
    catalogue.CreateEquipmentTextures();
    std::vector<EquipmentTexture*> items;
    for (const auto& item : catalogue.GetEquipmentList())
        items.push_back(item.get());
    const auto fit = crv::misc::EquipmentForModel(items, shown->GetModelName());
    const wxTreeItemId leaf
        = EquipmentTextureData::Fill(*m_tree, crv::misc::GroupEquipment(fit), shown->GetInstrument());
    // An instrument that is no item of the model's list shows as it is stored.
    m_equipment->ChangeValue(leaf.IsOk() ? m_tree->GetItemText(leaf) : shown->GetInstrument());
}

void ToolPEPanel::UpdateChangeButton()
{
    m_change->Enable(EquipmentTextureData::IsLeaf(*m_tree, m_tree->GetSelection()));
    m_change->Refresh();
}

void ToolPEPanel::OnTextPerformerName(wxCommandEvent&)
{
    if (auto shown = GetShownPerformer())
        shown->SetPersonName(m_name->GetValue());
}

void ToolPEPanel::OnTextPerformerLabel(wxCommandEvent&)
{
    auto shown = GetShownPerformer();
    if (!shown)
        return;
    shown->SetTag(crv::misc::TagFromText(m_label->GetValue()));
    prv_RefreshFrame();
}

void ToolPEPanel::OnButtonPrevious(wxCommandEvent&)
{
    PerformerGroup* selection = SelectedPerformers();
    m_displayIndex = selection ? crv::misc::StepDisplayIndex(m_displayIndex, selection->GetCount(), false) : -1;
    UpdateToolDisplay();
    prv_RefreshFrame();
}

void ToolPEPanel::OnButtonNext(wxCommandEvent&)
{
    PerformerGroup* selection = SelectedPerformers();
    m_displayIndex = selection ? crv::misc::StepDisplayIndex(m_displayIndex, selection->GetCount(), true) : -1;
    UpdateToolDisplay();
    prv_RefreshFrame();
}

void ToolPEPanel::OnTreeSelectionChanged(wxTreeEvent&)
{
    UpdateChangeButton();
}

void ToolPEPanel::OnButtonPrimaryEquipment(wxCommandEvent&)
{
    EquipmentTexture* item = EquipmentTextureData::ItemOf(*m_tree, m_tree->GetSelection());
    if (!item) {
        wxLogWarning("ToolPEPanel::OnButtonPrimaryEquipment no equipment item is selected in the tree.");
        return;
    }
    const auto shown = GetShownPerformer();
    if (!shown)
        return;
    for (const auto& p : crv::misc::SameModelMembers(*SelectedPerformers(), *shown))
        p->SetInstrument(item->_name);
    UpdateToolDisplay();
}

void ToolPEPanel::OnChoiceChair(wxCommandEvent&)
{
    const int at = m_chair->GetSelection();
    if (!GetShownPerformer() || at < 0 || at >= static_cast<int>(crv::misc::ChairItems().size()))
        return;
    // The untranslated item is kept, so the drill reads the same in every interface language.
    for (const auto& p : SelectedPerformers()->GetPerformers())
        if (p)
            p->SetChair(crv::misc::ChairItems()[at]);
}

void ToolPEPanel::OnChoiceAbility(wxCommandEvent&)
{
    const int at = m_ability->GetSelection();
    if (!GetShownPerformer() || at < 0)
        return;
    for (const auto& p : SelectedPerformers()->GetPerformers())
        if (p)
            p->SetAbility(at);
    prv_RefreshFrame();
}

void ToolPEPanel::OnChoiceBaseUniform(wxCommandEvent&)
{
    const auto shown = GetShownPerformer();
    if (!shown)
        return;
    const wxString name = m_uniform->GetStringSelection();
    ModelGroup* group = ModelControl::GetInstance().GetModelGroup(shown->GetModelName());
    if (!group || !group->GetUniform(name)) {
        crv::FileDialogs::Get().ShowMessage(_("The Uniform you have selected could not be found"), "Corvanta");
        return;
    }
    for (const auto& p : crv::misc::SameModelMembers(*SelectedPerformers(), *shown))
        p->SetUniform(name);
    prv_RefreshFrame();
}

void ToolPEPanel::OnChoiceMarkerStyle(wxCommandEvent&)
{
    PerformerGroup* selection = SelectedPerformers();
    if (!selection)
        return;
    const wxString name = m_marker->GetStringSelection();
    for (const auto& p : selection->GetPerformers())
        if (p)
            p->SetMarker(name);
    prv_ShowMarkerPreview(GetShownPerformer().get());
    prv_RefreshFrame();
}

void ToolPEPanel::OnColourPickerMarker(wxColourPickerEvent& event)
{
    PerformerGroup* selection = SelectedPerformers();
    if (!selection)
        return;
    const wxColour c = event.GetColour();
    const VECTOR4 colour(c.Red() / 255.0f, c.Green() / 255.0f, c.Blue() / 255.0f, 1.0f);
    auto undo = std::make_unique<UAMultipleUndos>();
    for (const auto& p : selection->GetPerformers()) {
        if (!p)
            continue;
        undo->AddUndo(std::make_unique<UAPerformerColour>(*p));
        p->SetColour(colour);
    }
    UndoSingleton::GetInstance().AddUndo(std::move(undo));
    UpdateToolDisplay();
    prv_RefreshFrame();
}
