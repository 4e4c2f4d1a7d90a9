#include "tools/forms/ToolBezPanel.h"

#include "forms/FormBezier.h"
#include "foundation/Bezier.h"
#include "platform/skin/wxSkinCheckBox.h"
#include "platform/skin/wxSkinRadiobutton.h"
#include "tools/forms/BezierPanelRules.h"
#include "tools/forms/ToolFormBezier.h"
#include "undo/UndoSingleton.h"
#include "widgets/myPropertiesButton.h"
#include "widgets/mySkinCheckBox.h"
#include "widgets/mySkinRadioButton.h"
#include "widgets/mySpinCtrl.h"
#include "widgets/mySpinCtrlFloat.h"

#include <wx/combobox.h>
#include <wx/intl.h>
#include <wx/sizer.h>

#include <algorithm>

namespace {
constexpr int kMaxDots = 1000;
constexpr float kMinInterval = 1.0f;
constexpr float kMaxInterval = 1000.0f;

FormBezier& AsCurve(Form& form)
{
    return static_cast<FormBezier&>(form);
}
} // namespace

ToolBezPanel::ToolBezPanel(wxWindow* parent, ToolFormBezier* owner)
    : ToolFormPanel(parent, owner, true)
    , m_curveOwner(owner)
{
    wxBoxSizer* global = GetFirstSection(_("Global Properties"));
    m_dots = prv_AddIntRow(
        global, _("Number of Dots:"), ID_NUMBER_OF_DOTS, 1, kMaxDots, 1, ID_LOCK_DOTS, [this] { OnNumberOfDots(); });
    m_interval = prv_AddFloatRow(global, _("Interval Paces:"), ID_INTERVAL, kMinInterval, kMaxInterval, 1.0f,
        ID_LOCK_INTERVAL, [this] { OnInterval(); });
    prv_OnLock(ID_LOCK_DOTS, [this] { OnLockDots(); });
    prv_OnLock(ID_LOCK_INTERVAL, [this] { OnLockInterval(); });
    m_autoAdjust = new mySkinCheckBox(this, ID_AUTO_ADJUST, _("Auto Adjust"));
    m_autoAdjust->SetValue(true);
    m_autoAdjust->GetCheckBox()->Bind(
        wxEVT_CHECKBOX, [this](wxCommandEvent& event) { OnAutoAdjust(event.GetInt() != 0); });
    global->Add(m_autoAdjust, 0, wxLEFT | wxTOP, 5);
    prv_AddFormButtons(global, ID_FLIP_HORIZONTAL, ID_FLIP_VERTICAL);

    wxBoxSizer* segment = GetSecondSection(_("Segment Properties"));
    prv_AddLabel(segment, _("Current Segment:"));
    m_segments = new wxComboBox(this, ID_SEGMENT_LIST, _("Segment"), wxDefaultPosition, wxSize(66, -1), 0, nullptr,
        wxCB_READONLY, wxDefaultValidator, "comboBox");
    m_segments->Bind(wxEVT_COMBOBOX, [this](wxCommandEvent& event) { OnSelectSegment(event.GetSelection()); });
    segment->Add(m_segments, 0, wxALIGN_CENTER_HORIZONTAL | wxTOP, 3);
    m_line = new mySkinRadioButton(this, ID_SEGMENT_LINE, _(" Line"), wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
    m_curve = new mySkinRadioButton(this, ID_SEGMENT_CURVE, _(" Curve"));
    m_line->GetRadioButton()->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { OnSegmentKind(Bezier::kSegmentLine); });
    m_curve->GetRadioButton()->Bind(
        wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { OnSegmentKind(Bezier::kSegmentCurve); });
    segment->Add(m_line, 0, wxLEFT | wxTOP, 5);
    segment->Add(m_curve, 0, wxLEFT | wxTOP, 5);
    prv_AddButton(segment, ID_SET_TO_ALL_SEGMENTS, _("Set to All Segments"), [this] { OnSetToAllSegments(); });
    prv_AddButton(segment, ID_SPLIT_SEGMENT, _("Split Segment"), [this] { OnSplitSegment(); });
    prv_AddButton(segment, ID_DELETE_SEGMENT, _("Delete Segment"), [this] { OnDeleteSegment(); });

    prv_AddOrdering(2);
    LayoutSections();
    Layout();
    UpdateToolDisplay();
}

void ToolBezPanel::EnableSections(bool enable)
{
    for (int section = 0; section < 3; ++section)
        EnableSection(section, enable);
    Refresh(false);
}

void ToolBezPanel::ShowFinishButton(bool settingPoints)
{
    auto* button = dynamic_cast<myPropertiesButton*>(GetControl(ID_CREATE_NEW_FORM));
    if (!button)
        return;
    button->SetLabel(settingPoints ? _("Finish Setting Points") : _("Create New Form"));
    button->SetHighlighted(settingPoints);
    button->Refresh(false);
}

bool ToolBezPanel::prv_CanEditForm(Form& form)
{
    return AsCurve(form).GetBezier()->GetNumberOfNodes() >= 2;
}

