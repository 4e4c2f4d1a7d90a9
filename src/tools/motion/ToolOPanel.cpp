#include "tools/motion/ToolOPanel.h"

#include "forms/Form.h"
#include "frame/DrillFrame.h"
#include "model/DrillSet.h"
#include "model/DrillSetListSingleton.h"
#include "model/Performer.h"
#include "model/PerformerGroup.h"
#include "model/PerformerListSingleton.h"
#include "model/Subset.h"
#include "platform/skin/wxSkinSlider.h"
#include "tools/motion/ListedNames.h"
#include "tools/motion/OrderingRules.h"
#include "widgets/CrvTextCtrl.h"
#include "widgets/SkinImageSingleton.h"
#include "widgets/myPropertiesButton.h"
#include "widgets/myPropertiesButtonHalf.h"
#include "widgets/myStaticText.h"

#include <wx/intl.h>
#include <wx/listbox.h>
#include <wx/sizer.h>

namespace {

PerformerListSingleton& Performers()
{
    return PerformerListSingleton::GetInstance();
}

void Redraw()
{
    if (DrillFrame* frame = GetDrillFrame())
        frame->RefreshViews();
}

void AddLabel(wxWindow* parent, wxBoxSizer* section, const wxString& text)
{
    section->Add(new myStaticText(parent, wxID_ANY, text), 0, wxLEFT | wxTOP, 3);
}

} // namespace

ToolOPanel::ToolOPanel(wxWindow* mainFrame)
    : ToolPanel(mainFrame, true)
{
    wxBoxSizer* section = GetFirstSection(_("Selection Order"));
    AddLabel(this, section, _("Group Name:"));
    m_groupName = new CrvTextCtrl(this, wxID_ANY, _("if any"), wxDefaultPosition, wxSize(112, -1), wxTE_READONLY);
    section->Add(m_groupName, 0, wxALIGN_CENTER_HORIZONTAL | wxTOP, 3);
    AddLabel(this, section, _("Current Selection:"));
    m_list = new wxListBox(this, wxID_ANY, wxDefaultPosition, wxSize(122, 120), 0, nullptr, wxLB_SINGLE);
    section->Add(m_list, 0, wxALIGN_CENTER_HORIZONTAL | wxTOP, 3);
    AddLabel(this, section, _("Sort and Edit Order:"));
    auto* edits = new wxBoxSizer(wxHORIZONTAL);
    m_up = new myPropertiesButtonHalf(this, wxID_ANY, _("Move Up"));
    m_down = new myPropertiesButtonHalf(this, wxID_ANY, _("Move Down"));
    edits->Add(m_up, 0, wxRIGHT, 2);
    edits->Add(m_down, 0);
    section->Add(edits, 0, wxALIGN_CENTER_HORIZONTAL | wxTOP, 3);
    m_remove = new myPropertiesButtonHalf(this, wxID_ANY, _("Remove"));
    section->Add(m_remove, 0, wxALIGN_CENTER_HORIZONTAL | wxTOP, 2);
    const wxString captions[] = { _("Sort by Form"), _("Sort Horizontal"), _("Sort Vertical"), _("Reverse Order"),
        _("A-B Straight"), _("A-B Loop") };
    for (size_t i = 0; i < m_order.size(); ++i) {
        m_order[i]
            = new myPropertiesButton(this, wxID_ANY, captions[i], wxDefaultPosition, wxBORDER_NONE, "wxSkinButton");
        section->Add(m_order[i], 0, wxALIGN_CENTER_HORIZONTAL | wxTOP, 3);
    }
    AddLabel(this, section, _("Slide Order:"));
    m_slider = new wxSkinSlider(
        this, wxID_ANY, 0, 0, 100, wxDefaultPosition, wxSize(130, 18), wxSL_HORIZONTAL | wxBORDER_NONE, "wxSkinSlider");
    const auto& images = SkinImageSingleton::GetInstance()->horizontalSliderImages;
    m_slider->SetNormalImage(images[0]);
    m_slider->SetPressedImage(images[1]);
    m_slider->SetOverImage(images[2]);
    section->Add(m_slider, 0, wxALIGN_CENTER_HORIZONTAL | wxTOP | wxBOTTOM, 5);

    LayoutSections();
    UpdateToolDisplay();
    Layout();
    prv_Bind(true);
}

ToolOPanel::~ToolOPanel()
{
    prv_Bind(false);
}

void ToolOPanel::prv_Bind(bool bind)
{
    auto link = [bind, this](wxEvtHandler* control, const wxEventTypeTag<wxCommandEvent>& type,
                    void (ToolOPanel::*handler)(wxCommandEvent&)) {
        if (bind)
            control->Bind(type, handler, this);
        else
            control->Unbind(type, handler, this);
    };
    link(m_list, wxEVT_LISTBOX, &ToolOPanel::OnListSelection);
    link(m_up, wxEVT_BUTTON, &ToolOPanel::OnButtonMoveUp);
    link(m_down, wxEVT_BUTTON, &ToolOPanel::OnButtonMoveDown);
    link(m_remove, wxEVT_BUTTON, &ToolOPanel::OnButtonRemove);
    void (ToolOPanel::*const orders[])(wxCommandEvent&)
        = { &ToolOPanel::OnButtonSortByForm, &ToolOPanel::OnButtonSortHorizontal, &ToolOPanel::OnButtonSortVertical,
              &ToolOPanel::OnButtonReverseOrder, &ToolOPanel::OnButtonABStraight, &ToolOPanel::OnButtonABLoop };
    for (size_t i = 0; i < m_order.size(); ++i)
        link(m_order[i], wxEVT_BUTTON, orders[i]);
    // Handled at the slider: the panel's own scroll slider listens for slider events that reach the panel.
    link(m_slider, wxEVT_SLIDER, &ToolOPanel::OnSliderSlideOrder);
}

