#include "tools/motion/ToolPPanel.h"

#include "foundation/Bezier.h"
#include "frame/DrillFrame.h"
#include "model/DrillSetListSingleton.h"
#include "model/Performer.h"
#include "model/PerformerGroup.h"
#include "model/PerformerListSingleton.h"
#include "motion/MOBezier.h"
#include "timeline/TimelineModel.h"
#include "tools/motion/PathSmoothing.h"
#include "tools/motion/PlugSetDisplay.h"
#include "undo/UAChangePath.h"
#include "undo/UAMultipleUndos.h"
#include "undo/UAReturnToMoment.h"
#include "undo/UASmoothPaths.h"
#include "undo/UndoModelOps.h"
#include "undo/UndoSingleton.h"
#include "widgets/myPropertiesButton.h"
#include "widgets/myPropertiesButtonHalf.h"
#include "widgets/mySkinCheckBox.h"
#include "widgets/myStaticText.h"

#include <wx/intl.h>
#include <wx/log.h>
#include <wx/sizer.h>
#include <wx/wupdlock.h>

namespace {

void Redraw()
{
    if (DrillFrame* frame = GetDrillFrame())
        frame->RefreshViews();
}

CountRange& Range()
{
    return crv::TimelineModel::GetInstance().GetCountRange();
}

// A path change takes the drill to the subset it changed; the step leaves it where the edit was made.
std::unique_ptr<UndoAction> AtThisMoment(std::unique_ptr<UndoAction> change)
{
    auto& sets = DrillSetListSingleton::GetInstance();
    auto step = std::make_unique<UAMultipleUndos>();
    step->AddUndo(std::make_unique<UAReturnToMoment>(sets.GetCurrentSet(), sets.GetCurrentCount()));
    step->AddUndo(std::move(change));
    step->AddUndo(std::make_unique<UAReturnToMoment>(sets.GetCurrentSet(), sets.GetCurrentCount()));
    return step;
}

myPropertiesButton* AddButton(wxWindow* parent, wxBoxSizer* section, int id, const wxString& caption)
{
    auto* button = new myPropertiesButton(parent, id, caption, wxDefaultPosition, wxBORDER_NONE, "wxSkinButton");
    section->Add(button, 0, wxALIGN_CENTER_HORIZONTAL | wxTOP, 3);
    return button;
}

} // namespace

ToolPPanel::ToolPPanel(wxWindow* mainFrame)
    : ToolPanel(mainFrame, true)
{
    Range().Normalize();
    Range().SetLocked(false);

    wxBoxSizer* global = GetFirstSection(_("Global Properties"));
    global->Add(new myStaticText(this, wxID_ANY, _("Selection:")), 0, wxLEFT | wxTOP, 3);
    m_performerText = new myStaticText(this, ID_PERFORMER, _("Performer: None"), wxDefaultPosition, wxSize(145, -1),
        wxALIGN_CENTRE_HORIZONTAL | wxST_NO_AUTORESIZE);
    global->Add(m_performerText, 0, wxALIGN_CENTER_HORIZONTAL | wxTOP, 3);
    m_setText = new myStaticText(this, ID_SET_LABEL, PathSetLabel(1, 0), wxDefaultPosition, wxSize(100, 18),
        wxALIGN_CENTRE_HORIZONTAL | wxST_NO_AUTORESIZE);
    global->Add(m_setText, 0, wxALIGN_CENTER_HORIZONTAL | wxTOP, 3);
    auto* arrows = new wxBoxSizer(wxHORIZONTAL);
    arrows->Add(new myPropertiesButtonHalf(this, ID_PREVIOUS_SUBSET, "<-"), 0, wxRIGHT, 2);
    arrows->Add(new myPropertiesButtonHalf(this, ID_NEXT_SUBSET, "->"), 0);
    global->Add(arrows, 0, wxALIGN_CENTER_HORIZONTAL | wxTOP | wxBOTTOM, 3);

    m_segmentSection = std::make_unique<PathSegmentSection>(this, PathSegmentSection::AutoAdjust::InSection);
    GetSecondSection(_("Segment Properties"))->Add(m_segmentSection->GetSizer(), 0, wxEXPAND);

    wxBoxSizer* smooth = GetThirdSection(_("Smooth Paths"));
    const wxString lines[] = { "*" + wxString(_("Smooth Paths over")), _("Multiple Sets."), _("Use the Multi-Range"),
        _("Sliders in the Timeline"), _("to Set the Begin"), _("and End points.") };
    wxString note;
    for (const wxString& line : lines)
        note += (note.empty() ? "" : "\n") + line;
    auto* hint = new myStaticText(this, wxID_ANY, note, wxDefaultPosition, wxDefaultSize, wxALIGN_CENTRE_HORIZONTAL);
    hint->SetFont(hint->GetFont().Bold());
    hint->Wrap(140);
    smooth->Add(hint, 0, wxALIGN_CENTER_HORIZONTAL | wxTOP, 3);
    m_display = std::make_unique<PlugSetDisplay>(this, smooth, true, true, false);
    m_smooth = AddButton(this, smooth, ID_SMOOTH, _("Smooth Paths"));
    smooth->AddSpacer(5);

    LayoutSections();
    UpdateCurrentPath();
    UpdateToolDisplay();
    m_smooth->Bind(wxEVT_BUTTON, &ToolPPanel::OnButtonSmoothPaths, this);
}