void ToolBezPanel::prv_ShowForm(Form& form)
{
    FormBezier& curve = AsCurve(form);
    const Bezier& path = *curve.GetBezier();
    m_interval->SetValue(curve.GetInterval());
    m_dots->SetValue(curve.GetNumberOfDots());
    prv_ShowLocks(curve);
    m_segments->Clear();
    for (const std::string& label : crv::misc::CurveSegmentLabels(path.GetNumberOfNodes()))
        m_segments->Append(wxString::FromUTF8(label));
    m_currentSegment = path.GetCurrentSegment();
    if (m_currentSegment >= 0 && m_currentSegment < static_cast<int>(m_segments->GetCount()))
        m_segments->SetSelection(m_currentSegment);
    UpdateSegmentTypeRadios();
    m_autoAdjust->SetValue(path.GetAutoControlPoints());
}

void ToolBezPanel::UpdateSegmentTypeRadios()
{
    if (!m_curveOwner || !m_curveOwner->HasEditableForm())
        return;
    ShowSegmentKind(m_curveOwner->GetCurve()->GetBezier()->GetSegmentType(m_currentSegment), *m_line, *m_curve);
}

void ToolBezPanel::ShowSegmentKind(int kind, mySkinRadioButton& line, mySkinRadioButton& curve)
{
    if (kind == Bezier::kSegmentCurve) {
        curve.SetValue(true);
        line.SetValue(false);
    } else if (kind == Bezier::kSegmentLine) {
        line.SetValue(true);
        curve.SetValue(false);
    }
}

// While points are set the button finishes the curve; it has no undo step of its own (the finished curve's
// creation is the step).
void ToolBezPanel::OnCreateNewForm()
{
    if (!m_curveOwner)
        return;
    if (m_curveOwner->IsCreating())
        m_curveOwner->FinishSettingPoints();
    else
        m_curveOwner->StartNewForm();
}

void ToolBezPanel::OnNumberOfDots()
{
    const int dots = std::clamp(m_dots->GetValue(), 1, kMaxDots);
    prv_Edit([dots](Form& form) {
        AsCurve(form).SetNumberOfDots(dots);
        form.MoveAllPerformers();
    });
}

void ToolBezPanel::OnInterval()
{
    prv_EditWithValue(*m_interval, kMinInterval, kMaxInterval, [](Form& form, double interval) {
        AsCurve(form).SetInterval(static_cast<float>(interval));
        form.MoveAllPerformers();
    });
}

// The curve's two boxes keep exactly one lock on: the clicked lock turns over and the other takes its old state,
// the rule of the arc's boxes. Neither redraws nor refreshes.
void ToolBezPanel::prv_ClickCurveLock(int lockId)
{
    prv_ClickLock(
        [lockId](const crv::misc::FormLockState& locks) { return crv::misc::ClickArcLock(locks, lockId); }, false);
}

void ToolBezPanel::OnLockDots()
{
    prv_ClickCurveLock(ID_LOCK_DOTS);
}

void ToolBezPanel::OnLockInterval()
{
    prv_ClickCurveLock(ID_LOCK_INTERVAL);
}

// The flag only tells the path's next recalculation whether to place the control points itself: nothing moves now.
void ToolBezPanel::OnAutoAdjust(bool on)
{
    if (!m_curveOwner || !m_curveOwner->HasEditableForm())
        return;
    m_curveOwner->CommitFormChange();
    m_curveOwner->GetCurve()->GetBezier()->SetAutoControlPoints(on);
}

void ToolBezPanel::OnSelectSegment(int index)
{
    m_currentSegment = index;
    if (!m_curveOwner || !m_curveOwner->HasEditableForm())
        return;
    m_curveOwner->CommitFormChange();
    m_curveOwner->GetCurve()->GetBezier()->SetCurrentSegment(index);
    prv_Redraw();
    UpdateSegmentTypeRadios();
}

void ToolBezPanel::OnSegmentKind(int kind)
{
    const int segment = m_currentSegment;
    prv_Edit([kind, segment](Form& form) { crv::misc::EditCurveSegmentKind(AsCurve(form), kind, segment); });
}

void ToolBezPanel::OnSetToAllSegments()
{
    prv_Edit([](Form& form) { crv::misc::EditCurveAllSegments(AsCurve(form)); });
}

// Not recorded for undo (a split only adds a node where the path already runs), but it is a change of the drill.
void ToolBezPanel::OnSplitSegment()
{
    if (!m_curveOwner || !m_curveOwner->HasEditableForm())
        return;
    m_curveOwner->GetCurve()->SplitSegment(m_currentSegment);
    UndoSingleton::GetInstance().MarkChanged();
    prv_Redraw();
    UpdateToolDisplay();
}

void ToolBezPanel::OnDeleteSegment()
{
    const int segment = m_currentSegment;
    prv_Edit([segment](Form& form) { crv::misc::EditCurveDeleteSegment(AsCurve(form), segment); });
}