void ToolOPanel::UpdateToolDisplay()
{
    m_groupName->ChangeValue(wxString::FromUTF8(Performers().GetPickedGroupName()));
    const PerformerGroup* selection = Performers().GetSelectionGroup(false);
    if (selection) {
        for (myPropertiesButton* button : m_order)
            button->Enable(true);
        const int n = selection->GetCount();
        m_slider->SetMax(n);
        if (m_slider->GetValue() > n)
            m_slider->SetValue(0);
        const wxString chosen = m_list->GetStringSelection();
        wxArrayString names;
        names.reserve(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i)
            if (auto p = selection->GetPerformerAt(i))
                names.push_back(wxString::FromUTF8(p->GetName()));
        crv::motion::ShowNames(*m_list, names);
        const int at = chosen.empty() ? wxNOT_FOUND : m_list->FindString(chosen, true);
        if (at != wxNOT_FOUND) {
            m_list->SetSelection(at);
            m_up->Enable(at > 0);
            m_down->Enable(at < static_cast<int>(m_list->GetCount()) - 1);
            m_remove->Enable(true);
        } else {
            m_up->Enable(false);
            m_down->Enable(false);
            m_remove->Enable(false);
        }
    } else {
        m_list->Clear();
        for (myPropertiesButton* button : m_order)
            button->Enable(false);
        m_up->Enable(false);
        m_down->Enable(false);
        m_remove->Enable(false);
    }
    Refresh(false);
    Update();
}

void ToolOPanel::prv_Refresh()
{
    UpdateToolDisplay();
    Redraw();
}

void ToolOPanel::OnListSelection(wxCommandEvent&)
{
    UpdateToolDisplay();
}

void ToolOPanel::OnButtonMoveUp(wxCommandEvent&)
{
    if (PerformerGroup* selection = Performers().GetSelectionGroup(false))
        selection->MoveUp(m_list->GetSelection());
    prv_Refresh();
}

void ToolOPanel::OnButtonMoveDown(wxCommandEvent&)
{
    if (PerformerGroup* selection = Performers().GetSelectionGroup(false))
        selection->MoveDown(m_list->GetSelection());
    prv_Refresh();
}

void ToolOPanel::OnButtonRemove(wxCommandEvent&)
{
    if (PerformerGroup* selection = Performers().GetSelectionGroup(false))
        selection->RemoveAt(m_list->GetSelection());
    prv_Refresh();
}

void ToolOPanel::OnButtonSortByForm(wxCommandEvent&)
{
    PerformerGroup* selection = Performers().GetSelectionGroup(false);
    if (!selection)
        return;
    std::vector<std::unique_ptr<PerformerGroup>> forms;
    const DrillSet* set = DrillSetListSingleton::GetInstance().GetDrillSetAt(-1);
    const Subset* subset = set ? set->GetSubset(-1) : nullptr;
    if (const auto* list = subset ? subset->GetForms() : nullptr)
        for (int i = 0; i < list->GetCount(); ++i)
            if (auto form = std::dynamic_pointer_cast<Form>(list->GetAt(i)))
                forms.emplace_back(form->CreatePerformerGroup());
    PerformerGroup ordered;
    ordered.InsertGroup(*selection);
    crv::misc::OrderByForms(ordered, forms);
    Performers().AddGroupToSelection(ordered, true);
    UpdateToolDisplay();
    Redraw();
}

void ToolOPanel::OnButtonSortHorizontal(wxCommandEvent&)
{
    if (PerformerGroup* selection = Performers().GetSelectionGroup(false))
        selection->SortHorizontal();
    prv_Refresh();
}

void ToolOPanel::OnButtonSortVertical(wxCommandEvent&)
{
    if (PerformerGroup* selection = Performers().GetSelectionGroup(false))
        selection->SortVertical();
    prv_Refresh();
}

void ToolOPanel::OnButtonReverseOrder(wxCommandEvent&)
{
    Performers().GetSelectionGroup(true)->Reverse();
    Redraw();
}

void ToolOPanel::OnButtonABStraight(wxCommandEvent&)
{
    if (PerformerGroup* selection = Performers().GetSelectionGroup(false))
        selection->ABStraightOrder();
    prv_Refresh();
}

void ToolOPanel::OnButtonABLoop(wxCommandEvent&)
{
    if (PerformerGroup* selection = Performers().GetSelectionGroup(false))
        selection->ABLoopOrder();
    prv_Refresh();
}

void ToolOPanel::OnSliderSlideOrder(wxCommandEvent& event)
{
    PerformerGroup* selection = Performers().GetSelectionGroup(false);
    if (!selection)
        return;
    const int value = event.GetInt();
    const int offset = crv::misc::SlideOffset(value, m_lastSlide, selection->GetCount());
    m_lastSlide = value;
    if (offset != 0)
        selection->RotateOrder(offset);
    Redraw();
    UpdateToolDisplay();
}