ToolPPanel::~ToolPPanel()
{
    if (m_path)
        m_path->SetStateNormal();
    m_performer.reset();
    Range().SetLocked(true);
    m_smooth->Unbind(wxEVT_BUTTON, &ToolPPanel::OnButtonSmoothPaths, this);
    m_display.reset();
}

wxString ToolPPanel::PathSetLabel(int set, int subset)
{
    wxString text = wxString::Format("%s%d", _("Set: "), set);
    if (subset > 0)
        text += wxString::Format("%s%c", _(" Subset: "), static_cast<char>('A' - 1 + subset));
    return text;
}

void ToolPPanel::SetSetAndSubset(int set, int subset)
{
    m_set = set;
    m_subset = subset;
}

std::shared_ptr<Bezier> ToolPPanel::prv_PathInEffect() const
{
    MotionControl* motion = m_performer ? crv::misc::MotionOf(*m_performer, m_set) : nullptr;
    auto bezier = std::dynamic_pointer_cast<MOBezier>(motion ? motion->GetMOForSubset(m_subset) : nullptr);
    return bezier ? bezier->GetBezier() : nullptr;
}

void ToolPPanel::UpdateCurrentPath()
{
    if (m_path)
        m_path->SetStateNormal();
    m_path.reset();
    if (!m_performer)
        return;
    std::shared_ptr<Bezier> path = prv_PathInEffect();
    if (!path) {
        CollapseSecondSection(true);
        return;
    }
    ExpandSecondSection();
    m_path = path;
    m_path->SetStateEdit();
}

void ToolPPanel::UpdateToolDisplay()
{
    wxWindowUpdateLocker frozen(this);
    // Undo and redo put copies of the paths back: the panel edits the path the performer walks now.
    if (m_performer && prv_PathInEffect() != m_path)
        UpdateCurrentPath();
    m_setText->SetLabel(PathSetLabel(m_set, m_subset));
    m_display->Update();
    if (m_path) {
        EnableSection(1, true);
        m_performerText->SetLabel(_("Performer: ") + wxString::FromUTF8(m_performer->GetName()));
        m_currentSegment = m_segmentSection->ShowPath(*m_path);
        GetAutoAdjust()->SetValue(m_path->GetAutoControlPoints());
    } else {
        EnableSection(1, false);
        m_performerText->SetLabel(_("Performer: None"));
    }
    Refresh(false);
    Update();
}

void ToolPPanel::UpdateSegmentTypeRadios()
{
    if (m_path)
        m_segmentSection->ShowKindOf(*m_path, m_currentSegment);
}

void ToolPPanel::CreatChangePathUndo()
{
    if (!m_performer) {
        wxLogError("ToolPPanel::CreateChangePathUndo - performer doesn't exist.");
        return;
    }
    PerformerGroup group("tempUAChangeGroup");
    group.Insert(m_performer);
    UndoSingleton::GetInstance().AddUndo(AtThisMoment(std::make_unique<UAChangePath>(m_set, m_subset, group)));
}

void ToolPPanel::prv_StepTo(int set, int subset)
{
    m_set = set;
    m_subset = subset;
    DrillSetListSingleton::GetInstance().SetCurrentSubsetAndCount(set, subset, 0);
    UpdateCurrentPath();
    UpdateToolDisplay();
    Redraw();
    crv::TimelineModel::GetInstance().UpdateToCurrentPosition();
}

void ToolPPanel::OnButtonPreviousSubset(wxCommandEvent&)
{
    int set = m_set, subset = m_subset;
    DrillSetListSingleton::GetInstance().GetPreviousSubset(m_set, m_subset, set, subset);
    prv_StepTo(set, subset);
}

void ToolPPanel::OnButtonNextSubset(wxCommandEvent&)
{
    int set = m_set, subset = m_subset;
    DrillSetListSingleton::GetInstance().GetNextSubset(m_set, m_subset, set, subset);
    prv_StepTo(set, subset);
}

void ToolPPanel::OnComboSegment(wxCommandEvent& event)
{
    m_currentSegment = event.GetSelection();
    if (!m_path)
        return;
    m_path->SetCurrentSegment(m_currentSegment);
    Redraw();
    UpdateSegmentTypeRadios();
}

