#include "tools/motion/ToolRPanel.h"

#include "foundation/Codes.h"
#include "frame/DrillFrame.h"
#include "model/DrillSetListSingleton.h"
#include "model/PerformerGroup.h"
#include "model/PerformerListSingleton.h"
#include "timeline/TimelineModel.h"
#include "tools/framework/ToolSingleton.h"
#include "tools/motion/PlugSetDisplay.h"
#include "tools/motion/SpanToolRules.h"
#include "undo/UARevert.h"
#include "undo/UndoSingleton.h"
#include "widgets/myPropertiesButton.h"
#include "widgets/myPropertiesButtonHalf.h"
#include "widgets/mySkinRadioButton.h"
#include "widgets/myStaticText.h"

#include <wx/intl.h>
#include <wx/log.h>
#include <wx/sizer.h>
#include <wx/utils.h>
#include <wx/wupdlock.h>

namespace {

DrillSetListSingleton& Sets()
{
    return DrillSetListSingleton::GetInstance();
}

crv::TimelineModel& Timeline()
{
    return crv::TimelineModel::GetInstance();
}

// The start of the current subset.
CountPosition CurrentStart()
{
    int subset = 0;
    const int set = Sets().GetCurrentSet(&subset);
    return crv::misc::SubsetStart(set, subset);
}

void Redraw()
{
    if (DrillFrame* frame = GetDrillFrame())
        frame->RefreshViews();
}

} // namespace

ToolRPanel::ToolRPanel(wxWindow* mainFrame)
    : ToolPanel(mainFrame, true)
{
    CountRange& range = Timeline().GetCountRange();
    range.SetEndLocked(true);
    int subset = 0;
    const int set = Sets().GetCurrentSet(&subset);
    range.SetEnd(crv::misc::SubsetStart(set, subset));
    Sets().GetPreviousSubset(set, subset, m_targetSet, m_targetSubset);
    range.SetStart(crv::misc::SubsetStart(m_targetSet, m_targetSubset));
    Timeline().CalculateSetAndCount();
    Timeline().UpdateToCurrentPosition();

    wxBoxSizer* section = GetFirstSection(_("Global Properties"));
    section->Add(new myStaticText(this, wxID_ANY, _("Revert Selection to:")), 0, wxLEFT | wxTOP, 3);
    m_target = new myStaticText(this, wxID_ANY, PlugSetDisplay::kPlaceholder, wxDefaultPosition, wxSize(145, -1),
        wxALIGN_CENTRE_HORIZONTAL | wxST_NO_AUTORESIZE);
    section->Add(m_target, 0, wxALIGN_CENTER_HORIZONTAL | wxTOP, 3);
    auto* arrows = new wxBoxSizer(wxHORIZONTAL);
    arrows->Add(new myPropertiesButtonHalf(this, ID_PREVIOUS, "<-"), 0, wxRIGHT, 2);
    arrows->Add(new myPropertiesButtonHalf(this, ID_NEXT, "->"), 0);
    section->Add(arrows, 0, wxALIGN_CENTER_HORIZONTAL | wxTOP, 3);
    section->Add(new myStaticText(this, wxID_ANY, _("Revert Type:")), 0, wxLEFT | wxTOP, 3);
    m_skipOver
        = new mySkinRadioButton(this, ID_SKIP_OVER, _("Skip Over"), wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
    m_stepThrough = new mySkinRadioButton(this, ID_STEP_THROUGH, _("Step Through"));
    m_stepThrough->SetValue(true);
    section->Add(m_skipOver, 0, wxLEFT | wxTOP, 3);
    section->Add(m_stepThrough, 0, wxLEFT | wxTOP, 3);
    m_perform = new myPropertiesButton(
        this, ID_PERFORM, _("Perform Revert"), wxDefaultPosition, wxBORDER_NONE, "wxSkinButton");
    section->Add(m_perform, 0, wxALIGN_CENTER_HORIZONTAL | wxTOP | wxBOTTOM, 5);
    LayoutSections();
    Layout();
    UpdateToolDisplay();
}

ToolRPanel::~ToolRPanel()
{
    Timeline().GetCountRange().SetEndLocked(false);
}

void ToolRPanel::UpdateToolDisplay()
{
    wxWindowUpdateLocker frozen(this);
    CountRange& range = Timeline().GetCountRange();
    const CountPosition current = CurrentStart();
    if (range.GetEnd() != current) {
        range.SetEnd(current);
        Timeline().ApplyCountRange();
        return;
    }
    m_targetSet = range.GetStart().GetSet();
    m_targetSubset = range.GetStart().GetSubset();
    const bool selected = PerformerListSingleton::GetInstance().GetSelectionGroup(false) != nullptr;
    m_perform->Enable(selected && crv::misc::SubsetStart(m_targetSet, m_targetSubset) != current);
    m_target->SetLabel(PlugSetDisplay::RangeEndText(m_targetSet, m_targetSubset));
}

void ToolRPanel::prv_SetTarget(int set, int subset)
{
    m_targetSet = set;
    m_targetSubset = subset;
    Timeline().GetCountRange().SetStart(CountPosition(set, 0, subset));
    Timeline().ApplyCountRange();
    Redraw();
}

void ToolRPanel::OnButtonPrevious(wxCommandEvent&)
{
    int set = m_targetSet, subset = m_targetSubset;
    Sets().GetPreviousSubset(m_targetSet, m_targetSubset, set, subset);
    prv_SetTarget(set, subset);
    Timeline().UpdateToCurrentPosition();
}

void ToolRPanel::OnButtonNext(wxCommandEvent&)
{
    int set = m_targetSet, subset = m_targetSubset;
    Sets().GetNextSubset(m_targetSet, m_targetSubset, set, subset);
    prv_SetTarget(set, subset);
}

void ToolRPanel::OnButtonRevertOk(wxCommandEvent&)
{
    wxBusyCursor busy;
    const CountPosition target = crv::misc::SubsetStart(m_targetSet, m_targetSubset);
    const CountPosition now = Sets().GetCurrentCountPosition();
    if (target == now) {
        wxLogDebug("ToolRPanel::OnButtonRevertOk: Begin and end set are the same, not reverting");
        return;
    }
    const bool stepThrough = m_stepThrough->GetValue();
    auto& performers = PerformerListSingleton::GetInstance();
    UndoSingleton::GetInstance().AddUndo(
        std::make_unique<UARevert>(target, now, *performers.GetSelectionGroup(true), stepThrough));
    performers.RevertSelectionTo(m_targetSet, m_targetSubset, stepThrough);
    Redraw();
    ToolSingleton::Instance()->QueueSetTool(crv::code::DEFAULT_TOOL);
}

// clang-format off
wxBEGIN_EVENT_TABLE(ToolRPanel, ToolPanel)
    EVT_BUTTON(ToolRPanel::ID_PERFORM, ToolRPanel::OnButtonRevertOk)
    EVT_BUTTON(ToolRPanel::ID_NEXT, ToolRPanel::OnButtonNext)
    EVT_BUTTON(ToolRPanel::ID_PREVIOUS, ToolRPanel::OnButtonPrevious)
wxEND_EVENT_TABLE()
