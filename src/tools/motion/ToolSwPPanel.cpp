#include "tools/motion/ToolSwPPanel.h"

#include "frame/DrillFrame.h"
#include "model/DrillSetListSingleton.h"
#include "model/PerformerGroup.h"
#include "model/PerformerListSingleton.h"
#include "timeline/TimelineModel.h"
#include "tools/motion/PlugSetDisplay.h"
#include "tools/motion/SpanToolRules.h"
#include "undo/UASwitchPerformers.h"
#include "undo/UndoSingleton.h"
#include "widgets/myPropertiesButton.h"
#include "widgets/myPropertiesButtonHalf.h"
#include "widgets/mySpinCtrl.h"
#include "widgets/myStaticText.h"

#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/wupdlock.h>

namespace {

constexpr long kArrowKeys = 0x4000;

DrillSetListSingleton& Sets()
{
    return DrillSetListSingleton::GetInstance();
}

crv::TimelineModel& Timeline()
{
    return crv::TimelineModel::GetInstance();
}

myStaticText* AddRow(wxWindow* parent, wxBoxSizer* section, const wxString& label)
{
    section->Add(new myStaticText(parent, wxID_ANY, label), 0, wxLEFT | wxTOP, 3);
    auto* value = new myStaticText(parent, wxID_ANY, PlugSetDisplay::kPlaceholder, wxDefaultPosition, wxSize(145, -1),
        wxALIGN_CENTRE_HORIZONTAL | wxST_NO_AUTORESIZE);
    section->Add(value, 0, wxALIGN_CENTER_HORIZONTAL | wxTOP, 3);
    return value;
}

} // namespace

ToolSwPPanel::ToolSwPPanel(wxWindow* mainFrame)
    : ToolPanel(mainFrame, true)
{
    CountRange& range = Timeline().GetCountRange();
    range.SetStartLocked(true);
    int subset = 0;
    const int set = Sets().GetCurrentSet(&subset);
    range.SetStart(crv::misc::SubsetStart(set, subset));
    // Until starts on the subset after the current one (the current one at the drill's end).
    Sets().GetNextSubset(set, subset, m_untilSet, m_untilSubset);
    range.SetEnd(CountPosition(m_untilSet, 0, m_untilSubset));
    Timeline().CalculateSetAndCount();
    Timeline().UpdateToCurrentPosition();

    wxBoxSizer* section = GetFirstSection(_("Global Properties"));
    section->Add(new myStaticText(this, wxID_ANY, _("Swap Selection")), 0, wxLEFT | wxTOP, 3);
    m_from = AddRow(this, section, _("From:"));
    m_until = AddRow(this, section, _("Until:"));
    auto* arrows = new wxBoxSizer(wxHORIZONTAL);
    arrows->Add(new myPropertiesButtonHalf(this, ID_PREVIOUS, "<-"), 0, wxRIGHT, 2);
    arrows->Add(new myPropertiesButtonHalf(this, ID_NEXT, "->"), 0);
    section->Add(arrows, 0, wxALIGN_CENTER_HORIZONTAL | wxTOP, 3);
    section->Add(new myStaticText(this, wxID_ANY, _("Rotate By:")), 0, wxLEFT | wxTOP, 3);
    m_rotation
        = new mySpinCtrl(this, ID_ROTATION, wxEmptyString, wxDefaultPosition, wxSize(66, 20), kArrowKeys, 1, 1000, 1);
    section->Add(m_rotation, 0, wxALIGN_CENTER_HORIZONTAL | wxTOP, 3);
    m_perform = new myPropertiesButton(
        this, ID_PERFORM, _("Perform Switch"), wxDefaultPosition, wxBORDER_NONE, "wxSkinButton");
    section->Add(m_perform, 0, wxALIGN_CENTER_HORIZONTAL | wxTOP | wxBOTTOM, 5);
    LayoutSections();
}

ToolSwPPanel::~ToolSwPPanel()
{
    Timeline().GetCountRange().SetStartLocked(false);
}

void ToolSwPPanel::UpdateToolDisplay()
{
    wxWindowUpdateLocker frozen(this);
    CountRange& range = Timeline().GetCountRange();
    int subset = 0;
    const int set = Sets().GetCurrentSet(&subset);
    const CountPosition current = crv::misc::SubsetStart(set, subset);
    if (range.GetStart() != current) {
        range.SetStart(current);
        Timeline().ApplyCountRange();
        return;
    }
    m_untilSet = range.GetEnd().GetSet();
    m_untilSubset = range.GetEnd().GetSubset();
    m_from->SetLabel(PlugSetDisplay::RangeEndText(set, subset));
    m_until->SetLabel(PlugSetDisplay::RangeEndText(m_untilSet, m_untilSubset));
    const PerformerGroup* selection = PerformerListSingleton::GetInstance().GetSelectionGroup(false);
    const int n = selection ? selection->GetCount() : 0;
    const bool switchable = n >= 2;
    m_rotation->SetRange(1, switchable ? n - 1 : 1);
    m_rotation->Enable(switchable);
    m_perform->Enable(switchable);
    Refresh(false);
    Update();
}

void ToolSwPPanel::prv_SetUntil(int set, int subset)
{
    m_untilSet = set;
    m_untilSubset = subset;
    Timeline().GetCountRange().SetEnd(CountPosition(set, 0, subset));
    Timeline().ApplyCountRange();
    if (DrillFrame* frame = GetDrillFrame())
        frame->RefreshViews();
}

void ToolSwPPanel::OnButtonPrevious(wxCommandEvent&)
{
    int set = m_untilSet, subset = m_untilSubset;
    Sets().GetPreviousSubset(m_untilSet, m_untilSubset, set, subset);
    prv_SetUntil(set, subset);
}

void ToolSwPPanel::OnButtonNext(wxCommandEvent&)
{
    int set = m_untilSet, subset = m_untilSubset;
    Sets().GetNextSubset(m_untilSet, m_untilSubset, set, subset);
    prv_SetUntil(set, subset);
}

void ToolSwPPanel::OnButtonSwitch(wxCommandEvent&)
{
    auto& performers = PerformerListSingleton::GetInstance();
    PerformerGroup* selection = performers.GetSelectionGroup(false);
    if (!selection || selection->GetCount() < 2 || !Sets().IsValidSubset(m_untilSet, m_untilSubset))
        return;
    // A value left from a larger selection must not reach past the last member.
    const int rotation = crv::misc::SwitchRotation(m_rotation->GetValue(), selection->GetCount());
    const CountPosition now = Sets().GetCurrentCountPosition();
    UndoSingleton::GetInstance().AddUndo(
        std::make_unique<UASwitchPerformers>(now, CountPosition(m_untilSet, 0, m_untilSubset), *selection, rotation));
    performers.SwitchPerformers(*selection, rotation, m_untilSet, m_untilSubset);
    if (DrillFrame* frame = GetDrillFrame())
        frame->RefreshViews();
}

// clang-format off
wxBEGIN_EVENT_TABLE(ToolSwPPanel, ToolPanel)
    EVT_BUTTON(ToolSwPPanel::ID_PERFORM, ToolSwPPanel::OnButtonSwitch)
    EVT_BUTTON(ToolSwPPanel::ID_NEXT, ToolSwPPanel::OnButtonNext)
    EVT_BUTTON(ToolSwPPanel::ID_PREVIOUS, ToolSwPPanel::OnButtonPrevious)
wxEND_EVENT_TABLE()