void ToolPPanel::prv_AfterEdit()
{
    Redraw();
    UpdateToolDisplay();
}

void ToolPPanel::prv_SetSegmentKind(int kind)
{
    if (!m_path)
        return;
    CreatChangePathUndo();
    m_path->SetSegmentTypeAfter(kind, m_currentSegment);
    prv_AfterEdit();
}

void ToolPPanel::OnRadioLine(wxCommandEvent&)
{
    prv_SetSegmentKind(Bezier::kSegmentLine);
}

void ToolPPanel::OnRadioCurve(wxCommandEvent&)
{
    prv_SetSegmentKind(Bezier::kSegmentCurve);
}

void ToolPPanel::OnCheckAutoAdjust(wxCommandEvent&)
{
    if (!m_path)
        return;
    CreatChangePathUndo();
    m_path->SetAutoControlPoints(GetAutoAdjust()->GetValue());
    UpdateToolDisplay();
    Redraw();
}

void ToolPPanel::OnButtonSetToAllSegments(wxCommandEvent&)
{
    if (!m_path)
        return;
    CreatChangePathUndo();
    m_path->SetAllSegmentTypes(m_path->GetSegmentType(m_currentSegment));
    prv_AfterEdit();
}

void ToolPPanel::OnButtonSplitSegment(wxCommandEvent&)
{
    if (!m_path)
        return;
    CreatChangePathUndo();
    m_path->SplitSegment(m_currentSegment);
    prv_AfterEdit();
}

void ToolPPanel::OnButtonDeleteSegment(wxCommandEvent&)
{
    if (!m_path)
        return;
    CreatChangePathUndo();
    // The path must still end where the performer starts its next subset.
    VECTOR3 end = m_path->GetNumberOfNodes() > 0 ? *m_path->GetNodePosition(m_path->GetNumberOfNodes() - 1) : VECTOR3();
    if (m_performer) {
        int nextSet = m_set, nextSubset = m_subset;
        if (m_performer->GetNextSubset(m_set, m_subset, nextSet, nextSubset))
            end = m_performer->GetPositionAtSubset(nextSet, nextSubset);
    }
    m_path->DeleteNode(m_currentSegment + 1);
    m_path->MoveNode(VECTOR2(end.x, end.y), m_path->GetNumberOfNodes() - 1, true);
    prv_AfterEdit();
}

void ToolPPanel::OnButtonSmoothPaths(wxCommandEvent&)
{
    PerformerGroup* selection = PerformerListSingleton::GetInstance().GetSelectionGroup(false);
    if (!selection || selection->IsEmpty())
        return;
    const CountRange range = Range();
    const CountPosition start = range.GetStart();
    const CountPosition end = range.GetEnd();
    crv::misc::StartSmoothingSubsets(*selection, start, end);
    UndoSingleton::GetInstance().AddUndo(AtThisMoment(std::make_unique<UASmoothPaths>(start, end, *selection)));
    crv::misc::SmoothPaths(*selection, start, end);
    auto& sets = DrillSetListSingleton::GetInstance();
    sets.SetCurrentSetAndCount(sets.GetCurrentSet(), sets.GetCurrentCount());
    const int scrolled = GetScrollOffset();
    UpdateCurrentPath();
    UpdateToolDisplay();
    Redraw();
    if (scrolled != 0) {
        ScrollContent(-GetScrollOffset());
        Layout();
        ScrollContent(scrolled);
        Refresh(false);
    }
}

// clang-format off
wxBEGIN_EVENT_TABLE(ToolPPanel, ToolPanel)
    EVT_BUTTON(ToolPPanel::ID_DELETE_SEGMENT, ToolPPanel::OnButtonDeleteSegment)
    EVT_BUTTON(ToolPPanel::ID_SPLIT_SEGMENT, ToolPPanel::OnButtonSplitSegment)
    EVT_BUTTON(ToolPPanel::ID_SET_TO_ALL, ToolPPanel::OnButtonSetToAllSegments)
    EVT_BUTTON(ToolPPanel::ID_NEXT_SUBSET, ToolPPanel::OnButtonNextSubset)
    EVT_BUTTON(ToolPPanel::ID_PREVIOUS_SUBSET, ToolPPanel::OnButtonPreviousSubset)
    EVT_RADIOBUTTON(ToolPPanel::ID_CURVE, ToolPPanel::OnRadioCurve)
    EVT_RADIOBUTTON(ToolPPanel::ID_LINE, ToolPPanel::OnRadioLine)
    EVT_COMBOBOX(ToolPPanel::ID_SEGMENT, ToolPPanel::OnComboSegment)
    EVT_CHECKBOX(ToolPPanel::ID_AUTO_ADJUST, ToolPPanel::OnCheckAutoAdjust)
wxEND_EVENT_TABLE()
